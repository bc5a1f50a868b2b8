#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Text;
class Button;
}  // namespace eng
class DialogOpenClose;

// The scene's life dialogs: buy five lives for diamonds, take one life for a video, and the notice
// that lives came back.
class LifeManager : public eng::Component {
  public:
    static constexpr int Price = 10;

    // The live manager of the current scene, or null.
    static LifeManager* Instance() { return instance; }

    eng::Ref<DialogOpenClose> buyDialog;
    eng::Ref<eng::Text> buyTitleText;
    eng::Ref<eng::Text> buyPriceText;
    eng::Ref<DialogOpenClose> movieDialog;
    eng::Ref<DialogOpenClose> resultDialog;
    // The buy dialog's way to the video dialog, only pressable while a video life is on offer.
    eng::Ref<eng::Button> buyMovieButton;

    // Both do nothing in a scene without a manager.
    static void OpenBuy();
    static void OpenMovie();
    void ClickBuy();
    void BuyResult();
    void ClickMovie();
    // Only after a video watched to its reward.
    void MovieResult();
    // The life a watched video earns, with or without the dialogs; nothing (false) while the cool-down
    // runs.
    static bool GrantMovieLife();
    // True when a video life is on offer now (its cool-down has ended).
    static bool MovieAvailable();

    // Builds the three dialogs under a canvas.
    static LifeManager* Create(eng::Object* canvas);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline LifeManager* instance = nullptr;
};
