/*
 * Builds the daily window, learns the day from the backend and starts that day's stage. Open sets
 * asking and shows the loading panel; the answer's callbacks undo both, then either pass the day
 * to ShowDay and open the window, or open the error panel, whose callback calls Open again.
 * ShowDay stores the day that Play later uses, so Play does nothing until a day has been shown.
 */
#include "screens/DailyChallengeWindow.h"

#include <string>

#include "board/DailyDeal.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/General.h"
#include "play/DailyStage.h"
#include "save/DailyRecord.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

// Makes the fixed label and an empty value beside it, and returns the value for ShowDay to fill.
eng::Text* FigureRow(eng::Object* frame, const std::string& name, const std::string& key, float y) {
    Widgets::KeyLabel(name + "Label", frame, key, Middle, {-110.f, y}, {340.f, 56.f}, 30.f);
    return Widgets::Label(name + "Value", frame, "", Middle, {180.f, y}, {220.f, 56.f}, 32.f);
}

// The number goes into a pattern from the language table, so each language decides where it stands
// beside its unit.
std::string Days(int days) {
    return TextFormat::Apply(Localization::GetText("DailyDays"), {std::to_string(days)});
}

std::string Seconds(int seconds) {
    return TextFormat::Apply(Localization::GetText("t130"), {std::to_string(seconds)});
}

}  // namespace

DailyChallengeWindow* DailyChallengeWindow::Create(eng::Object* canvas) {
    eng::Text* title = nullptr;
    DialogOpenClose* window = Widgets::Dialog("DailyWindow", canvas, {640.f, 760.f}, &title, "DailyTitle");
    title->rectTransform()->SetAnchoredPosition({0.f, 300.f});
    title->rectTransform()->SetSizeDelta({460.f, 72.f});
    title->fontSize = 44.f;
    auto* manager = window->object()->AddComponent<DailyChallengeWindow>();
    manager->window = window;
    eng::Object* frame = Widgets::Frame(window);
    manager->dateText = Widgets::Label("DateText", frame, "", Middle, {0.f, 215.f}, {400.f, 56.f}, 34.f);
    manager->todayBestText = FigureRow(frame, "TodayBest", "DailyTodayBest", 140.f);
    manager->streakText = FigureRow(frame, "Streak", "DailyStreak", 76.f);
    manager->bestStreakText = FigureRow(frame, "BestStreak", "DailyBestStreak", 12.f);
    manager->bestText = FigureRow(frame, "Best", "DailyBest", -52.f);
    eng::Text* note =
        Widgets::KeyLabel("Note", frame, "DailyNote", Middle, {0.f, -140.f}, {540.f, 100.f}, 26.f);
    note->wrap = true;
    DailyChallengeWindow* target = manager;
    Widgets::BarButton("PlayButton", frame, "ButtonGreen", "DailyPlay", {0.f, -270.f}, {360.f, 110.f},
                       [target] { target->Play(); });
    return manager;
}

void DailyChallengeWindow::Open() {
    // Ignores taps while a request is under way. Both callbacks clear the flag; a new way out of
    // the request must do so too, or the window would stop reacting.
    if (asking) return;
    asking = true;
    LoadingPanel::OpenLoad();
    // The answer can arrive after this component is gone, so the callbacks hold a Ref and test it
    // first instead of using a bare this.
    eng::Ref<DailyChallengeWindow> self(this);
    Orrin::General::GetGeneralList(
        [self](const Orrin::GeneralJson& json) {
            if (!self) return;
            // Cleared before an error panel can open, because its retry runs Open, which returns
            // at once while the flag is set.
            self->asking = false;
            LoadingPanel::CloseLoad();
            const std::optional<eng::DateTime> date = eng::DateTime::TryParse(json.serverDateTime);
            if (!date) {
                LoadingPanel::OpenError([self] {
                    if (self) self->Open();
                });
                return;
            }
            // Filled before the window opens, so it does not come up with blank figures or those
            // of an earlier day.
            self->ShowDay(DailyDeal::DayOf(*date));
            if (self->window) self->window->Open();
        },
        [self] {
            if (!self) return;
            self->asking = false;
            LoadingPanel::CloseLoad();
            LoadingPanel::OpenError([self] {
                if (self) self->Open();
            });
        });
}

void DailyChallengeWindow::ShowDay(int today) {
    day = today;
    if (dateText) dateText->text = DailyDeal::DateText(today);
    // A negative value stands for no result on that day; 0 is a real result and is shown as
    // seconds.
    const int todayBest = DailyRecord::BestLeftOn(today);
    if (todayBestText)
        todayBestText->text = todayBest >= 0 ? Seconds(todayBest) : Localization::GetText("DailyNotYet");
    if (streakText) streakText->text = Days(DailyRecord::Streak(today));
    if (bestStreakText) bestStreakText->text = Days(DailyRecord::BestStreak());
    // The count of clears decides, not the time itself, so a best of 0 seconds still shows as a
    // time and the dash means no clear yet.
    if (bestText) bestText->text = DailyRecord::Cleared() > 0 ? Seconds(DailyRecord::BestLeft()) : "-";
}

void DailyChallengeWindow::Play() {
    if (day <= 0) return;
    eng::Log::Info("デイリー: " + DailyDeal::DateText(day));
    // Done before the scene change, so the day is already chosen when the game scene loads.
    DailyStage::Begin(day);
    if (window) window->Close();
    SceneChange::FadeInOut(SceneName::ToString(SceneName::Name::Game));
}
