/*
 * Builds the statistics dialog once and fills it again from the saved figures whenever it is
 * opened. Create lays out the labels and a fixed set of rows and keeps pointers to them; Open
 * resets the page and calls Refresh, which writes the summary and ends in ShowPage. The page
 * buttons call ShowPage alone, so turning a page reads the stage figures again but not the
 * summary. The zero-based page number is the state they share, and ShowPage keeps it within the
 * current page count.
 */
#include "screens/StatisticsWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "save/DailyRecord.h"
#include "save/PlayStatistics.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};
// Heights are measured from the middle of the frame. The six figures run from 380 down to 90, the
// items label and value follow at 32 and -14, and the list's headings start at -80. One more
// figure would push the items into the list.
constexpr float SummaryTop = 380.f;
constexpr float SummaryStep = 58.f;
constexpr float ListTop = -80.f;
constexpr float ListStep = 62.f;

// A figure's label at the left of the frame and its value, returned, at the right.
eng::Text* FigureRow(eng::Object* frame, const std::string& name, const std::string& key, float y) {
    Widgets::KeyLabel(name + "Label", frame, key, Middle, {-120.f, y}, {340.f, 56.f}, 30.f);
    return Widgets::Label(name + "Value", frame, "0", Middle, {175.f, y}, {230.f, 56.f}, 32.f);
}

std::string Seconds(int seconds) {
    // The localized text holds the wording around the number, so each language can place the
    // number where it needs it.
    return TextFormat::Apply(Localization::GetText("t130"), {std::to_string(seconds)});
}

// A stage without a clock has no time left to show (the table is read once on the title).
bool Timed(int stageId) {
    const std::vector<MstStage>& stages = GameController::masterStageList;
    // Ids count from 1 and the list from 0. An id outside the list counts as timed, and so does
    // every id while the list is empty.
    if (stageId < 1 || stageId > static_cast<int>(stages.size())) return true;
    return stages[static_cast<size_t>(stageId - 1)].HasTimeLimit();
}

std::string Count(int count) {
    return TextFormat::Apply(Localization::GetText("StatsTimes"), {std::to_string(count)});
}

}  // namespace

StatisticsWindow* StatisticsWindow::Create(eng::Object* canvas) {
    // Widgets::Dialog fills this in through the pointer; the lines after it adjust the title
    // straight away.
    eng::Text* title = nullptr;
    DialogOpenClose* window =
        Widgets::Dialog("StatisticsWindow", canvas, {660.f, 1040.f}, &title, "StatsTitle");
    title->rectTransform()->SetAnchoredPosition({0.f, 445.f});
    title->rectTransform()->SetSizeDelta({480.f, 72.f});
    title->fontSize = 44.f;
    auto* manager = window->object()->AddComponent<StatisticsWindow>();
    manager->window = window;
    eng::Object* frame = Widgets::Frame(window);
    float y = SummaryTop;
    manager->playedText = FigureRow(frame, "Played", "StatsPlayed", y);
    // Each call lowers y and passes the new value, so the order of these statements is the order
    // on screen.
    manager->clearRateText = FigureRow(frame, "ClearRate", "StatsClearRate", y -= SummaryStep);
    manager->starsText = FigureRow(frame, "Stars", "StatsStars", y -= SummaryStep);
    manager->streakText = FigureRow(frame, "Streak", "StatsStreak", y -= SummaryStep);
    manager->bestStreakText = FigureRow(frame, "BestStreak", "StatsBestStreak", y -= SummaryStep);
    manager->dailyText = FigureRow(frame, "Daily", "StatsDaily", y -= SummaryStep);
    Widgets::KeyLabel("ItemsLabel", frame, "StatsItems", Middle, {0.f, y -= SummaryStep}, {560.f, 50.f},
                      28.f);
    // Uses the y already lowered for the items label: 32 - 46 = -14.
    manager->itemsText =
        Widgets::Label("ItemsValue", frame, "", Middle, {0.f, y - 46.f}, {580.f, 50.f}, 28.f);

    // The stages played, a page at a time: name, stars, best and average time left.
    Widgets::KeyLabel("BestHeading", frame, "StatsBest", Middle, {60.f, ListTop}, {150.f, 60.f}, 24.f);
    // The headings share their x positions, 60 and 215, with the Best and Average labels of the
    // rows; move them together to keep the columns straight.
    Widgets::KeyLabel("AverageHeading", frame, "StatsAverage", Middle, {215.f, ListTop}, {150.f, 60.f}, 24.f);
    for (int i = 0; i < RowsPerPage; ++i) {
        // The extra step leaves the top line to the headings: the first row lies at -142 and the
        // fifth at -390.
        const float rowY = ListTop - ListStep * static_cast<float>(i + 1);
        eng::Object* row = Widgets::Element("StageRow" + std::to_string(i + 1), frame, Middle, {0.f, rowY},
                                            {580.f, ListStep});
        Row entry;
        entry.root = row;
        entry.name = Widgets::Label("Name", row, "", Middle, {-205.f, 0.f}, {170.f, 52.f}, 28.f);
        Widgets::Picture("StarIcon", row, "StarSmallHeld", Middle, {-100.f, 0.f}, {36.f, 36.f});
        entry.stars = Widgets::Label("Stars", row, "", Middle, {-55.f, 0.f}, {50.f, 52.f}, 28.f);
        entry.best = Widgets::Label("Best", row, "", Middle, {60.f, 0.f}, {150.f, 52.f}, 28.f);
        entry.average = Widgets::Label("Average", row, "", Middle, {215.f, 0.f}, {150.f, 52.f}, 28.f);
        // The rows are made once and refilled for each page, so their number never follows the
        // number of stages.
        manager->rows.push_back(entry);
    }
    // Sits at -204, the height of the second row. The two do not overlap, since this text shows
    // only when no stage was played and all rows are then hidden.
    manager->emptyText = Widgets::KeyLabel("EmptyText", frame, "StatsNoStage", Middle,
                                           {0.f, ListTop - 2 * ListStep}, {560.f, 60.f}, 28.f);
    // One step under the last row and 10 more: -80 - 62 * 6 - 10 = -462.
    const float pagerY = ListTop - ListStep * (RowsPerPage + 1) - 10.f;
    StatisticsWindow* target = manager;
    Widgets::SpriteButton("PreviousPage", frame, "ButtonArrowLeft", Middle, {-180.f, pagerY}, {88.f, 88.f},
                          [target] { target->PreviousPage(); });
    Widgets::SpriteButton("NextPage", frame, "ButtonArrowRight", Middle, {180.f, pagerY}, {88.f, 88.f},
                          [target] { target->NextPage(); });
    manager->pageText = Widgets::Label("PageText", frame, "", Middle, {0.f, pagerY}, {200.f, 56.f}, 30.f);
    return manager;
}

