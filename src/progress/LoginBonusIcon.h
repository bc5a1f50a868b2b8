#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

// One day of the login bonus strip: the egg pictures of a past day and of today, and the day's gift.
class LoginBonusIcon : public eng::Component {
  public:
    eng::Ref<eng::Object> egg2;
    eng::Ref<eng::Object> egg3;
    eng::Ref<eng::Object> coinParent;
    eng::Ref<eng::Text> numText;
    eng::Ref<eng::Image> giftImage;
};
