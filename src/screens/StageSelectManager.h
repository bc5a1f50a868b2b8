#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng
class AdEventCustom;
class StageNode;

// The stage select screen: pages of twenty stage buttons with stars and locks, page arrows, the way
// back to the title, and rabbits running across the background now and then.
class StageSelectManager : public eng::Component {
  public:
    enum class Difficulty { Easy = 0, Normal = 1, Hard = 2, Master = 3 };
    static inline Difficulty NowDifficulty = Difficulty::Easy;
    static constexpr int SplitNumber = 20;

    // The scene's manager, or null.
    static StageSelectManager* Instance() { return instance; }

    // Makes one stage button under a parent; the template of the page's buttons.
    std::function<StageNode*(eng::Object*)> stageNodeFactory;
    eng::Ref<eng::Object> stageNodePrefab;
    eng::Ref<eng::ScrollRect> scrollRect;
    std::vector<StageNode*> stageNodeList;
    float interbal = 104.f;
    float scrollInter = 25.9f;
    bool buttonDownFlg = false;
    int chooseButtonStageNumber = 1;
    // The stage pictures are looked up as this prefix plus "stage_{0}".
    std::string stageAtlas = "Art/UI/";
    eng::Ref<eng::Object> rightButton;
    eng::Ref<eng::Object> leftButton;
    eng::Ref<eng::Text> stageRangeText;
    int nowPage = 1;
    int maxPage = 1;
    eng::Ref<eng::RectTransform> animationContet;
    eng::Ref<eng::Image> rabbitAnimation1Image;
    eng::Ref<eng::Image> rabbitAnimation2Image;
    int animationIndex = 0;
    bool isAnimated = false;
    float animationCount = 0.f;
    eng::Ref<eng::Object> uiColliderObject;
    std::vector<eng::Ref<eng::Object>> debugObjects;
    eng::Ref<AdEventCustom> returnAdEvent;

    // The page the scene opens on for a chosen stage, and the last page that can be reached.
    static int PageOfStage(int stageNumber, int stageMax);
    static int MaxPage(int lastClearStage, int stageMax, bool debugMode);

    eng::Routine StageSelectButtonCreate();
    void RightButton();
    void LeftButton();
    void StageStart(int stageNum);
    void Home();
    void SetUICollider(bool active);
    void CheckAnimation();
    eng::Routine UpdateAnimation(eng::Image* image, float startPosX, float finishPosX, float time);
    static float GetAnimationCount();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline StageSelectManager* instance = nullptr;
    eng::Routine SceneStart();
    eng::Routine AdjustScroll(StageNode* node);
};
