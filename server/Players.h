#pragma once

#include <string>

#include "server/StoreRecords.h"

namespace bwserver {

class FormFields;
class PlayerKeys;
class StoreSession;

// Finds the player that a request names by its generate id, through the id's stored digest.
class Players {
  public:
    static constexpr std::size_t MaxGenerateIdLength = 64;

    // The generate id sent under the field; throws RequestError when it is missing or malformed.
    static std::string GenerateIdField(const FormFields& form, const char* field);
    // The stored digest of the generate id sent under the field; throws as GenerateIdField.
    static std::string KeyField(const FormFields& form, const char* field, const PlayerKeys& keys);
    // The player whose stored digest this is; throws RequestError when there is none.
    static UserRecord Require(StoreSession& session, const std::string& playerKey);
};

}  // namespace bwserver
