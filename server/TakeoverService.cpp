/*
 * Lets a player register a takeover ID with a password, change either, and move an account's
 * progress to another device. The operations that need the password run in two transactions with
 * the slow hash check between them: CheckPassword books the attempt and verifies, then the caller
 * opens a second transaction and has Unchanged confirm that the record is still the one checked.
 * Only then is the failure count cleared and the change written. Outcomes such as a wrong password
 * or a lock come back as result codes in the reply, while bad input and refused registrations
 * throw RequestError.
 */
#include "server/TakeoverService.h"

#include "server/FormFields.h"
#include "server/PasswordHasher.h"
#include "server/Players.h"
#include "server/RequestError.h"
#include "server/Store.h"
#include "server/TakeoverBackoff.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

// An ID or password typed by the player: 4 to 16 characters.
std::string Input(const FormFields& form, const char* field) {
    std::string text = form.Text(field, TakeoverService::MaxInput);
    // Counts characters, not bytes: four three-byte characters are long enough.
    std::size_t length = Utf8::CodePointCount(text);
    if (length < TakeoverService::MinInput)
        throw RequestError(std::string("field ") + field + " is too short");
    return text;
}

nlohmann::json TakeoverReply(const std::string& linkId, int result) {
    return {{"takeover", {{"link_id", linkId}}}, {"result", result}};
}

}  // namespace

nlohmann::json TakeoverService::GetLinkJson(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    // Stays empty, and is sent that way, when the account has no takeover ID yet.
    std::string linkId;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        if (auto takeover = session.FindTakeoverByAccount(user.accountId)) linkId = takeover->linkId;
    });
    return TakeoverReply(linkId, Done);
}

nlohmann::json TakeoverService::CheckLinkId(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    std::string linkId = Input(form, "link_id");
    bool taken = false;
    std::string ownLinkId;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        // The answer reveals whether an ID is in use, so each player gets a limited number of
        // checks, counted by user id.
        if (!checksPerPlayer_.Allow(session, "link-checks-of-player", std::to_string(user.id),
                                    context_.now())) {
            throw RequestError("too many takeover ID checks; try again later", 429);
        }
        if (auto own = session.FindTakeoverByAccount(user.accountId)) ownLinkId = own->linkId;
        // Whoever holds the ID counts, so a player asking about their own ID is told it is taken.
        taken = session.FindTakeoverByLinkId(linkId).has_value();
    });
    return TakeoverReply(ownLinkId, taken ? 1 : 0);
}

nlohmann::json TakeoverService::Register(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    std::string linkId = Input(form, "link_id");
    std::string password = Input(form, "password");
    // Hashing is slow, so it is done before the transaction opens; a store that reruns the work
    // also reuses the result.
    std::string hash = context_.hasher.Hash(password);
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        // PutTakeover replaces an existing record, so without this check a second registration
        // would overwrite the ID and password without asking for the old password.
        if (session.FindTakeoverByAccount(user.accountId)) {
            throw RequestError("a takeover ID is already registered for this player", 200);
        }
        TakeoverRecord takeover;
        takeover.accountId = user.accountId;
        takeover.linkId = linkId;
        takeover.passwordHash = hash;
        takeover.updated = context_.now();
        if (!session.PutTakeover(takeover)) throw RequestError("this takeover ID is already in use", 200);
    });
    return TakeoverReply(linkId, Done);
}

// With byLinkId the record is looked up by the typed ID, whoever owns it, as Load needs; otherwise
// it is the player's own record, as the two change requests need. Either way, a result of Done
// leaves the booked failure in place until the caller clears it with RecordSuccess.
TakeoverService::Check TakeoverService::CheckPassword(const std::string& playerKey, const std::string& linkId,
                                                      const std::string& password, bool byLinkId) {
    Check check;
    bool found = false;
    bool locked = false;
    // The attempt is booked as a failure before the slow check, in the transaction that reads the lock,
    // so however many guesses arrive at once (on any number of instances) only the free ones get checked.
    context_.store.Transact([&](StoreSession& session) {
        std::int64_t now = context_.now();
        check.user = Players::Require(session, playerKey);
        auto takeover = byLinkId ? session.FindTakeoverByLinkId(linkId)
                                 : session.FindTakeoverByAccount(check.user.accountId);
        // When looking up by account, the typed ID must still match the player's own; any other ID
        // takes the path for misses below.
        if (takeover && takeover->linkId == linkId) {
            found = true;
            // Copied before the failure is booked, so its count is already out of date; Unchanged
            // relies only on its account, ID and hash.
            check.takeover = *takeover;
            locked = TakeoverBackoff::IsLocked(*takeover, now);
            // An attempt during a lock is not counted and does not lengthen the lock. The fifth
            // attempt in a row sets a lock but is itself still checked, so a correct password
            // succeeds there.
            if (locked) return;
            TakeoverBackoff::RecordFailure(*takeover, now);
            session.PutTakeover(*takeover);
            return;
        }
        // An ID that no account holds backs off the same way, so its answers tell nothing.
        TakeoverRecord miss = session.FindTakeoverMiss(linkId).value_or(TakeoverRecord{});
        // A first miss starts from a blank record, which has no ID yet.
        miss.linkId = linkId;
        locked = TakeoverBackoff::IsLocked(miss, now);
        if (locked) return;
        TakeoverBackoff::RecordFailure(miss, now);
        miss.updated = now;
        session.PutTakeoverMiss(miss);
        // Old misses are cleared out whenever a new one is stored, so typed IDs do not pile up and
        // no separate cleanup job is needed here.
        session.PruneTakeoverMisses(now - MissMemorySeconds);
    });
    if (locked) {
        check.result = Locked;
    } else if (!found) {
        // There is no stored hash to compare with, but the password still goes to the hasher, so
        // that an unknown ID is not answered without that step.
        context_.hasher.VerifyNothing(password);
        check.result = NoMatch;
    } else {
        check.result = context_.hasher.Verify(check.takeover.passwordHash, password) ? Done : NoMatch;
    }
    return check;
}

