/*
 * Stores the backup a form brings, or answers with the account's stored copy while the user's
 * restorePending flag is set. Save leaves the flag set when it hands out that copy, so repeated
 * saves get it again until Restore clears the flag. After that, saves write as usual.
 */
#include "server/SaveService.h"

#include "server/FormFields.h"
#include "server/Players.h"
#include "server/Store.h"

namespace bwserver {
namespace {

nlohmann::json SaveReply(const BackupRecord& backup, bool restore) {
    return {{"name", backup.name},
            {"data", backup.data},
            {"star", backup.star},
            {"unlock", backup.unlock},
            {"restore", restore ? 1 : 0}};
}

}  // namespace

nlohmann::json SaveService::Save(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    BackupRecord incoming;
    incoming.diamond = form.Integer("diamond", 0, MaxAmount);
    incoming.stage = form.Integer("stage", 0, MaxStage);
    incoming.name = form.Text("name", MaxNameLength);
    incoming.data = form.Text("data", MaxDataLength);
    incoming.star = form.Text("star", MaxStarLength);
    incoming.unlock = form.Text("unlock_stage", MaxUnlockLength);
    nlohmann::json reply;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        if (user.restorePending) {
            if (auto stored = session.FindBackup(user.accountId)) {
                reply = SaveReply(*stored, true);
                // Leaves the lambda before PutBackup, so the incoming backup is dropped.
                return;
            }
            // The linked account never made a backup: there is nothing to hand over.
            user.restorePending = false;
            session.UpdateUser(user);
        }
        // The account comes from the user row, not from the form, so the backup goes to the
        // account the user is linked to now.
        incoming.accountId = user.accountId;
        incoming.updated = context_.now();
        session.PutBackup(incoming);
        reply = SaveReply(incoming, false);
    });
    return reply;
}

nlohmann::json SaveService::Restore(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    nlohmann::json reply;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        if (user.restorePending) {
            user.restorePending = false;
            user.updated = context_.now();
            session.UpdateUser(user);
        }
        auto stored = session.FindBackup(user.accountId);
        // An account without a backup gets the values of a freshly made BackupRecord instead of an
        // error.
        reply = SaveReply(stored ? *stored : BackupRecord{}, false);
    });
    return reply;
}

}  // namespace bwserver
