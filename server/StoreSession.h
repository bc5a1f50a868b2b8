#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/AnalyticsSession.h"
#include "server/StoreRecords.h"

namespace bwserver {

// The storage operations available inside one transaction. A store implementation (SQLite now, others
// later) provides them; the services hold all rules, so a new store never touches routes or services.
class StoreSession {
  public:
    virtual ~StoreSession() = default;

    // Users and accounts.
    virtual std::int64_t CreateAccount(std::int64_t now) = 0;
    // Returns false, storing nothing, when the generate id or public id is already in use.
    virtual bool InsertUser(UserRecord& user) = 0;
    virtual std::optional<UserRecord> FindUserByGenerateId(const std::string& generateId) = 0;
    virtual std::optional<UserRecord> FindUserByPublicId(const std::string& publicId) = 0;
    virtual void UpdateUser(const UserRecord& user) = 0;
    virtual std::vector<UserRecord> UsersOfAccount(std::int64_t accountId) = 0;
    // Stored generate ids that do not start with the prefix (rows written before keys were digested),
    // as (user id, stored text); and the replacement of one of them.
    virtual std::vector<std::pair<std::int64_t, std::string>> GenerateIdsWithoutPrefix(
        const std::string& prefix) = 0;
    virtual bool AnyGenerateIdWithPrefix(const std::string& prefix) = 0;
    virtual void SetGenerateId(std::int64_t userId, const std::string& generateId) = 0;

    // Backups.
    virtual std::optional<BackupRecord> FindBackup(std::int64_t accountId) = 0;
    virtual void PutBackup(const BackupRecord& backup) = 0;

    // Takeover IDs.
    virtual std::optional<TakeoverRecord> FindTakeoverByAccount(std::int64_t accountId) = 0;
    virtual std::optional<TakeoverRecord> FindTakeoverByLinkId(const std::string& linkId) = 0;
    // Inserts or replaces the account's record; returns false when the link id belongs to another account.
    virtual bool PutTakeover(const TakeoverRecord& takeover) = 0;
    // The back-off state of a takeover ID that no account holds (account id 0, no hash), so that guesses
    // at IDs that do not exist meet the same answers as guesses at IDs that do.
    virtual std::optional<TakeoverRecord> FindTakeoverMiss(const std::string& linkId) = 0;
    virtual void PutTakeoverMiss(const TakeoverRecord& miss) = 0;
    // Forgets the misses last touched before the time.
    virtual void PruneTakeoverMisses(std::int64_t before) = 0;

    // Rate limits.
    virtual std::optional<RateBucketRecord> FindRateBucket(const std::string& key) = 0;
    virtual void PutRateBucket(const RateBucketRecord& bucket) = 0;
    // Forgets the buckets last touched before the time (they have filled up again since).
    virtual void PruneRateBuckets(std::int64_t before) = 0;

    // Presents.
    virtual std::int64_t InsertPresent(const PresentRecord& present) = 0;
    virtual std::vector<PresentRecord> OpenPresents(std::int64_t accountId, std::int64_t now) = 0;
    virtual std::vector<PresentRecord> ReceivedPresents(std::int64_t accountId) = 0;
    virtual std::vector<PresentRecord> AllPresents() = 0;
    // Marks the present received by the account when it is open for it; false when it is not.
    virtual bool ReceivePresent(std::int64_t presentId, std::int64_t accountId, std::int64_t now) = 0;
    virtual std::optional<PresentClaimRecord> FindPresentClaim(std::int64_t userId,
                                                               const std::string& claimId) = 0;
    virtual void InsertPresentClaim(const PresentClaimRecord& claim) = 0;

    // Reports.
    virtual void InsertStageHistory(const StageHistoryRecord& record) = 0;
    virtual void InsertDiamondHistory(const EconomyHistoryRecord& record) = 0;
    virtual void InsertVideoHistory(const EconomyHistoryRecord& record) = 0;
    virtual void InsertErrorReport(const ErrorReportRecord& record) = 0;
    virtual void InsertReferrer(const ReferrerRecord& record) = 0;
    virtual void InsertFeedback(const FeedbackRecord& record) = 0;
    virtual void InsertAdvertisingId(const std::string& advertisingId, std::int64_t now) = 0;

    // Operator entries ("general", "incentive", "ad"): JSON objects kept as text, keyed by kind and id.
    virtual std::vector<std::string> OperatorEntries(const std::string& kind) = 0;
    virtual void PutOperatorEntry(const std::string& kind, std::int64_t id, const std::string& json) = 0;
    virtual bool RemoveOperatorEntry(const std::string& kind, std::int64_t id) = 0;
    virtual void ClearOperatorEntries(const std::string& kind) = 0;

    // Analytics hits, the operator's password and the dashboard's figures.
    virtual AnalyticsSession& Analytics() = 0;
};

}  // namespace bwserver
