#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// An invisible element that makes its descendants look like one graphic: the tint a button lays on it
// is passed on to every graphic below it, and SetColor recolours them all from the colours they had.
class GraphicGroup : public eng::Clonable<GraphicGroup, eng::Graphic> {
  public:
    std::vector<eng::Ref<eng::Graphic>> graphics;
    std::vector<glm::vec4> colors;                        // recorded colour of each of `graphics`
    std::vector<eng::Ref<eng::Graphic>> canvasRenderers;  // descendants that take the tint
    glm::vec4 oldColor{1.f};

    GraphicGroup() {
        drawn = false;
        raycastTarget = false;
    }
    GraphicGroup(const GraphicGroup& other) = default;

    // Collects the descendants' graphics (not its own) and records their colours.
    void SetGraphic();
    // Gives each collected graphic its recorded colour times color (color itself when none is recorded).
    void SetColor(glm::vec4 color);

    void Start() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;

  protected:
    void AddCommands(eng::UiDrawList&, glm::vec4) const override {}

  private:
    std::vector<eng::Ref<eng::Graphic>> Descendants() const;
};
