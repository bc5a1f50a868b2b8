#include "server/ClientAddress.h"

#include <gtest/gtest.h>

namespace bwserver::test {
namespace {

TEST(ClientAddressTest, TheForwardedClientIsBelievedOnlyFromANamedProxy) {
    const ClientAddress address({"10.0.0.1", "10.0.0.2"});
    struct Case {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    };
    const Case cases[] = {
        {"192.0.2.5", "", "192.0.2.5"},
        {"192.0.2.5", "203.0.113.9", "192.0.2.5"},  // a player cannot name itself someone else
        {"10.0.0.1", "203.0.113.9", "203.0.113.9"},
        {"10.0.0.1", "", "10.0.0.1"},                          // the proxy's own request
        {"10.0.0.1", "6.6.6.6, 203.0.113.9", "203.0.113.9"},   // what the player wrote in front stays out
        {"10.0.0.1", "203.0.113.9, 10.0.0.2", "203.0.113.9"},  // two proxies of ours in a row
        {"10.0.0.1", " 203.0.113.9 ,, ", "203.0.113.9"},
        {"10.0.0.1", "10.0.0.2", "10.0.0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(address.Of(c.peer, c.forwardedFor), c.client) << c.peer << " / " << c.forwardedFor;
    }
    EXPECT_EQ(ClientAddress().Of("10.0.0.1", "203.0.113.9"), "10.0.0.1") << "nobody is trusted by default";
}

}  // namespace
}  // namespace bwserver::test
