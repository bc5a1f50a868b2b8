#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "FontLibrary.h"

namespace artgen {

// One review sheet showing every tile face and sprite with its name, on a checkerboard so alpha shows.
class ArtSheet {
  public:
    explicit ArtSheet(const FontLibrary& fonts) : fonts_(fonts) {}

    void BeginSection(const std::string& title);
    // The surface is referenced, not copied; keep it alive until Save.
    void AddItem(const std::string& label, cairo_surface_t* image, double scale = 1.0);
    void Save(const std::string& path) const;

  private:
    struct Item {
        std::string label;
        cairo_surface_t* image;
        double scale;
    };
    struct Section {
        std::string title;
        std::vector<Item> items;
    };

    const FontLibrary& fonts_;
    std::vector<Section> sections_;
};

}  // namespace artgen
