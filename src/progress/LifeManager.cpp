/*
 * Runs the two ways to get lives back and ends both in the same result dialog. Buying goes from
 * OpenBuy through ClickBuy and DiamondConfirm to BuyResult; the video goes from OpenMovie through
 * ClickMovie and the ad to MovieResult. The static openers reach the dialogs through the
 * registered instance, while the cool-down lives in SaveData, so it holds across scenes and
 * without a manager.
 */
#include "progress/LifeManager.h"

#include "ads/AdVideo.h"
#include "engine/core/Object.h"
#include "engine/data/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

// A later manager replaces an earlier one as the target of the static openers.
void LifeManager::Awake() {
    instance = this;
}

// The video button of the buy dialog follows the cool-down, as the header's does.
void LifeManager::Update() {
    eng::Button* button = buyMovieButton.Get();
    const bool available = MovieAvailable();
    if (button && button->interactable() != available) button->SetInteractable(available);
}

// Clears the slot only if it still holds this manager, so one that registered before this was
// destroyed stays reachable.
void LifeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LifeManager::OpenBuy() {
    if (!instance) return;
    // The texts are written at each opening, so the title follows the language in use at that
    // moment.
    if (instance->buyTitleText)
        instance->buyTitleText->text =
            TextFormat::Apply("{0}x{1}", {Localization::GetText("t108"), std::to_string(SaveData::LifeMax)});
    if (instance->buyPriceText) instance->buyPriceText->text = "x" + std::to_string(Price);
    if (instance->buyDialog) instance->buyDialog->Open();
}

bool LifeManager::MovieAvailable() {
    // A rest of exactly zero already counts as available.
    return SaveData::GetLifeMovieRestTime() <= 0;
}

// The cool-down is checked here and again when the video ends, so no way into the dialog (the header,
// the buy dialog, a screen left and opened again) gives a second video life before its time.
void LifeManager::OpenMovie() {
    if (!MovieAvailable()) return;
    if (instance && instance->movieDialog) instance->movieDialog->Open();
}

// Adds no lives itself; DiamondConfirm gets the price and BuyResult as the callback that does.
void LifeManager::ClickBuy() {
    DiamondConfirm::Open(
        Price, [this] { BuyResult(); }, DiamondConfirm::AddType::BuyLife);
}

void LifeManager::BuyResult() {
    // The title set in OpenBuy shows LifeMax as the number of lives bought, so the two numbers
    // have to be changed together.
    SaveData::AddLife(5);
    if (buyDialog) buyDialog->Close();
    if (resultDialog) resultDialog->Open();
}

void LifeManager::ClickMovie() {
    // The dialog may still be open after a cool-down has begun; it then closes without starting an
    // ad.
    if (!MovieAvailable()) {
        if (movieDialog) movieDialog->Close();
        return;
    }
    // The video may outlast this screen; the life is granted either way.
    eng::Ref<LifeManager> self(this);
    // The callback holds a Ref rather than this, so it can tell whether the manager still exists
    // when the video ends.
    AdVideo::ShowAd(
        [self] {
            if (LifeManager* manager = self.Get()) {
                manager->MovieResult();
            } else {
                GrantMovieLife();
            }
        },
        AdVideo::VideoType::Life);
}

// The test comes before any write, so a refused call leaves the save untouched. Storing the
// current time is what starts the next cool-down; without it the same offer would stay open.
bool LifeManager::GrantMovieLife() {
    if (!MovieAvailable()) return false;
    SaveData::SetLifeMovieDateTime(eng::DateTime::Now());
    SaveData::AddLife(1);
    return true;
}

// The video dialog closes in either case, but the notice opens only when a life was really added.
void LifeManager::MovieResult() {
    const bool granted = GrantMovieLife();
    if (movieDialog) movieDialog->Close();
    if (!granted) return;
    if (resultDialog) resultDialog->Open();
}

LifeManager* LifeManager::Create(eng::Object* canvas) {
    eng::Object* root = Widgets::Element("LifeManager", canvas, {0.5f, 0.5f}, {}, {});
    root->GetComponent<eng::RectTransform>()->Stretch();
    auto* manager = root->AddComponent<LifeManager>();
    const glm::vec2 middle{0.5f, 0.5f};

    DialogOpenClose* buy = Widgets::Dialog("BuyDialog", root, {600.f, 640.f});
    eng::Object* buyFrame = Widgets::Frame(buy);
    Widgets::KeyLabel("NoLife", buyFrame, "t109", middle, {0.f, 225.f}, {520.f, 50.f}, 30.f);
    Widgets::Picture("Heart", buyFrame, "LifeHeart", middle, {-90.f, 135.f}, {96.f, 96.f});
    manager->buyTitleText =
        Widgets::Label("BuyTitle", buyFrame, "", middle, {40.f, 135.f}, {220.f, 60.f}, 40.f);
    Widgets::KeyLabel("Question", buyFrame, "t110", middle, {0.f, 50.f}, {520.f, 80.f}, 26.f);
    // The button's own label stays empty because the diamond picture and the price text take its
    // place.
    eng::Button* buyButton = Widgets::BarButton("Buy", buyFrame, "ButtonOrange", "", {0.f, -65.f},
                                                {280.f, 96.f}, [manager] { manager->ClickBuy(); });
    Widgets::Picture("Diamond", buyButton->object(), "Diamond", middle, {-50.f, 4.f}, {60.f, 60.f});
    manager->buyPriceText = Widgets::Label("Price", buyButton->object(), "", middle, {30.f, 4.f},
                                           {120.f, 60.f}, 38.f, Widgets::White());
    // The handler needs no manager pointer, since OpenMovie is static and finds the instance
    // itself.
    manager->buyMovieButton = Widgets::BarButton("Video", buyFrame, "ButtonBlue", "t111", {0.f, -180.f},
                                                 {460.f, 80.f}, [] { OpenMovie(); });
    // Relies on BarButton naming its text child "Label"; the lookup is not tested for null.
    manager->buyMovieButton->object()->Find("Label")->GetComponent<eng::Text>()->fontSize = 22.f;
    manager->buyDialog = buy;

    DialogOpenClose* movie = Widgets::Dialog("MovieDialog", root, {600.f, 440.f});
    eng::Object* movieFrame = Widgets::Frame(movie);
    Widgets::Picture("VideoIcon", movieFrame, "ButtonVideo", middle, {0.f, 110.f}, {110.f, 110.f});
    Widgets::KeyLabel("Question", movieFrame, "t111", middle, {0.f, 0.f}, {520.f, 90.f}, 28.f);
    Widgets::BarButton("Watch", movieFrame, "ButtonGreen", "t3", {0.f, -130.f}, {260.f, 92.f},
                       [manager] { manager->ClickMovie(); });
    manager->movieDialog = movie;

    DialogOpenClose* result = Widgets::Dialog("ResultDialog", root, {560.f, 380.f});
    eng::Object* resultFrame = Widgets::Frame(result);
    Widgets::Picture("Heart", resultFrame, "LifeHeart", middle, {0.f, 90.f}, {110.f, 110.f});
    Widgets::KeyLabel("Message", resultFrame, "t112", middle, {0.f, -10.f}, {480.f, 60.f}, 30.f);
    Widgets::BarButton("OK", resultFrame, "ButtonGreen", "t3", {0.f, -110.f}, {240.f, 88.f},
                       [result] { result->Close(); });
    manager->resultDialog = result;
    return manager;
}
