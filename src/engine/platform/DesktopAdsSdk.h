#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/AdsSdk.h"

namespace eng {

// The desktop's ads SDK, our own test SDK that needs no network and serves no real ads: its "house"
// ads load after a short delay (a shown banner stays until it is dropped). With a panel, a shown ad is
// a full-screen placeholder marked as a test ad that stays until the panel reports its close, and a
// rewarded video pays only when it was up for the whole show time; without one (headless runs) a shown
// ad closes by itself after the show time, reward first, so nothing ever waits on it. Like a real SDK it
// serves nothing before Initialize. A fault mode makes every load come back empty or failed, or every
// shown ad close early without its reward, so those paths can be seen and scripted.
class DesktopAdsSdk : public AdsSdk {
  public:
    // Puts the placeholder on the screen; it calls onClose when the player closes it.
    enum class AdKind { Banner, Interstitial, Rewarded };
    // What goes on the screen for a shown ad: its kind and time on screen; onClose ends it (banners
    // have none).
    using PanelMaker = std::function<std::unique_ptr<AdsSdkPanel>(AdKind kind, float showSeconds,
                                                                  std::function<void()> onClose)>;
    enum class Fault {
        None,
        // Every load ends after the load time with the SDK's "no fill" failure.
        NoFill,
        // Every load fails at once, as with no network.
        LoadFailure,
        // A shown interstitial or video closes after a fifth of its time, without a reward.
        CloseEarly,
    };
    struct Timing {
        float loadSeconds = 0.5f;
        float showSeconds = 1.f;
        // Full-screen ads; banners use bannerPanel.
        PanelMaker panel;
        PanelMaker bannerPanel;
        Fault fault = Fault::None;
    };
    static constexpr const char* NotInitializedMessage = "Ads SDK not initialized";
    static constexpr const char* NoFillMessage = "No fill";
    static constexpr const char* LoadFailureMessage = "Network error";
    // "none", "no-fill", "load-failure" or "close-early"; false for any other text.
    static bool ParseFault(const std::string& text, Fault& fault);
    DesktopAdsSdk() = default;
    explicit DesktopAdsSdk(Timing timing) : timing_(std::move(timing)) {}
    // Ads that outlive the SDK (kept by views that outlive a run) go quiet instead of reaching it.
    ~DesktopAdsSdk() override;
    DesktopAdsSdk(const DesktopAdsSdk&) = delete;
    DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<AdsSdkAd> CreateBanner(const std::string& unitId, AdsSdkBannerPosition position) override;
    std::unique_ptr<AdsSdkAd> CreateInterstitial(const std::string& unitId) override;
    AdsSdkAd& RewardedVideo(const std::string& unitId) override;
    void Update(float realDelta) override;
    bool initialized() const { return initialized_; }

  private:
    class HouseAd;
    Timing timing_;
    bool initialized_ = false;
    std::vector<HouseAd*> ads_;
    std::unique_ptr<AdsSdkAd> rewardedVideo_;
    friend class HouseAd;
};

}  // namespace eng
