/*
 * Paints the whole catalog in the constructor, keeping one canvas per sprite and a JSON entry with
 * its size and optional border; Save only writes these results out.
 */
#include "SpriteWriter.h"

#include <fstream>
#include <stdexcept>

namespace artgen {

SpriteWriter::SpriteWriter(const SpriteCatalog& catalog) : catalog_(catalog) {
    description_ = nlohmann::ordered_json::object();
    for (const SpriteSpec& spec : catalog.Sprites()) {
        auto canvas = std::make_unique<Canvas>(spec.width, spec.height);
        // Keeps a painter's clip, transform and colours from staying on the stored canvas.
        cairo_save(canvas->Cr());
        spec.paint(canvas->Cr(), spec.width, spec.height);
        cairo_restore(canvas->Cr());
        images_.push_back(std::move(canvas));
        nlohmann::ordered_json entry{{"w", spec.width}, {"h", spec.height}};
        if (spec.border) entry["border"] = *spec.border;
        description_[spec.name] = entry;
    }
}

void SpriteWriter::Save(const std::string& uiFolder) const {
    const auto& sprites = catalog_.Sprites();
    // Images and sprites are paired by index, so the catalog must outlive this writer and stay
    // unchanged until here.
    for (size_t i = 0; i < sprites.size(); ++i)
        images_[i]->SavePng(uiFolder + "/" + sprites[i].name + ".png");
    std::ofstream out(uiFolder + "/Sprites.json", std::ios::binary);
    out << description_.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + uiFolder + "/Sprites.json");
}

}  // namespace artgen
