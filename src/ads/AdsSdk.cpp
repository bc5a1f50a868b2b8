/*
 * Holds the one ads SDK in use, starting with a HouseAdsSdk built on first access.
 */
#include "ads/AdsSdk.h"

#include "ads/HouseAdsSdk.h"

namespace eng {

namespace {

std::shared_ptr<AdsSdk>& CurrentSdk() {
    static std::shared_ptr<AdsSdk> sdk = std::make_shared<HouseAdsSdk>();
    return sdk;
}

}  // namespace

AdsSdk& AdsSdk::Current() {
    return *CurrentSdk();
}

void AdsSdk::SetCurrent(std::shared_ptr<AdsSdk> sdk) {
    // The replaced SDK is destroyed here if nothing else owns it, so a reference from Current must
    // not be kept across this call.
    CurrentSdk() = sdk ? std::move(sdk) : std::make_shared<HouseAdsSdk>();
}

}  // namespace eng
