/*
 * Keeps the player's generate id in the preference store and sends the register and login
 * requests. Register writes the id from the reply through SetGenerateId, and Login reads it back
 * through GenerateId, so a register has to succeed before a login can name a player.
 */
#include "online/User.h"

#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

std::optional<std::string> User::GenerateId() {
    eng::Prefs& prefs = eng::Prefs::Current();
    if (!prefs.HasKey(GenerateIdKey)) return std::nullopt;
    return prefs.GetString(GenerateIdKey);
}

void User::SetGenerateId(std::string_view generateId) {
    eng::Prefs& prefs = eng::Prefs::Current();
    if (generateId.empty()) {
        prefs.DeleteKey(GenerateIdKey);
    } else {
        prefs.SetString(GenerateIdKey, generateId);
    }
    prefs.Flush();
}

void User::Register(SuccessAction success, eng::Action failure) {
    // The wrapper captures only the caller's action, not this User, so the object need not outlive
    // the request. The id is stored first, so `success` can already read it through GenerateId().
    // An empty `success` is allowed.
    auto stored = [success = std::move(success)](const UserJson& reply) {
        SetGenerateId(reply.user.generateId);
        if (success) success(reply);
    };
    Json::JsonController<UserJson>(
        Url::Instance().User("Register"), std::move(stored), std::move(failure),
        {"language", eng::Services().device->SystemLanguage(), "appVer", eng::Services().device->AppVersion(),
         "model", eng::Services().device->Model()});
}

void User::Login(SuccessAction success, eng::Action failure) {
    // Without a stored id the request is still made, so a caller that needs to tell the cases
    // apart checks GenerateId() first.
    Json::JsonController<UserJson>(
        Url::Instance().User("Login"), std::move(success), std::move(failure),
        {"generateId", GenerateId().value_or(""), "appVer", eng::Services().device->AppVersion(), "model",
         eng::Services().device->Model()});
}

}  // namespace Orrin
