/*
 * Opens font files through SDL_ttf and caches one face per pixel size. Each Font enters a shared
 * set of live fonts when built and leaves it when destroyed; OpenPaths() and Reopen() work through
 * that set. AtSize() opens faces on demand, which is why Reopen() only has to close the old ones
 * and change the id.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct SystemFont {
    std::vector<std::string> paths;
    const char* package;
};

SystemFont SystemFontFor(FontFace face) {
    switch (face) {
        case FontFace::Japanese:
            return {{"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                     "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
                    "fonts-ipafont-gothic"};
        case FontFace::Korean:
            return {{"/usr/share/fonts/truetype/nanum/NanumGothic.ttf"}, "fonts-nanum"};
        case FontFace::KoreanBold:
            return {{"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"}, "fonts-nanum"};
        case FontFace::Latin:
            return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "fonts-dejavu-core"};
    }
    return {{}, ""};
}

// Ids start at 1 and are shared by new and reopened fonts, so a reopened font cannot take the id
// of another.
int NextFontId() {
    static int next = 0;
    return ++next;
}

std::set<Font*>& LiveFonts() {
    static std::set<Font*> fonts;
    return fonts;
}

}  // namespace

std::string Font::FindSystemFont(FontFace face, std::string* error) {
    const SystemFont font = SystemFontFor(face);
    for (const std::string& path : font.paths) {
        std::error_code ignored;
        // The error_code overload reports an unreadable path as false instead of throwing.
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    if (error) {
        *error = "Font file " + (font.paths.empty() ? std::string("?") : font.paths.front()) +
                 " not found; install the Debian package " + font.package;
    }
    return "";
}

std::unique_ptr<Font> Font::Open(const std::string& path, std::string* error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(path));
    // Opening one size tests the file at once; the face stays cached. On failure the unique_ptr
    // destroys the font, which also leaves the live set.
    if (!font->AtSize(16)) {
        if (error) *error = "Could not open font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    return font;
}

std::unique_ptr<Font> Font::OpenSystem(FontFace face, std::string* error) {
    std::string path = FindSystemFont(face, error);
    if (path.empty()) {
        if (error) Log::Error(*error);
        return nullptr;
    }
    return Open(path, error);
}

Font::Font(std::string path) : path_(std::move(path)), id_(NextFontId()) {
    LiveFonts().insert(this);
}

Font::~Font() {
    LiveFonts().erase(this);
    for (auto& [size, face] : sizes_) TTF_CloseFont(face);
}

std::vector<std::string> Font::OpenPaths() {
    std::set<std::string> paths;
    for (const Font* font : LiveFonts()) paths.insert(font->path_);
    // Fonts sharing a file give its path once.
    return {paths.begin(), paths.end()};
}

void Font::Reopen(const std::string& path) {
    for (Font* font : LiveFonts()) {
        if (font->path_ != path) continue;
        // Pointers obtained from AtSize() for this font are invalid from here on, so callers must
        // ask again after a reopen.
        for (auto& [size, face] : font->sizes_) TTF_CloseFont(face);
        font->sizes_.clear();
        font->id_ = NextFontId();
    }
}

TTF_Font* Font::AtSize(int pixelSize) {
    // Clamping comes before the lookup, so sizes 600 and 512 share one face.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto found = sizes_.find(pixelSize);
    if (found != sizes_.end()) return found->second;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    // A failed open is not cached, so the next call tries the file again.
    if (face) sizes_.emplace(pixelSize, face);
    return face;
}

}  // namespace eng
