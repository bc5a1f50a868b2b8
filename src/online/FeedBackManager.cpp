#include "online/FeedBackManager.h"

#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

namespace {

struct FeedBackJson : Json::JsonBase {
    int result = 0;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("result", self.result);
    }
};

}  // namespace

void FeedBackManager::Send(const std::string& generateId, int type, const std::string& comment,
                           const std::string& appVersion, eng::Action success, eng::Action failure) {
    auto done = [success = std::move(success)](const FeedBackJson&) {
        if (success) success();
    };
    Json::JsonController<FeedBackJson>(
        Url::Instance().FeedBack("Send"), std::move(done), std::move(failure),
        {"generate_id", generateId, "type", type, "comment", comment, "app_ver", appVersion});
}

}  // namespace Orrin
