#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bwserver {

// Who a request really comes from. Behind a load balancer every connection comes from the balancer, which
// names the player in X-Forwarded-For; that header is believed only when the connection comes from an
// address the operator has named as a proxy (anyone else could write it), and then the client is the
// right-most address in it that is not itself one of those proxies.
class ClientAddress {
  public:
    ClientAddress() = default;
    explicit ClientAddress(std::vector<std::string> trustedProxies);

    std::string Of(const std::string& peer, std::string_view forwardedFor) const;
    bool IsTrustedProxy(std::string_view address) const;

  private:
    std::vector<std::string> trustedProxies_;
};

}  // namespace bwserver
