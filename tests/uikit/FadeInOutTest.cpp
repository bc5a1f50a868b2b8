/*
 * Exercises a full-screen overlay that hides scene changes by raising and lowering the alpha of
 * one image. The step functions move the alpha by a fixed amount per call and return true once
 * they reach the end. Routines repeat those steps frame by frame, and a scene change covers the
 * screen, loads the scene and may uncover again. Whether the overlay is showing is global, and
 * while it shows, further scene changes are dropped. Without an overlay the scene loads directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "uikit/FadeInOut.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneLoader.h"

using SceneChangeEffect::FadeInOut;

namespace {

// An overlay on its own persistent object, with a picture that starts hidden.
class FadeInOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("Title", 2, [] { eng::Object::Create("TitleManager"); });
        engine.scenes().Register("StageSelect", 3, [] { eng::Object::Create("StageSelectManager"); });
        engine.scenes().LoadSceneNow("Title");
        eng::Object* host = eng::Object::Create("Fade");
        // The overlay has to survive the scene load in the middle of a fade, or nothing would be
        // left to uncover the new scene.
        eng::Object::DontDestroyOnLoad(host);
        eng::Object* picture = eng::Object::Create("Image", host);
        picture->AddComponent<eng::RectTransform>();
        image = picture->AddComponent<eng::Image>();
        // Distinct colour values make it visible if a fade touches more than the alpha.
        image->color = {0.1f, 0.2f, 0.3f, 0.f};
        picture->SetActive(false);
        fade = host->AddComponent<FadeInOut>();
        fade->image = image;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.f / 30);
    }
    // Calls one step function until it returns true, at most 20 times, and returns the alpha after
    // each call. Pass results in empty: if its last entry is already true, no step runs.
    std::vector<float> Alphas(bool (FadeInOut::*step)(), std::vector<bool>& results) {
        std::vector<float> alphas;
        for (int i = 0; i < 20 && (results.empty() || !results.back()); ++i) {
            results.push_back((fade->*step)());
            alphas.push_back(image->color.a);
        }
        return alphas;
    }

    eng::Engine engine;
    eng::Image* image = nullptr;
    FadeInOut* fade = nullptr;
};

TEST_F(FadeInOutTest, CoversInFixedStepsPerCallAndEndsExactlyAtOne) {
    fade->speed = 0.3f;
    fade->LoadStart();
    EXPECT_TRUE(image->object()->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    std::vector<bool> results;
    // 0.3, 0.6, 0.9, then 1.2 cut to 1. Only the fourth call reports the end, and the alpha is
    // compared exactly because an overshoot must not remain.
    std::vector<float> alphas = Alphas(&FadeInOut::LoadEffectOut, results);
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_FLOAT_EQ(alphas[0], 0.3f);
    EXPECT_FLOAT_EQ(alphas[1], 0.6f);
    EXPECT_FLOAT_EQ(alphas[2], 0.9f);
    EXPECT_EQ(alphas[3], 1.f);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(image->color.r, 0.1f) << "the colour channels stay as they are";
    EXPECT_FLOAT_EQ(image->color.b, 0.3f);
}

TEST_F(FadeInOutTest, UncoversFromFullAfterLoadFirst) {
    fade->speed = 0.5f;
    // LoadFirst begins fully covered, where LoadStart begins at alpha 0.
    fade->LoadFirst();
    EXPECT_EQ(image->color.a, 1.f);
    std::vector<bool> results;
    std::vector<float> alphas = Alphas(&FadeInOut::LoadEffectIn, results);
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.f}));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fade->LoadEffectIdle());
}

TEST_F(FadeInOutTest, ShowsFromLoadStartOrLoadFirstUntilLoadEnd) {
    EXPECT_EQ(FadeInOut::Instance(), fade);
    EXPECT_FALSE(FadeInOut::IsActive());
    fade->LoadStart();
    EXPECT_TRUE(FadeInOut::IsActive());
    fade->LoadEnd();
    EXPECT_FALSE(FadeInOut::IsActive());
    fade->LoadFirst();
    EXPECT_TRUE(FadeInOut::IsActive());
    fade->LoadEnd();
    EXPECT_FALSE(FadeInOut::IsActive());
}

TEST_F(FadeInOutTest, FadeRoutinesCoverAndUncoverTheScreenThemselves) {
    fade->speed = 0.25f;
    eng::RoutineHandle out = fade->StartRoutine(fade->FadeOut());
    EXPECT_FLOAT_EQ(image->color.a, 0.25f) << "the first step runs at once";
    // Three more steps of 0.25 complete the cover after the immediate one; the other frames are
    // slack for the routine to finish.
    Frames(5);
    EXPECT_FALSE(out.IsRunning());
    EXPECT_EQ(image->color.a, 1.f);
    EXPECT_TRUE(FadeInOut::IsActive()) << "covering leaves the overlay up";
    eng::RoutineHandle in = fade->StartRoutine(fade->FadeIn());
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    Frames(5);
    EXPECT_FALSE(in.IsRunning());
    // Unlike FadeOut, FadeIn hides the overlay when it is done.
    EXPECT_FALSE(FadeInOut::IsActive());
}

TEST_F(FadeInOutTest, SceneChangeFadesFrameByFrameAndDropsRequestsMeanwhile) {
    fade->speed = 0.5f;
    SceneChange::FadeInOut("StageSelect");
    EXPECT_TRUE(FadeInOut::IsActive());
    SceneChange::FadeInOut("Title");  // dropped: the overlay is showing
    SceneChange::FadeOut("Title");    // dropped too
    std::vector<float> alphas;
    std::vector<std::string> scenes;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // -1 stands for a hidden overlay, to tell it from one that is showing with alpha 0.
        alphas.push_back(image->object()->activeSelf() ? image->color.a : -1.f);
        scenes.push_back(engine.scenes().activeSceneName());
    }
    // cover 0.5, 1 (load at the end of that frame), idle, uncover 0.5, 0, end (hidden).
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.f, 1.f, 0.5f, 0.f, -1.f, -1.f, -1.f}));
    // Ending in StageSelect shows that the later requests for Title were dropped and not queued.
    // Frame one still reports Title because the load waits until the screen is covered.
    EXPECT_EQ(scenes.back(), "StageSelect");
    EXPECT_EQ(scenes[0], "Title");
    EXPECT_FALSE(SceneLoader::IsActive());
    // The overlay that already exists is returned, not a second one.
    EXPECT_EQ(SceneChange::CreateSceneChangeFadeInOut(), fade);
}

TEST_F(FadeInOutTest, SceneChangeOutCoversAndLeavesUncoveringToTheNewScene) {
    fade->speed = 0.5f;
    SceneChange::FadeOut("StageSelect");
    // Two frames cover the screen at 0.5 a step and the others leave room for the load; the
    // overlay then stays at full alpha.
    Frames(4);
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageSelect");
    EXPECT_TRUE(FadeInOut::IsActive());
    EXPECT_EQ(image->color.a, 1.f);
    EXPECT_FALSE(SceneLoader::IsActive());
}

TEST(SceneChangeWithoutOverlayTest, LoadsAtOnce) {
    eng::Engine engine;
    engine.scenes().Register("A", 2, [] {});
    engine.scenes().Register("B", 3, [] {});
    engine.scenes().LoadSceneNow("A");
    SceneChange::FadeInOut("B");
    // One step is enough, as there is no fade to wait for.
    engine.Step(1.f / 30);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
}

}  // namespace
