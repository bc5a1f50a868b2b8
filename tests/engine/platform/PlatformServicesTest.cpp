/*
 * Checks the set of platform services that the engine hands out. One test installs a partly filled
 * set, looks at what was put in the gaps, and installs the old set again. The other asks the null
 * services directly and expects each answer inside the call, with no frame or wait in between.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AdvertisingIdClient.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstallReferrerSource.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NotificationScheduler.h"
#include "engine/platform/PlatformServices.h"

namespace {

TEST(PlatformServices, AnInstalledSetHasEveryServiceAndGivesBackTheOneItReplaced) {
    // A copy, so it still holds the old services once another set is installed.
    const eng::PlatformServices before = eng::Services();
    eng::PlatformServices partial;
    partial.links = before.links;
    eng::PlatformServices replaced = eng::InstallServices(partial);
    EXPECT_EQ(replaced.http, before.http);
    const eng::PlatformServices& now = eng::Services();
    EXPECT_EQ(now.links, before.links);
    for (bool present : {now.http != nullptr, now.ads != nullptr, now.advertisingId != nullptr,
                         now.analytics != nullptr, now.device != nullptr, now.notifications != nullptr,
                         now.installReferrer != nullptr, now.audio != nullptr, now.clock != nullptr})
        EXPECT_TRUE(present);
    // The gap was filled with a new service and not with the one in use before.
    EXPECT_NE(now.http, before.http);
    // Installed services outlive the test, so the earlier set goes back for the tests that follow.
    eng::InstallServices(replaced);
    EXPECT_EQ(eng::Services().http, before.http);
    EXPECT_EQ(eng::Services().ads, before.ads);
}

TEST(PlatformServices, NullServicesAnswerAtOnceAndReachNothing) {
    eng::PlatformServices null = eng::PlatformServices::Null();
    auto request = null.http->Get("http://127.0.0.1:1/");
    // The request has already ended when Get returns, so it never counts as running.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(null.http->RunningCount(), 0u);

    std::string failure;
    auto banner = null.ads->CreateBanner("unit", eng::AdsSdkBannerPosition::Bottom);
    // The callback writes to a local of this test, which works because Load reports its failure
    // before returning.
    banner->SetEvents({.loaded = {}, .failedToLoad = [&](const std::string& why) { failure = why; }});
    banner->Load({});
    EXPECT_FALSE(failure.empty()) << "the load fails inside the call";

    EXPECT_EQ(null.advertisingId->GetId(), "");
    EXPECT_FALSE(null.installReferrer->HasNetwork());
    EXPECT_THROW(null.installReferrer->GetReferrer("Receiver", "OnReceive"), std::runtime_error);
    EXPECT_FALSE(null.links->Open("https://example.test/"));
    EXPECT_EQ(null.device->SystemLanguage(), "English");
    EXPECT_EQ(null.audio->Name(), "null");
}

}  // namespace
