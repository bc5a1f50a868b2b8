/*
 * Keeps a sliced ring image around the control that has key focus. Create puts the component on a
 * new canvas with the ring as a hidden image below it. From then on LateUpdate decides in each
 * frame whether the ring shows and where.
 */
#include "uikit/FocusRing.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "uikit/Widgets.h"

FocusRing* FocusRing::Create() {
    eng::Object* canvas = Widgets::Canvas("Focus Canvas", SortingOrder);
    auto* self = canvas->AddComponent<FocusRing>();
    self->ring = Widgets::Sliced("FocusRing", canvas, Sprite, {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f},
                                 {28.f, 28.f, 28.f, 28.f});
    self->ring->object()->SetActive(false);
    return self;
}

void FocusRing::LateUpdate() {
    if (!ring) return;
    eng::Selectable* control = eng::KeyFocus::Current();
    auto* canvas = object()->GetComponent<eng::Canvas>();
    // Only the ring's object is switched off, not the canvas that carries this component, so the
    // update keeps running and can show the ring again.
    if (!control || !canvas || !eng::Input::keyNavigation()) {
        ring->object()->SetActive(false);
        return;
    }
    const glm::vec4 bounds = eng::KeyFocus::ScreenBounds(*control);
    const glm::vec2 low = canvas->ScreenToCanvas({bounds.x, bounds.y});
    const glm::vec2 high = canvas->ScreenToCanvas({bounds.z, bounds.w});
    eng::RectTransform* rect = ring->rectTransform();
    rect->SetAnchoredPosition((low + high) * 0.5f);
    // The margin counts on both sides: a control of 100 by 40 canvas units gets a ring of 120 by
    // 60.
    rect->SetSizeDelta(high - low + glm::vec2(2.f * Margin));
    ring->object()->SetActive(true);
}
