/*
 * Builds the status bar and keeps it in step with the save data by polling. Update rewrites the
 * lives, the life timer, the diamonds and the video cool-down on each run, while the star count
 * and the debug objects are set only in Show, on enabling and at the start. Create makes the
 * widgets and stores those that change later in the component's refs, each tested for null before
 * use. Presses go on to LifeManager, DiamondConfirm or SaveData, and the next Update shows their
 * result.
 */
#include "progress/Header.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flags/GameFlags.h"
#include "progress/DiamondConfirm.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

// The minutes are neither padded nor carried into hours: 600 seconds give "10:00" and 3600 give
// "60:00". The rest time is ignored once the lives reach LifeMax.
std::string Header::LifeTimeText(int lives, int restSeconds) {
    if (lives > SaveData::LifeMax - 1) return Localization::GetText("t128");
    return TextFormat::Apply("{0}:{1}",
                             {std::to_string(restSeconds / 60), TextFormat::TwoDigits(restSeconds % 60)});
}

// For 21599 seconds the hours are 21599 / 3600 = 5, the minutes 359 % 60 = 59 and the seconds 59,
// which gives "05:59:59".
std::string Header::MovieTimeText(int restSeconds) {
    return TextFormat::TwoDigits(restSeconds / 3600) + ":" + TextFormat::TwoDigits(restSeconds / 60 % 60) +
           ":" + TextFormat::TwoDigits(restSeconds % 60);
}

void Header::OnEnable() {
    Show();
}

// The fields are set after the bar is made, so the first showing is done again at the start.
void Header::Start() {
    Show();
}

// The stars are read only here, so a count that changes while the bar stays enabled appears at its
// next enabling.
void Header::Show() {
    for (auto& debug : debugObjects) {
        if (debug) debug->SetActive(GameFlags::DebugMode);
    }
    if (starNumText) starNumText->text = std::to_string(SaveData::GetAllStar());
}

void Header::Update() {
    if (diamondNumText) diamondNumText->text = std::to_string(SaveData::Diamond());
    int lives = SaveData::GetLife();
    if (lifeNumText) lifeNumText->text = std::to_string(lives);
    if (lifeTimeText) lifeTimeText->text = LifeTimeText(lives, SaveData::GetLifeRecoveryRestTime());

    // One rest time drives the timer pill, the button and the text, so the three agree within a
    // frame.
    int movieRest = SaveData::GetLifeMovieRestTime();
    bool waiting = movieRest > 0;
    // Switched only when the state differs, so SetActive is not called again on every frame.
    if (lifeMovieTimeObject && lifeMovieTimeObject->activeSelf() != waiting)
        lifeMovieTimeObject->SetActive(waiting);
    // The button must be the opposite of waiting, so equal values mean that it is out of date.
    if (lifeMovieButton && lifeMovieButton->interactable() == waiting)
        lifeMovieButton->SetInteractable(!waiting);
    if (waiting && lifeMovieTimeText) lifeMovieTimeText->text = MovieTimeText(movieRest);
}

// Opens nothing while the cool-down runs or when the scene has no manager; LifeManager makes both
// tests.
void Header::ClickLifeMovie() {
    LifeManager::OpenMovie();
}

void Header::ClickBuyLife() {
    LifeManager::OpenBuy();
}

void Header::ClickDebugLifeButton(int add) {
    if (GameFlags::DebugMode) SaveData::AddLife(add);
}

void Header::ClickDebugDiamondButton(int add) {
    DiamondConfirm::DebugAdd(add);
}

Header* Header::Create(eng::Object* canvas) {
    const glm::vec2 top{0.5f, 1.f};
    const glm::vec2 middle{0.5f, 0.5f};
    const glm::vec4 pillBorder{28.f, 26.f, 28.f, 26.f};
    eng::Image* bar = Widgets::Sliced("Header", canvas, "HeaderBar", top, {0.f, -70.f}, {720.f, 140.f},
                                      {8.f, 40.f, 8.f, 40.f});
    eng::Object* root = bar->object();
    // The button handlers below capture this pointer, and their buttons sit under the same object
    // that carries the component.
    auto* header = root->AddComponent<Header>();

    eng::Object* lifePill =
        Widgets::Sliced("LifePill", root, "CounterPill", middle, {-205.f, 10.f}, {230.f, 60.f}, pillBorder)
            ->object();
    Widgets::Picture("Heart", lifePill, "LifeHeart", middle, {-100.f, 2.f}, {84.f, 84.f});
    // The number given here, like "FULL" and the zeros below, is a placeholder that Update or Show
    // overwrites.
    header->lifeNumText =
        Widgets::Label("LifeNum", lifePill, "5", middle, {-100.f, 4.f}, {60.f, 50.f}, 30.f, Widgets::White());
    header->lifeTimeText = Widgets::Label("LifeTime", lifePill, "FULL", middle, {5.f, 0.f}, {120.f, 50.f},
                                          28.f, Widgets::White());
    Widgets::SpriteButton("BuyLife", lifePill, "ButtonPlus", middle, {100.f, 0.f}, {52.f, 52.f},
                          [header] { header->ClickBuyLife(); });

    header->lifeMovieButton = Widgets::SpriteButton("LifeMovie", root, "ButtonVideo", middle, {-30.f, 10.f},
                                                    {84.f, 84.f}, [header] { header->ClickLifeMovie(); });
    eng::Image* movieTime = Widgets::Sliced("LifeMovieTime", root, "CounterPill", middle, {-30.f, -46.f},
                                            {150.f, 40.f}, pillBorder);
    header->lifeMovieTimeObject = movieTime->object();
    header->lifeMovieTimeText = Widgets::Label("Text", movieTime->object(), "", middle, {0.f, 0.f},
                                               {140.f, 36.f}, 22.f, Widgets::White());
    // Hidden until Update finds a cool-down running.
    movieTime->object()->SetActive(false);

    eng::Object* starPill =
        Widgets::Sliced("StarPill", root, "CounterPill", middle, {118.f, 10.f}, {140.f, 60.f}, pillBorder)
            ->object();
    Widgets::Picture("Star", starPill, "StarHeld", middle, {-52.f, 2.f}, {64.f, 64.f});
    header->starNumText =
        Widgets::Label("StarNum", starPill, "0", middle, {14.f, 0.f}, {90.f, 50.f}, 30.f, Widgets::White());

    eng::Object* diamondPill =
        Widgets::Sliced("DiamondPill", root, "CounterPill", middle, {272.f, 10.f}, {150.f, 60.f}, pillBorder)
            ->object();
    Widgets::Picture("Diamond", diamondPill, "Diamond", middle, {-58.f, 2.f}, {64.f, 64.f});
    header->diamondNumText = Widgets::Label("DiamondNum", diamondPill, "0", middle, {12.f, 0.f},
                                            {100.f, 50.f}, 30.f, Widgets::White());

    eng::Object* debug = Widgets::Element("Debug", root, middle, {200.f, -48.f}, {300.f, 40.f});
    Widgets::SpriteButton("LifePlus", debug, "ButtonPlus", middle, {-60.f, 0.f}, {36.f, 36.f},
                          [header] { header->ClickDebugLifeButton(1); });
    Widgets::SpriteButton("DiamondPlus", debug, "ButtonPlus", middle, {60.f, 0.f}, {36.f, 36.f},
                          [header] { header->ClickDebugDiamondButton(100); });
    header->debugObjects.push_back(debug);
    // Hidden at first; Show, run from Start once debugObjects is filled, turns the group on in
    // debug mode.
    debug->SetActive(false);
    return header;
}
