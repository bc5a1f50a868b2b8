#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class RectTransform;

// The root of a 2D interface over the 3D view, on a root object: it sizes itself from the screen with its
// scaling (the 720 x 1280 design canvas fitted inside the screen by default) so that world units below it are
// canvas units, origin at the lower-left. Canvases with a higher sorting order draw over and take taps before
// lower ones.
class Canvas : public Clonable<Canvas> {
  public:
    // The whole 720 x 1280 design always fits the screen; the longer side gets the extra room.
    CanvasScaling scaling = CanvasScaling::Expand({720.0f, 1280.0f});
    int sortingOrder = 0;

    // The screen all canvases fit, in pixels (the window's drawable size; 720 x 1280 headless).
    static void SetScreenSize(glm::vec2 pixels);
    static glm::vec2 ScreenSize();
    // Enabled canvases, lowest sorting order first (creation order among equals).
    static std::vector<Canvas*> ActiveCanvases();

    glm::vec2 CanvasSize() const;
    // Engine screen pixels (lower-left origin) to canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    // Re-sizes the root and lays out every element below it.
    void Refresh();
    RectTransform* rectTransform() const;
    // Appends this canvas's drawing: active elements in hierarchy order, children over parents,
    // later siblings over earlier ones, masks as clip pushes around their children.
    void Draw(UiDrawList& list) const;
    // Every active canvas, lowest sorting order first.
    static void DrawAll(UiDrawList& list);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Canvas*>& Registry();
};

}  // namespace eng
