#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ElementTree.h"

// One broken rule: where (screen and element) and which rule, with the figures that broke it.
struct LayoutFailure {
    std::string screen;
    std::string path;
    std::string rule;
    std::string detail;
};

// A frame as drawn: RGBA rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    glm::vec3 Pixel(int x, int y) const;
};

// The layout rules every screen of the game keeps, checked on the element tree and the drawn frame:
// texts fit their boxes, controls neither overlap nor hide under other elements and are big enough for a
// finger, texts stand out from what is drawn behind them, and nothing that matters leaves the safe area.
class LayoutRules {
  public:
    struct Device {
        glm::ivec2 screen{720, 1280};
        float pixelsPerDp = 2.f;
        ScreenBox safeArea;  // in screen pixels
    };
    // The phone shapes the game is checked on: their density and the parts a notch or a home bar take.
    static Device DeviceFor(glm::ivec2 screen);

    static constexpr float MinTouchDp = 44.f;
    static constexpr float MinContrast = 4.5f;

    LayoutRules(std::string screen, Device device) : screen_(std::move(screen)), device_(device) {}

    // `frame` is the screen as drawn, `backdrop` the same screen drawn with every text hidden.
    std::vector<LayoutFailure> Check(const ElementTree& tree, const Frame& frame,
                                     const Frame& backdrop) const;

    // The contrast ratio of two colours (components 0..1), as the accessibility guidelines define it.
    static float ContrastRatio(glm::vec3 a, glm::vec3 b);

  private:
    // The elements the player can see and reach now: those drawn after the last screen-filling blocker
    // (a dialog's filter), and inside the masks they are drawn in.
    std::vector<const UiElement*> FrontLayer(const ElementTree& tree) const;
    void CheckText(const UiElement& e, const Frame& frame, const Frame& backdrop,
                   std::vector<LayoutFailure>& out) const;
    // A text drawn over by a later, opaque picture (a button laid on a title).
    void CheckCovered(const UiElement& e, const std::vector<const UiElement*>& front,
                      std::vector<LayoutFailure>& out) const;
    void CheckControls(const ElementTree& tree, const std::vector<const UiElement*>& front,
                       std::vector<LayoutFailure>& out) const;
    void Fail(std::vector<LayoutFailure>& out, const UiElement& e, const std::string& rule,
              const std::string& detail) const;

    std::string screen_;
    Device device_;
};
