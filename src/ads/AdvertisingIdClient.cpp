/*
 * Holds the client that answers advertising id requests, starting with the desktop one built on
 * first access.
 */
#include "ads/AdvertisingIdClient.h"

#include "ads/DesktopAdvertisingIdClient.h"

namespace eng {

namespace {

std::shared_ptr<AdvertisingIdClient>& CurrentClient() {
    static std::shared_ptr<AdvertisingIdClient> client = std::make_shared<DesktopAdvertisingIdClient>();
    return client;
}

}  // namespace

AdvertisingIdClient& AdvertisingIdClient::Current() {
    return *CurrentClient();
}

void AdvertisingIdClient::SetCurrent(std::shared_ptr<AdvertisingIdClient> client) {
    // Current hands out a plain reference, which must not outlive a replacement: the old client
    // goes if nothing else owns it.
    CurrentClient() = client ? std::move(client) : std::make_shared<DesktopAdvertisingIdClient>();
}

}  // namespace eng
