#include "server/Players.h"

#include "server/FormFields.h"
#include "server/RequestError.h"
#include "server/StoreSession.h"

namespace bwserver {

std::string Players::GenerateIdField(const FormFields& form, const char* field) {
    std::string id = form.Text(field, MaxGenerateIdLength);
    if (id.empty()) throw RequestError(std::string("empty field ") + field);
    return id;
}

UserRecord Players::Require(StoreSession& session, const std::string& generateId) {
    auto user = session.FindUserByGenerateId(generateId);
    if (!user) throw RequestError("unknown player", 200);
    return *user;
}

}  // namespace bwserver
