#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The typefaces the game asks the system for.
enum class FontFace { Japanese, Korean, KoreanBold, Latin };

// A TrueType/OpenType font file, opened at each pixel size it is asked for.
class Font {
  public:
    // Returns null and fills `error` when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& path, std::string* error = nullptr);
    // The system font for a face; the error names the missing file and the Debian package holding it.
    static std::unique_ptr<Font> OpenSystem(FontFace face, std::string* error = nullptr);
    // The first existing file for the face, or "" with the error filled.
    static std::string FindSystemFont(FontFace face, std::string* error = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    int Id() const { return id_; }
    // The face at a pixel size (1 to 512); null when SDL_ttf cannot open it.
    TTF_Font* AtSize(int pixelSize);

    // The files of the fonts open now.
    static std::vector<std::string> OpenPaths();
    // The file at `path` has been replaced (a fuller copy arrived): every font read from it opens it
    // again at the next use, under a new id so that texts drawn from the old file are drawn again.
    static void Reopen(const std::string& path);

  private:
    explicit Font(std::string path);
    std::string path_;
    int id_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace eng
