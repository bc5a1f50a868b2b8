#pragma once

#include <set>
#include <string>

namespace eng {

// The page carries its fonts cut down to the characters the game shows; when the player starts typing
// (any character may come), the whole font files are fetched from the page's fonts/ folder and put in
// place of the cut ones.
class WebWholeFonts {
  public:
    // Asks the page for the whole file of every open font not asked for yet.
    static void Fetch();
    // The page wrote the whole file at `path` (called back from the page).
    static void Arrived(const std::string& path);

  private:
    static std::set<std::string>& Asked();
};

}  // namespace eng
