/*
 * Sends a feedback comment as named fields and reduces the typed reply to a plain success action.
 */
#include "online/FeedBackManager.h"

#include "online/FeedBackJson.h"
#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

void FeedBackManager::Send(const std::string& generateId, int type, const std::string& comment,
                           const std::string& appVersion, eng::Action success, eng::Action failure) {
    // Drops the reply and skips an empty success action; failure is passed on as it is.
    auto done = [success = std::move(success)](const FeedBackJson&) {
        if (success) success();
    };
    Json::JsonController<FeedBackJson>(
        Url::Instance().FeedBack("Send"), std::move(done), std::move(failure),
        {"generate_id", generateId, "type", type, "comment", comment, "app_ver", appVersion});
}

}  // namespace Orrin
