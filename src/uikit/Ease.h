#pragma once

// Easing curves from a start value to an end value over a progress from 0 to 1 (clamped first).
class Ease {
  public:
    // Pulls back below the start before rushing to the end.
    static float InBack(float start, float end, float value);
    // Overshoots the end and settles back onto it.
    static float OutBack(float start, float end, float value);
    // Slow start, fast middle, slow finish.
    static float InOutQuart(float start, float end, float value);
    // A straight line from start to end.
    static float Linear(float start, float end, float value);

    static constexpr float BackOvershoot = 1.70158f;
};
