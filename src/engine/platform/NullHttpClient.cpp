/*
 * Answers Get and Post with a request that is already completed and carries an error text, so a
 * caller sees the failure at once, with no Poll needed.
 */
#include "engine/platform/NullHttpClient.h"

namespace eng {
namespace {

std::shared_ptr<const HttpRequest> NoNetwork(const std::string& url) {
    return std::make_shared<HttpRequest>(HttpRequest::Completed(url, 0, "", "no network on this platform"));
}

}  // namespace

std::shared_ptr<const HttpRequest> NullHttpClient::Get(const std::string& url) {
    return NoNetwork(url);
}

std::shared_ptr<const HttpRequest> NullHttpClient::Post(const std::string& url, const HttpForm&) {
    return NoNetwork(url);
}

}  // namespace eng
