#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdInformation.h"
#include "ads/AdParameter.h"
#include "ads/AdStatus.h"
#include "engine/core/Routine.h"

namespace Orrin::Ad {

class AdThread;

// The ad list settings (asset "Ad/AdManager") and the ad list in force: downloaded at start with the
// last downloaded and the built-in list as fallbacks, and drawn from per ad place.
class AdManager {
  public:
    // The ad server's base URLs; an empty one means the app's own backend.
    struct Environment {
        std::string android;
        std::string iOS;
        const std::string& url() const { return android; }

        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("android", self.android);
            visit("iOS", self.iOS);
        }
    };

    Environment _environment;
    bool _useLastData = true;
    std::vector<AdParameter> _useDefaultData;

    static constexpr int platform = 0;
    static constexpr const char* LastDataKey = "AdManager.LastData";
    static constexpr const char* InsertAdvertisingIdKey = "Orrin.User.InsertAdvertisingId";

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("_environment", self._environment);
        visit("_useLastData", self._useLastData);
        visit("_useDefaultData", self._useDefaultData);
    }

    // The asset, loaded on first use; a missing or broken asset is logged and gives the defaults.
    static AdManager& Instance();
    // Replaces the loaded settings (tests, or a build that brings its own).
    static void SetInstance(const AdManager& settings);

    static AdStatus GetAdStatus();
    static void SetAdStatus(AdStatus status);
    // The list in force, or null.
    static AdInformation* AdView();
    static void SetAdView(std::unique_ptr<AdInformation> information);
    // Run once when loading has ended, with the list in force (or null).
    static std::function<void(AdInformation*)> OnLoaded;
    // The entries of the list in force when it has at least one; otherwise null.
    static std::vector<AdParameter>* Parameters();

    static std::string LastData();
    static void SetLastData(const std::string& text);
    static std::string AdvertisingId();

    // Draws an entry for the ad place; null when none is drawn. Each call draws anew.
    static AdParameter* Judge(int spot);
    static AdParameter* Judge(int spot, AdInformation* adInfomation);

    // The start-up hook: makes the persistent "Ad Thread" and starts the list download and the
    // advertising identifier upload on it.
    static void StartUp();
    // Back to the state before StartUp (the list loading, no list, no callback); for tests and restarts.
    static void ResetState();

    static eng::Routine LoadList(std::string url);
    static eng::Routine UploadAdvertisingId(std::string url, std::string advertisingId);

  private:
    static std::unique_ptr<AdInformation> Parse(const std::string& text);
    static bool Usable(const AdInformation* information);
};

}  // namespace Orrin::Ad
