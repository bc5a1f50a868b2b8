#pragma once

// A transition effect that a scene switch drives, one call per frame while it runs.
class ISceneLoadEvent {
  public:
    virtual ~ISceneLoadEvent() = default;
    // The first scene of the run is being shown: the effect starts fully covering.
    virtual void LoadFirst() = 0;
    // A switch away from the current scene begins: the effect starts fully clear.
    virtual void LoadStart() = 0;
    // One frame of covering; true once the screen is fully covered.
    virtual bool LoadEffectOut() = 0;
    // One frame of waiting while the scene loads; true when the effect is content to go on.
    virtual bool LoadEffectIdle() = 0;
    // One frame of uncovering; true once the new scene is fully visible.
    virtual bool LoadEffectIn() = 0;
    // The switch is over.
    virtual void LoadEnd() = 0;
};
