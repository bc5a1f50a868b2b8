#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/ServiceContext.h"
#include "server/StoreRecords.h"

namespace bwserver {

// The operator's sign-in to the dashboard: the password set with `admin operator-password` (kept only as
// its hash), the back-off after wrong passwords, and the sessions handed out for a right one. Every
// refusal looks the same: no password set, a wrong one, or a right one during a lock.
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
    ServiceContext context_;
    std::mutex mutex_;
    // The failed attempts and lock, counted as for takeover passwords.
    TakeoverRecord backoff_;
    std::map<std::string, std::int64_t> sessions_;
};

}  // namespace bwserver
