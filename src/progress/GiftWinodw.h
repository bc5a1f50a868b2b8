#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
namespace Orrin {
struct PresentJson;
}  // namespace Orrin
class DialogOpenClose;
class GiftIndex;

// The present box: the presents waiting for the player on one tab, those already received on the other.
class GiftWinodw : public eng::Component {
  public:
    static constexpr float indexHeight = 105.f;

    eng::Ref<DialogOpenClose> window;
    eng::Ref<eng::Image> giftTabImage;
    eng::Ref<eng::Image> recordTabImage;
    eng::Ref<eng::Object> indexOriginal;
    std::vector<eng::Ref<GiftIndex>> indexList;
    std::vector<eng::Ref<GiftIndex>> indexHistoryList;
    eng::Ref<eng::Object> newLabel;
    eng::Ref<eng::Object> newLabel2;
    eng::Ref<eng::Object> newLabel3;
    // Shown while the present tab has nothing to receive.
    eng::Ref<eng::Object> emptyLabel;
    bool historyFlag = true;

    // The window of the current scene, or null.
    static GiftWinodw* Instance() { return instance; }

    void Open();
    void ClickOpenButton();
    void GetList();
    void GetHistory();
    // Grants a present's contents on the device.
    static void GetItem(int presentType, int elementId, int elementVolume);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The window (hidden) under the canvas, with its tabs, its list and the row template.
    static GiftWinodw* Create(eng::Object* canvas);
    // A hidden badge at the top right corner of a button, for newLabel2 and newLabel3.
    static eng::Object* Badge(eng::Object* button);

  private:
    static inline GiftWinodw* instance = nullptr;
    // Counts the list fetches, so that the reply of a fetch a later tab switch superseded is dropped.
    int fetchNumber_ = 0;
    // The last fetch made while nobody watched failed: opening the window fetches again, in view.
    bool quietFetchFailed_ = false;
    void ShowList(bool watched);
    void Fetch(bool history, bool watched);
    void Fetched(bool history, const Orrin::PresentJson& json);
    void ColourTabs();
    void ShowBadges(bool shown);
    void BuildRows(const Orrin::PresentJson& json, std::vector<eng::Ref<GiftIndex>>& target);
    static void Clear(std::vector<eng::Ref<GiftIndex>>& rows);
    static void ShowRows(std::vector<eng::Ref<GiftIndex>>& rows, bool shown);
};
