/*
 * Counts finished stage games and used items in the preferences. The totals have one integer key
 * each, while the per-stage figures share one string that is read, changed and written back whole.
 * RecordClear and RecordLoss first update the totals through CountGame, then the stage's entry,
 * and flush last. A stage is known only by its position in the list, so unplayed stages before it
 * keep an empty entry. The backup texts reuse the same entry format.
 */
#include "save/PlayStatistics.h"

#include <algorithm>

#include "engine/data/Prefs.h"
#include "save/StatisticsText.h"

namespace {

constexpr const char* kPlayedKey = "Statistics.Played";
constexpr const char* kClearedKey = "Statistics.Cleared";
constexpr const char* kStreakKey = "Statistics.Streak";
constexpr const char* kBestStreakKey = "Statistics.BestStreak";
constexpr const char* kItemKeys[PlayStatistics::ItemKinds] = {"Statistics.ItemShuffle", "Statistics.ItemHint",
                                                              "Statistics.ItemStop"};
// One entry a stage, from stage 1, joined by commas; an entry is "played.cleared.best.total" or empty.
constexpr const char* kStagesKey = "Statistics.Stages";
// Played, cleared, streak and best streak, then one number per item kind: 4 + 3 = 7. TotalsText
// and RestoreTotals rely on this order.
constexpr size_t kTotalsCount = 4 + PlayStatistics::ItemKinds;

eng::Prefs& Store() {
    return eng::Prefs::Current();
}

int Read(const char* key) {
    return std::clamp(Store().GetInt(key, 0), 0, PlayStatistics::CountCap);
}

void Write(const char* key, int value) {
    Store().SetInt(key, std::clamp(value, 0, PlayStatistics::CountCap));
}

std::string EntryText(const PlayStatistics::Stage& stage) {
    if (stage.played == 0 && stage.cleared == 0) return "";
    return StatisticsText::Join({stage.played, stage.cleared, stage.bestLeft, stage.totalLeft}, '.');
}

PlayStatistics::Stage EntryFrom(std::string_view text) {
    // One entry mixes counts and seconds, so it is split with the larger seconds cap and the
    // counts are lowered to CountCap afterwards. Cleared is also held to played, which keeps the
    // clear rate at 100 percent or less.
    const std::vector<int> n = StatisticsText::Split(text, '.', 4, PlayStatistics::SecondsCap);
    PlayStatistics::Stage stage;
    stage.played = std::min(n[0], PlayStatistics::CountCap);
    stage.cleared = std::min({n[1], stage.played, PlayStatistics::CountCap});
    stage.bestLeft = n[2];
    stage.totalLeft = n[3];
    return stage;
}

}  // namespace

std::vector<PlayStatistics::Stage> PlayStatistics::ReadStages() {
    std::vector<Stage> stages;
    const std::string text = Store().GetString(kStagesKey, "");
    if (text.empty()) return stages;
    for (std::string_view piece : StatisticsText::Pieces(text, ',')) stages.push_back(EntryFrom(piece));
    return stages;
}

void PlayStatistics::WriteStages(const std::vector<Stage>& stages) {
    std::string text;
    for (size_t i = 0; i < stages.size(); ++i) text += (i ? "," : "") + EntryText(stages[i]);
    Store().SetString(kStagesKey, text);
}

PlayStatistics::Stage& PlayStatistics::StageEntry(std::vector<Stage>& stages, int stageId) {
    // Needs stageId of 1 or more. Asking for stage 5 in a list of 2 adds three zero entries; the
    // returned reference holds until the vector is next resized.
    if (static_cast<int>(stages.size()) < stageId) stages.resize(static_cast<size_t>(stageId));
    return stages[static_cast<size_t>(stageId - 1)];
}

void PlayStatistics::CountGame(bool cleared) {
    Write(kPlayedKey, Read(kPlayedKey) + 1);
    if (cleared) {
        Write(kClearedKey, Read(kClearedKey) + 1);
        // The new streak is worked out before the best is compared with it, so a record-setting
        // clear counts at once. A loss resets the streak but leaves the best.
        const int streak = Read(kStreakKey) + 1;
        Write(kStreakKey, streak);
        Write(kBestStreakKey, std::max(streak, Read(kBestStreakKey)));
    } else {
        Write(kStreakKey, 0);
    }
}

