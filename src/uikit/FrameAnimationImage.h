#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "uikit/FrameAnimationBase.h"

// A flip-book animation on a UI image (the own image when no target is set).
class FrameAnimationImage : public eng::Clonable<FrameAnimationImage, FrameAnimationBase<eng::Image>> {
  protected:
    void SetSprite(const std::string& sprite) override { target->sprite = sprite; }
};
