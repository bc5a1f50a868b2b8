#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// Draws the shape marks of the special tiles in two opposite corners of the face: an hourglass on a round
// badge for a time tile (on a warning triangle while erasing it costs time), a cloud for a dust tile and
// an eye for the cover of a hidden-face tile. Black on white, so they read without their colour.
class TileMarkPainter {
  public:
    // Returns false (and draws nothing) when the face carries no mark.
    static bool Paint(cairo_t* cr, const std::string& face);
    // The centres of the two marks and their radius, in the face's pixels.
    static constexpr double Radius = 15;
    static constexpr double FirstX = 24, FirstY = 27;
    static constexpr double SecondX = 104, SecondY = 145;

  private:
    enum class Kind { Time, TimePenalty, Dust, Hidden };
    static void Mark(cairo_t* cr, Kind kind, double cx, double cy);
    static void RoundBadge(cairo_t* cr, double cx, double cy);
    static void TriangleBadge(cairo_t* cr, double cx, double cy);
    static void Hourglass(cairo_t* cr, double cx, double cy, double size);
    static void Cloud(cairo_t* cr, double cx, double cy, double size);
    static void Eye(cairo_t* cr, double cx, double cy, double size);
};

}  // namespace artgen
