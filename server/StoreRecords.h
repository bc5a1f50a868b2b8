#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Plain records that cross the storage interface. Times are Unix seconds.
namespace bwserver {

// One device known to the server; its progress belongs to an account, which a takeover can change.
struct UserRecord {
    std::int64_t id = 0;
    // The keyed digest of the device's generate id (PlayerKeys); the id itself is never stored.
    std::string generateId;
    std::string publicId;
    std::int64_t accountId = 0;
    std::string language;
    std::string appVer;
    std::string model;
    int referrerType = 0;
    bool restorePending = false;
    std::int64_t inserted = 0;
    std::int64_t updated = 0;
};

// The latest backup of an account's progress.
struct BackupRecord {
    std::int64_t accountId = 0;
    std::int64_t diamond = 0;
    std::int64_t stage = 0;
    std::string name;
    std::string data;
    std::string star;
    std::string unlock;
    std::int64_t updated = 0;
};

// An account's takeover ID with its password hash and the back-off state of failed attempts.
struct TakeoverRecord {
    std::int64_t accountId = 0;
    std::string linkId;
    std::string passwordHash;
    int failedCount = 0;
    std::int64_t lockedUntil = 0;
    std::int64_t updated = 0;
};

// A rate limit's token bucket for one key (an address, a player), shared by every server instance.
struct RateBucketRecord {
    std::string key;
    // Tokens in sixtieths of a request.
    std::int64_t sixtieths = 0;
    std::int64_t updated = 0;
};

// The answer given to one claim of presents, kept so that a repeated claim gets the same answer.
struct PresentClaimRecord {
    std::int64_t userId = 0;
    std::string claimId;
    // The present ids asked for and the ids the claim took, as comma-separated decimal lists.
    std::string requested;
    std::string received;
    std::int64_t inserted = 0;
};

// A present granted by an operator to one account, or to every account when accountId is empty.
struct PresentRecord {
    std::int64_t id = 0;
    std::optional<std::int64_t> accountId;
    int itemId = 0;
    int count = 0;
    std::string title;
    std::string description;
    std::int64_t start = 0;
    std::optional<std::int64_t> end;
    // Set on lists of received presents.
    std::int64_t received = 0;
};

struct StageHistoryRecord {
    std::int64_t userId = 0;
    int stageId = 0, result = 0, remainTime = 0, clearTime = 0, deleteBlock = 0;
    int oldStar = 0, getStar = 0, allStar = 0;
    int useItem[3] = {0, 0, 0};
    int useContinue[3] = {0, 0, 0};
    int debug = 0, version = 0;
    std::string appVer;
    std::int64_t inserted = 0;
};

// A diamond change or a watched video (videos carry no amounts).
struct EconomyHistoryRecord {
    std::int64_t userId = 0;
    std::string typeName;
    int typeId = 0;
    std::optional<std::int64_t> addNum;
    std::optional<std::int64_t> restNum;
    int debug = 0;
    std::string appVer;
    std::int64_t inserted = 0;
};

struct ErrorReportRecord {
    int spot = 0;
    std::string userId;
    std::string error;
    std::int64_t inserted = 0;
};

struct ReferrerRecord {
    std::int64_t userId = 0;
    std::string referrer;
    std::int64_t click = 0;
    std::int64_t begin = 0;
    std::int64_t inserted = 0;
};

struct FeedbackRecord {
    std::int64_t userId = 0;
    int type = 0;
    std::string comment;
    std::string appVer;
    std::int64_t inserted = 0;
};

}  // namespace bwserver
