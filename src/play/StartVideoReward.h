#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace eng {
class Image;
class Object;
}  // namespace eng
class GameController;

// The start-of-stage gift: every so many stage starts, a player with no items at all is offered one
// item for watching a rewarded video.
class StartVideoReward : public eng::Component {
  public:
    GameController* gameController = nullptr;
    eng::Object* videoWindow = nullptr;
    eng::Image* itemImage = nullptr;
    std::vector<std::string> itemSprites;
    int itemType = 0;
    bool videoShown = false;

    // Counts a stage start and opens the offer when it is due; true when it opened.
    bool VideoDialogJudge();
    void VideoButton();
    void Cancel();
    void GetItem() { videoShown = true; }
    void VideoCheck();
    void Update() override { VideoCheck(); }

    void Awake() override;

  private:
    eng::Random random{5};
    void Gift();
};
