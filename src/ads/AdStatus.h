#pragma once

namespace Orrin::Ad {

// The state of the ad list download and of each ad view.
enum class AdStatus { None = 0, Loading = 1, FailedToLoad = 2, Loaded = 3, Show = 4 };

}  // namespace Orrin::Ad
