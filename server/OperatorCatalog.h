#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bwserver {

class Store;

// The operator's entries the server hands out as they are: app settings ("general"), incentive prompts
// ("incentive") and the ad list ("ad"). Each kind has fixed members with types and defaults.
class OperatorCatalog {
  public:
    static const std::vector<std::string>& Kinds();
    // "generalList", "incentiveList" or "adList".
    static std::string ListName(const std::string& kind);
    // The entry with every member of its kind, missing ones defaulted. Throws std::invalid_argument for
    // an unknown kind or member, a wrong type, a missing id or an unreadable date-time.
    static nlohmann::json Normalize(const std::string& kind, const nlohmann::json& entry);

    // Replaces the entries of every kind whose list the document holds, all or nothing.
    static void Import(Store& store, const nlohmann::json& document);
    // One document with every kind's list, as Import reads it.
    static nlohmann::json Export(Store& store);
};

}  // namespace bwserver
