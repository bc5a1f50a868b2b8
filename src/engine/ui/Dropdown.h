#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/DropdownModel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Object;
class Text;

// A control showing one chosen option; a tap opens the list of options over everything else, a tap
// on an item chooses it, a tap outside closes the list. The list object holds an inactive item
// template (with a Button and a Text below it) that is copied once per option, itemHeight apart.
class Dropdown : public Clonable<Dropdown, Selectable> {
  public:
    Ref<Text> captionText;
    Ref<Object> list;
    Ref<Object> itemTemplate;
    float itemHeight = 80.0f;
    UiEvent<int> onValueChanged;

    const std::vector<DropdownOption>& options() const { return model_.Options(); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& labels);
    void SetOptions(std::vector<DropdownOption> options);
    int value() const { return model_.Value(); }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool IsExpanded() const { return model_.Expanded(); }
    void Show();
    void Hide();
    // The option items made by the last Show (for tools and tests).
    const std::vector<Ref<Object>>& Items() const { return items_; }

    void OnPointerClick(const PointerEvent&) override;
    void Start() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

  private:
    void Choose(int index);
    void DestroyItems();

    DropdownModel model_;
    std::vector<Ref<Object>> items_;
    Ref<Object> blocker_;
    Ref<Object> listParent_;
    glm::vec3 listScale_{1.0f};
    glm::quat listRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    RectAnchoring listAnchoring_;
};

}  // namespace eng
