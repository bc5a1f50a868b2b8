#include "engine/net/HttpRequest.h"

#include <utility>

namespace eng {

HttpRequest::HttpRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

}  // namespace eng
