#include "screens/LoadScene.h"

#include "ads/AdLoadingEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SaveData.h"
#include "screens/LoadManager.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Widgets.h"

namespace {

std::string& Next() {
    static std::string next;
    return next;
}

// Shows the load scene in the stored language with the waiting overlay up while the player logs in.
class LoadSequence : public eng::Component {
  public:
    // The scene's own panel: this may start before the panel has made itself the current one.
    eng::Ref<LoadingPanel> panel;

    void Start() override {
        SaveData::SetLanguage();
        if (panel) panel->SetLoading(true);
    }
};

}  // namespace

void LoadScene::SetNextScene(std::string sceneName) {
    Next() = std::move(sceneName);
}

const std::string& LoadScene::NextScene() {
    return Next();
}

namespace {

// The waiting overlay: a dim over the whole screen that takes every tap, and a card with the turning
// spinner and its words in the middle.
eng::CanvasGroup* BuildOverlay(eng::Object* root) {
    eng::Object* overlay = Widgets::Stretched("Loading", root);
    Widgets::AddImage(overlay, "", {0.f, 0.f, 0.f, 0.6f});
    auto* canvasGroup = overlay->AddComponent<eng::CanvasGroup>();
    canvasGroup->alpha = 0.f;
    eng::Object* card = Widgets::Centred("Card", overlay, {320.f, 250.f});
    eng::Image* cardImage = Widgets::AddImage(card, "Art/UI/LoadingCard");
    cardImage->type = eng::Image::Type::Sliced;
    cardImage->border = glm::vec4(40.f);
    cardImage->raycastTarget = false;
    eng::Object* spinner = Widgets::Centred("Spinner", overlay, {112.f, 112.f}, {0.f, 38.f});
    Widgets::AddImage(spinner, "Art/UI/LoadingSpinner")->raycastTarget = false;
    overlay->AddComponent<AdLoadingEffect>()->loadingImage = spinner;
    eng::Text* label = Widgets::AddLocalizedText(
        Widgets::Centred("Label", overlay, {280.f, 56.f}, {0.f, -70.f}), "t11", 30.f);
    label->color = Widgets::White();
    Widgets::AddOutline(label);
    overlay->SetActive(false);
    return canvasGroup;
}

// The network error dialog: its title and picture above the message, the retry or close button below.
DialogOpenClose* BuildErrorDialog(eng::Object* root) {
    DialogOpenClose* error = Widgets::MessageDialog("Error", root, "t10");
    eng::Object* frame = Widgets::Frame(error);
    frame->GetComponent<eng::RectTransform>()->SetSizeDelta({600.f, 560.f});
    eng::Object* title = Widgets::Centred("Title", frame, {520.f, 64.f}, {0.f, 205.f});
    Widgets::AddLocalizedText(title, "t131", 40.f);
    eng::Object* icon = Widgets::Centred("Icon", frame, {120.f, 120.f}, {0.f, 100.f});
    Widgets::AddImage(icon, "Art/UI/NoSignal")->raycastTarget = false;
    eng::Object* message = frame->Find("Message");
    message->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.f, -30.f});
    message->GetComponent<eng::RectTransform>()->SetSizeDelta({520.f, 110.f});
    return error;
}

}  // namespace

LoadingPanel* LoadScene::BuildLoadingPanel(eng::Object* canvas) {
    eng::Object* root = Widgets::Stretched("LoadingPanel", canvas);
    auto* panel = root->AddComponent<LoadingPanel>();
    panel->loadingCanvas = BuildOverlay(root);

    DialogOpenClose* error = BuildErrorDialog(root);
    panel->errorWindow = error;
    eng::Object* close = Widgets::DialogButton(error, "Close", "t5", {0.f, -180.f});
    close->GetComponent<eng::Button>()->onClick.AddListener([error] { error->Close(); });
    panel->closeButton = close;
    eng::Object* retry = Widgets::DialogButton(error, "Retry", "t9", {0.f, -180.f});
    retry->GetComponent<eng::Button>()->onClick.AddListener([panel] { panel->ClickRetry(); });
    panel->retryButton = retry;
    return panel;
}

void LoadScene::Build() {
    eng::Object* canvas = Widgets::Canvas("Load Canvas", 0);
    Widgets::AddImage(Widgets::Stretched("Background", canvas), "Art/UI/BackgroundTitle");
    LoadingPanel* panel = BuildLoadingPanel(canvas);
    canvas->AddComponent<LoadSequence>()->panel = panel;
    canvas->AddComponent<LoadManager>();
}
