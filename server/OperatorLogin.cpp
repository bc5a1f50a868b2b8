/*
 * Signs the operator in and out against state kept wholly in the store: a password hash, two
 * back-off numbers held as text settings, and session digests. A sign-in reads the hash in one
 * transaction, checks the password outside any, then in a second one weighs the outcome against
 * the back-off and stores the session. The caller gets the plain token while the store gets its
 * keyed digest, so later checks and sign-outs digest the token again to find the row.
 */
#include "server/OperatorLogin.h"

#include <stdexcept>
#include <string_view>

#include "server/IdGenerator.h"
#include "server/PasswordHasher.h"
#include "server/PlayerKeys.h"
#include "server/Store.h"
#include "server/StoreRecords.h"
#include "server/TakeoverBackoff.h"

namespace bwserver {

namespace {

constexpr std::string_view PasswordSetting = "dashboard_password_hash";
constexpr std::string_view FailedSetting = "dashboard_failed_count";
constexpr std::string_view LockedSetting = "dashboard_locked_until";

// A missing or unparsable setting reads as 0, so a fresh store starts with no failures counted.
std::int64_t NumberSetting(StoreSession& session, std::string_view name) {
    std::optional<std::string> text = session.Analytics().OperatorSetting(name);
    if (!text) return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

OperatorLogin::OperatorLogin(ServiceContext context) : context_(std::move(context)) {}

// The slow hash runs between the two transactions, so neither stays open while it waits for a
// hashing slot.
std::optional<std::string> OperatorLogin::SignIn(const std::string& password) {
    std::optional<std::string> hash;
    context_.store.Transact(
        [&](StoreSession& session) { hash = session.Analytics().OperatorSetting(PasswordSetting); });
    // The hash is checked before the lock is looked at, so a locked attempt costs the same time.
    const bool right =
        hash ? context_.hasher.Verify(*hash, password) : (context_.hasher.VerifyNothing(password), false);
    std::optional<std::string> token;
    context_.store.Transact([&](StoreSession& session) {
        // The store may run this work again after a conflict, so a token left by an earlier run is
        // dropped first.
        token.reset();
        const std::int64_t now = context_.now();
        if (!Admit(session, right, now)) return;
        session.Analytics().PruneOperatorSessions(now);
        std::string made = IdGenerator::GenerateId() + IdGenerator::GenerateId();
        session.Analytics().PutOperatorSession(context_.keys.Digest(made), now + SessionSeconds);
        token = std::move(made);
    });
    return token;
}

// A wrong password is recorded even during a lock, while a right one during a lock writes nothing
// and leaves the stored count and lock as they were.
bool OperatorLogin::Admit(StoreSession& session, bool rightPassword, std::int64_t now) {
    TakeoverRecord backoff;
    backoff.failedCount = static_cast<int>(NumberSetting(session, FailedSetting));
    backoff.lockedUntil = NumberSetting(session, LockedSetting);
    const bool admitted = !TakeoverBackoff::IsLocked(backoff, now) && rightPassword;
    if (admitted) {
        TakeoverBackoff::RecordSuccess(backoff);
    } else if (!rightPassword) {
        TakeoverBackoff::RecordFailure(backoff, now);
    } else {
        return false;
    }
    session.Analytics().PutOperatorSetting(FailedSetting, std::to_string(backoff.failedCount));
    session.Analytics().PutOperatorSetting(LockedSetting, std::to_string(backoff.lockedUntil));
    return admitted;
}

bool OperatorLogin::IsSignedIn(const std::string& token) {
    if (token.empty()) return false;
    bool live = false;
    context_.store.Transact([&](StoreSession& session) {
        live = session.Analytics().OperatorSessionLive(context_.keys.Digest(token), context_.now());
    });
    return live;
}

void OperatorLogin::SignOut(const std::string& token) {
    if (token.empty()) return;
    context_.store.Transact([&](StoreSession& session) {
        session.Analytics().RemoveOperatorSession(context_.keys.Digest(token));
    });
}

// Hashing happens before the transaction, so a rerun of the work stores the same hash instead of
// computing another.
void OperatorLogin::SetPassword(Store& store, const PasswordHasher& hasher, const std::string& password) {
    if (password.size() < 8) throw std::invalid_argument("the operator password needs at least 8 characters");
    std::string hash = hasher.Hash(password);
    store.Transact(
        [&](StoreSession& session) { session.Analytics().PutOperatorSetting(PasswordSetting, hash); });
}

}  // namespace bwserver
