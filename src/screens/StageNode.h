#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace eng
class StageLockWindow;
class StageSelectManager;

// One stage button of the stage select: number, picture, stars earned, tiles and time limit, covered
// while the stage cannot be played yet and carrying the lock group while its lock is closed.
class StageNode : public eng::Component {
  public:
    static constexpr float unlockFade = 0.5f;

    eng::Ref<eng::Text> mainText;
    eng::Ref<eng::CanvasGroup> cover;
    eng::Ref<eng::Button> button;
    StageSelectManager* _stageSelectManager = nullptr;
    int _stageNum = 0;
    std::array<eng::Ref<eng::Image>, 3> starIconList;
    std::string starGetSprite;
    std::string starOffSprite;
    eng::Ref<eng::Image> stageImage;
    eng::Ref<eng::Text> haiNumText;
    eng::Ref<eng::Text> timeText;
    eng::Ref<eng::Object> lockObject;
    eng::Ref<eng::Object> lockedKeyObject;
    eng::Ref<eng::Animator> unlockKeyAnimation;
    eng::Ref<eng::Text> lockStarText;
    eng::Ref<eng::Text> lockDiamondText;
    StageLockWindow* stageLockWindow = nullptr;
    eng::Ref<eng::Object> activeObject;
    std::vector<eng::Ref<eng::Object>> debugObjects;

    void SetInfo(int stageNum, StageSelectManager* stageSelectManager, bool release, int starNum,
                 const std::string& stageSprite);
    void SetCover(bool release);
    void StartStage();
    // 1: open by stars, 2: open by diamonds, anything else only in debug mode.
    void ClickReleaseButton(int type);
    void UnlockStage();
    void SetActive(bool active);

    // Builds one button (hidden) under parent, wired to its own handlers.
    static StageNode* Create(eng::Object* parent);

  private:
    eng::Routine PlayUnlockKey();
    eng::Routine UpdateUnlock();
};
