#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/ServiceContext.h"

namespace bwserver {

class Store;
class StoreSession;

// The operator's sign-in to the dashboard: the password set with `admin operator-password` (kept only as
// its hash), the back-off after wrong passwords, and the sessions handed out for a right one. All of it
// lives in the store, so every instance behind a load balancer sees the same sessions and the same
// back-off. Every refusal looks the same: no password set, a wrong one, or a right one during a lock.
class OperatorLogin {
  public:
    static constexpr std::int64_t SessionSeconds = 12 * 3600;

    explicit OperatorLogin(ServiceContext context);

    // A new session token for the right password outside a lock; nothing otherwise.
    std::optional<std::string> SignIn(const std::string& password);
    bool IsSignedIn(const std::string& token);
    void SignOut(const std::string& token);

    // Stores the hash of a new operator password.
    static void SetPassword(Store& store, const PasswordHasher& hasher, const std::string& password);

  private:
    // Counts the attempt against the shared back-off; true when it may sign in.
    bool Admit(StoreSession& session, bool rightPassword, std::int64_t now);

    ServiceContext context_;
};

}  // namespace bwserver
