/*
 * Drives the desktop test SDK by itself, with no game loop: time passes only through Update, so
 * the order of events is exact and repeatable. Each test sets the timing and fault, starts the
 * SDK, and compares what a Recorder collected with the full expected list, so a surplus event
 * fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopAdsSdk.h"

namespace {

using Fault = eng::DesktopAdsSdk::Fault;

// The events one ad of the desktop test SDK reports, as text.
struct Recorder {
    std::vector<std::string> seen;
    // The callbacks capture this, so the Recorder must stay alive and in place while the ad can
    // still report. leavingApplication is left empty and so never shows up in the list.
    eng::AdsSdkEvents Events() {
        return {.loaded = [this] { seen.push_back("loaded"); },
                .failedToLoad = [this](const std::string& message) { seen.push_back("failed:" + message); },
                .opening = [this] { seen.push_back("opening"); },
                .closed = [this] { seen.push_back("closed"); },
                .leavingApplication = {},
                .rewarded = [this](const std::string&) { seen.push_back("rewarded"); }};
    }
};

// Loads the rewarded video, shows it if it loaded, and lets its whole show time pass.
std::vector<std::string> PlayVideo(eng::DesktopAdsSdk& sdk) {
    Recorder recorder;
    eng::AdsSdkAd& video = sdk.RewardedVideo("unit");
    video.SetEvents(recorder.Events());
    video.Load({});
    // With the timing used here, 0.6 s passes the 0.5 s load time, and twelve steps of 0.1 s pass
    // the 1 s show time. Show is called even after a failed load; the expected lists require that
    // it then adds no event.
    sdk.Update(0.6f);
    video.Show();
    for (int step = 0; step < 12; ++step) sdk.Update(0.1f);
    return recorder.seen;
}

TEST(TestSdkFaultTest, EachFaultModeGivesItsOwnOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    // The two load faults differ only in their message, while close-early loses just the reward:
    // opening and closed are still reported.
    const std::vector<Case> cases = {
        {"none", {"loaded", "opening", "rewarded", "closed"}},
        {"no-fill", {std::string("failed:") + eng::DesktopAdsSdk::NoFillMessage}},
        {"load-failure", {std::string("failed:") + eng::DesktopAdsSdk::LoadFailureMessage}},
        {"close-early", {"loaded", "opening", "closed"}},
    };
    for (const Case& c : cases) {
        eng::DesktopAdsSdk::Timing timing{0.5f, 1.f, {}, {}};
        // ParseFault writes the fault into timing and returns whether it knew the name, so it has
        // to run before the SDK is built from timing. A new SDK for each case keeps one fault out
        // of the next.
        ASSERT_TRUE(eng::DesktopAdsSdk::ParseFault(c.name, timing.fault)) << c.name;
        eng::DesktopAdsSdk sdk(timing);
        sdk.Initialize("app");
        EXPECT_EQ(PlayVideo(sdk), c.expected) << c.name;
    }
    Fault fault = Fault::None;
    EXPECT_FALSE(eng::DesktopAdsSdk::ParseFault("sometimes", fault));
}

TEST(TestSdkFaultTest, NothingIsServedBeforeTheSdkIsStarted) {
    eng::DesktopAdsSdk sdk(eng::DesktopAdsSdk::Timing{0.5f, 1.f, {}, {}});
    EXPECT_EQ(PlayVideo(sdk),
              std::vector<std::string>{std::string("failed:") + eng::DesktopAdsSdk::NotInitializedMessage});
    // The same SDK object is used again, which shows that a load refused before Initialize doesn't
    // spoil later ones.
    sdk.Initialize("app");
    EXPECT_EQ(PlayVideo(sdk), (std::vector<std::string>{"loaded", "opening", "rewarded", "closed"}));
}

TEST(TestSdkFaultTest, AClosedEarlyInterstitialStillCloses) {
    eng::DesktopAdsSdk::Timing timing{0.5f, 1.f, {}, {}};
    timing.fault = Fault::CloseEarly;
    eng::DesktopAdsSdk sdk(timing);
    sdk.Initialize("app");
    Recorder recorder;
    auto interstitial = sdk.CreateInterstitial("unit");
    interstitial->SetEvents(recorder.Events());
    interstitial->Load({});
    sdk.Update(0.6f);
    interstitial->Show();
    // The early close is due at a fifth of the 1 s show time, 0.2 s: at 0.1 s the ad is still
    // open, at 0.1 + 0.15 = 0.25 s it has closed.
    sdk.Update(0.1f);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"loaded", "opening"}));
    sdk.Update(0.15f);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"loaded", "opening", "closed"}))
        << "gone after a fifth of its second";
}

}  // namespace
