#pragma once

// The boot scene (build index 0): the app objects that live for the whole run, among them the fade
// overlay that covers every scene switch.
class BootScene {
  public:
    // Alpha step of the scene fade per frame: a third of a second at 30 frames a second.
    static constexpr float FadeSpeed = 0.1f;

    static void Build();
};
