#include "engine/platform/WebLinkOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/LinkPolicy.h"

namespace {

// clang-format off
EM_JS(int, bw_open_tab, (const char* url), {
    const address = UTF8ToString(url);
    if (address.startsWith("mailto:")) {
        window.location.href = address;
        return 1;
    }
    const opened = window.open(address, "_blank", "noopener,noreferrer");
    return opened === null ? 0 : 1;
});
// clang-format on

}  // namespace

namespace eng {

bool WebLinkOpener::Open(const std::string& url) {
    if (!LinkPolicy::Allows(url)) {
        Log::Warning("link refused: " + LinkPolicy::Printable(url));
        return false;
    }
    // With "noopener" the browser gives no window back, so a null answer is not a failure there.
    bw_open_tab(url.c_str());
    Log::Info("link opened in a new tab: " + LinkPolicy::Printable(url));
    return true;
}

}  // namespace eng
