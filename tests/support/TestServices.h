#pragma once

#include <memory>

#include "engine/platform/DesktopDeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "support/RecordingAnalyticsSdk.h"
#include "support/RecordingLinkOpener.h"

// The platform services of one test: the headless desktop ones, with links and analytics recorded. They
// are installed while this object lives and the set they replaced comes back after it. Change a member
// of `set` and call Install() again; an App under test is handed `set`.
class TestServices {
  public:
    TestServices() : set(eng::PlatformServices::Desktop(true)) {
        set.links = links;
        set.analytics = analytics;
        replaced_ = eng::InstallServices(set);
    }
    ~TestServices() { eng::InstallServices(std::move(replaced_)); }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    void Install() { eng::InstallServices(set); }
    // The desktop's device answers, with the given values fixed.
    void FixDevice(eng::DesktopDeviceInfo::Overrides overrides = {}) {
        set.device = std::make_shared<eng::DesktopDeviceInfo>(std::move(overrides));
        Install();
    }

    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<RecordingAnalyticsSdk> analytics = std::make_shared<RecordingAnalyticsSdk>();
    eng::PlatformServices set;

  private:
    eng::PlatformServices replaced_;
};
