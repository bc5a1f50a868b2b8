/*
 * Turns a two-character face name into drawn bamboo: Paint checks the name, then either draws the
 * bird or hands each placement that Layout returns to Stick. Stick works around its own centre in
 * a saved, rotated context, so it also serves as the bird's perch. Shapes are painted back to
 * front and a cairo context has a single current path, so the order of steps decides both what
 * covers what and which shape a fill reaches.
 */
#include "BambooFacePainter.h"

#include <cmath>
#include <vector>

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

namespace {

// x and y give the stick's centre, not a corner, because Stick moves the origin there; angle is in
// radians, and a positive one turns clockwise on the page.
struct Placement {
    double x, y, h;
    bool red;
    double angle;
};

// Number 1 would get the empty default; Paint sends it to Bird before asking for a layout.
std::vector<Placement> Layout(int number) {
    switch (number) {
        case 2:
            return {{64, 52, 56, false, 0}, {64, 120, 56, false, 0}};
        case 3:
            return {{64, 52, 56, false, 0}, {42, 120, 56, false, 0}, {86, 120, 56, false, 0}};
        case 4:
            return {{42, 52, 56, false, 0},
                    {86, 52, 56, false, 0},
                    {42, 120, 56, false, 0},
                    {86, 120, 56, false, 0}};
        case 5:
            return {{34, 50, 54, false, 0},
                    {94, 50, 54, false, 0},
                    {64, 86, 54, true, 0},
                    {34, 122, 54, false, 0},
                    {94, 122, 54, false, 0}};
        case 6: {
            std::vector<Placement> sticks;
            for (double y : {52.0, 120.0})
                for (double x : {33.0, 64.0, 95.0}) sticks.push_back({x, y, 56, false, 0});
            return sticks;
        }
        case 7: {
            std::vector<Placement> sticks{{64, 32, 40, true, 0}};
            for (double y : {86.0, 136.0})
                for (double x : {33.0, 64.0, 95.0}) sticks.push_back({x, y, 42, false, 0});
            return sticks;
        }
        case 8: {
            // Outer sticks upright, inner pairs leaning into a V above and an inverted V below.
            const double lean = 0.42;
            // A lean of 0.42 shifts the ends of a 56 high stick by 28 * sin(0.42), about 11.4. The
            // upper left inner stick thus runs from x = 38.6 at the top to 61.4 at the bottom, and
            // its mirror from 89.4 to 66.6, so their feet nearly meet.
            return {{27, 52, 56, false, 0},     {101, 52, 56, false, 0},    {50, 52, 56, false, -lean},
                    {78, 52, 56, false, lean},  {27, 120, 56, false, 0},    {101, 120, 56, false, 0},
                    {50, 120, 56, false, lean}, {78, 120, 56, false, -lean}};
        }
        case 9: {
            std::vector<Placement> sticks;
            // x holds the literal 64.0 itself, so the exact comparison reliably picks the middle
            // column for red.
            for (double y : {36.0, 86.0, 136.0})
                for (double x : {33.0, 64.0, 95.0}) sticks.push_back({x, y, 42, x == 64.0, 0});
            return sticks;
        }
        default:
            return {};
    }
}

}  // namespace

bool BambooFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    if (face.size() != 2 || face[0] != 'S' || face[1] < '1' || face[1] > '9') return false;
    int number = face[1] - '0';
    if (number == 1) {
        Bird(cr);
        return true;
    }
    for (const Placement& p : Layout(number))
        Stick(cr, p.x, p.y, p.h, p.red ? TileStyle::Red : TileStyle::Green, p.angle);
    return true;
}

