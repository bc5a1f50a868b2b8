/*
 * Collects a statement's values in placeholder order. Calls chain, so Add(5).AddNull() makes $1
 * the text "5" and $2 NULL.
 */
#include "server/PostgresParams.h"

namespace bwserver {

PostgresParams& PostgresParams::Add(std::int64_t value) {
    values_.emplace_back(std::to_string(value));
    return *this;
}

PostgresParams& PostgresParams::Add(std::string_view value) {
    values_.emplace_back(std::string(value));
    return *this;
}

PostgresParams& PostgresParams::Add(const std::optional<std::int64_t>& value) {
    return value ? Add(*value) : AddNull();
}

PostgresParams& PostgresParams::AddNull() {
    values_.emplace_back(std::nullopt);
    return *this;
}

// libpq takes a null pointer as SQL NULL, whereas an empty string stays an empty string.
std::vector<const char*> PostgresParams::Pointers() const {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    for (const auto& value : values_) pointers.push_back(value ? value->c_str() : nullptr);
    return pointers;
}

}  // namespace bwserver
