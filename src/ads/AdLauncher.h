#pragma once

#include <optional>
#include <vector>

#include "ads/AdEventBase.h"
#include "ads/AdParameter.h"
#include "ads/AdViewBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orrin::Ad {

// An ad place in a scene: draws an entry for its spot from the ad list, picks the view the entry's type
// names, drives it, and passes every ad callback on to its game components.
class AdLauncher : public eng::Component, public IAdEvent {
  public:
    int _spot = 0;
    bool _onEnableOpen = false;
    bool _onDisableClose = false;
    std::vector<AdViewBase*> _adViewList;
    std::vector<eng::Ref<AdEventBase>> _adEventList;
    std::optional<AdParameter> _adParameter;

    // The view in use; drawn on first use once the ad list is ready. Null when no ad was drawn.
    AdViewBase* CurrenrtAdView();
    void SetCurrenrtAdView(AdViewBase* view) { _adViewBase = view; }

    virtual void LoadAd(const std::vector<IAdEvent*>& events);
    virtual void ShowAd(const std::vector<IAdEvent*>& events);
    virtual void CloseAd(const std::vector<IAdEvent*>& events);

    void OnEnable() override;
    void OnDisable() override;

    void OnAdLoaded(const AdArgs& args) override;
    void OnAdFailedToLoad(const AdArgs& args) override;
    void OnAdOpening(const AdArgs& args) override;
    void OnAdClosed(const AdArgs& args) override;
    void OnAdLeavingApplication(const AdArgs& args) override;
    void OnAdRewarded(const AdArgs& args) override;

  protected:
    virtual void ExecuteEvent(std::vector<eng::Ref<AdEventBase>>& list,
                              const std::function<void(IAdEvent&)>& action);

  private:
    static bool ListNotReady();
    // The view for a drawn entry, or null when none was drawn or its type has no view.
    AdViewBase* ViewFor(const AdParameter* entry) const;
    std::vector<IAdEvent*> GameEvents();

    AdViewBase* _adViewBase = nullptr;
};

}  // namespace Orrin::Ad
