#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace bwserver {

// The members every reply carries: `eof`, `error` and `serverDateTime`.
class Reply {
  public:
    static nlohmann::json Success(std::int64_t now);
    static nlohmann::json Failure(const std::string& error, std::int64_t now);
    // Serialises a reply; text that is not UTF-8 is replaced rather than throwing.
    static std::string Text(const nlohmann::json& reply);
};

}  // namespace bwserver