void PlayStatistics::RecordClear(int stageId, int secondsLeft) {
    CountGame(true);
    // An id below 1 has no place in the list; such a game counts in the totals only.
    if (stageId >= 1) {
        std::vector<Stage> stages = ReadStages();
        Stage& stage = StageEntry(stages, stageId);
        const int left = std::clamp(secondsLeft, 0, SecondsCap);
        stage.played = std::min(stage.played + 1, CountCap);
        // Played is raised first, because cleared is limited by it.
        stage.cleared = std::min(stage.cleared + 1, stage.played);
        stage.bestLeft = std::max(stage.bestLeft, left);
        // Both terms are at most SecondsCap, so the sum stays below two million and fits an int
        // before it is capped.
        stage.totalLeft = std::min(stage.totalLeft + left, SecondsCap);
        WriteStages(stages);
    }
    Store().Flush();
}

void PlayStatistics::RecordLoss(int stageId) {
    CountGame(false);
    if (stageId >= 1) {
        std::vector<Stage> stages = ReadStages();
        Stage& stage = StageEntry(stages, stageId);
        stage.played = std::min(stage.played + 1, CountCap);
        WriteStages(stages);
    }
    Store().Flush();
}

void PlayStatistics::RecordItem(int kind) {
    if (kind < 0 || kind >= ItemKinds) return;
    Write(kItemKeys[kind], Read(kItemKeys[kind]) + 1);
}

int PlayStatistics::Played() {
    return Read(kPlayedKey);
}
int PlayStatistics::Cleared() {
    return std::min(Read(kClearedKey), Played());
}
int PlayStatistics::ClearRatePercent() {
    const int played = Played();
    // Multiplied before dividing to keep the fraction: 2 of 3 gives 200 / 3 = 66. At CountCap the
    // product is 999,900, well inside an int.
    return played > 0 ? Cleared() * 100 / played : 0;
}
int PlayStatistics::Streak() {
    return Read(kStreakKey);
}
int PlayStatistics::BestStreak() {
    return std::max(Read(kBestStreakKey), Streak());
}
int PlayStatistics::ItemsUsed(int kind) {
    return kind >= 0 && kind < ItemKinds ? Read(kItemKeys[kind]) : 0;
}

PlayStatistics::Stage PlayStatistics::ForStage(int stageId) {
    const std::vector<Stage> stages = ReadStages();
    if (stageId < 1 || static_cast<int>(stages.size()) < stageId) return {};
    return stages[static_cast<size_t>(stageId - 1)];
}

std::vector<int> PlayStatistics::PlayedStages() {
    std::vector<int> ids;
    const std::vector<Stage> stages = ReadStages();
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i].played > 0) ids.push_back(static_cast<int>(i) + 1);
    return ids;
}

std::string PlayStatistics::TotalsText() {
    std::vector<int> numbers = {Played(), Cleared(), Streak(), BestStreak()};
    for (int kind = 0; kind < ItemKinds; ++kind) numbers.push_back(ItemsUsed(kind));
    return StatisticsText::Join(numbers, '.');
}

void PlayStatistics::RestoreTotals(std::string_view text) {
    const std::vector<int> n = StatisticsText::Split(text, '.', kTotalsCount, CountCap);
    Write(kPlayedKey, n[0]);
    Write(kClearedKey, n[1]);
    Write(kStreakKey, n[2]);
    Write(kBestStreakKey, n[3]);
    for (int kind = 0; kind < ItemKinds; ++kind) Write(kItemKeys[kind], n[4 + static_cast<size_t>(kind)]);
}

std::string PlayStatistics::StagesText(size_t maxChars) {
    std::string text;
    const std::vector<Stage> stages = ReadStages();
    for (size_t i = 0; i < stages.size(); ++i) {
        const std::string entry = (i ? "," : "") + EntryText(stages[i]);
        if (text.size() + entry.size() > maxChars) break;
        text += entry;
    }
    return text;
}

void PlayStatistics::RestoreStages(std::string_view text) {
    // Replaces the stored list rather than merging with it. Unplayed entries are trimmed from the
    // end only, because those in the middle hold the later stages' positions.
    std::vector<Stage> stages;
    for (std::string_view piece : StatisticsText::Pieces(text, ',')) stages.push_back(EntryFrom(piece));
    while (!stages.empty() && stages.back().played == 0) stages.pop_back();
    WriteStages(stages);
}
