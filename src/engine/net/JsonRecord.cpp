#include "engine/net/JsonRecord.h"

namespace eng {

nlohmann::json JsonRecord::ParseText(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxTextBytes)
        throw Error("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                    std::to_string(limits.maxTextBytes));
    // The callback sees every value as it opens, so an over-deep document is refused before it is built.
    auto checkDepth = [&limits](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= limits.maxDepth)
            throw Error("JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), checkDepth);
    } catch (const nlohmann::json::exception& error) {
        throw Error(error.what());
    }
}

}  // namespace eng
