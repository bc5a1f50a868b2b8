#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a format object of the ads SDK reports; every handler runs on the main thread.
struct AdsSdkEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
    std::function<void(const std::string& reward)> rewarded;
};

// An ad request: the devices that must only get test ads.
struct AdsSdkRequest {
    std::vector<std::string> testDevices;
};

// Something an SDK shows over the game while an ad is up; taken down when it is destroyed.
class AdsSdkPanel {
  public:
    virtual ~AdsSdkPanel() = default;
};

// Where a banner sits on the screen.
enum class AdsSdkBannerPosition { Top, Bottom };

// One ad of the SDK (a banner, an interstitial, or the rewarded video); it reports through its events.
class AdsSdkAd {
  public:
    virtual ~AdsSdkAd() = default;
    // Replaces every handler; an empty set stops the reports.
    void SetEvents(AdsSdkEvents events) { events_ = std::move(events); }
    const AdsSdkEvents& Events() const { return events_; }
    virtual void Load(const AdsSdkRequest& request) = 0;
    virtual void Show() = 0;
    // Banners only: takes the banner off the screen without dropping it.
    virtual void Hide() {}

  private:
    AdsSdkEvents events_;
};

// The mobile ads SDK as the game sees it: it makes banners and interstitials and holds the single
// rewarded video.
class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<AdsSdkAd> CreateBanner(const std::string& unitId,
                                                   AdsSdkBannerPosition position) = 0;
    virtual std::unique_ptr<AdsSdkAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual AdsSdkAd& RewardedVideo(const std::string& unitId) = 0;
    // Moves pending loads and shows on; called once per frame on the main thread.
    virtual void Update(float realDelta) = 0;
};

}  // namespace eng
