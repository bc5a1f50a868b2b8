/*
 * Turns small drawings into tile coordinates for the bottom layer of a stage. Helper functions
 * produce rows of '#' and '.' for regular figures, irregular figures are typed out as strings, and
 * one builder gathers them all into a list that is made once and then shared read-only. A drawing
 * knows nothing of board cells: the conversion to cells happens only when positions are asked for,
 * on a board of 20 by 20 cells where a tile covers two by two. Names and list order matter to the
 * stage designer, which looks pictures up by name, counts their use by name and lets list order
 * settle ties.
 */
#include "ShapeLibrary.h"

#include <algorithm>
#include <cmath>

namespace {

// Width counts tiles in a row and height counts rows, so Block(4, 2) is two rows of "####", 8
// tiles.
std::vector<std::string> Block(int width, int height) {
    return std::vector<std::string>(height, std::string(width, '#'));
}

// Rows alternating between two widths: a brick wall.
std::vector<std::string> Brick(int width, int height) {
    std::vector<std::string> rows;
    // Rows 0, 2, 4 and so on have the full width, the others one tile less. Because Positions
    // centres each row on its own, the shorter rows shift by one cell, which is half a tile: for
    // width 4 the rows start at cells 6, 7, 6, 7.
    for (int r = 0; r < height; ++r) rows.push_back(std::string(r % 2 == 0 ? width : width - 1, '#'));
    return rows;
}

// One solid row per number, top to bottom. A change of one between neighbouring rows moves the
// edge by half a tile, a change of two by a whole tile, so {1, 2, 3, 2, 1} has slanted sides and
// starts its rows at cells 9, 8, 7, 8, 9.
std::vector<std::string> Widths(std::initializer_list<int> widths) {
    std::vector<std::string> rows;
    for (int w : widths) rows.push_back(std::string(w, '#'));
    return rows;
}

// A full rectangle with its middle cut out, the wall being `thickness` tiles on each side. Ring(7,
// 7, 2) leaves a hole of 3 by 3, so 49 - 9 = 40 tiles. If twice the thickness reaches the width or
// the height, no hole is cut and the result is a plain block.
std::vector<std::string> Ring(int width, int height, int thickness) {
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        std::string row(width, '#');
        // Only rows between the top and bottom walls are opened, and within them only the columns
        // between the side walls.
        if (r >= thickness && r < height - thickness) {
            for (int c = thickness; c < width - thickness; ++c) row[c] = '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Each row gets the length of the circle's chord at that height, rounded to whole tiles. Circle(6)
// gives rows of 3, 5, 6, 6, 5 and 3 tiles.
std::vector<std::string> Circle(int diameter) {
    std::vector<std::string> rows;
    double r = diameter / 2.0;
    for (int i = 0; i < diameter; ++i) {
        // Measured at the middle of the row, hence the 0.5. For diameter 6 the first row lies at y
        // = -2.5, and the chord is 2 * sqrt(9 - 6.25) = 3.3, which rounds to 3.
        double y = i + 0.5 - r;
        // The inner max keeps a rounding error from handing sqrt a negative number.
        int w = static_cast<int>(std::round(2.0 * std::sqrt(std::max(0.0, r * r - y * y))));
        // At least one tile per row, so that no row comes out empty and splits the picture.
        rows.push_back(std::string(std::max(1, w), '#'));
    }
    return rows;
}

// Names must stay unique, since they serve as keys for lookup and for counting use. Renaming a
// picture that DesignPresets asks for means changing the name there too, because its lookup falls
// back to the first entry here. Moving entries can change which picture wins a tie in
// DesignStages.
std::vector<Shape> Build() {
    std::vector<Shape> s;
    // Classic heaps and blocks.
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{{2, 2},
                                                                  {4, 2},
                                                                  {3, 3},
                                                                  {4, 3},
                                                                  {4, 4},
                                                                  {5, 4},
                                                                  {6, 4},
                                                                  {5, 5},
                                                                  {6, 5},
                                                                  {6, 6},
                                                                  {7, 6},
                                                                  {8, 6},
                                                                  {7, 7},
                                                                  {8, 7},
                                                                  {9, 6},
                                                                  {8, 8},
                                                                  {9, 8}}) {
        // The name gives width first, then height: "block 4x2" is four tiles wide and two rows
        // high.
        s.push_back({"block " + std::to_string(w) + "x" + std::to_string(h), Block(w, h)});
    }
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{
             {4, 4}, {5, 5}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 8}}) {
        // The width in the name is that of the longer rows: "brick 4x4" has rows of 4, 3, 4 and 3,
        // 14 tiles in all.
        s.push_back({"brick " + std::to_string(w) + "x" + std::to_string(h), Brick(w, h)});
    }
    // The trailing true sets spacedRows, which leaves one free cell between rows. Four rows then
    // start at cells 4, 7, 10 and 13, and "#.#" puts tiles at columns 7 and 11, the same places as
    // StageDesigner::FirstStage.
    s.push_back({"towers", {"#.#", "#.#", "#.#", "#.#"}, true});
    s.push_back({"twin columns", {"#..#", "#..#", "#..#", "#..#"}, true});
    s.push_back({"three columns", {"#.#.#", "#.#.#", "#.#.#", "#.#.#"}, true});
    s.push_back({"stairs", {"##..##", "##..##", "##..##", "##..##"}, true});
    // Diamonds, hexagons, circles, rings.
    s.push_back({"small diamond", Widths({1, 2, 3, 2, 1})});
    s.push_back({"diamond", Widths({1, 2, 3, 4, 3, 2, 1})});
    s.push_back({"big diamond", Widths({1, 2, 3, 4, 5, 4, 3, 2, 1})});
    // Steps of two keep all rows at an even width, so the tiles line up in straight columns,
    // unlike the diamonds above, whose rows interlock by half a tile.
    s.push_back({"wide diamond", Widths({2, 4, 6, 8, 6, 4, 2})});
    s.push_back({"broad diamond", Widths({3, 5, 7, 9, 7, 5, 3})});
    s.push_back({"small hexagon", Widths({3, 4, 5, 4, 3})});
    s.push_back({"hexagon", Widths({4, 5, 6, 7, 6, 5, 4})});
    s.push_back({"big hexagon", Widths({5, 6, 7, 8, 9, 8, 7, 6, 5})});
    s.push_back({"wide hexagon", Widths({6, 7, 8, 9, 8, 7, 6})});
    s.push_back({"round", Circle(6)});
    s.push_back({"big round", Circle(8)});
    // Ten rows of at most ten tiles use the board's whole height and width: the first row starts
    // at cell 0 and the last ends at cell 19.
    s.push_back({"moon", Circle(10)});
    s.push_back({"small ring", Ring(3, 3, 1)});
    s.push_back({"ring", Ring(5, 5, 1)});
    s.push_back({"frame", Ring(7, 6, 1)});
    s.push_back({"thick ring", Ring(7, 7, 2)});
    s.push_back({"fortress", Ring(9, 8, 2)});
    // A flat triangle of 21 tiles on the bottom layer; height comes only from LayerStacker later.
    s.push_back({"pyramid", Widths({1, 2, 3, 4, 5, 6})});
    s.push_back({"big pyramid", Widths({2, 3, 4, 5, 6, 7, 8, 9})});
    // In typed pictures the dots at the ends count towards the row's width. Dropping one would
    // move that row by one cell against its neighbours, so all strings of such a picture keep the
    // same length.
    s.push_back({"plus", {".#.", "###", ".#."}});
    s.push_back({"cross", {"..#..", "..#..", "#####", "..#..", "..#.."}});
    s.push_back({"thick cross", {"..##..", "..##..", "######", "######", "..##..", "..##.."}});
    s.push_back(
        {"big cross",
         {"...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."}});
    s.push_back({"hourglass", Widths({6, 5, 4, 3, 2, 3, 4, 5, 6})});
    s.push_back({"bow tie", {"#....#", "##..##", "######", "##..##", "#....#"}});
    // Letters.
    s.push_back({"letter H", {"#...#", "#...#", "#####", "#...#", "#...#"}});
    s.push_back({"letter T", {"#####", "..#..", "..#..", "..#..", "..#.."}});
    s.push_back({"letter X", {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}});
    s.push_back({"letter O", {".###.", "#...#", "#...#", "#...#", ".###."}});
    s.push_back({"letter A", {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#"}});
    s.push_back({"letter U", {"#...#", "#...#", "#...#", "#...#", ".###."}});
    s.push_back({"letter M", {"#...#", "##.##", "#.#.#", "#...#", "#...#"}});
    s.push_back({"letter W", {"#...#", "#...#", "#.#.#", "##.##", "#...#"}});
    s.push_back({"letter Y", {"#...#", ".#.#.", "..#..", "..#..", "..#.."}});
    // Strokes two tiles thick contain squares of four tiles, which the 'O' stacking rule needs to
    // rest a tile on; "letter H" with its single strokes has none.
    s.push_back({"big H", {"##...##", "##...##", "#######", "#######", "##...##", "##...##"}});
    s.push_back(
        {"big O",
         {"..####..", ".######.", "###..###", "##....##", "##....##", "###..###", ".######.", "..####.."}});
    // Animals and things.
    s.push_back({"heart", {"##.##", "#####", "#####", ".###.", "..#.."}});
    s.push_back({"big heart", {".##..##.", "########", "########", ".######.", "..####..", "...##..."}});
    s.push_back({"star", {"..#..", "#####", ".###.", ".#.#.", "#...#"}});
    s.push_back({"cat", {"#...#", "##.##", "#####", "#.#.#", "#####", ".###."}});
    s.push_back(
        {"big cat", {"##....##", "###..###", "########", "##.##.##", "########", "########", ".######."}});
    s.push_back({"fish", {"..###...#", ".######.#", "#########", ".######.#", "..###...#"}});
    s.push_back(
        {"turtle", {"...##...", ".#.##.#.", ".######.", "########", ".######.", ".#.##.#.", "...##..."}});
    s.push_back({"butterfly", {"##...##", "###.###", "#######", "..###..", "#######", "###.###", "##...##"}});
    s.push_back(
        {"big butterfly",
         {"###....###", "####..####", "##########", "...####...", "##########", "####..####", "###....###"}});
    s.push_back({"crab", {"#......#", "##....##", ".######.", "########", ".######.", "#.#..#.#"}});
    s.push_back({"frog", {"##..##", "##..##", "######", "######", ".####.", "##..##"}});
    s.push_back({"owl", {"##..##", "######", "#.##.#", "######", ".####.", "..##.."}});
    s.push_back({"rabbit", {"#..#", "#..#", "####", "####", "####", ".##."}});
    s.push_back({"mushroom", {"..####..", ".######.", "########", "..####..", "...##...", "..####.."}});
    s.push_back(
        {"house", {"...##...", "..####..", ".######.", "########", ".##..##.", ".##..##.", ".######."}});
    s.push_back({"tree", {"...#...", "..###..", ".#####.", "..###..", ".#####.", "#######", "...#..."}});
    s.push_back({"flower", {".#.#.", "#####", ".###.", "#####", ".#.#.", "..#.."}});
    s.push_back({"crown", {"#..#..#", "##.#.##", "#######", "#######", ".#####."}});
    s.push_back(
        {"ship", {"...#....", "...##...", "...###..", "...#....", "########", ".######.", "..####.."}});
    s.push_back({"bell", {"..##..", ".####.", ".####.", "######", "######", "..##.."}});
    s.push_back({"cup", {"######..", "######.#", "######.#", "######..", ".####..."}});
    s.push_back({"key", {"###.....", "#.######", "###.#.#."}});
    s.push_back({"bird", {"..##....", ".####..#", "########", ".######.", "...##..."}});
    s.push_back({"whale", {"#.......", "##.####.", ".#######", "########", ".######.", "..####.."}});
    s.push_back(
        {"dragon", {"..##......", ".####...##", "######.###", ".#########", "..#######.", "...##..##."}});
    s.push_back({"castle", {"#.#.#.#.#", "#########", "#########", "###...###", "###...###", "#########"}});
    s.push_back({"spiral", {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.#...#", "#.#####"}});
    // Tiles touch only at their corners here, 18 in all, so no tile has a direct neighbour in its
    // row or column.
    s.push_back({"checker", {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"}});
    s.push_back(
        {"big star",
         {"....##....", "...####...", "##########", ".########.", "..######..", ".###..###.", "##......##"}});
    s.push_back(
        {"big fish", {"..#####..#", ".#######.#", "##########", "##########", ".#######.#", "..#####..#"}});
    s.push_back({"big turtle",
                 {"....##....", ".#.####.#.", "..######..", ".########.", "##########", ".########.",
                  "..######..", ".#.####.#.", "....##...."}});
    s.push_back(
        {"big crab",
         {"##......##", "#.#....#.#", "..######..", ".########.", "##########", ".########.", "#.#.##.#.#"}});
    s.push_back(
        {"big castle",
         {"#.#.##.#.#", "##########", "##########", "###.##.###", "##########", "####..####", "####..####"}});
    s.push_back({"big owl",
                 {"##......##", "###....###", "##########", "##.####.##", "##########", ".########.",
                  "..######..", "...####..."}});
    s.push_back({"big flower",
                 {"...####...", ".#.####.#.", "##########", "####..####", "##########", ".#.####.#.",
                  "...####...", "....##...."}});
    s.push_back({"big house",
                 {"....##....", "...####...", "..######..", ".########.", "##########", ".###..###.",
                  ".###..###.", ".########."}});
    s.push_back({"big tree",
                 {"....##....", "...####...", "..######..", "...####...", ".########.", "##########",
                  "...####...", "....##...."}});
    s.push_back({"big ship",
                 {"....#.....", "....##....", "....###...", "....####..", "....#.....", "##########",
                  ".########.", "..######.."}});
    s.push_back({"big bell",
                 {"....##....", "...####...", "..######..", "..######..", ".########.", "##########",
                  "##########", "....##...."}});
    s.push_back(
        {"big mushroom",
         {"...####...", ".########.", "##########", "##########", "...####...", "...####...", "..######.."}});
    s.push_back(
        {"big crown", {"#...##...#", "##.####.##", "##########", "##########", "##########", ".########."}});
    // Ten tiles is the widest row that fits: it starts at cell 0 and its last tile covers cells 18
    // and 19.
    s.push_back({"wide block", Block(10, 6)});
    s.push_back({"long block", Block(10, 7)});
    s.push_back({"wide brick", Brick(10, 7)});
    s.push_back({"lattice", {"#.#.#.#.#", "#########", "#.#.#.#.#", "#########", "#.#.#.#.#"}});
    return s;
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers to its
// shapes stay valid; StageDesigner's candidates rely on that.
const std::vector<Shape>& ShapeLibrary::All() {
    static const std::vector<Shape> shapes = Build();
    return shapes;
}

// Lists tiles row by row from the top, left to right. Pictures may be at most 10 characters wide,
// and 10 rows high or 7 when spaced, or coordinates leave the board; nothing here checks this.
std::vector<std::pair<int, int>> ShapeLibrary::Positions(const Shape& shape) {
    std::vector<std::pair<int, int>> positions;
    int height = static_cast<int>(shape.rows.size());
    // Distance in cells between the tops of two rows: 2 makes them touch, 3 leaves one cell free.
    int pitch = shape.spacedRows ? 3 : 2;
    int span = pitch * (height - 1) + 2;  // cells from the first row's top to the last row's bottom
    // An odd remainder is rounded down, so the picture sits one cell nearer the top: four spaced
    // rows span 11 cells, and the 9 left over split into 4 above and 5 below.
    int z0 = (20 - span) / 2;
    for (int r = 0; r < height; ++r) {
        const std::string& row = shape.rows[static_cast<size_t>(r)];
        // A row of w tiles centred on the board starts at cell 10 - w.
        int x0 = 10 - static_cast<int>(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c] == '#') positions.emplace_back(z0 + pitch * r, x0 + 2 * static_cast<int>(c));
        }
    }
    return positions;
}

// Counts the bottom layer alone, and equals the number of entries Positions returns.
int ShapeLibrary::TileCount(const Shape& shape) {
    int count = 0;
    for (const std::string& row : shape.rows)
        count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return count;
}
