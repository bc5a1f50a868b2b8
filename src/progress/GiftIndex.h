#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
namespace Orrin {
struct PresentDto;
struct PresentReceiveJson;
}  // namespace Orrin
class GiftWinodw;

// One row of the present window: a present's text, icon and dates, and its receive button.
class GiftIndex : public eng::Component {
  public:
    eng::Ref<eng::Text> textLabel;
    eng::Ref<eng::Text> insertTimeLabel;
    eng::Ref<eng::Text> getTimeLabel;
    eng::Ref<eng::Text> getCountLabel;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Button> getButton;
    int id = 0;
    int presentType = 0;
    int elementId = 0;
    int elementVolume = 0;
    bool isPending = false;
    bool getFlag = false;
    // One icon per content kind, in item id order.
    std::vector<std::string> presentSpriteList{"Art/UI/Diamond", "Art/UI/ItemShuffle", "Art/UI/ItemHint",
                                               "Art/UI/ItemStop"};
    eng::Ref<GiftWinodw> giftWindow;

    void Fill(const Orrin::PresentDto& present);
    void OnClick();
    void Hide();
    void IconCheck();
    // The claim was answered (and its contents granted): the row goes and the list is fetched again.
    void GetEnd(const Orrin::PresentReceiveJson& json);

    void Start() override;
    void Update() override;

  private:
    void Failed();
    bool waiting_ = false;
};
