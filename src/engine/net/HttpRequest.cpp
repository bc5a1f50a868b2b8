/*
 * Makes requests that are either pending, with the header's defaults, or already ended, by setting
 * the private result fields directly on a new GET request.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

namespace eng {

HttpRequest::HttpRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

HttpRequest HttpRequest::Completed(std::string url, long statusCode, std::string body, std::string error) {
    HttpRequest request(Method::Get, std::move(url));
    request.done_ = true;
    request.statusCode_ = statusCode;
    request.body_ = std::move(body);
    request.error_ = std::move(error);
    return request;
}

}  // namespace eng
