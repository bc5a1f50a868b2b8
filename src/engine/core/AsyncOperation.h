#pragma once

namespace eng {

// An asynchronous scene load. Its progress stops at 0.9 until allowSceneActivation is set; the scene
// then takes over at the end of that frame and isDone becomes true.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0.f;
    bool done_ = false;
};

}  // namespace eng
