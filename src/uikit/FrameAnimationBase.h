#pragma once

#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "uikit/AnimationTrack.h"

// A flip-book animation: it shows the pictures of its tracks one after another on a drawing target, a
// picture every frameTime game seconds, repeating each track and the whole list as their counts say
// (negative counts repeat for ever). Tracks without pictures are passed over.
template <typename Target>
class FrameAnimationBase : public eng::Component {
  public:
    eng::Ref<Target> target;
    std::vector<AnimationTrack> animationTrackList;
    float frameTime = 0.12f;
    float frameCount = 0.f;
    int frameIndex = 0;
    int trackIndex = 0;
    bool isPlay = true;
    bool isEnd = false;
    int repeatNum = -1;  // plays of the whole list after the first; negative: for ever

    FrameAnimationBase() = default;
    FrameAnimationBase(const FrameAnimationBase& other) = default;

    // A target is set and some track has a picture.
    bool IsValid() const {
        if (!target) return false;
        for (const AnimationTrack& track : animationTrackList)
            if (!track.sprites.empty()) return true;
        return false;
    }

    // Back to the first picture of the first track, with every count reset.
    void Restart() {
        frameCount = 0.f;
        isEnd = false;
        listRepeatsLeft_ = repeatNum;
        showing_ = IsValid();
        if (showing_) BeginTrack(0);
    }

    void Awake() override {
        if (!target) target = this->object()->template GetComponent<Target>();
    }
    void Start() override { Restart(); }
    void Update() override {
        if (!isPlay || isEnd || !IsValid()) return;
        if (!showing_ || !OnPlayableTrack()) {
            // The target or the pictures came after the start: begin from the first picture now.
            Restart();
            return;
        }
        frameCount += eng::Time::deltaTime();
        if (frameCount < frameTime) return;
        frameCount = 0.f;
        NextFrame();
    }
    void OnCloned(const eng::CloneMap& map) override { map.Remap(target); }

  protected:
    // Puts one picture on the target.
    virtual void SetSprite(const std::string& sprite) = 0;

  private:
    bool OnPlayableTrack() const {
        return trackIndex >= 0 && trackIndex < static_cast<int>(animationTrackList.size()) &&
               frameIndex >= 0 &&
               frameIndex < static_cast<int>(animationTrackList[trackIndex].sprites.size());
    }

    void NextFrame() {
        AnimationTrack& track = animationTrackList[trackIndex];
        if (++frameIndex < static_cast<int>(track.sprites.size())) {
            SetSprite(track.sprites[frameIndex]);
            return;
        }
        if (track.repeatCount >= 0) --track.repeatCount;
        if (track.repeatCount < 0 && track.repeatNum >= 0) {
            NextTrack();
            return;
        }
        frameIndex = 0;
        SetSprite(track.sprites[0]);
    }

    void NextTrack() {
        int next = NextPlayable(trackIndex + 1);
        if (next < 0) {
            if (listRepeatsLeft_ >= 0 && --listRepeatsLeft_ < 0) {
                isEnd = true;
                return;
            }
            next = NextPlayable(0);
        }
        BeginTrack(next);
    }

    void BeginTrack(int index) {
        trackIndex = NextPlayable(index);
        AnimationTrack& track = animationTrackList[trackIndex];
        track.repeatCount = track.repeatNum;
        frameIndex = 0;
        SetSprite(track.sprites[0]);
    }

    // The first track from index on that has a picture, or -1.
    int NextPlayable(int index) const {
        for (int i = index; i < static_cast<int>(animationTrackList.size()); ++i)
            if (!animationTrackList[i].sprites.empty()) return i;
        return -1;
    }

    int listRepeatsLeft_ = -1;
    bool showing_ = false;  // the current track and picture were set by a start
};
