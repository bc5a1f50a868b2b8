/*
 * Paints a circles face from its name: Paint accepts P1 to P9, sends 1 to GrandCoin and draws a
 * Coin for each dot that Layout lists for the other numbers. Coin stacks discs of shrinking size,
 * so each layer covers the middle of the one before. GrandCoin builds on Coin too and adds petals,
 * a ring and a red centre.
 */
#include "CircleFacePainter.h"

#include <cmath>
#include <vector>

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

namespace {

struct Dot {
    double x, y, r;
    Color color;
};

std::vector<Dot> Layout(int number) {
    const Color b = TileStyle::Blue, g = TileStyle::Green, r = TileStyle::Red;
    switch (number) {
        case 2:
            return {{64, 50, 25, b}, {64, 122, 25, g}};
        case 3:
            return {{35, 42, 19, b}, {64, 86, 19, r}, {93, 130, 19, g}};
        case 4:
            return {{40, 54, 21, b}, {88, 54, 21, g}, {40, 118, 21, g}, {88, 118, 21, b}};
        case 5:
            return {{38, 46, 19, b}, {90, 46, 19, g}, {64, 86, 19, r}, {38, 126, 19, g}, {90, 126, 19, b}};
        case 6:
            return {{42, 36, 16, g}, {86, 36, 16, g},  {42, 90, 17, r},
                    {86, 90, 17, r}, {42, 134, 17, r}, {86, 134, 17, r}};
        case 7:
            return {{32, 30, 14, g},  {64, 45, 14, g},  {96, 60, 14, g}, {42, 102, 16, r},
                    {86, 102, 16, r}, {42, 142, 16, r}, {86, 142, 16, r}};
        case 8: {
            std::vector<Dot> dots;
            // Rows are 37 apart and a coin is 33 across, which leaves 4 between neighbours in a
            // column.
            for (double y : {30.0, 67.0, 104.0, 141.0})
                for (double x : {42.0, 86.0}) dots.push_back({x, y, 16.5, b});
            return dots;
        }
        case 9: {
            std::vector<Dot> dots;
            const Color rows[] = {b, r, g};
            for (int row = 0; row < 3; ++row)
                for (double x : {33.0, 64.0, 95.0}) dots.push_back({x, 40.0 + row * 46, 14.5, rows[row]});
            return dots;
        }
        default:
            return {};
    }
}

}  // namespace

bool CircleFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    if (face.size() != 2 || face[0] != 'P' || face[1] < '1' || face[1] > '9') return false;
    int number = face[1] - '0';
    if (number == 1) {
        GrandCoin(cr);
        return true;
    }
    for (const Dot& dot : Layout(number)) Coin(cr, dot.x, dot.y, dot.r, dot.color);
    return true;
}

void CircleFacePainter::Coin(cairo_t* cr, double cx, double cy, double radius, Color color) {
    draw::Circle(cr, cx, cy, radius);
    draw::SoftShadow(cr, 0.6, 1.2, 1.6, 0.25);
    // The outline is set again after the shadow, so the fill does not depend on what SoftShadow
    // leaves of the path.
    draw::Circle(cr, cx, cy, radius);
    draw::FillVertical(cr, cy - radius, cy + radius, color.Shade(0.12), color.Shade(-0.25));
    cairo_new_path(cr);
    // Ivory ring, coloured band, ivory eye and coloured pupil: the classic coin.
    draw::Circle(cr, cx, cy, radius * 0.74);
    TileStyle::Ivory.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx, cy, radius * 0.6);
    color.Use(cr);
    cairo_fill(cr);
    // Eight beads at 0.42 of the radius, midway between the eye's edge at 0.24 and the band's at
    // 0.6. They gather in one path and are filled together.
    for (int i = 0; i < 8; ++i) {
        double angle = i * M_PI / 4;
        draw::Circle(cr, cx + std::cos(angle) * radius * 0.42, cy + std::sin(angle) * radius * 0.42,
                     radius * 0.07);
    }
    TileStyle::Ivory.WithAlpha(0.85).Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx, cy, radius * 0.24);
    TileStyle::Ivory.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx, cy, radius * 0.12);
    color.Shade(-0.2).Use(cr);
    cairo_fill(cr);
    // Gloss is called with the whole coin as the current path; clearing it afterwards keeps the
    // outline out of the caller's next shape.
    draw::Circle(cr, cx, cy, radius);
    draw::Gloss(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.9, 0.35);
    cairo_new_path(cr);
}

void CircleFacePainter::GrandCoin(cairo_t* cr) {
    const double cx = TileStyle::CenterX, cy = TileStyle::CenterY, radius = 48;
    // A ring of petals around a large coin.
    for (int i = 0; i < 16; ++i) {
        double angle = i * M_PI / 8;
        draw::Circle(cr, cx + std::cos(angle) * radius, cy + std::sin(angle) * radius, 5.5);
        (i % 2 == 0 ? TileStyle::Green : TileStyle::Blue).Use(cr);
        cairo_fill(cr);
    }
    // The sizes nest without touching: petals reach in to 42.5, this ring covers 37.5 to 40.5, and
    // the coin inside has radius 34.
    draw::Circle(cr, cx, cy, radius - 9);
    TileStyle::Red.Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Coin(cr, cx, cy, radius - 14, TileStyle::Blue);
    // Radius 9 just hides the coin's own eye, which is 34 * 0.24 = 8.16.
    draw::Circle(cr, cx, cy, 9);
    TileStyle::Red.Use(cr);
    cairo_fill(cr);
}

}  // namespace artgen