void BambooFacePainter::Stick(cairo_t* cr, double cx, double cy, double height, Color color, double angle) {
    const double w = 15;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    draw::RoundedRect(cr, -w / 2, -height / 2, w, height, w / 2);
    draw::SoftShadow(cr, 0.8, 1.2, 1.5, 0.25);
    draw::RoundedRect(cr, -w / 2, -height / 2, w, height, w / 2);
    // The gradient runs across the width in the rotated frame, so the shading turns with the
    // stick. cairo_set_source takes its own reference, which the destroy after the fill relies on.
    cairo_pattern_t* body = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    color.Shade(-0.3).AddStop(body, 0);
    color.Shade(0.35).AddStop(body, 0.4);
    color.Shade(-0.15).AddStop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Knots at both ends and in the middle, each a light band with a dark seam.
    for (double y : {-height / 2 + 4, 0.0, height / 2 - 4}) {
        draw::RoundedRect(cr, -w / 2 - 1.5, y - 2.5, w + 3, 5, 2.5);
        color.Shade(-0.35).Use(cr);
        cairo_fill(cr);
        cairo_move_to(cr, -w / 2 + 1, y);
        cairo_line_to(cr, w / 2 - 1, y);
        color.Shade(0.55).Use(cr);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The shine sits on the gradient's lightest stop: -7.5 + 0.4 * 15 = -1.5.
    cairo_move_to(cr, -1.5, -height / 2 + 8);
    cairo_line_to(cr, -1.5, height / 2 - 8);
    TileStyle::Ivory.WithAlpha(0.55).Use(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BambooFacePainter::Bird(cairo_t* cr) {
    const Color green = TileStyle::Green, blue = TileStyle::Blue, red = TileStyle::Red;
    // Perch.
    Stick(cr, 64, 150, 84, green, M_PI / 2);
    // Tail feathers fanning down to the left, each with an eye.
    const double tailAngles[] = {2.15, 2.5, 2.85};
    const Color tailColors[] = {blue, red, green};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 58, 112);
        cairo_rotate(cr, tailAngles[i]);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 18, -9, 40, -10, 50, 0);
        cairo_curve_to(cr, 40, 10, 18, 9, 0, 0);
        draw::FillVertical(cr, -10, 10, tailColors[i].Shade(0.2), tailColors[i].Shade(-0.2));
        cairo_new_path(cr);
        draw::Circle(cr, 40, 0, 4.5);
        Color::Hex(0xf2c14e).Use(cr);
        cairo_fill(cr);
        draw::Circle(cr, 40, 0, 2);
        Color::Hex(0x17244a).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Legs.
    red.Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The legs start at y = 118, inside the body painted over them next, and end at 143, on the
    // perch's upper edge of 142.5.
    for (double x : {62.0, 74.0}) {
        cairo_move_to(cr, x, 118);
        cairo_line_to(cr, x - 2, 143);
        cairo_stroke(cr);
    }
    // Body and breast.
    cairo_new_path(cr);
    // A unit circle under this transform becomes a tilted 24 x 30 ellipse. cairo_restore brings
    // back the transform but keeps the path, so the gradient below can use plain tile coordinates,
    // 96 - 30 = 66 to 96 + 30 = 126.
    cairo_save(cr);
    cairo_translate(cr, 68, 96);
    cairo_rotate(cr, 0.25);
    cairo_scale(cr, 24, 30);
    draw::Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    draw::SoftShadow(cr, 1, 1.5, 2, 0.25);
    cairo_save(cr);
    cairo_translate(cr, 68, 96);
    cairo_rotate(cr, 0.25);
    cairo_scale(cr, 24, 30);
    draw::Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    draw::FillVertical(cr, 66, 126, green.Shade(0.3), green.Shade(-0.2));
    cairo_new_path(cr);
    // Wing.
    cairo_move_to(cr, 54, 84);
    cairo_curve_to(cr, 70, 76, 90, 92, 82, 118);
    cairo_curve_to(cr, 70, 112, 56, 102, 54, 84);
    draw::FillVertical(cr, 76, 118, blue.Shade(0.25), blue.Shade(-0.25));
    cairo_new_path(cr);
    // The three curves share one path and one stroke, so the translucent ivory does not build up
    // where they touch.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 60 + i * 6, 90 + i * 2);
        cairo_curve_to(cr, 68 + i * 5, 96 + i * 3, 72 + i * 3, 104 + i * 3, 76 + i * 2, 112);
    }
    TileStyle::Ivory.WithAlpha(0.6).Use(cr);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Head, crest, beak and eye.
    draw::Circle(cr, 78, 56, 15);
    draw::FillVertical(cr, 41, 71, green.Shade(0.35), green.Shade(-0.1));
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 74 + i * 4, 44);
        cairo_line_to(cr, 66 + i * 7, 26 + (i == 1 ? -4 : 0));
        cairo_line_to(cr, 79 + i * 4, 43);
        cairo_close_path(cr);
    }
    red.Use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 91, 52);
    cairo_line_to(cr, 106, 59);
    cairo_line_to(cr, 91, 62);
    cairo_close_path(cr);
    Color::Hex(0xe8962e).Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, 82, 53, 4.5);
    TileStyle::Ivory.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, 83, 53, 2.4);
    TileStyle::Ink.Use(cr);
    cairo_fill(cr);
}

}  // namespace artgen
