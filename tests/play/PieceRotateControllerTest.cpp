/*
 * Drives the board's tilt through fed pointer events and reads the resulting angles back from the
 * board's transform. A drag is a press, then a row of small moves with one engine frame after
 * each, and the pointer stays down until a test releases it. A hand-driven clock makes every frame
 * a thirtieth of a second, so the speed of the return to rest can be checked in degrees per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "play/PieceRotateController.h"
#include "save/SaveData.h"

namespace {

// Brings an angle above 180 down to its negative twin, so 330 reads as -30 and both tilt
// directions compare against plain limits.
float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a > 180.0f ? a - 360.0f : a;
}

class PieceRotateControllerTest : public ::testing::Test {
  protected:
    eng::ManualClock clock;
    eng::Engine engine{&clock};
    eng::Object* board = nullptr;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        eng::Input::Reset();
        board = eng::Object::Create("Rotate");
        board->AddComponent<PieceRotateController>()->targeObject = board;
        Frame();
    }
    void TearDown() override { eng::Input::Reset(); }

    // Input fed before the call is what this step sees; the input frame is closed only after the
    // engine has run.
    void Frame() {
        clock.Advance(1.0 / 30);
        engine.Step(1.0f / 30);
        eng::Input::EndFrame();
    }
    // Presses at `from`, moves in `steps` equal steps to `to`, and keeps holding.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        eng::Input::FeedPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            eng::Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
    }
    glm::vec3 Angles() const { return board->transform().localEulerAngles(); }
};

TEST_F(PieceRotateControllerTest, ShortSwipeNeverTilts) {
    Drag({300, 600}, {310, 610}, 5);
    EXPECT_NEAR(Signed(Angles().x), 0.0f, 1e-3f);
    EXPECT_NEAR(Signed(Angles().z), 0.0f, 1e-3f);
}

TEST_F(PieceRotateControllerTest, LongSwipesStopAtThirtyDegrees) {
    struct Case {
        glm::vec2 to;
        float x, z;
    };
    // From (300, 600): up, down, right and left, each far past the limit.
    const Case cases[] = {{{300, 1200}, 30, 0}, {{300, 0}, -30, 0}, {{700, 600}, 0, -30}, {{0, 600}, 0, 30}};
    for (const Case& c : cases) {
        // Each swipe starts from a flat board, or the tilt of the case before would carry into
        // this one.
        board->transform().SetLocalEulerAngles({0, 0, 0});
        Drag({300, 600}, c.to, 30);
        EXPECT_NEAR(Signed(Angles().x), c.x, 0.01f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Signed(Angles().z), c.z, 0.01f) << c.to.x << "," << c.to.y;
        eng::Input::FeedPointerUp(c.to);
        Frame();
        SaveData::SetRotationAutoReset(0);
    }
}

TEST_F(PieceRotateControllerTest, ReturnsToRestAfterReleaseOnlyWhenTheSettingAsks) {
    SaveData::SetRotationAutoReset(0);
    Drag({300, 600}, {300, 1000}, 20);
    eng::Input::FeedPointerUp({300, 1000});
    Frame();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(Signed(Angles().x), 30.0f, 0.01f);

    SaveData::SetRotationAutoReset(1);
    Frame();
    // One frame takes off 150 / 30 = 5 degrees, from 30 to 25; the other 25 need five more frames,
    // so the ten below leave room.
    EXPECT_NEAR(Signed(Angles().x), 25.0f, 0.05f);  // 150 degrees a second
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(Signed(Angles().x), 0.0f, 1e-3f);
}

}  // namespace
