/*
 * Builds a fixed heap of tiles with a table, a light and a camera, and draws a sample game
 * interface over it. Build loads the atlas and fonts, makes the shared textures and meshes, and
 * then calls BuildBoard, which needs the atlas and meshes in place. DrawInterface is called
 * separately for each drawing and reads only the fonts and the two plain textures. Nothing is
 * random: faces and tints follow from each tile's number and cells.
 */
#include "DemoScene.h"

#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AspectFit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Width, height and depth of one tile's footprint. A cell is half a tile in x and z, so positions
// multiply cell numbers by half the scale, while layers are a full ScaleY apart.
constexpr float ScaleX = 0.415f, ScaleY = 0.305f, ScaleZ = 0.56f;

// Tile tints of the board's states.
const eng::Color NotUseColor = eng::Color::FromBytes(204, 170, 248);
const eng::Color KeepColor = eng::Color::FromBytes(255, 222, 116);
const eng::Color CheatSameColor = eng::Color::FromBytes(169, 255, 219);

// A white rounded rectangle with a soft edge, for 9-slice panels and buttons.
std::unique_ptr<eng::Texture> RoundedPanel(int size, int radius) {
    // All bytes start at 255, so the loop has to write only alpha and the colour stays white for
    // tinting.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Clamping the pixel's centre to the rectangle inset by radius gives the nearest point
            // of that inner area. Size must be at least twice radius, or the clamp's bounds would
            // cross.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, float(radius), float(size - radius));
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, float(radius), float(size - radius));
            const float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Fades over one pixel around the radius. With radius 20, a distance of 19.5 gives 1,
            // 20 gives 0.5 and 20.5 gives 0. The middle of a straight side has distance 19.5 at
            // its outermost pixel and so stays solid.
            const float alpha = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return eng::Texture::FromPixels(size, size, pixels.data());
}

// The three layers of the demo heap: columns and rows of top-left cells (two cells per tile).
struct Layer {
    // The first column and row count cells, while columns and rows count tiles, so tile c of a row
    // starts at firstColumn + 2 * c.
    int firstColumn, columns, firstRow, rows;
};
// These are 70, 48 and 18 tiles, 136 in all. Each layer is centred on cell 10 both ways; the first
// covers columns 0 to 19 and rows 3 to 16.
constexpr std::array<Layer, 3> Layers = {{{0, 10, 3, 7}, {2, 8, 4, 6}, {4, 6, 7, 3}}};

}  // namespace

// Returns null if the atlas or one of the fonts cannot be loaded; the half-built scene is then
// freed by its unique_ptr.
std::unique_ptr<DemoScene> DemoScene::Build(const std::string& resources, std::string* error) {
    std::unique_ptr<DemoScene> scene(new DemoScene());
    scene->atlas_ =
        eng::TextureAtlas::Load(resources + "/Art/Tiles.png", resources + "/Art/Tiles.json", error);
    if (!scene->atlas_) return nullptr;
    scene->japanese_ = eng::Font::OpenSystem(eng::FontFace::Japanese, error);
    scene->korean_ = eng::Font::OpenSystem(eng::FontFace::Korean, error);
    scene->koreanBold_ = eng::Font::OpenSystem(eng::FontFace::KoreanBold, error);
    if (!scene->japanese_ || !scene->korean_ || !scene->koreanBold_) return nullptr;
    // The radius of 20 matches the 20-unit border in DrawInterface, which keeps the round corners
    // out of the stretched parts. Change both together.
    scene->panel_ = RoundedPanel(64, 20);
    scene->white_ = eng::Texture::Solid(0xffffffffu);
    // The tile is a little smaller than its footprint so neighbours read as separate tiles.
    scene->tileMesh_ = eng::Mesh::Create(eng::MeshData::Box(
        {ScaleX - 0.012f, ScaleY - 0.01f, ScaleZ - 0.012f}, {ScaleX / 2, ScaleY / 2, -ScaleZ / 2}));
    scene->tableMesh_ = eng::Mesh::Create(eng::MeshData::Plane({30, 30}));
    // Comes last because the tiles take their mesh, texture and face rectangles from the members
    // set above.
    scene->BuildBoard();
    return scene;
}

