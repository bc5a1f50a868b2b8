/*
 * Puts the general storage interface and the analytics one on a single PostgreSQL connection for
 * the length of one transaction. PostgresStore creates a session after BEGIN, passes it to the
 * caller's work and then commits or rolls back, so a session ends no transaction itself. Because
 * both parts share the connection, their writes take effect or vanish together.
 */
#pragma once

#include "server/PostgresAnalyticsSession.h"
#include "server/StoreSession.h"

namespace bwserver {

class PostgresConnection;

// The storage operations over one PostgreSQL connection inside its open transaction.
class PostgresSession : public StoreSession {
  public:
    // Sends no SQL; the transaction must already be open when the first operation runs.
    explicit PostgresSession(PostgresConnection& connection) : db_(connection), analytics_(connection) {}

    std::int64_t CreateAccount(std::int64_t now) override;
    // Sets user.id when it returns true.
    bool InsertUser(UserRecord& user) override;
    std::optional<UserRecord> FindUserByGenerateId(const std::string& generateId) override;
    std::optional<UserRecord> FindUserByPublicId(const std::string& publicId) override;
    void UpdateUser(const UserRecord& user) override;
    std::vector<UserRecord> UsersOfAccount(std::int64_t accountId) override;
    std::vector<std::pair<std::int64_t, std::string>> GenerateIdsWithoutPrefix(
        const std::string& prefix) override;
    bool AnyGenerateIdWithPrefix(const std::string& prefix) override;
    void SetGenerateId(std::int64_t userId, const std::string& generateId) override;

    std::optional<BackupRecord> FindBackup(std::int64_t accountId) override;
    void PutBackup(const BackupRecord& backup) override;

    std::optional<TakeoverRecord> FindTakeoverByAccount(std::int64_t accountId) override;
    std::optional<TakeoverRecord> FindTakeoverByLinkId(const std::string& linkId) override;
    // Returns false when the link id belongs to another account.
    bool PutTakeover(const TakeoverRecord& takeover) override;
    std::optional<TakeoverRecord> FindTakeoverMiss(const std::string& linkId) override;
    void PutTakeoverMiss(const TakeoverRecord& miss) override;
    void PruneTakeoverMisses(std::int64_t before) override;

    // Returns the new present's id.
    std::int64_t InsertPresent(const PresentRecord& present) override;
    std::vector<PresentRecord> OpenPresents(std::int64_t accountId, std::int64_t now) override;
    std::vector<PresentRecord> ReceivedPresents(std::int64_t accountId) override;
    std::vector<PresentRecord> AllPresents() override;
    // Returns true only for the call that stores the receipt.
    bool ReceivePresent(std::int64_t presentId, std::int64_t accountId, std::int64_t now) override;
    std::optional<PresentClaimRecord> FindPresentClaim(std::int64_t userId,
                                                       const std::string& claimId) override;
    void InsertPresentClaim(const PresentClaimRecord& claim) override;

    void InsertStageHistory(const StageHistoryRecord& record) override;
    void InsertDiamondHistory(const EconomyHistoryRecord& record) override;
    void InsertVideoHistory(const EconomyHistoryRecord& record) override;
    void InsertErrorReport(const ErrorReportRecord& record) override;
    void InsertReferrer(const ReferrerRecord& record) override;
    void InsertFeedback(const FeedbackRecord& record) override;
    void InsertAdvertisingId(const std::string& advertisingId, std::int64_t now) override;

    std::vector<std::string> OperatorEntries(const std::string& kind) override;
    void PutOperatorEntry(const std::string& kind, std::int64_t id, const std::string& json) override;
    bool RemoveOperatorEntry(const std::string& kind, std::int64_t id) override;
    void ClearOperatorEntries(const std::string& kind) override;

    // The reference points into this session and must not be kept beyond the work that received
    // it.
    AnalyticsSession& Analytics() override { return analytics_; }

  private:
    // The column and where arguments of these helpers enter the SQL as text, so they take
    // constants only.
    std::optional<UserRecord> FindUser(const std::string& column, const std::string& value);
    std::optional<TakeoverRecord> FindTakeover(const std::string& where, const std::string& value);
    std::vector<PresentRecord> Presents(const std::string& sql, std::int64_t accountId, std::int64_t now);

    // Borrowed, not owned: the connection must outlive the session, as it does in
    // PostgresStore::RunOnce, where the session ends before the connection returns to the pool.
    PostgresConnection& db_;
    PostgresAnalyticsSession analytics_;
};

}  // namespace bwserver
