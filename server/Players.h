#pragma once

#include <string>

#include "server/StoreRecords.h"

namespace bwserver {

class FormFields;
class StoreSession;

// Finds the player that a request names by its generate id.
class Players {
  public:
    static constexpr std::size_t MaxGenerateIdLength = 64;

    // The generate id sent under the field; throws RequestError when it is missing or malformed.
    static std::string GenerateIdField(const FormFields& form, const char* field);
    // Throws RequestError when no player has this generate id.
    static UserRecord Require(StoreSession& session, const std::string& generateId);
};

}  // namespace bwserver
