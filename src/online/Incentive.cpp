/*
 * Fetches the prompt list and decides whether a prompt shows at a spot. A reply goes through
 * SetList, which sorts it; the spot-level Judge then walks the entries and asks the entry-level
 * Judge about each match. Judging is not a mere query: it moves counters in the preference store,
 * so an extra call changes later outcomes.
 */
#include "online/Incentive.h"

#include <algorithm>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

namespace {

// Shares the intervalKey slot with the counter, which is never negative once counting from an
// unset key.
constexpr int OnceShown = -2;

bool WithinDates(const IncentiveDto& entry) {
    const eng::DateTime now = eng::DateTime::Now();
    // An empty bound leaves its side open, and a moment equal to a bound is still inside.
    if (!entry.start.empty() && eng::DateTime::Parse(entry.start) > now) return false;
    if (!entry.end.empty() && eng::DateTime::Parse(entry.end) < now) return false;
    return true;
}

bool JudgeInterval(const IncentiveDto& entry) {
    eng::Prefs& prefs = eng::Prefs::Current();
    const std::string intervalKey = Incentive::GetKey(entry, "intervalKey");
    if (entry.interval == 0) return true;
    if (entry.interval < 0) {
        if (prefs.GetInt(intervalKey) == OnceShown) return false;
        prefs.SetInt(intervalKey, OnceShown);
        return true;
    }
    const std::string lastIntervalKey = Incentive::GetKey(entry, "lastIntervalKey");
    int counter = prefs.GetInt(intervalKey);
    const int lastShown = prefs.GetInt(lastIntervalKey);
    bool shown = false;
    // With interval 3 the prompt shows on judgments 1, 5 and 9: the counter restarts at 1, then
    // climbs to 4, where 4 - 1 equals the interval. So the interval is the number of judgments
    // skipped between two showings.
    if (counter == 0 || counter - lastShown == entry.interval) {
        counter = 1;
        prefs.SetInt(lastIntervalKey, 1);
        shown = true;
    } else {
        ++counter;
    }
    prefs.SetInt(intervalKey, counter);
    return shown;
}

}  // namespace

std::shared_ptr<Incentive>& Incentive::DefaultIncentive() {
    static std::shared_ptr<Incentive> instance;
    return instance;
}

void Incentive::SetDefaultIncentive(SuccessAction success, eng::Action failure) {
    auto incentive = std::make_shared<Incentive>();
    DefaultIncentive() = incentive;
    // A weak pointer keeps the pending request from holding the list alive. If a newer default has
    // replaced it and nobody else holds it, the late reply is not stored, though success still
    // runs.
    std::weak_ptr<Incentive> target = incentive;
    auto done = [target, success = std::move(success)](const IncentiveJson& reply) {
        if (auto kept = target.lock()) kept->SetList(reply.incentiveList);
        if (success) success(reply);
    };
    Json::JsonController<IncentiveJson>(Url::Instance().Incentive("GetIncentiveList"), std::move(done),
                                        std::move(failure), {});
}

void Incentive::SetList(std::vector<IncentiveDto> list) {
    // Judge picks the first entry that shows, so this order lets the highest id win; equal ids
    // keep the order they came in.
    std::stable_sort(list.begin(), list.end(),
                     [](const IncentiveDto& a, const IncentiveDto& b) { return a.id > b.id; });
    IncentiveDtoList = std::move(list);
}

bool Incentive::Judge(int spot, std::optional<IncentiveDto>& entry, std::vector<IIncentiveEvent*>& events,
                      IncentiveController* controller) {
    entry.reset();
    for (const IncentiveDto& candidate : IncentiveDtoList) {
        if (!candidate.JudgeLanguage() || candidate.spot != spot) continue;
        // Judge must stay left of the && so that entries after the chosen one are still judged and
        // their counters move.
        if (Judge(&candidate) && !entry) entry = candidate;
    }
    const bool result = entry.has_value();
    std::erase(events, nullptr);
    for (IIncentiveEvent* listener : events) listener->OnJudge(result, controller);
    return result;
}

bool Incentive::Judge(const IncentiveDto* entry) {
    if (!entry || !entry->active || !entry->JudgeLanguage()) return false;
    if (!WithinDates(*entry)) return false;
    eng::Prefs& prefs = eng::Prefs::Current();
    const std::string firstViewKey = GetKey(*entry, "firstViewKey");
    const int passed = prefs.GetInt(firstViewKey);
    // A firstView of 2 refuses two judgments and lets the third through; the stored count then
    // stays at 2.
    if (passed < entry->firstView) {
        prefs.SetInt(firstViewKey, passed + 1);
        return false;
    }
    // Tested before the interval, so a followed prompt leaves its interval counter alone.
    if (entry->last && prefs.GetInt(GetKey(*entry, "lastKey")) == 1) return false;
    return JudgeInterval(*entry);
}

void Incentive::Last(const IncentiveDto& entry) {
    eng::Prefs::Current().SetInt(GetKey(entry, "lastKey"), 1);
    eng::Prefs::Current().Flush();
}

std::string Incentive::GetKey(const IncentiveDto& entry, std::string_view add) {
    // Id 7 at spot 3 gives the prefix plus ",id:7,spot:3", then for instance ".lastKey". Changing
    // this format would lose touch with the counters already stored.
    std::string key =
        std::string(_key) + ",id:" + std::to_string(entry.id) + ",spot:" + std::to_string(entry.spot);
    if (!add.empty()) key += "." + std::string(add);
    return key;
}

}  // namespace Orrin
