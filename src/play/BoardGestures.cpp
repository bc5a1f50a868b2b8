/*
 * Turns wheel, touch and pointer input into changes of the BoardZoom and at most one pending tap
 * for each Step. The pinch is read before the pointer, so a drag knows whether a second finger is
 * down, and the result is put on the camera last. A press either becomes a tap at once or is
 * deferred until Release has ruled out a drag, a pinch and a double tap. TakeTap hands the tap
 * over and clears it.
 */
#include "play/BoardGestures.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "play/DustGimmick.h"
#include "play/GameController.h"

namespace {

struct ViewRect {
    glm::vec2 origin;
    glm::vec2 size;
};

ViewRect ViewOf(const eng::Camera& camera) {
    const glm::vec2 screen(static_cast<float>(eng::Screen::width()),
                           static_cast<float>(eng::Screen::height()));
    return {glm::vec2(camera.rect.x, camera.rect.y) * screen,
            glm::vec2(camera.rect.width, camera.rect.height) * screen};
}

}  // namespace

glm::vec2 BoardGestures::ToView(glm::vec2 screenPoint) const {
    const eng::Camera* camera = game.board.camera3D;
    if (!camera) return glm::vec2(0.0f);
    const ViewRect view = ViewOf(*camera);
    if (view.size.x <= 0.0f || view.size.y <= 0.0f) return glm::vec2(0.0f);
    // With a view starting at pixel 100 and 800 wide, pixel 700 gives 600 / 800 * 2 - 1 = 0.5. A
    // step has no origin, so StepToView leaves out both offsets.
    return (screenPoint - view.origin) / view.size * 2.0f - 1.0f;
}

glm::vec2 BoardGestures::StepToView(glm::vec2 pixels) const {
    const eng::Camera* camera = game.board.camera3D;
    if (!camera) return glm::vec2(0.0f);
    const ViewRect view = ViewOf(*camera);
    if (view.size.x <= 0.0f || view.size.y <= 0.0f) return glm::vec2(0.0f);
    return pixels / view.size * 2.0f;
}

std::optional<glm::vec2> BoardGestures::TakeTap() {
    std::optional<glm::vec2> taken = tap;
    tap.reset();
    return taken;
}

void BoardGestures::Step() {
    // A tap nobody took is dropped here, so it cannot pick a tile on a later frame.
    tap.reset();
    if (!game.board.camera3D || GameController::EditMode) return;
    Wheel();
    Pinch();
    Pointer();
    Apply();
}

void BoardGestures::Wheel() {
    const float notches = eng::Input::scrollDelta();
    if (notches == 0.0f || eng::Input::IsPointerOverUi()) return;
    // Notches multiply: two give 1.25 * 1.25 = 1.5625, and one backwards gives 0.8.
    zoom.ZoomAbout(std::pow(WheelStep, notches), ToView(eng::Input::pointerPosition()));
}

void BoardGestures::Pinch() {
    if (eng::Input::touchCount() < 2) {
        pinching = false;
        return;
    }
    const glm::vec2 a = eng::Input::GetTouch(0).position, b = eng::Input::GetTouch(1).position;
    const float distance = glm::length(a - b);
    const glm::vec2 centre = (a + b) * 0.5f;
    // This outlasts the pinch itself: when one finger lifts, the other neither pans nor taps until
    // a new press.
    joined = true;
    if (pinching && pinchDistance > 0.0f) {
        // The picture follows the fingers' middle, and grows as they part.
        zoom.PanBy(StepToView(centre - pinchCentre));
        // The ratio is taken from the previous frame, so fingers moving from 200 to 220 pixels
        // apart zoom by 1.1. Panning first brings the picture to the new middle, about which it
        // then grows.
        zoom.ZoomAbout(distance / pinchDistance, ToView(centre));
    } else if (eng::Input::IsPointerOverUi()) {
        // A pinch that starts over the UI is ignored, while one already running goes on there.
        return;
    }
    pinching = true;
    pinchDistance = distance;
    pinchCentre = centre;
}