void DemoScene::BuildBoard() {
    eng::Object* sun = eng::Object::Create("Directional Light");
    sun->transform().SetLocalEulerAngles({42, 145, 0});
    sun->AddComponent<eng::Light>();

    eng::Object* table = eng::Object::Create("Table");
    // Slightly below the height of the lowest tiles, so the table and their undersides do not
    // share a plane.
    table->transform().SetLocalPosition({0, -0.02f, 0});
    auto* tableRenderer = table->AddComponent<eng::MeshRenderer>();
    tableRenderer->mesh = tableMesh_;
    tableRenderer->material.color = eng::Color::FromBytes(38, 96, 88);
    tableRenderer->material.castShadows = false;

    // Tilt object at the board's centre; the scale object zooms; tiles sit on the lattice under it.
    eng::Object* tilt = eng::Object::Create("Rotate");
    eng::Object* scale = eng::Object::Create("Scale", tilt);
    scale->transform().SetLocalScale(glm::vec3(0.8f));
    board_ = eng::Object::Create("Pieces", scale);
    // Moves the lattice by half of ten tiles each way, so cell 10, the centre of the layers, lies
    // over the parent's origin and tilting or zooming keeps the heap centred.
    board_->transform().SetLocalPosition({-10 * ScaleX * 0.5f, 0, 10 * ScaleZ * 0.5f});

    std::vector<std::string> faces;
    for (const auto& [name, rect] : atlas_->Rects()) {
        // Leaves out the entries that are not to appear as faces. At least one other name must
        // remain, because the tile loop takes an index modulo faces.size().
        if (name != "Side" && name != "Hidden" && name != "G1_penalty") faces.push_back(name);
    }
    // Occupied cells per layer, for the free-tile tint.
    bool occupied[3][20][20] = {};
    // Filled completely before a tile is made, since a tile's tint depends on the layer above and
    // on its right-hand neighbour, both of which come later in the order.
    for (int d = 0; d < 3; ++d) {
        for (int r = 0; r < Layers[d].rows; ++r) {
            for (int c = 0; c < Layers[d].columns; ++c) {
                const int z = Layers[d].firstRow + r * 2, x = Layers[d].firstColumn + c * 2;
                for (int dz = 0; dz < 2; ++dz)
                    for (int dx = 0; dx < 2; ++dx) occupied[d][z + dz][x + dx] = true;
            }
        }
    }
    // Runs on across the layers and equals the tile's index in tiles_, so the name Piece70 belongs
    // to the first tile of the second layer.
    int number = 0;
    for (int d = 0; d < 3; ++d) {
        for (int r = 0; r < Layers[d].rows; ++r) {
            for (int c = 0; c < Layers[d].columns; ++c) {
                const int z = Layers[d].firstRow + r * 2, x = Layers[d].firstColumn + c * 2;
                eng::Object* tile = eng::Object::Create("Piece" + std::to_string(number), board_);
                tile->SetTag("Piece");
                // The object's origin is a corner of the tile, not its centre, so the mesh and
                // collider are shifted by half a tile. Z is negated, which puts higher rows nearer
                // the camera.
                tile->transform().SetLocalPosition({x * ScaleX * 0.5f, d * ScaleY, -z * ScaleZ * 0.5f});
                auto* collider = tile->AddComponent<eng::BoxCollider>();
                // The full footprint, not the slightly smaller mesh, so a ray through the thin gap
                // between neighbours still hits a tile.
                collider->size = {ScaleX, ScaleY, ScaleZ};
                collider->center = {ScaleX / 2, ScaleY / 2, -ScaleZ / 2};
                auto* renderer = tile->AddComponent<eng::MeshRenderer>();
                renderer->mesh = tileMesh_;
                renderer->material.mainTexture = &atlas_->GetTexture();
                // Walks through the faces in steps of seven, shifted by three per layer. Tile 72
                // on the second layer takes index 507 modulo the number of faces.
                renderer->material.mainRect = *atlas_->Rect(faces[(number * 7 + d * 3) % faces.size()]);
                renderer->material.sideRect = *atlas_->Rect("Side");
                // One occupied cell above is enough to cover a tile, so half overlaps count: the
                // bottom tile at row 15, column 2 is covered by the tile at row 14 above it. The d
                // < 2 test comes first and keeps the top layer from indexing a fourth one.
                const bool covered = d < 2 && occupied[d + 1][z][x] | occupied[d + 1][z][x + 1] |
                                                  occupied[d + 1][z + 1][x] | occupied[d + 1][z + 1][x + 1];
                // A side is open only if both cells beside it are empty, so a neighbour offset by
                // half a tile also blocks it. The x == 0 test prevents an index of -1.
                const bool leftOpen = x == 0 || (!occupied[d][z][x - 1] && !occupied[d][z + 1][x - 1]);
                // The tile is two cells wide, so its right neighbour starts at x + 2. At x = 18
                // that would be 20, past the array, and the first test stops there.
                const bool rightOpen = x >= 18 || (!occupied[d][z][x + 2] && !occupied[d][z + 1][x + 2]);
                renderer->material.color =
                    (!covered && (leftOpen || rightOpen)) ? eng::Color::White() : NotUseColor;
                tiles_.push_back(tile);
                ++number;
            }
        }
    }
    // A selected tile and a hinted pair on the top layer.
    tiles_[tiles_.size() - 4]->GetComponent<eng::MeshRenderer>()->material.color = KeepColor;
    // The top layer has six tiles to a row, so these two are the ends of its last row, indices 130
    // and 135 of 136. The offsets from the end depend on the shape of that layer.
    tiles_[tiles_.size() - 6]->GetComponent<eng::MeshRenderer>()->material.color = CheatSameColor;
    tiles_[tiles_.size() - 1]->GetComponent<eng::MeshRenderer>()->material.color = CheatSameColor;

    // The camera rig looks down on the board from the near side; the camera moves along its own axis.
    eng::Object* rig = eng::Object::Create("Camera Rig");
    rig->transform().SetLocalPosition({0, 9.9f, -6.95f});
    // The pitch sits on the rig, so the child camera's local z runs along the line of sight and
    // its offset of 1 moves it closer to the board without changing the angle.
    rig->transform().SetLocalEulerAngles({55, 0, 0});
    camera_ = eng::Object::Create("Main Camera", rig);
    camera_->SetTag("MainCamera");
    camera_->transform().SetLocalPosition({0, 0, 1.0f});
    auto* camera = camera_->AddComponent<eng::Camera>();
    camera->fieldOfView = 35;
    camera->backgroundColor = eng::Color::FromBytes(28, 64, 60);
}

