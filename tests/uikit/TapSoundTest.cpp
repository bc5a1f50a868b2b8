/*
 * Taps elements on a full-screen canvas with fed pointer events and reads back from the sound
 * manager how many sounds are playing. The fixture puts the preferences, audio backend, screen
 * size and event system in place before it creates the canvas. A test then adds elements, steps
 * the engine once, taps and compares the count. Counts build up within a test, so one that runs
 * several cases has to stop the sounds between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestServices.h"
#include "uikit/SoundManager.h"
#include "uikit/TapSound.h"

namespace {

// A canvas with the event system and a silent sound manager whose sounds never end (its clock stands
// still), so every play is still counted when the test looks.
class TapSoundTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // Set before Install, so that the services are installed with this backend.
        services.set.audio = std::make_shared<eng::NullAudio>([] { return 0.0; });
        services.Install();
        eng::Canvas::SetScreenSize({720, 1280});
        eng::EventSystem::Install(engine);
        canvasObject = eng::Object::Create("Canvas");
        canvasObject->AddComponent<eng::Canvas>();
    }
    // Runs while the engine is still alive, since the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { eng::EventSystem::Uninstall(); }
    // A full-canvas image element, with a button when asked.
    eng::Object* Element(bool withButton) {
        eng::Object* object = eng::Object::Create("Element", canvasObject);
        object->AddComponent<eng::RectTransform>()->Stretch();
        object->AddComponent<eng::Image>();
        if (withButton) object->AddComponent<eng::Button>();
        return object;
    }
    // (360, 640) is the middle of the 720 x 1280 screen, inside a stretched element. The step
    // after each event puts press and release in separate frames.
    void Tap() {
        eng::Input::FeedPointerDown({360, 640});
        engine.Step(1.f / 30);
        eng::Input::FeedPointerUp({360, 640});
        engine.Step(1.f / 30);
    }
    // Returns -1 when no source has a clip of that name, so an expected 0 also proves that the
    // source exists. The loop relies on every source having a clip.
    static int Plays(const std::string& name) {
        for (eng::AudioPlayer* player : SoundManager::SeSources())
            if (player->Clip()->Name() == name) return player->PlayingCount();
        return -1;
    }

    // Declared after services and so destroyed before them.
    eng::Engine engine;
    eng::Object* canvasObject = nullptr;
};

TEST_F(TapSoundTest, TapsPlayTheSoundOnlyOnAButtonThatCanBePressed) {
    struct Case {
        const char* what;
        bool withButton;
        bool interactable;
        bool buttonEnabled;
        std::string sound;
        int plays;
    };
    const Case cases[] = {
        {"button", true, true, true, "SE_bt", 1},
        {"other sound", true, true, true, "SE_btcancel", 1},
        {"button not interactable", true, false, true, "SE_bt", 0},
        {"button disabled", true, true, false, "SE_bt", 0},
        {"no sound", true, true, true, "", 0},
        {"element without a control", false, true, true, "SE_bt", 1},
    };
    for (const Case& c : cases) {
        // Without this the third case would still find the first case's SE_bt playing and read 1
        // instead of 0.
        SoundManager::StopSe();
        eng::Object* element = Element(c.withButton);
        auto* tap = element->AddComponent<TapSound>();
        tap->sound = c.sound;
        // The last case has no button, so its two button flags go unused.
        if (auto* button = element->GetComponent<eng::Button>()) {
            button->SetInteractable(c.interactable);
            button->SetEnabled(c.buttonEnabled);
        }
        engine.Step(1.f / 30);
        Tap();
        // An empty name has no clip to look up. That case checks SE_bt instead, the sound an
        // untouched TapSound plays, to show that nothing falls back to it.
        const std::string played = c.sound.empty() ? "SE_bt" : c.sound;
        EXPECT_EQ(Plays(played), c.plays) << c.what;
        // Each element fills the canvas, so the old one has to be gone before the next case taps
        // the same point.
        eng::Object::Destroy(element);
        engine.Step(1.f / 30);
    }
}

// The second tap adds a sound instead of cutting off the first. Press() involves no pointer event,
// yet it brings the count to 3.
TEST_F(TapSoundTest, QuickTapsOverlapAndPressesFromCodeSoundToo) {
    eng::Object* element = Element(true);
    element->AddComponent<TapSound>();
    engine.Step(1.f / 30);
    Tap();
    Tap();
    EXPECT_EQ(Plays("SE_bt"), 2);
    element->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(Plays("SE_bt"), 3);
}

// Only the TapSound is destroyed and the button stays. The click count of 1 proves that the tap
// arrived, so the 0 plays cannot come from a missed tap.
TEST_F(TapSoundTest, AButtonPressedAfterItsSoundIsGoneStaysSilent) {
    eng::Object* element = Element(true);
    auto* tap = element->AddComponent<TapSound>();
    int clicks = 0;
    element->GetComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    engine.Step(1.f / 30);
    eng::Object::Destroy(tap);
    engine.Step(1.f / 30);
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Plays("SE_bt"), 0);
}

}  // namespace
