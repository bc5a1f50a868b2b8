#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One HTML page showing the pictures of every screen side by side, one row per screen and one column per
// language and screen shape, with the layout failures found on each under its picture.
class ContactSheet {
  public:
    struct Shot {
        std::string screen;
        std::string column;  // language and shape, "ja 720x1280"
        std::string file;    // relative to the page
        std::vector<std::string> failures;
    };
    void Add(Shot shot) { shots_.push_back(std::move(shot)); }
    const std::vector<Shot>& shots() const { return shots_; }
    bool Write(const std::filesystem::path& page, std::string& error) const;

  private:
    std::vector<Shot> shots_;
};
