// appicon SIZE OUT.png: draws the home-screen icon of the browser build, a tile of the game on the felt,
// square and with the tile inside the safe circle of a maskable icon.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts a fresh subpath, so no line is drawn from an earlier point. Cairo joins the four
    // corner arcs with straight edges, going clockwise from the top right because y grows
    // downwards. The radius should not exceed half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double radius, double red, double green, double blue) {
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    // The same colour as the tile face in Paint, so the middle disc looks like a gap; change both
    // together.
    cairo_set_source_rgb(cr, 0.98, 0.95, 0.87);
    cairo_arc(cr, cx, cy, radius * 0.62, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_arc(cr, cx, cy, radius * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Paints from back to front, each shape covering part of the last: felt, shadow, tile edge, face,
// rings. Sizes are fractions of s, so the picture scales.
void Paint(cairo_t* cr, double s) {
    cairo_set_source_rgb(cr, 0.11, 0.23, 0.16);
    cairo_paint(cr);
    // The tile stands inside the middle 70 %, where every mask shape keeps it whole.
    const double w = s * 0.46, h = s * 0.6, x = (s - w) / 2, y = (s - h) / 2;
    const double depth = s * 0.035;
    cairo_set_source_rgb(cr, 0.05, 0.12, 0.08);
    RoundedRect(cr, x + depth * 1.6, y + depth * 1.6, w, h, s * 0.05);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.18, 0.55, 0.36);
    RoundedRect(cr, x + depth, y + depth, w, h, s * 0.05);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.98, 0.95, 0.87);
    RoundedRect(cr, x, y, w, h, s * 0.05);
    cairo_fill(cr);
    // At s = 100 the radius is about 10 and the centres are 24 apart, leaving nearly 4 between the
    // rings.
    Ring(cr, x + w * 0.5, y + h * 0.3, w * 0.22, 0.78, 0.16, 0.14);
    Ring(cr, x + w * 0.5, y + h * 0.7, w * 0.22, 0.13, 0.32, 0.62);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: appicon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    // Text that is not a number becomes 0 and is refused here.
    if (size < 16 || size > 2048) {
        std::fprintf(stderr, "appicon: size must lie between 16 and 2048\n");
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    Paint(cr, size);
    cairo_destroy(cr);
    // If the surface could not be created, cairo hands back an error object, and this call reports
    // it.
    const bool written = cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "appicon: cannot write %s\n", argv[2]);
    return written ? 0 : 1;
}
