#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/RateLimiter.h"
#include "server/ServiceContext.h"
#include "server/StoreRecords.h"

namespace bwserver {

class FormFields;
class StoreSession;

// "/Takeover/": takeover IDs and passwords, and linking a device to another account's progress.
//
// Reply `result` codes: 0 done; 1 the ID and password do not match (the same answer for an unknown ID);
// 2 too many failed attempts, wait and try again; 3 (load) the ID belongs to this device's own account;
// 4 (change of ID) the new ID is taken. Passwords are checked outside any transaction, so a slow hash
// never holds the database's write lock.
class TakeoverService {
  public:
    static constexpr std::size_t MinInput = 4;
    static constexpr std::size_t MaxInput = 16;
    // How long the back-off of an ID that no account holds is remembered after its last guess.
    static constexpr std::int64_t MissMemorySeconds = 2 * 3600;
    // ID checks one player may make: a burst while typing, then a few a minute.
    static constexpr int CheckBurst = 10;
    static constexpr int ChecksPerMinute = 20;

    enum Result { Done = 0, NoMatch = 1, Locked = 2, OwnAccount = 3, IdTaken = 4 };

    explicit TakeoverService(ServiceContext context) : context_(std::move(context)) {}

    nlohmann::json GetLinkJson(const FormFields& form);
    // Refused with HTTP 429 once the player has used up its checks.
    nlohmann::json CheckLinkId(const FormFields& form);
    nlohmann::json Register(const FormFields& form);
    nlohmann::json ChangeLinkId(const FormFields& form);
    nlohmann::json ChangePassword(const FormFields& form);
    nlohmann::json Load(const FormFields& form);

  private:
    // The outcome of checking a password against the record that a request names.
    struct Check {
        Result result = NoMatch;
        UserRecord user;
        TakeoverRecord takeover;
    };

    // Reads the record (by the requester's account, or by link id for a load), applies the lock and books
    // the attempt as a failure in one transaction, then verifies the password outside it. A caller that
    // gets Done clears the count; the record is as verified apart from that booked failure.
    Check CheckPassword(const std::string& playerKey, const std::string& linkId, const std::string& password,
                        bool byLinkId);
    // Re-reads the record inside a transaction; empty when it changed since it was checked.
    std::optional<TakeoverRecord> Unchanged(StoreSession& session, const TakeoverRecord& checked);

    ServiceContext context_;
    RateLimiter checksPerPlayer_{CheckBurst, ChecksPerMinute};
};

}  // namespace bwserver
