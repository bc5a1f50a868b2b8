/*
 * Turns the operator's stored JSON entries of one kind into the object the app receives. The three
 * getters differ only in the kind and the two filters they pass to List, which copies the texts
 * out in one store transaction and parses and filters them after it.
 */
#include "server/SettingsService.h"

#include "server/DateTimeText.h"
#include "server/OperatorCatalog.h"
#include "server/Store.h"

namespace bwserver {
namespace {

// A bound for which Parse gives no time sets no limit. Both ends count as inside: with end 100 the
// entry still shows at now = 100.
bool InWindow(const nlohmann::json& entry, std::int64_t now) {
    auto start = DateTimeText::Parse(entry.value("start", ""));
    auto end = DateTimeText::Parse(entry.value("end", ""));
    return (!start || *start <= now) && (!end || *end >= now);
}

}  // namespace

nlohmann::json SettingsService::List(const std::string& kind, bool activeOnly, bool inWindowOnly) {
    std::vector<std::string> texts;
    context_.store.Transact([&](StoreSession& session) { texts = session.OperatorEntries(kind); });
    std::int64_t now = context_.now();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& text : texts) {
        // With exceptions off, malformed text gives a discarded value, so one bad entry is skipped
        // and the rest still go out.
        nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
        if (entry.is_discarded()) continue;
        if (activeOnly && !entry.value("active", false)) continue;
        if (inWindowOnly && !InWindow(entry, now)) continue;
        list.push_back(std::move(entry));
    }
    return {{OperatorCatalog::ListName(kind), list}};
}

nlohmann::json SettingsService::GetGeneralList(const FormFields&) {
    return List("general", true, true);
}

nlohmann::json SettingsService::GetIncentiveList(const FormFields&) {
    return List("incentive", true, false);
}

nlohmann::json SettingsService::GetAdList(const FormFields&) {
    return List("ad", false, false);
}

}  // namespace bwserver
