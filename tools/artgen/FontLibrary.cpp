/*
 * Opens three font files through FreeType, wraps each as a cairo font face and owns them until
 * destruction. The constructor either succeeds with all three faces open or throws, so the
 * accessors never return a face that failed to load.
 */
#include "FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <stdexcept>

namespace artgen {

namespace {

// Cairo identifies the attached data by this key's address; its content plays no part.
const cairo_user_data_key_t faceKey{};

// Adapts FT_Done_Face to the callback type cairo expects.
void DoneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

FontLibrary::FontLibrary(const std::string& kanjiPath, const std::string& latinPath,
                         const std::string& hangulPath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    library_ = library;
    try {
        kanji_ = Open(kanjiPath, "fonts-ipafont-gothic");
        latin_ = Open(latinPath, "fonts-dejavu-core");
        hangul_ = Open(hangulPath, "fonts-nanum");
    } catch (...) {
        // The destructor does not run when a constructor throws, so faces already opened are
        // released here. The Hangul face is opened last and cannot be open yet.
        if (kanji_) cairo_font_face_destroy(kanji_);
        if (latin_) cairo_font_face_destroy(latin_);
        throw;
    }
}

FontLibrary::~FontLibrary() {
    // Cairo may still cache scaled fonts of these faces; each FreeType face is released with its cairo face,
    // and the FreeType library itself lives as long as the process.
    cairo_font_face_destroy(kanji_);
    cairo_font_face_destroy(latin_);
    cairo_font_face_destroy(hangul_);
}

cairo_font_face_t* FontLibrary::Open(const std::string& path, const char* package) {
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error("font file " + path + " is missing (install the Debian package " + package +
                                 ")");
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0)
        throw std::runtime_error("font file " + path + " cannot be read (reinstall the Debian package " +
                                 package + ")");
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo does not take over the FreeType face. Attaching it as user data frees it when the last
    // reference to the cairo face goes, which may be later than this object's end.
    cairo_font_face_set_user_data(cairoFace, &faceKey, face, DoneFace);
    return cairoFace;
}

}  // namespace artgen
