#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

// The status bar over the menu screens: lives with the time to the next one, the video life's
// cool-down, the stars collected and the diamonds held.
class Header : public eng::Component {
  public:
    eng::Ref<eng::Text> starNumText;
    eng::Ref<eng::Text> lifeNumText;
    eng::Ref<eng::Text> lifeTimeText;
    eng::Ref<eng::Text> diamondNumText;
    eng::Ref<eng::Button> lifeMovieButton;
    eng::Ref<eng::Object> lifeMovieTimeObject;
    eng::Ref<eng::Text> lifeMovieTimeText;
    std::vector<eng::Ref<eng::Object>> debugObjects;

    // The "full" word (満タン / 가득) at five lives or more, else minutes and two-digit seconds of the rest
    // ("1:05").
    static std::string LifeTimeText(int lives, int restSeconds);
    // Hours, minutes and seconds, each of two digits ("05:59:59").
    static std::string MovieTimeText(int restSeconds);

    void ClickLifeMovie();
    void ClickBuyLife();
    void ClickDebugLifeButton(int add);
    void ClickDebugDiamondButton(int add);

    // Builds the bar at the top of a canvas.
    static Header* Create(eng::Object* canvas);

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void Show();
};
