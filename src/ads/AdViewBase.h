#pragma once

#include <optional>
#include <vector>

#include "ads/AdListenerList.h"
#include "ads/AdStatus.h"
#include "ads/IAdEvent.h"

namespace Orrin::Ad {

// One configured ad unit over the ads SDK, shared by every ad place that lists it; it passes each SDK
// event on to the listeners of the current request.
class AdViewBase : public IAdEvent {
  public:
    std::optional<AdListenerList> iAdEventList;

    AdStatus GetAdStatus() const { return adStatus_; }
    void SetAdStatus(AdStatus status) { adStatus_ = status; }

    virtual void LoadAd(const std::vector<IAdEvent*>& events);
    virtual void ShowAd(const std::vector<IAdEvent*>& events);
    virtual void CloseAd(const std::vector<IAdEvent*>& events);

    void OnAdLoaded(const AdArgs& args) override;
    void OnAdFailedToLoad(const AdArgs& args) override;
    void OnAdOpening(const AdArgs& args) override;
    void OnAdClosed(const AdArgs& args) override;
    void OnAdLeavingApplication(const AdArgs& args) override;
    void OnAdRewarded(const AdArgs& args) override;

  protected:
    void Notify(const std::function<void(IAdEvent&)>& action);

  private:
    AdStatus adStatus_ = AdStatus::None;
};

}  // namespace Orrin::Ad
