/*
 * Sends the present requests and hands each parsed reply to the caller's action. Every call builds
 * its address through Url's Present builder and passes address, both actions and named parameters
 * to a JsonController of the matching reply type. The two list calls share one helper, and
 * receiving goes through the vector overload or Claim.
 */
#include "online/Present.h"

#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

namespace {

using Json::JsonController;
using Json::JsonParameter;
using Json::JsonParameters;

// Both lists take the same parameter and answer with the same reply type, so only the service name
// differs.
void LoadList(const char* service, const std::string& generateId, Present::ListAction success,
              eng::Action failure) {
    JsonController<PresentJson>(Url::Instance().Present(service), std::move(success), std::move(failure),
                                JsonParameters{"generateId", generateId});
}

}  // namespace

void Present::LoadPresentList(const std::string& generateId, ListAction success, eng::Action failure) {
    LoadList("LoadPresentList", generateId, std::move(success), std::move(failure));
}

void Present::LoadPresentHistoryList(const std::string& generateId, ListAction success, eng::Action failure) {
    LoadList("LoadPresentHistoryList", generateId, std::move(success), std::move(failure));
}

void Present::GetPresent(const std::string& generateId, const std::vector<int>& presentId,
                         ReceiveAction success, eng::Action failure) {
    // Each int is converted to a JsonParameter here, the element type handed to Array.
    std::vector<JsonParameter> ids(presentId.begin(), presentId.end());
    JsonController<PresentReceiveJson>(
        Url::Instance().Present("GetPresent"), std::move(success), std::move(failure),
        JsonParameters{"generateId", generateId, "presentId", JsonParameter::Array(ids)});
}

void Present::Claim(const std::string& generateId, const std::vector<int>& presentId,
                    const std::string& claimId, ReceiveAction success, eng::Action failure) {
    std::vector<JsonParameter> ids(presentId.begin(), presentId.end());
    // This goes to the same service as GetPresent; the extra claimId parameter alone sets the two
    // requests apart.
    JsonController<PresentReceiveJson>(
        Url::Instance().Present("GetPresent"), std::move(success), std::move(failure),
        JsonParameters{"generateId", generateId, "presentId", JsonParameter::Array(ids), "claimId", claimId});
}

void Present::GetPresent(const std::string& generateId, int presentId, ReceiveAction success,
                         eng::Action failure) {
    // The braces matter: they make a list holding this one id, while parentheses would make
    // presentId zeros.
    GetPresent(generateId, std::vector<int>{presentId}, std::move(success), std::move(failure));
}

}  // namespace Orrin
