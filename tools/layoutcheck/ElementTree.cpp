/*
 * Takes a snapshot of the running interface as a flat list of elements in top-left screen pixels.
 * Read walks every active canvas with a CanvasReader, and all readers append to the same list, so
 * an element's index is also its drawing order across canvases. Find and Dump work on that
 * snapshot, while HitAt asks the live event system and maps the answer back to the list. A tree
 * should therefore be queried before the game moves on.
 */
#include "ElementTree.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// Boxes that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30 yield left
// 20, right 10 and so width 0.
ScreenBox ScreenBox::Intersect(const ScreenBox& other) const {
    const float left = std::max(x, other.x), top = std::max(y, other.y);
    const float right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

bool ScreenBox::Inside(const ScreenBox& other, float slack) const {
    return x >= other.x - slack && y >= other.y - slack && Right() <= other.Right() + slack &&
           Bottom() <= other.Bottom() + slack;
}

namespace {

// Reads one canvas's elements in the order it draws them: parents before children, earlier siblings first.
class CanvasReader {
  public:
    CanvasReader(eng::Canvas& canvas, std::vector<UiElement>& out) : canvas_(canvas), out_(out) {
        // Works on a copy of the canvas's scaling, so fitting it to the current screen size leaves
        // the canvas itself as it was.
        fitted_ = canvas.scaling;
        fitted_.SetScreenSize(eng::Canvas::ScreenSize());
        screen_ = eng::Canvas::ScreenSize();
    }

    void Read() {
        canvas_.Refresh();
        Visit(*canvas_.object(), {0.f, 0.f, screen_.x, screen_.y});
    }

  private:
    ScreenBox ToScreen(const eng::RectTransform& rect) const {
        glm::vec2 low{1e9f}, high{-1e9f};
        for (glm::vec2 corner : rect.WorldCorners()) {
            glm::vec2 point = fitted_.CanvasToScreen(corner);
            // The engine counts y from the bottom. On a screen 1280 high, 1200 becomes 80.
            // Flipping before taking the minimum makes low.y the top edge, and a rotated rectangle
            // ends up with its enclosing upright box.
            point.y = screen_.y - point.y;
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // An inactive object ends the walk for its whole subtree. An object without a RectTransform is
    // not listed, but its children still are. The clip is passed by value, so a mask narrows it
    // for its descendants and not for its siblings.
    void Visit(eng::Object& object, ScreenBox clip) {
        if (!object.activeInHierarchy()) return;
        if (auto* rect = object.GetComponent<eng::RectTransform>()) {
            UiElement element;
            element.object = &object;
            element.path = object.Path();
            element.order = static_cast<int>(out_.size());
            element.box = ToScreen(*rect);
            element.hitBox = element.box;
            element.clip = clip;
            element.canvas = &canvas_;
            element.pixelsPerUnit = fitted_.ScaleFactor();
            element.graphic = object.GetComponent<eng::Graphic>();
            element.text = object.GetComponent<eng::Text>();
            if (eng::Graphic* graphic = element.graphic; graphic && graphic->isActiveAndEnabled()) {
                element.drawn = graphic->drawn && graphic->FinalColor().a > 0.02f &&
                                !(element.text && element.text->text.empty());
                element.tapTarget = graphic->raycastTarget;
                const float units = rect->rect().width;
                if (units > 0.f) {
                    // The minimum is in canvas units and the ratio turns it into pixels. An
                    // element 40 units wide shown at 80 pixels with a minimum of 48 gets a hit box
                    // 96 wide, grown evenly around its centre.
                    const glm::vec2 least = graphic->minimumHitSize * (element.box.width / units);
                    const glm::vec2 size = glm::max(glm::vec2(element.box.width, element.box.height), least);
                    const glm::vec2 centre = element.box.Centre();
                    element.hitBox = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
                }
            }
            auto* control = object.GetComponent<eng::Selectable>();
            element.interactive = control && control->isActiveAndEnabled() && control->IsInteractable();
            out_.push_back(element);
            // Done after the element is stored, so a mask is not clipped by its own box.
            if (object.GetComponent<eng::RectMask>()) clip = clip.Intersect(element.box);
        }
        for (const auto& child : object.children()) Visit(*child, clip);
    }

    eng::Canvas& canvas_;
    std::vector<UiElement>& out_;
    eng::CanvasScaling fitted_;
    glm::vec2 screen_{0.f};
};

}  // namespace

ElementTree ElementTree::Read() {
    ElementTree tree;
    for (eng::Canvas* canvas : eng::Canvas::ActiveCanvases())
        if (canvas->isActiveAndEnabled()) CanvasReader(*canvas, tree.elements_).Read();
    return tree;
}

// The pointer leads into this tree's own list and is valid only as long as the tree is.
const UiElement* ElementTree::Find(const eng::Object* object) const {
    for (const UiElement& element : elements_)
        if (element.object == object) return &element;
    return nullptr;
}

const UiElement* ElementTree::HitAt(glm::vec2 screenPoint) const {
    const glm::vec2 screen = eng::Canvas::ScreenSize();
    // Flips the point back to the engine's bottom-up y. A hit on an object that the snapshot does
    // not hold gives null.
    eng::UiHit hit = eng::EventSystem::Raycast({screenPoint.x, screen.y - screenPoint.y});
    return hit ? Find(hit.graphic->object()) : nullptr;
}

std::string ElementTree::Dump() const {
    std::string out;
    for (const UiElement& e : elements_) {
        char line[160];
        std::snprintf(line, sizeof line, " [%4.0f %4.0f %4.0f x %4.0f]%s%s%s", e.box.x, e.box.y, e.box.width,
                      e.box.height, e.drawn ? " drawn" : "", e.tapTarget ? " tap" : "",
                      e.interactive ? " CONTROL" : "");
        // Path and text are added outside the fixed buffer, so their length cannot cut the line
        // short.
        out += e.path + line;
        if (e.text) out += " \"" + e.text->text + "\"";
        out += '\n';
    }
    return out;
}
