#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "uikit/WindowBase.h"
#include "uikit/WindowMotion.h"

// A dialog window over a dimmed backdrop, opened and closed with one of the window animations.
class Window : public WindowBase {
  public:
    enum class AnimType {
        None = 0,
        PoppingScale = 1,
        Slide_Up = 2,
        Curtain = 3,
        ScaleY = 4,
        LinearScale = 5,
        Alpha = 6,
        AnimationClip = 7
    };

    static constexpr float OutScreenX = 900.f;
    static constexpr float OutScreenY = 1200.f;
    static constexpr float linearScaleMin = 0.8f;

    // The object shown, hidden and animated: the own object when unset.
    eng::Ref<eng::Object> window;
    eng::Ref<eng::Graphic> background;
    // Blocks taps while an animation runs.
    eng::Ref<eng::Object> endMyFillter;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::RectTransform> windowTransform;
    AnimType openAnimType = AnimType::LinearScale;
    AnimType closeAnimType = AnimType::LinearScale;
    std::shared_ptr<const eng::AnimationClip> openAnimationClip;
    std::shared_ptr<const eng::AnimationClip> closeAnimationClip;
    float animTime = 0.2f;
    bool ignoreTimeScale = false;
    float maxAlpha = 0.7f;
    float autoCloseTime = 0.f;
    float autoCloseCount = 0.f;
    WindowMotion::Rest rest;

    bool openFlag() override;
    void SetOpenFlag(bool value) override;
    bool isOpened() override;
    using WindowBase::Close;
    using WindowBase::Open;
    // Opens (or closes) once with another animation; the window's own choice stays for later requests.
    void Open(AnimType animType, std::vector<eng::Ref<eng::Object>> objectsToHide);
    void Close(AnimType animType);
    void SetAutoCloseTime(float time) { autoCloseTime = time; }
    void Initialize(bool isOpen);
    void OpenComplete();
    void CloseComplete();

    void Update() override;

  private:
    void Resolve();
    void SetBackgroundRate(float rate);
};
