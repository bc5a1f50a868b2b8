/*
 * Plays lists of picture tracks on a fixed clock and checks which pictures appear, in what order
 * and when. A shared base class advances through pictures, tracks and repeats, then hands each new
 * picture to a SetSprite override. One variant records the names, one writes them to an image and
 * one turns them into texture rectangles on a material. Playback follows game time, holds while
 * paused or stopped, and waits while there is no target or no picture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "uikit/FrameAnimationImage.h"
#include "uikit/FrameAnimationSpriteRenderer.h"

namespace {

// Writes down every picture it is told to show, in order.
class RecordingAnimation : public FrameAnimationBase<eng::Image> {
  public:
    // Names appended without a separator; with one-letter pictures each character is one change.
    std::string shown;

  protected:
    void SetSprite(const std::string& sprite) override {
        shown += sprite;
        // Also passed on to the image, so that the picture left at the end can be checked.
        target->sprite = sprite;
    }
};

// repeatNum counts the extra rounds: 0 plays once, 1 twice, and -1 repeats without end.
AnimationTrack Track(std::vector<std::string> sprites, int repeatNum) {
    AnimationTrack track;
    track.sprites = std::move(sprites);
    track.repeatNum = repeatNum;
    return track;
}

// A picture every 0.5 s on frames of 0.25 s: each picture lasts two frames.
class FrameAnimationTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::Time::SetTimeScale(1.f); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(0.25f);
    }
    // The target is not set here: the animation picks up the image on its own object. Tracks and
    // timing are filled in before the first frame runs.
    template <typename Animation>
    Animation* Make(std::vector<AnimationTrack> tracks, int repeatNum) {
        eng::Object* object = eng::Object::Create("Animation");
        object->AddComponent<eng::Image>();
        auto* animation = object->AddComponent<Animation>();
        animation->animationTrackList = std::move(tracks);
        animation->repeatNum = repeatNum;
        animation->frameTime = 0.5f;
        return animation;
    }
    eng::Engine engine;
};

TEST_F(FrameAnimationTest, TracksAndTheWholeListRepeatAsTheirCountsSay) {
    struct Case {
        const char* what;
        std::vector<AnimationTrack> tracks;
        int repeatNum;
        std::string shown;  // the pictures shown over 40 frames
        bool ends;
    };
    // The first picture shows on frame 1 and the next ones on frames 2, 4 and so on up to 40, so
    // an endless list shows 1 + 20 = 21 pictures. In the two-track case each round is ab followed
    // by x three times. An empty track is skipped even when its count is -1; otherwise it would
    // hold up the list.
    const Case cases[] = {
        {"one track once", {Track({"a", "b", "c"}, 0)}, 0, "abc", true},
        {"track twice", {Track({"a", "b", "c"}, 1)}, 0, "abcabc", true},
        {"two tracks, list twice", {Track({"a", "b"}, 0), Track({"x"}, 2)}, 1, "abxxxabxxx", true},
        {"list for ever", {Track({"a", "b"}, 0)}, -1, "ababababababababababa", false},
        {"track for ever holds the list",
         {Track({"a", "b"}, -1), Track({"x"}, 0)},
         0,
         "ababababababababababa",
         false},
        {"empty tracks are passed over",
         {Track({}, 3), Track({"a"}, 0), Track({}, -1), Track({"b"}, 0)},
         0,
         "ab",
         true},
    };
    for (const Case& c : cases) {
        auto* animation = Make<RecordingAnimation>(c.tracks, c.repeatNum);
        Frames(40);
        EXPECT_EQ(animation->shown, c.shown) << c.what;
        EXPECT_EQ(animation->isEnd, c.ends) << c.what;
        if (c.ends) {
            EXPECT_EQ(animation->target->sprite, c.shown.substr(c.shown.size() - 1))
                << c.what << ": the last picture stays";
        }
        eng::Object::Destroy(animation->object());
        // Lets the destruction take effect before the next case creates its animation.
        Frames(1);
    }
}

TEST_F(FrameAnimationTest, PicturesChangeEveryFrameTimeOfGameTime) {
    auto* animation = Make<FrameAnimationImage>({Track({"a", "b", "c", "d"}, 0)}, 0);
    eng::Image* image = animation->target.Get();
    Frames(1);
    EXPECT_EQ(image->sprite, "a") << "the first picture shows at the start";
    Frames(1);
    EXPECT_EQ(image->sprite, "b");

    // Ten frames would be five pictures. Staying on b both times, and then needing two full frames
    // for c, shows that neither pausing nor stopping builds up time to catch up on.
    eng::Time::SetTimeScale(0.f);
    Frames(10);
    EXPECT_EQ(image->sprite, "b") << "paused";
    eng::Time::SetTimeScale(1.f);
    animation->isPlay = false;
    Frames(10);
    EXPECT_EQ(image->sprite, "b") << "stopped";
    animation->isPlay = true;
    Frames(2);
    EXPECT_EQ(image->sprite, "c");

    // Restart shows the first picture itself, without waiting for a frame.
    animation->Restart();
    EXPECT_EQ(image->sprite, "a");
    EXPECT_FALSE(animation->isEnd);
}

TEST_F(FrameAnimationTest, NothingPlaysWithoutATargetOrPictures) {
    eng::Object* object = eng::Object::Create("Bare");
    // Its object has no image, so there is no target to pick up.
    auto* noTarget = object->AddComponent<RecordingAnimation>();
    noTarget->animationTrackList = {Track({"a", "b"}, 0)};
    auto* noPictures = Make<RecordingAnimation>({Track({}, 0), Track({}, -1)}, -1);
    Frames(10);
    EXPECT_FALSE(noTarget->IsValid());
    EXPECT_FALSE(noPictures->IsValid());
    EXPECT_EQ(noTarget->shown, "");
    EXPECT_EQ(noPictures->shown, "");

    // Pictures given after the start: the animation begins from its first picture.
    noPictures->animationTrackList = {Track({"p", "q"}, -1)};
    // p shows when the pictures arrive and q half a second later; the loop back to p is not due
    // within three frames.
    Frames(3);
    EXPECT_EQ(noPictures->shown, "pq");

    // The image goes away mid-play.
    eng::Object* imageHolder = eng::Object::Create("Image");
    auto* elsewhere = Make<RecordingAnimation>({Track({"a", "b"}, -1)}, -1);
    // Replaces the image picked up from its own object with one on another object, which can be
    // destroyed while the animation lives on.
    elsewhere->target = imageHolder->AddComponent<eng::Image>();
    Frames(2);
    eng::Object::Destroy(imageHolder);
    Frames(4);
    // The track repeats for ever, so the missing further pictures are due to the lost target
    // alone.
    EXPECT_EQ(elsewhere->shown, "ab");
}

TEST_F(FrameAnimationTest, SceneSpritePutsEachPictureOnItsRenderersMaterial) {
    eng::Object* object = eng::Object::Create("Rabbit");
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    auto* animation = object->AddComponent<FrameAnimationSpriteRenderer>();
    animation->frameTime = 0.5f;
    animation->animationTrackList = {Track({"run1", "run2", "unknown"}, 0)};
    animation->repeatNum = 0;
    // Maps a name to a texture and a rectangle of x, y, width and height: run1 is the left half,
    // run2 the right. An empty result means the name is unknown.
    animation->findSprite =
        [](const std::string& name) -> std::optional<FrameAnimationSpriteRenderer::SpriteFrame> {
        if (name == "run1") return FrameAnimationSpriteRenderer::SpriteFrame{nullptr, {0, 0, 0.5f, 1}};
        if (name == "run2") return FrameAnimationSpriteRenderer::SpriteFrame{nullptr, {0.5f, 0, 0.5f, 1}};
        return std::nullopt;
    };
    ASSERT_EQ(animation->target.Get(), renderer);
    Frames(1);
    EXPECT_EQ(renderer->material.mainRect, glm::vec4(0, 0, 0.5f, 1));
    // Pictures change on frames 2 and 4, so frame 3 falls within run2 and frame 5 within the
    // unknown one.
    Frames(2);
    EXPECT_EQ(renderer->material.mainRect, glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(renderer->material.sideRect, glm::vec4(0.5f, 0, 0.5f, 1));
    Frames(2);
    EXPECT_EQ(renderer->material.mainRect, glm::vec4(0.5f, 0, 0.5f, 1))
        << "an unknown picture changes nothing";
    // The unknown picture still takes its turn: the index has moved on to it, and the list ends
    // only once its time is up.
    EXPECT_EQ(animation->frameIndex, 2);
    EXPECT_FALSE(animation->isEnd);
}

}  // namespace
