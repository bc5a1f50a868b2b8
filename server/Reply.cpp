/*
 * Builds the reply objects, with the server time as formatted text, and serialises them; a success
 * carries an empty error.
 */
#include "server/Reply.h"

#include "server/DateTimeText.h"

namespace bwserver {

nlohmann::json Reply::Success(std::int64_t now) {
    return {{"eof", true}, {"error", ""}, {"serverDateTime", DateTimeText::Format(now)}};
}

nlohmann::json Reply::Failure(const std::string& error, std::int64_t now) {
    return {{"eof", true}, {"error", error}, {"serverDateTime", DateTimeText::Format(now)}};
}

std::string Reply::Text(const nlohmann::json& reply) {
    // An indent of -1 puts everything on one compact line.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace bwserver
