#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "online/UserJson.h"

namespace Orrin {

// The player's anonymous server identity: the generate id the backend handed out on first start, kept in
// the preference store, and the register and login calls that produce and use it.
class User {
  public:
    static constexpr const char* GenerateIdKey = "Orrin.User.UserManager.GenerateIdKey";

    using SuccessAction = std::function<void(const UserJson&)>;

    // The stored generate id; nullopt before the first successful register.
    static std::optional<std::string> GenerateId();
    // An empty id deletes the key; any other id is stored and the store flushed at once.
    static void SetGenerateId(std::string_view generateId);

    // Asks the backend for a new identity and stores its generate id before `success` runs.
    void Register(SuccessAction success, eng::Action failure);
    // Announces the stored identity; stores nothing.
    void Login(SuccessAction success, eng::Action failure);
};

}  // namespace Orrin
