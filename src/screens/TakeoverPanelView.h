#pragma once

namespace eng {
class Object;
}
class TakeoverPanel;

// Lays out the takeover panel's windows: the main window with its tabs and three pages, the
// confirmation and the result dialog, bound to the panel's operations.
class TakeoverPanelView {
  public:
    static void Build(TakeoverPanel& panel, eng::Object* canvas);
};
