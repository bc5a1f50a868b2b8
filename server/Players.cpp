/*
 * Goes from a form field to a player record: the generate id is read and checked, then digested,
 * and the digest is looked up in the session.
 */
#include "server/Players.h"

#include "server/FormFields.h"
#include "server/PlayerKeys.h"
#include "server/RequestError.h"
#include "server/StoreSession.h"

namespace bwserver {

std::string Players::GenerateIdField(const FormFields& form, const char* field) {
    std::string id = form.Text(field, MaxGenerateIdLength);
    // An empty id would still digest to a well-formed key, so it is refused here.
    if (id.empty()) throw RequestError(std::string("empty field ") + field);
    return id;
}

std::string Players::KeyField(const FormFields& form, const char* field, const PlayerKeys& keys) {
    return keys.Digest(GenerateIdField(form, field));
}

// Expects a digest as KeyField returns it, not the plain id.
UserRecord Players::Require(StoreSession& session, const std::string& playerKey) {
    auto user = session.FindUserByGenerateId(playerKey);
    if (!user) throw RequestError("unknown player", 200);
    return *user;
}

}  // namespace bwserver