void StatisticsWindow::Open() {
    page = 0;
    // Filling comes before opening, so the window does not appear with the figures of the last
    // visit.
    Refresh();
    if (window) window->Open();
}

void StatisticsWindow::Refresh() {
    auto set = [](eng::Text* text, const std::string& value) {
        if (text) text->text = value;
    };
    set(playedText, Count(PlayStatistics::Played()));
    set(clearRateText, std::to_string(PlayStatistics::ClearRatePercent()) + "%");
    set(starsText, std::to_string(SaveData::GetAllStar()));
    set(streakText, Count(PlayStatistics::Streak()));
    set(bestStreakText, Count(PlayStatistics::BestStreak()));
    set(dailyText, std::to_string(DailyRecord::Cleared()) + " / " + std::to_string(DailyRecord::Played()));
    std::string items;
    // The keys stand in the order of the item kinds. If ItemKinds grows, a key must be added here,
    // because the missing entry would be a null pointer.
    const char* names[PlayStatistics::ItemKinds] = {"t36", "t38", "t40"};
    for (int kind = 0; kind < PlayStatistics::ItemKinds; ++kind) {
        if (kind) items += "   ";
        items += Localization::GetText(names[kind]) + " " + std::to_string(PlayStatistics::ItemsUsed(kind));
    }
    set(itemsText, items);
    ShowPage();
}

int StatisticsWindow::PageCount() const {
    const int played = static_cast<int>(PlayStatistics::PlayedStages().size());
    // Rounds up: 5 stages give 9 / 5 = 1 page and 6 give 10 / 5 = 2. No stages still count as one
    // page, which keeps the upper bound of the clamp in ShowPage at zero or above.
    return std::max(1, (played + RowsPerPage - 1) / RowsPerPage);
}

void StatisticsWindow::NextPage() {
    // On the last page the number stays as it is; the pages do not wrap round.
    page = std::min(page + 1, PageCount() - 1);
    ShowPage();
}

void StatisticsWindow::PreviousPage() {
    page = std::max(page - 1, 0);
    ShowPage();
}

void StatisticsWindow::ShowPage() {
    const std::vector<int> stages = PlayStatistics::PlayedStages();
    page = std::clamp(page, 0, PageCount() - 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // On page 1, row 2 shows index 1 * 5 + 2 = 7, the eighth stage played.
        const size_t index = static_cast<size_t>(page * RowsPerPage + i);
        Row& row = rows[static_cast<size_t>(i)];
        const bool shown = index < stages.size();
        row.root->SetActive(shown);
        // Skipping the hidden rows also keeps the index inside the list on a page that is not
        // full.
        if (!shown) continue;
        const int stageId = stages[index];
        const PlayStatistics::Stage figures = PlayStatistics::ForStage(stageId);
        row.name->text = Localization::GetText("t1") + " " + std::to_string(stageId);
        row.stars->text = std::to_string(SaveData::GetStar(stageId));
        // Time left means something only after a clear and on a stage with a clock. Otherwise both
        // columns show a dash, and no average is asked for without a clear.
        const bool shownLeft = figures.cleared > 0 && Timed(stageId);
        row.best->text = shownLeft ? Seconds(figures.bestLeft) : "-";
        row.average->text = shownLeft ? Seconds(figures.AverageLeft()) : "-";
    }
    if (emptyText) emptyText->object()->SetActive(stages.empty());
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
}
