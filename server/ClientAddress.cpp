#include "server/ClientAddress.h"

#include <algorithm>

namespace bwserver {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

ClientAddress::ClientAddress(std::vector<std::string> trustedProxies)
    : trustedProxies_(std::move(trustedProxies)) {}

bool ClientAddress::IsTrustedProxy(std::string_view address) const {
    return std::find(trustedProxies_.begin(), trustedProxies_.end(), address) != trustedProxies_.end();
}

std::string ClientAddress::Of(const std::string& peer, std::string_view forwardedFor) const {
    if (!IsTrustedProxy(peer)) return peer;
    // Each proxy appends the address it was reached from, so the entries to the right are the ones our
    // own proxies wrote; the first from the right that is not a proxy of ours is the client.
    std::string_view rest = forwardedFor;
    while (!rest.empty()) {
        std::size_t comma = rest.rfind(',');
        std::string_view entry = Trimmed(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        if (entry.empty()) continue;
        if (!IsTrustedProxy(entry)) return std::string(entry.substr(0, 64));
    }
    return peer;
}

}  // namespace bwserver
