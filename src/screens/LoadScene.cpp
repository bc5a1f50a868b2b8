#include "screens/LoadScene.h"

#include "ads/AdLoadingEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
    void Start() override {
        SaveData::SetLanguage();
        LoadingPanel::OpenLoad();
    }
};

}  // namespace

void LoadScene::SetNextScene(std::string sceneName) {
    Next() = std::move(sceneName);
}

const std::string& LoadScene::NextScene() {
    return Next();
}

LoadingPanel* LoadScene::BuildLoadingPanel(eng::Object* canvas) {
    eng::Object* root = Widgets::Stretched("LoadingPanel", canvas);
    auto* panel = root->AddComponent<LoadingPanel>();

    eng::Object* overlay = Widgets::Stretched("Loading", root);
    Widgets::AddImage(overlay, "", {0.f, 0.f, 0.f, 0.5f});
    panel->loadingCanvas = overlay->AddComponent<eng::CanvasGroup>();
    panel->loadingCanvas->alpha = 0.f;
    eng::Object* spinner = Widgets::Centred("Spinner", overlay, {96.f, 96.f}, {0.f, 40.f});
    Widgets::AddImage(spinner, "Art/UI/LoadingSpinner");
    overlay->AddComponent<AdLoadingEffect>()->loadingImage = spinner;
    Widgets::AddLocalizedText(Widgets::Centred("Label", overlay, {400.f, 60.f}, {0.f, -40.f}), "t11", 28.f)
        ->color = glm::vec4(1.f);
    overlay->SetActive(false);

    DialogOpenClose* error = Widgets::MessageDialog("Error", root, "t10");
    panel->errorWindow = error;
    eng::Object* close = Widgets::DialogButton(error, "Close", "t5", {0.f, -120.f});
    close->GetComponent<eng::Button>()->onClick.AddListener([error] { error->Close(); });
    panel->closeButton = close;
    eng::Object* retry = Widgets::DialogButton(error, "Retry", "t9", {0.f, -120.f});
    retry->GetComponent<eng::Button>()->onClick.AddListener([panel] { panel->ClickRetry(); });
    panel->retryButton = retry;
    return panel;
}

void LoadScene::Build() {
    eng::Object* canvas = Widgets::Canvas("Load Canvas", 0);
    Widgets::AddImage(Widgets::Stretched("Background", canvas), "Art/UI/BackgroundTitle");
    BuildLoadingPanel(canvas);
    canvas->AddComponent<LoadSequence>();
    canvas->AddComponent<LoadManager>();
}