// Another request may have changed or removed the record while the password was being checked
// outside a transaction. Call this in the same transaction as the write that depends on it. It
// returns the row as stored now, not the checked copy, so the caller writes back current data.
std::optional<TakeoverRecord> TakeoverService::Unchanged(StoreSession& session,
                                                         const TakeoverRecord& checked) {
    auto current = session.FindTakeoverByAccount(checked.accountId);
    if (!current || current->linkId != checked.linkId || current->passwordHash != checked.passwordHash) {
        return std::nullopt;
    }
    return current;
}

nlohmann::json TakeoverService::ChangeLinkId(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    std::string linkId = Input(form, "link_id");
    std::string newLinkId = Input(form, "new_link_id");
    std::string password = Input(form, "password");
    Check check = CheckPassword(playerKey, linkId, password, false);
    if (check.result != Done) return TakeoverReply(linkId, check.result);
    // Remains the answer if the record changed after the check, since the work then returns
    // without writing.
    int result = NoMatch;
    context_.store.Transact([&](StoreSession& session) {
        auto current = Unchanged(session, check.takeover);
        if (!current) return;
        TakeoverBackoff::RecordSuccess(*current);
        current->updated = context_.now();
        TakeoverRecord renamed = *current;
        renamed.linkId = newLinkId;
        // Refused when another account holds the new ID. The password was right all the same, so
        // the record is then stored under its old ID to keep the cleared failure count.
        if (session.PutTakeover(renamed)) {
            result = Done;
        } else {
            session.PutTakeover(*current);
            result = IdTaken;
        }
    });
    // The reply names the ID that is valid from now on.
    return TakeoverReply(result == Done ? newLinkId : linkId, result);
}

nlohmann::json TakeoverService::ChangePassword(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    std::string linkId = Input(form, "link_id");
    std::string password = Input(form, "password");
    std::string newPassword = Input(form, "new_password");
    Check check = CheckPassword(playerKey, linkId, password, false);
    if (check.result != Done) return TakeoverReply(linkId, check.result);
    // Hashed only once the old password has passed, and again outside the transaction.
    std::string hash = context_.hasher.Hash(newPassword);
    int result = NoMatch;
    context_.store.Transact([&](StoreSession& session) {
        auto current = Unchanged(session, check.takeover);
        if (!current) return;
        TakeoverBackoff::RecordSuccess(*current);
        current->passwordHash = hash;
        current->updated = context_.now();
        session.PutTakeover(*current);
        result = Done;
    });
    return TakeoverReply(linkId, result);
}

nlohmann::json TakeoverService::Load(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    std::string linkId = Input(form, "link_id");
    std::string password = Input(form, "password");
    Check check = CheckPassword(playerKey, linkId, password, true);
    if (check.result != Done) return TakeoverReply(linkId, check.result);
    int result = NoMatch;
    context_.store.Transact([&](StoreSession& session) {
        auto current = Unchanged(session, check.takeover);
        if (!current) return;
        TakeoverBackoff::RecordSuccess(*current);
        // Stored before the account comparison, so the failure count is also cleared when the
        // player turns out to own this account already.
        session.PutTakeover(*current);
        // Read again, as the player's account may have changed since CheckPassword.
        UserRecord user = Players::Require(session, playerKey);
        if (user.accountId == current->accountId) {
            result = OwnAccount;
            return;
        }
        std::int64_t now = context_.now();
        // The progress moves: devices that held the account so far go on with fresh, empty accounts.
        for (UserRecord other : session.UsersOfAccount(current->accountId)) {
            other.accountId = session.CreateAccount(now);
            other.restorePending = false;
            other.updated = now;
            session.UpdateUser(other);
        }
        // Only the device's link to the account changes. The takeover record stays with the
        // account, so the same ID and password can be used for a later move.
        user.accountId = current->accountId;
        // Set for the device that gains the progress and cleared above for those that lose it, so
        // a restore still pending there does not carry over to the new account.
        user.restorePending = true;
        user.updated = now;
        session.UpdateUser(user);
        result = Done;
    });
    return TakeoverReply(linkId, result);
}

}  // namespace bwserver