void BoardGestures::Pointer() {
    const glm::vec2 at = eng::Input::pointerPosition();
    if (eng::Input::GetPointerDown()) {
        pressed = !eng::Input::IsPointerOverUi();
        if (!pressed) return;
        pressAt = lastAt = at;
        moved = false;
        // Set afresh from the touch count, since Pinch has already run in this Step and may have
        // seen two fingers land together.
        joined = eng::Input::touchCount() > 1;
        deferred = eng::Input::pointerFromTouch() || zoom.zoomed();
        if (!deferred) tap = at;
        return;
    }
    if (!pressed) return;
    if (eng::Input::GetPointer() && !eng::Input::GetPointerUp()) {
        // Once set it stays set for the whole press, so a drag that returns to its start is still
        // no tap.
        if (glm::length(at - pressAt) > TapSlopPixels) moved = true;
        if (moved && !pinching && !joined && zoom.zoomed()) zoom.PanBy(StepToView(at - lastAt));
        lastAt = at;
        return;
    }
    Release();
}

void BoardGestures::Release() {
    pressed = false;
    if (!deferred || moved || joined) return;
    const double now = eng::Time::unscaledTime();
    const bool twice = lastTapTime >= 0.0 && now - lastTapTime <= DoubleTapSeconds &&
                       glm::length(pressAt - lastTapAt) <= DoubleTapPixels;
    if (twice && zoom.zoomed()) {
        // The second tap of a double tap fits the board and picks nothing; what the first only
        // selected it lets go again.
        zoom.Fit();
        // Forgetting the time makes a third quick tap start a new pair.
        lastTapTime = -1.0;
        Piece* kept = game.selection.keepPiece;
        if (kept && kept != keptBeforeTap) game.EraseJudge(kept, true);
        return;
    }
    // Recorded before the tap is handed out, so the second tap can tell a tile picked by the first
    // from one that was held already.
    keptBeforeTap = game.selection.keepPiece;
    tap = pressAt;
    lastTapTime = now;
    lastTapAt = pressAt;
}

void BoardGestures::Reveal(glm::vec2 screenPoint) {
    if (!zoom.zoomed()) return;
    zoom.Reveal(ToView(screenPoint), 0.15f);
    Apply();
}

void BoardGestures::Apply() {
    eng::Camera* camera = game.board.camera3D;
    if (!camera) return;
    camera->lensZoom = zoom.zoom();
    camera->lensShift = zoom.shift();
    ApplyToDust();
}

// The dust lies over the tiles: it grows and moves with them, so a zoom does not look under it.
void BoardGestures::ApplyToDust() {
    DustGimmick* dust = game.selection.dustGimmick;
    eng::Object* content = dust ? dust->gimmickContent : nullptr;
    auto* rect = content ? content->GetComponent<eng::RectTransform>() : nullptr;
    auto* canvas = content ? content->GetComponentInParent<eng::Canvas>() : nullptr;
    const eng::Camera* camera = game.board.camera3D;
    if (!rect || !canvas || !camera) return;
    // The resting position is taken once, before this method has moved the content; later calls
    // measure from it.
    if (!dustHome) dustHome = rect->anchoredPosition();
    const ViewRect view = ViewOf(*camera);
    // Screen points in the content's parent's own space, where its position is kept.
    auto local = [canvas, content](glm::vec2 screen) {
        const glm::vec2 world = canvas->ScreenToCanvas(screen);
        eng::Object* parent = content->parent();
        return parent ? glm::vec2(parent->transform().InverseTransformPoint(glm::vec3(world, 0.0f))) : world;
    };
    const glm::vec2 centre = local(view.origin + view.size * 0.5f);
    const glm::vec2 shift = local(view.origin + view.size * 0.5f * (1.0f + zoom.shift())) - centre;
    // Where the content's pivot sits when unmoved, and where the zoom shows that point.
    rect->SetAnchoredPosition(*dustHome);
    rect->ApplyLayout();
    const glm::vec2 home(content->transform().localPosition());
    // The same mapping as the zoom's, about the view's centre: with the centre at 0, home at 100,
    // zoom 2 and shift 30, the pivot is shown at 230.
    const glm::vec2 shown = centre + (home - centre) * zoom.zoom() + shift;
    rect->SetAnchoredPosition(*dustHome + shown - home);
    content->transform().SetLocalScale(glm::vec3(zoom.zoom(), zoom.zoom(), 1.0f));
}