// Draws in the order of the calls, so backgrounds come before what lies on them. With full set,
// extra badges and labels are added; the demo program passes false.
void DemoScene::DrawInterface(eng::Renderer2D& ui, const eng::PixelRect& screen, bool full) {
    // The 9:16 canvas sits in the same fitted viewport as the board camera.
    const eng::ViewportRect fit = eng::FitAspect(9, 16, float(screen.width), float(screen.height));
    // Coordinates from here to End are in a 720 by 1280 canvas whatever the real screen size,
    // because Begin maps it onto the fitted viewport.
    ui.Begin(eng::ToPixels(fit, screen.width, screen.height), {720, 1280});
    const eng::NineSliceBorder border{20, 20, 20, 20};
    const eng::Color ink = eng::Color::FromBytes(60, 44, 34);

    // Top bar: stage, clock, stars.
    ui.DrawNineSlice(*panel_, {16, 16, 688, 150}, border, eng::Color(1, 1, 1, 0.92f));
    ui.DrawText(*japanese_, "ステージ 12", {40, 28, 300, 60}, 40, ink, eng::TextAlignment::MiddleLeft);
    ui.DrawText(*japanese_, "残り時間 01:42", {360, 28, 320, 60}, 40, ink, eng::TextAlignment::MiddleRight);
    ui.DrawText(*korean_, "스테이지 12 · 남은 시간 01:42", {40, 92, 640, 56}, 34,
                eng::Color::FromBytes(120, 70, 40), eng::TextAlignment::MiddleLeft);
    ui.DrawRect({40, 150, 640, 8}, eng::Color::FromBytes(230, 214, 190));
    // Laid over the track drawn just before it; 430 of 640 units shows the bar about two thirds
    // full.
    ui.DrawRect({40, 150, 430, 8}, eng::Color::FromBytes(236, 140, 60));

    // Bottom bar: three item buttons with their labels.
    const char* items[3] = {"シャッフル", "ヒント", "ストップ"};
    const char* itemsKo[3] = {"셔플", "힌트", "스톱"};
    for (int i = 0; i < 3; ++i) {
        // Buttons start at 40, 260 and 480, and the last ends at 680, leaving the same margin of
        // 40 on both sides.
        const eng::Rect button{40.0f + i * 220, 1110, 200, 140};
        ui.DrawNineSlice(*panel_, button, border, eng::Color::FromBytes(236, 140, 60));
        // The lighter face is inset by 6 at the top and sides but ends 14 above the bottom, which
        // leaves a thicker lip of the darker panel below.
        ui.DrawNineSlice(*panel_, {button.x + 6, button.y + 6, button.width - 12, button.height - 20}, border,
                         eng::Color::FromBytes(255, 190, 96));
        ui.DrawText(*japanese_, items[i], {button.x, button.y + 14, button.width, 60}, 34, ink,
                    eng::TextAlignment::MiddleCenter);
        ui.DrawText(*koreanBold_, itemsKo[i], {button.x, button.y + 70, button.width, 50}, 30, ink,
                    eng::TextAlignment::MiddleCenter);
    }
    if (full) {
        // Stars, life hearts, diamond counter, pause button and a row of small badges.
        for (int i = 0; i < 24; ++i) {
            // Twelve to a row: the integer division moves badge 12 back to x = 30 and down to y =
            // 240.
            const float x = 30.0f + (i % 12) * 56, y = 190.0f + (i / 12) * 50;
            ui.DrawNineSlice(*panel_, {x, y, 44, 40}, {10, 10, 10, 10}, eng::Color(1, 0.85f, 0.3f, 0.85f),
                             {0, 0, 1, 1}, 0.5f);
        }
        for (int i = 0; i < 20; ++i) {
            ui.DrawSprite(*white_, {30.0f + (i % 10) * 66, 1030.0f + (i / 10) * 30, 56, 20},
                          eng::Color(1, 1, 1, 0.25f));
        }
        const char* labels[] = {"ライフ 5", "ダイヤ 120", "一時停止",   "설정",   "도움말",
                                "기록",     "ログイン",   "プレゼント", "보너스", "랭킹",
                                "이어하기", "メニュー",   "次へ"};
        // The count must match the labels array. Four go to a row, so label 12 starts a fourth row
        // at x = 30, y = 420.
        for (int i = 0; i < 13; ++i) {
            ui.DrawText(i % 2 ? *korean_ : *japanese_, labels[i],
                        {30.0f + (i % 4) * 170, 300.0f + (i / 4) * 40, 160, 36}, 24,
                        eng::Color(1, 1, 1, 0.9f), eng::TextAlignment::MiddleCenter);
        }
    }
    ui.End();
}
