/*
 * Holds the settings, references and state of a window that moves in stages. The layer's fade, the
 * pause and the content's motion follow one another, so the default times make an opening last
 * about 0.2 + 0.1 + 0.2 = 0.5 seconds. SetOpenFlag, Open and Close share one private path, and the
 * two completion methods end it.
 */
#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "uikit/WindowBase.h"
#include "uikit/WindowMotion.h"

// A screen-covering layer (its own object) with a content panel: the layer fades, then the content
// animates in; closing runs the other way round.
class FullScreenWindow : public WindowBase {
  public:
    // A new value also needs its case in KindOf, or it plays no motion.
    enum class AnimType {
        None = 0,
        PoppingScale = 1,
        Slide_Up = 2,
        Curtain = 3,
        ScaleY = 4,
        LinearScale = 5,
        Alpha = 6,
        MoveUp = 7,
        AnimationClip = 8
    };

    static constexpr float OutScreenX = 900.f;
    static constexpr float OutScreenY = 1200.f;
    static constexpr float linearScaleMin = 0.8f;
    static constexpr float moveUpY = -100.f;

    eng::Ref<eng::Object> contentWindow;
    // Optional; when set, it fades along with the content's motion.
    eng::Ref<eng::CanvasGroup> contentCanvasGroup;
    // Active from the start of a motion until its completion.
    eng::Ref<eng::Object> endMyFillter;
    // Taken from contentWindow on demand when left empty.
    eng::Ref<eng::RectTransform> contentWindowTransform;
    AnimType openAnimType = AnimType::MoveUp;
    AnimType closeAnimType = AnimType::MoveUp;
    std::shared_ptr<const eng::AnimationClip> openAnimationClip;
    std::shared_ptr<const eng::AnimationClip> closeAnimationClip;
    float screenAnimTime = 0.2f;
    float animSpanTime = 0.1f;
    float contentAnimTime = 0.2f;
    // True makes the pause count real seconds instead of game seconds; the fades and motions
    // receive the same choice.
    bool ignoreTimeScale = false;
    float autoCloseTime = 0.f;
    // Seconds left until the window closes itself, refilled from autoCloseTime at each completed
    // opening.
    float autoCloseCount = 0.f;
    WindowMotion::Rest rest;

    // The layer's opacity: the own object's group, added when missing.
    eng::CanvasGroup* screenCanvasGroup();
    float ScreenAnimTime() const { return screenAnimTime; }
    float AnimSpanTime() const { return animSpanTime; }
    float ContentAnimTime() const { return contentAnimTime; }

    bool openFlag() override;
    void SetOpenFlag(bool value) override;
    bool isOpened() override;
    using WindowBase::Close;
    using WindowBase::Open;
    void Open(AnimType animType, std::vector<eng::Ref<eng::Object>> objectsToHide);
    void Close(AnimType animType);
    void SetAutoCloseTime(float time) { autoCloseTime = time; }
    void Initialize(bool isOpen);
    void OpenComplete();
    void CloseComplete();

    void Update() override;

  private:
    void Resolve();
    void Play(bool value, AnimType type);
    eng::Routine OpenSequence(AnimType type);
    eng::Routine CloseSequence(AnimType type);
    eng::Routine Content(AnimType type, bool opening);
    eng::Routine Span();

    // Empty until first asked for; read it through screenCanvasGroup, which finds or adds the
    // group.
    eng::Ref<eng::CanvasGroup> _screenCanvasGroup;
};
