#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orrin {

// Which buttons of each scene carry an event hit, and the step that puts the events on them once the
// scene is built: a button is named by the end of its object path ("SuccessButtons/NextButton").
class GoogleAnalyticsButtons {
  public:
    struct Entry {
        const char* scene;
        const char* pathEnd;
        const char* description;
    };

    static const std::vector<Entry>& Table();
    // Attaches an event to every listed button of the scene that exists now (shown or hidden);
    // returns how many were attached. A button that already carries an event is left as it is.
    static int Tag(std::string_view sceneName);
};

}  // namespace Orrin
