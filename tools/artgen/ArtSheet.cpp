/*
 * Collects labelled images into sections, then lays them out in rows on one fixed-width PNG whose
 * height follows from the content. Save works in two passes because a canvas needs its height up
 * front: the first records a rectangle for each item, the second draws at those rectangles. Both
 * passes walk the sections and items in the same order, since the rectangles are matched to them
 * by index alone.
 */
#include "ArtSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Canvas.h"
#include "Draw.h"

namespace artgen {

namespace {

constexpr int sheetWidth = 2200;
constexpr int margin = 24;
constexpr int gap = 18;
constexpr int labelHeight = 22;
constexpr int titleHeight = 56;

// The scaled image's rectangle in sheet pixels; the label goes below it and is not counted in h.
struct Placed {
    double x, y, w, h;
};

double ItemWidth(cairo_surface_t* image, double scale) {
    return cairo_image_surface_get_width(image) * scale;
}
double ItemHeight(cairo_surface_t* image, double scale) {
    return cairo_image_surface_get_height(image) * scale;
}

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.74, 0.74, 0.78);
    const int square = 10;
    // Odd rows start one square in, which staggers the pattern: squares begin at 0, 20, 40 in one
    // row and at 10, 30, 50 in the next. The clip trims those that run past the edge.
    for (int row = 0; row * square < h; ++row)
        for (int col = (row % 2); col * square < w; col += 2)
            cairo_rectangle(cr, x + col * square, y + row * square, square, square);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void ArtSheet::BeginSection(const std::string& title) {
    sections_.push_back({title, {}});
}

void ArtSheet::AddItem(const std::string& label, cairo_surface_t* image, double scale) {
    // An item added before any section opens an untitled one, so back() has something to return.
    if (sections_.empty()) BeginSection("");
    sections_.back().items.push_back({label, image, scale});
}

void ArtSheet::Save(const std::string& path) const {
    // First pass lays out rows; the second draws on a canvas of the height found.
    std::vector<std::vector<Placed>> places;
    // Measuring text takes a cairo context, and the real canvas cannot exist before the height is
    // known.
    Canvas scratch(8, 8);
    const draw::TextStyle titleStyle{fonts_.Latin(), 30, Color::Hex(0x2a2a40)};
    const draw::TextStyle labelStyle{fonts_.Latin(), 13, Color::Hex(0x40404a)};
    double y = margin;
    for (const Section& section : sections_) {
        y += titleHeight;
        std::vector<Placed> placed;
        double x = margin, rowHeight = 0;
        for (const Item& item : section.items) {
            double w = ItemWidth(item.image, item.scale), h = ItemHeight(item.image, item.scale);
            double labelW = 0, labelH = 0;
            draw::TextSize(scratch.Cr(), item.label, labelStyle, labelW, labelH);
            double slot = std::max(w, labelW);
            // With 128 x 172 cells and narrower labels, each step is 128 + 18 = 146, so 14 fit
            // before the right limit of 2176; the next row starts 172 + 22 + 18 = 212 lower. The
            // test on x keeps an item wider than the whole row from leaving an empty row above it.
            if (x + slot > sheetWidth - margin && x > margin) {
                x = margin;
                y += rowHeight + labelHeight + gap;
                rowHeight = 0;
            }
            // The image is centred in its slot: 40 wide under a 100 wide label, it moves 30 to the
            // right.
            placed.push_back({x + (slot - w) / 2, y, w, h});
            x += slot + gap;
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + labelHeight + gap * 2;
        places.push_back(std::move(placed));
    }
    Canvas canvas(sheetWidth, static_cast<int>(std::ceil(y + margin)));
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_paint(cr);
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        // The title hangs on the first item's position, 28 above its top, so a section without
        // items gets none.
        if (!places[s].empty()) {
            double tw = 0, th = 0;
            draw::TextSize(cr, section.title, titleStyle, tw, th);
            draw::CenteredText(cr, section.title, margin + tw / 2, places[s].front().y - titleHeight / 2.0,
                               titleStyle);
        }
        for (size_t i = 0; i < section.items.size(); ++i) {
            const Item& item = section.items[i];
            const Placed& p = places[s][i];
            Checkerboard(cr, p.x, p.y, p.w, p.h);
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, item.scale, item.scale);
            cairo_set_source_surface(cr, item.image, 0, 0);
            // The filter belongs to the source pattern, not to the context, so it has to be set
            // again after each new source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            draw::CenteredText(cr, item.label, p.x + p.w / 2, p.y + p.h + labelHeight / 2.0 + 2, labelStyle);
        }
    }
    canvas.SavePng(path);
}

}  // namespace artgen
