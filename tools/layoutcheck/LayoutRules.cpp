/*
 * Checks one screen of the game for layout faults and returns them as a list. Check first reduces
 * the element tree to its front layer, so whatever lies behind a dialog is not judged. Drawn texts
 * are then tested for fit, safe area, contrast and cover, and pressable controls for size, safe
 * area, reachability and overlap. Contrast needs two pictures of the same screen, the frame and a
 * backdrop, whose differences show where the glyphs are. Boxes are in screen pixels; text is
 * measured in canvas units and touch sizes in dp.
 */
#include "LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// Formats up to four numbers. They are passed as doubles, so the format may use only
// floating-point conversions; surplus arguments are ignored.
std::string Figures(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// Undoes the sRGB curve for a channel between 0 and 1, as the WCAG definition of relative
// luminance requires.
float Linear(float channel) {
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(glm::vec3 c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// The label of a control that cannot be pressed now (a locked stage) may be dimmed and veiled with it.
bool InLockedControl(const UiElement& e) {
    // The walk starts at the element itself, and disabled Selectables on the way up are passed
    // over.
    for (const eng::Object* at = e.object; at; at = at->parent())
        if (auto* control = at->GetComponent<eng::Selectable>(); control && control->isActiveAndEnabled())
            if (!control->IsInteractable()) return true;
    return false;
}

// An object counts as its own ancestor, which the callers rely on when they compare a control with
// itself.
bool IsAncestor(const eng::Object* ancestor, const eng::Object* object) {
    for (const eng::Object* at = object; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

}  // namespace

glm::vec3 Frame::Pixel(int x, int y) const {
    // Four bytes per pixel, rows from the top: in a picture 720 wide, pixel (10, 2) starts at byte
    // 5800. The caller must keep x and y inside the picture.
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return glm::vec3(rgba[at], rgba[at + 1], rgba[at + 2]) / 255.f;
}

LayoutRules::Device LayoutRules::DeviceFor(glm::ivec2 screen) {
    Device device;
    device.screen = screen;
    const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
    // Phones are about 360 dp across; a tablet's short side about 768 dp.
    const float aspect = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    // A 768x1024 screen has aspect 1.33 and gets 1 pixel per dp; 720x1280 has 1.78 and gets 2.
    device.pixelsPerDp = aspect < 1.5f ? shortSide / 768.f : shortSide / 360.f;
    device.safeArea = {0.f, 0.f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    if (aspect > 2.f) {
        // A tall phone: a camera notch over the status bar at the top and the home bar at the bottom.
        const float top = 32.f * device.pixelsPerDp, bottom = 24.f * device.pixelsPerDp;
        // At 720x1560 the bars take 64 and 48 pixels, which leaves a safe height of 1448.
        device.safeArea = {0.f, top, static_cast<float>(screen.x), screen.y - top - bottom};
    }
    return device;
}

// The lighter colour always goes on top of the fraction, so the order of the arguments does not
// matter. Black against white gives 1.05 / 0.05 = 21.
float LayoutRules::ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void LayoutRules::Fail(std::vector<LayoutFailure>& out, const UiElement& e, const std::string& rule,
                       const std::string& detail) const {
    out.push_back({screen_, e.path, rule, detail});
}

std::vector<const UiElement*> LayoutRules::FrontLayer(const ElementTree& tree) const {
    const float screenArea = static_cast<float>(device_.screen.x) * device_.screen.y;
    int firstFront = 0;
    for (const UiElement& e : tree.elements()) {
        // A drawn tap blocker over (nearly) the whole screen: a dialog's filter or a loading cover.
        if (e.tapTarget && e.graphic && e.graphic->isActiveAndEnabled() && e.drawn &&
            e.box.Intersect({0, 0, float(device_.screen.x), float(device_.screen.y)}).Area() >
                0.9f * screenArea &&
            e.graphic->FinalColor().a > 0.3f)
            firstFront = e.order;
    }
    std::vector<const UiElement*> front;
    // The blocker itself stays in the layer. Elements that their masks hide completely are
    // dropped.
    for (const UiElement& e : tree.elements())
        if (e.order >= firstFront && e.box.Intersect(e.clip).Area() > 0.f) front.push_back(&e);
    return front;
}

std::vector<LayoutFailure> LayoutRules::Check(const ElementTree& tree, const Frame& frame,
                                              const Frame& backdrop) const {
    std::vector<LayoutFailure> out;
    const std::vector<const UiElement*> front = FrontLayer(tree);
    for (const UiElement* e : front) {
        if (!e->text || !e->drawn) continue;
        CheckText(*e, frame, backdrop, out);
        // Labels of locked controls skip this test, but CheckText still examines their fit and
        // safe area.
        if (!InLockedControl(*e)) CheckCovered(*e, front, out);
    }
    CheckControls(tree, front, out);
    return out;
}

void LayoutRules::CheckText(const UiElement& e, const Frame& frame, const Frame& backdrop,
                            std::vector<LayoutFailure>& out) const {
    const eng::Text& text = *e.text;
    // Sizes in canvas units: the box as laid out, the text as the renderer measures it.
    const float units = e.pixelsPerUnit;
    const glm::vec2 box{e.box.width / units, e.box.height / units};
    // Wrapped text is measured at the box's width, so too much of it shows up as excess height;
    // other text shows up as excess width. Two units of tolerance absorb rounding.
    const glm::vec2 needed = text.PreferredSize(text.wrap ? box.x : 0.f);
    if (needed.x > box.x + 2.f || needed.y > box.y + 2.f)
        Fail(out, e, "text-overflow",
             Figures("needs %.0f x %.0f, box is %.0f x %.0f", needed.x, needed.y, box.x, box.y));
    if (!e.box.Inside(device_.safeArea, 1.f))
        Fail(out, e, "outside-safe-area",
             Figures("box %.0f,%.0f to %.0f,%.0f", e.box.x, e.box.y, e.box.Right(), e.box.Bottom()));

    if (InLockedControl(e)) return;
    const glm::vec4 colour = text.FinalColor();
    // A rim around the glyphs is what they stand on.
    if (text.outlineWidth >= 1.5f && text.outlineColor.a >= 0.9f) {
        const float ratio = ContrastRatio(glm::vec3(colour), glm::vec3(text.outlineColor));
        if (ratio < MinContrast)
            Fail(out, e, "low-contrast", Figures("%.2f:1 against its rim, needs %.1f:1", ratio, MinContrast));
        // The rim replaces the background as the surface to compare with, so the pixel test below
        // is not needed.
        return;
    }
    // Contrast: the text's colour against what is drawn behind it, on the pixels its glyphs cover.
    const ScreenBox area = e.box.Intersect(e.clip).Intersect({0, 0, float(frame.width), float(frame.height)});
    std::vector<float> ratios;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x) {
            const glm::vec3 drawn = frame.Pixel(x, y), behind = backdrop.Pixel(x, y);
            const glm::vec3 difference = glm::abs(drawn - behind);
            // The three channel differences are summed, so 0.1 on each channel is enough to count.
            if (difference.r + difference.g + difference.b < 0.25f) continue;  // not a glyph pixel
            // Uses the text's own colour blended over the backdrop, not the drawn pixel, so the
            // half-covered pixels at a glyph's edge do not lower the ratio.
            const glm::vec3 ink = glm::mix(behind, glm::vec3(colour), colour.a);
            ratios.push_back(ContrastRatio(ink, behind));
        }
    }
    if (ratios.size() < 4) return;
    // The worst tenth of the glyph pixels decides, so a few stray pixels do not.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
    const float ratio = ratios[ratios.size() / 10];
    if (ratio < MinContrast)
        Fail(out, e, "low-contrast", Figures("%.2f:1, needs %.1f:1", ratio, MinContrast));
}

void LayoutRules::CheckCovered(const UiElement& e, const std::vector<const UiElement*>& front,
                               std::vector<LayoutFailure>& out) const {
    // Where the glyphs are: the text's measured size, placed in its box by its alignment.
    const eng::Text& text = *e.text;
    const float units = e.pixelsPerUnit;
    const glm::vec2 needed = text.PreferredSize(text.wrap ? e.box.width / units : 0.f) * units;
    // Treats the alignment value as a cell in a grid of three by three, so the order of the enum
    // matters. Value 5 gives column 2, row 1: right-aligned and vertically centred. Text 80 wide
    // in a box of 200 then starts 120 from the left.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const glm::vec2 size = glm::min(needed, glm::vec2(e.box.width, e.box.height));
    const ScreenBox ink{e.box.x + (e.box.width - size.x) * 0.5f * column,
                        e.box.y + (e.box.height - size.y) * 0.5f * row, size.x, size.y};
    if (ink.Area() <= 0.f) return;
    for (const UiElement* other : front) {
        // Only something drawn later can cover the text. Other texts are left out, and so are
        // graphics below half opacity on the next line.
        if (other->order <= e.order || !other->drawn || other->text || !other->graphic) continue;
        if (other->graphic->FinalColor().a < 0.5f) continue;
        const float hidden = ink.Intersect(other->box.Intersect(other->clip)).Area();
        // Each cover is measured alone. For ink of 100 x 20 pixels it must hide more than 600
        // square pixels, and the first that does ends the search, so a text is reported once at
        // most.
        if (hidden > 0.3f * ink.Area()) {
            Fail(out, e, "text-covered",
                 "under " + other->path + Figures(" (%.0f%% of the text)", 100.0 * hidden / ink.Area()));
            return;
        }
    }
}

void LayoutRules::CheckControls(const ElementTree& tree, const std::vector<const UiElement*>& front,
                                std::vector<LayoutFailure>& out) const {
    std::vector<const UiElement*> controls;
    for (const UiElement* e : front)
        if (e->interactive) controls.push_back(e);
    const float minimum = MinTouchDp * device_.pixelsPerDp;
    for (const UiElement* e : controls) {
        const ScreenBox shown = e->box.Intersect(e->clip);
        // A list item half scrolled out of its view is as big as ever; the player scrolls it in.
        const ScreenBox& tappable = e->hitBox;
        // Less than half in view means the middle of the visible part says little about the
        // control, so the reachability test is skipped.
        const bool mostlyShown = shown.Area() >= 0.5f * e->box.Area();
        // Size is judged by the hit box, which may be larger than the picture; half a pixel is
        // allowed for rounding.
        if (tappable.width + 0.5f < minimum || tappable.height + 0.5f < minimum)
            Fail(out, *e, "touch-target-too-small",
                 Figures("%.0f x %.0f dp, needs %.0f x %.0f dp", tappable.width / device_.pixelsPerDp,
                         tappable.height / device_.pixelsPerDp, MinTouchDp, MinTouchDp));
        // Only the visible part has to be in the safe area, though the message gives the full box.
        if (!shown.Inside(device_.safeArea, 1.f))
            Fail(out, *e, "outside-safe-area",
                 Figures("box %.0f,%.0f to %.0f,%.0f", e->box.x, e->box.y, e->box.Right(), e->box.Bottom()));
        // Covered: a tap at its middle must reach it (or something of its own).
        const UiElement* hit = tree.HitAt(shown.Centre());
        // Both directions count: the tap may land on a child such as the label, or on a parent
        // that holds the control.
        const bool reached =
            hit && (IsAncestor(e->object, hit->object) || IsAncestor(hit->object, e->object));
        if (mostlyShown && !reached)
            Fail(out, *e, "covered",
                 hit ? "a tap at its middle reaches " + hit->path : "a tap at its middle reaches nothing");
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        // Starting after i visits each pair once. The failure is filed under the later-drawn
        // control and names the earlier one.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const UiElement& a = *controls[i];
            const UiElement& b = *controls[j];
            // Nested controls share their area by design of the hierarchy, so they are not
            // compared.
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const float overlap = a.box.Intersect(a.clip).Intersect(b.box.Intersect(b.clip)).Area();
            // Up to 4 square pixels are let through, so neighbours whose edges merely touch after
            // rounding pass.
            if (overlap > 4.f)
                Fail(out, b, "controls-overlap", "overlaps " + a.path + Figures(" by %.0f px²", overlap));
        }
    }
}
