#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// The font files the art is drawn with, opened through FreeType so no font lookup can change the output.
class FontLibrary {
  public:
    static constexpr const char* DefaultKanjiFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    static constexpr const char* DefaultLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* DefaultHangulFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

    // Throws std::runtime_error naming the missing file and the Debian package that provides it.
    FontLibrary(const std::string& kanjiPath, const std::string& latinPath,
                const std::string& hangulPath = DefaultHangulFont);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    cairo_font_face_t* Kanji() const { return kanji_; }
    cairo_font_face_t* Latin() const { return latin_; }
    // Korean text (the help pages in Korean).
    cairo_font_face_t* Hangul() const { return hangul_; }

  private:
    cairo_font_face_t* Open(const std::string& path, const char* package);

    void* library_ = nullptr;  // FT_Library, kept opaque to spare users the FreeType headers
    cairo_font_face_t* kanji_ = nullptr;
    cairo_font_face_t* latin_ = nullptr;
    cairo_font_face_t* hangul_ = nullptr;
};

}  // namespace artgen
