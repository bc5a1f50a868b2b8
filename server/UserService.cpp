/*
 * Creates player records and signs players in, answering with the same user JSON in both cases.
 * Registration stores only the digest of a new id and sends the plain id back in the reply. A
 * login sends that plain id again, and its digest is the key that finds the record, so both
 * methods must digest it the same way. Each reply is built inside the store callback, because
 * UserDto needs the open session.
 */
#include "server/UserService.h"

#include "server/DateTimeText.h"
#include "server/FormFields.h"
#include "server/IdGenerator.h"
#include "server/PlayerKeys.h"
#include "server/Players.h"
#include "server/RequestError.h"
#include "server/Store.h"

namespace bwserver {
namespace {

constexpr int IdAttempts = 8;

// The generate id is passed in: the record holds only its digest.
nlohmann::json UserDto(StoreSession& session, const UserRecord& user, const std::string& generateId) {
    // The name comes from the account's backup, so a player without a backup gets an empty name.
    auto backup = session.FindBackup(user.accountId);
    return {{"id", user.id},
            {"generateId", generateId},
            {"publicId", user.publicId},
            {"language", user.language},
            {"name", backup ? backup->name : std::string()},
            {"referrerType", user.referrerType},
            {"insertDateTime", DateTimeText::Format(user.inserted)},
            {"insertDate", DateTimeText::FormatDate(user.inserted)},
            {"updateDateTime", DateTimeText::Format(user.updated)},
            {"updateDate", DateTimeText::FormatDate(user.updated)},
            {"appVer", user.appVer},
            {"model", user.model}};
}

}  // namespace

nlohmann::json UserService::Register(const FormFields& form) {
    UserRecord user;
    user.language = form.Text("language", 64);
    user.appVer = form.Text("appVer", 32);
    user.model = form.Text("model", 128);
    nlohmann::json reply;
    context_.store.Transact([&](StoreSession& session) {
        user.inserted = user.updated = context_.now();
        user.accountId = session.CreateAccount(user.inserted);
        // When InsertUser returns false, both ids are drawn anew for the next try, while the
        // account created above is kept. The return on success leaves only the callback, not
        // Register.
        for (int attempt = 0; attempt < IdAttempts; ++attempt) {
            std::string generateId = IdGenerator::GenerateId();
            user.generateId = context_.keys.Digest(generateId);
            user.publicId = IdGenerator::PublicId();
            if (session.InsertUser(user)) {
                reply = {{"user", UserDto(session, user, generateId)}};
                return;
            }
        }
        throw RequestError("could not allocate a player id", 500);
    });
    return reply;
}

nlohmann::json UserService::Login(const FormFields& form) {
    std::string generateId = Players::GenerateIdField(form, "generateId");
    std::string appVer = form.Text("appVer", 32);
    std::string model = form.Text("model", 128);
    std::string playerKey = context_.keys.Digest(generateId);
    std::int64_t now = context_.now();
    nlohmann::json reply;
    // A player signing in again within the same second on the same build changes nothing stored: that
    // is answered from a read, which waits for no writer.
    bool current = false;
    context_.store.Read([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        // With a stored time of 1000, a login at 1000 with equal appVer and model is answered
        // here; one at 1001 goes on to the write.
        current = user.appVer == appVer && user.model == model && user.updated == now;
        if (current) reply = {{"user", UserDto(session, user, generateId)}};
    });
    if (current) return reply;
    context_.store.Transact([&](StoreSession& session) {
        // Read again rather than reusing the earlier copy: another request may have changed the
        // record since, and writing old fields back would undo that.
        UserRecord user = Players::Require(session, playerKey);
        user.appVer = appVer;
        user.model = model;
        user.updated = now;
        session.UpdateUser(user);
        reply = {{"user", UserDto(session, user, generateId)}};
    });
    return reply;
}

}  // namespace bwserver
