/*
 * Replaces the files of open fonts with ones downloaded by the page. Fetch() starts a download for
 * each path and returns at once; the page later writes the file, renames it over the old one and
 * calls bw_web_font_arrived(), which leads through Arrived() to Font::Reopen().
 */
#include "engine/platform/WebWholeFonts.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace {

// clang-format off
EM_JS(void, bw_fetch_whole_font, (const char* target), {
    const path = UTF8ToString(target);
    const name = path.substring(path.lastIndexOf("/") + 1);
    const address = Module.locateFile ? Module.locateFile("fonts/" + name) : "fonts/" + name;
    fetch(address)
        .then((reply) => {
            if (!reply.ok) throw new Error("HTTP " + reply.status);
            return reply.arrayBuffer();
        })
        .then((bytes) => {
            // A new file in place of the old: fonts still reading the old one keep it until they reopen.
            const whole = path + ".whole";
            FS.writeFile(whole, new Uint8Array(bytes));
            FS.rename(whole, path);
            Module.ccall("bw_web_font_arrived", null, ["string"], [path]);
        })
        .catch((error) => console.warn("the whole font " + name + " could not be fetched: " + error));
});
// clang-format on

}  // namespace

// The page calls this by name, so it needs C linkage and must survive the linker's removal of
// unused functions.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_web_font_arrived(const char* path) {
    eng::WebWholeFonts::Arrived(path ? path : "");
}

namespace eng {

std::set<std::string>& WebWholeFonts::Asked() {
    static std::set<std::string> asked;
    return asked;
}

void WebWholeFonts::Fetch() {
    for (const std::string& path : Font::OpenPaths()) {
        // The path is recorded before the reply comes, so a second Fetch() during the download
        // does not start another.
        if (Asked().insert(path).second) bw_fetch_whole_font(path.c_str());
    }
}

void WebWholeFonts::Arrived(const std::string& path) {
    Log::Info("whole font in place: " + path);
    Font::Reopen(path);
}

}  // namespace eng
