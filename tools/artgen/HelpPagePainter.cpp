/*
 * Paints the illustrated help pages in each language and saves them as PNG files. The constructor
 * does the painting: it indexes the finished sprites by name, then runs PaintPage for each
 * language and page and keeps the canvases. PaintPage lays out card, title, picture and text, and
 * Illustrate composes the picture from atlas tiles, catalog sprites and small shapes drawn here.
 * Save merely writes the stored canvases, so it must use the order in which they were stored.
 * Atlas and sprite images have to be ready before construction.
 */
#include "HelpPagePainter.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "Draw.h"
#include "UiStyle.h"

namespace artgen {

namespace {

// Each entry in lines becomes one row on the page. Nothing wraps, so a row that is too wide is set
// in smaller type instead.
struct PageText {
    const char* title;
    std::vector<const char*> lines;
};

// Page order follows the stages that first need each rule: pairs, free tiles, the clock, the three items,
// time tiles, dust tiles and hidden tiles.
const PageText japaneseTexts[HelpPagePainter::PageCount] = {
    {"ペアを消そう",
     {"同じ絵柄の牌を2つタップすると、", "ペアになって消えます。", "すべての牌を消せばステージクリア!"}},
    {"選べる牌", {"上に牌がなく、左か右があいている", "牌だけ選べます。", "暗い牌はまだ選べません。"}},
    {"時間とスター",
     {"早くクリアするほどスターが増えます。", "プレイでハートを1つ使い、クリアで戻ります。",
      "スターを集めると鍵が開きます。"}},
    {"アイテム:シャッフル",
     {"残っている牌の絵柄を混ぜ直します。", "ペアが見つからない時に使おう!",
      "持っていない時はダイヤで使えます。"}},
    {"アイテム:ヒント", {"今とれるペアを10秒間光らせます。", "迷った時の強い味方です。"}},
    {"アイテム:ストップ", {"10秒間、時間が止まります。", "その間にじっくりペアを探そう!"}},
    {"時計の牌",
     {"牌を1組消すたびに、時計の牌の", "絵柄が切り替わります。", "赤い時に消すと3秒減ってしまいます。"}},
    {"ほこりの牌",
     {"ほこりの牌を消すと、ほこりの子が", "走り抜けて盤面をしばらく隠します。", "あわてずに待ちましょう。"}},
    {"「?」の牌", {"「?」の牌は、選んでいる間だけ", "絵柄が見えます。", "絵柄を覚えてペアを探そう!"}},
};

// Must keep the order of the Japanese table, since both are indexed by page and Illustrate picks
// the picture by the same number. A missing row would still compile, but its title would be null
// and could not be made into a string. The number of lines may differ from row to row.
const PageText koreanTexts[HelpPagePainter::PageCount] = {
    {"짝을 맞춰 없애요",
     {"같은 그림의 패를 2개 터치하면", "짝이 되어 사라져요.", "모든 패를 없애면 스테이지 클리어!"}},
    {"고를 수 있는 패",
     {"위에 패가 없고 왼쪽이나 오른쪽이", "비어 있는 패만 고를 수 있어요.",
      "어두운 패는 아직 고를 수 없어요."}},
    {"시간과 별",
     {"빨리 클리어할수록 별을 더 받아요.", "하트 1개로 플레이하고, 클리어하면 돌려받아요.",
      "별을 모으면 잠긴 스테이지가 열려요."}},
    {"아이템: 셔플",
     {"남아 있는 패의 그림을 다시 섞어요.", "짝이 보이지 않을 때 써 보세요!",
      "아이템이 없으면 다이아로 쓸 수 있어요."}},
    {"아이템: 힌트", {"지금 없앨 수 있는 짝을 10초 동안", "반짝이게 해요."}},
    {"아이템: 스톱", {"10초 동안 시간이 멈춰요.", "그동안 천천히 짝을 찾아보세요!"}},
    {"시계 패", {"패를 한 쌍 없앨 때마다", "시계 패의 그림이 바뀌어요.", "빨간색일 때 없애면 3초가 줄어요."}},
    {"먼지 패",
     {"먼지 패를 없애면 먼지 친구가 달려가며", "잠시 동안 판을 가려요.", "당황하지 말고 기다려 주세요."}},
    {"'?' 패", {"'?' 패는 선택한 동안에만", "그림이 보여요.", "그림을 기억해서 짝을 찾아보세요!"}},
};

// Height per unit of width. PaintTile scales the atlas image by width alone, so the cells there
// need this same ratio.
constexpr double tileAspect = 172.0 / 128.0;
// The panel covers x 30 to 550 and y 116 to 466, with its centre at x = 290. Several pictures in
// Illustrate also use plain page coordinates for x, so moving the panel means moving those as
// well.
constexpr double panelX = 30, panelY = 116, panelW = 520, panelH = 350;
constexpr Color ink = Color::Hex(0x5a3418);
constexpr Color okGreen = Color::Hex(0x3fae49);

// A round badge with a tick (free) or a cross (not free).
void Mark(cairo_t* cr, double cx, double cy, bool ok) {
    draw::Circle(cr, cx, cy, 19);
    (ok ? okGreen : UiStyle::Red).Use(cr);
    // Keeps the circle in the path so the white rim can follow the same edge. The white source
    // then serves for the tick or cross too.
    cairo_fill_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (ok) {
        cairo_move_to(cr, cx - 9, cy + 1);
        cairo_line_to(cr, cx - 2, cy + 8);
        cairo_line_to(cr, cx + 10, cy - 7);
    } else {
        cairo_move_to(cr, cx - 7, cy - 7);
        cairo_line_to(cr, cx + 7, cy + 7);
        cairo_move_to(cr, cx + 7, cy - 7);
        cairo_line_to(cr, cx - 7, cy + 7);
    }
    cairo_stroke(cr);
}

// A tap: rings around a numbered fingertip badge.
void Tap(cairo_t* cr, const FontLibrary& fonts, double cx, double cy, const char* number) {
    // Set once for both rings and for the badge's rim further down.
    cairo_set_line_width(cr, 3);
    for (int ring = 0; ring < 2; ++ring) {
        draw::Circle(cr, cx, cy, 26 + ring * 10);
        // The ring of radius 26 has an opacity of 0.8 and the one of radius 36 has 0.45, so the
        // tap seems to fade outwards.
        UiStyle::White.WithAlpha(0.8 - ring * 0.35).Use(cr);
        cairo_stroke(cr);
    }
    draw::Circle(cr, cx, cy, 20);
    UiStyle::Orange.Use(cr);
    cairo_fill_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_stroke(cr);
    draw::CenteredText(cr, number, cx, cy, {fonts.Latin(), 22, UiStyle::White});
}

// A fat arrow pointing right, centred on (cx, cy).
void Arrow(cairo_t* cr, double cx, double cy, double length) {
    const double shaft = 12, head = 24, headLength = 26;
    cairo_move_to(cr, cx - length / 2, cy - shaft / 2);
    cairo_line_to(cr, cx + length / 2 - headLength, cy - shaft / 2);
    cairo_line_to(cr, cx + length / 2 - headLength, cy - head / 2);
    cairo_line_to(cr, cx + length / 2, cy);
    cairo_line_to(cr, cx + length / 2 - headLength, cy + head / 2);
    cairo_line_to(cr, cx + length / 2 - headLength, cy + shaft / 2);
    cairo_line_to(cr, cx - length / 2, cy + shaft / 2);
    cairo_close_path(cr);
    UiStyle::Orange.Use(cr);
    cairo_fill_preserve(cr);
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A short label in a pill, for numbers such as "-3" or "10".
void Pill(cairo_t* cr, const FontLibrary& fonts, const std::string& text, double cx, double cy, Color fill) {
    draw::TextStyle style{fonts.Latin(), 24, UiStyle::White};
    double w = 0, h = 0;
    // The text is measured first because the pill's width follows from it, with 14 added at each
    // end. The height is fixed at 38, so the measured height is not used.
    draw::TextSize(cr, text, style, w, h);
    draw::RoundedRect(cr, cx - w / 2 - 14, cy - 19, w + 28, 38, 19);
    fill.Use(cr);
    cairo_fill_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::CenteredText(cr, text, cx, cy, style);
}

// Draws one line centred on cx, shrinking the type until it fits `maxWidth`.
void FittedLine(cairo_t* cr, const std::string& text, double cx, double cy, draw::TextStyle style,
                double maxWidth) {
    double w = 0, h = 0;
    draw::TextSize(cr, text, style, w, h);
    // One proportional step, with no measuring again: text 600 wide with 520 available goes from
    // size 38 to about 33. Short text is never enlarged, and the style is a copy, so the caller's
    // size does not change. The other style values keep their size.
    if (w > maxWidth) style.size *= maxWidth / w;
    draw::CenteredText(cr, text, cx, cy, style);
}

}  // namespace

// The position in this list is the language number used elsewhere: PaintPage treats 1 as Korean
// and everything else as Japanese, and Save uses the names as folder names. A further entry
// therefore needs its own texts and font choice in PaintPage.
const std::vector<std::string>& HelpPagePainter::Languages() {
    static const std::vector<std::string> languages{"Japanese", "Korean"};
    return languages;
}

HelpPagePainter::HelpPagePainter(const FontLibrary& fonts, const TileAtlas& atlas,
                                 const SpriteCatalog& catalog, const SpriteWriter& sprites)
    : fonts_(fonts), atlas_(atlas) {
    // Names and images are matched by position, so the writer's images must be in catalog order
    // and at least as many. The map holds plain pointers to images that the writer owns. If a name
    // occurs twice, the later image wins.
    for (size_t i = 0; i < catalog.Sprites().size(); ++i)
        sprites_[catalog.Sprites()[i].name] = sprites.Images()[i].get();
    // Pages are stored language by language, which is the order Save relies on.
    for (size_t language = 0; language < Languages().size(); ++language)
        for (int page = 1; page <= PageCount; ++page) {
            auto canvas = std::make_unique<Canvas>(Width, Height);
            PaintPage(canvas->Cr(), page, static_cast<int>(language));
            pages_.push_back(std::move(canvas));
        }
}

void HelpPagePainter::Save(const std::string& artFolder) const {
    for (size_t language = 0; language < Languages().size(); ++language) {
        const std::string folder = artFolder + "/Help/" + Languages()[language];
        // The error code form reports failure without throwing, so the exception below can name
        // the folder. Folders that already exist are not an error.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw std::runtime_error("cannot create " + folder + ": " + error.message());
        // Pages count from 1 in the file names and from 0 in the list. With nine pages per
        // language, Korean page 2 is at 1 * 9 + 2 - 1 = 10.
        for (int page = 1; page <= PageCount; ++page)
            pages_[language * PageCount + page - 1]->SavePng(folder + "/Help" + std::to_string(page) +
                                                             ".png");
    }
}

// The page must be from 1 to PageCount, because it indexes the text tables directly.
void HelpPagePainter::PaintPage(cairo_t* cr, int page, int language) const {
    const PageText& text = (language == 1 ? koreanTexts : japaneseTexts)[page - 1];
    cairo_font_face_t* face = language == 1 ? fonts_.Hangul() : fonts_.Kanji();

    // The card.
    draw::RoundedRect(cr, 6, 6, Width - 12, Height - 12, 34);
    draw::FillVertical(cr, 6, Height - 6, Color::Hex(0xfffbf1), Color::Hex(0xfbeacb));
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    // The title ribbon.
    draw::RoundedRect(cr, 26, 24, Width - 52, 74, 37);
    draw::FillVertical(cr, 24, 98, UiStyle::Orange.Shade(0.25), UiStyle::Orange.Shade(-0.08));
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::RoundedRect(cr, 42, 30, Width - 84, 24, 12);
    UiStyle::White.WithAlpha(0.3).Use(cr);
    cairo_fill(cr);
    // The title is centred at y = 61, the middle of the ribbon, and comes after the gloss so that
    // the gloss does not dull it. Korean gets a higher last style value, 1.2 against 0.6.
    FittedLine(cr, text.title, Width / 2.0, 61,
               {face, 38, UiStyle::White, 7, UiStyle::Outline, language == 1 ? 1.2 : 0.6}, Width - 110);

    // The picture panel.
    draw::RoundedRect(cr, panelX, panelY, panelW, panelH, 26);
    draw::FillVertical(cr, panelY, panelY + panelH, Color::Hex(0xe4f4ff), Color::Hex(0xc9e6f7));
    Color::Hex(0x8fb8d3).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The clip stops pictures at the panel's rounded edge. The outline is laid again because the
    // stroke used it up, and the restore is what lets the text below be drawn outside the panel.
    cairo_save(cr);
    draw::RoundedRect(cr, panelX, panelY, panelW, panelH, 26);
    cairo_clip(cr);
    Illustrate(cr, page);
    cairo_restore(cr);

    // The explanation.
    const double top = 520, spacing = 58;
    // Keeps the block of text centred on y = 578 whatever the number of lines. Three lines sit at
    // 520, 578 and 636; two start half a step lower, at 549 and 607.
    const double firstLine = top + (3 - static_cast<double>(text.lines.size())) * spacing / 2;
    for (size_t i = 0; i < text.lines.size(); ++i)
        FittedLine(cr, text.lines[i], Width / 2.0, firstLine + i * spacing, {face, 28, ink, 0, {}, 0.5},
                   Width - 60);
}

// The point (x, y) is the top left corner of the face. The body sticks out to the right and down
// by 0.09 of the width and the shadow by up to twice that, so neighbours and captions need that
// much room.
void HelpPagePainter::PaintTile(cairo_t* cr, const std::string& face, double x, double y, double w,
                                TileLook look) const {
    const double h = w * tileAspect, depth = w * 0.09, radius = w * 0.12;
    // The entry holds the cell's left, top and width in atlas pixels. The face must be a name
    // listed in the atlas description.
    const auto& rect = atlas_.Description()["faces"][face];
    // Shadow, jade back and ivory side under the face.
    draw::RoundedRect(cr, x + depth * 1.6, y + depth * 1.8, w, h, radius);
    Color::Hex(0x000000, 0.18).Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, x + depth, y + depth, w, h, radius);
    Color::Hex(0x2f8f6a).Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, x + depth * 0.5, y + depth * 0.5, w, h, radius);
    Color::Hex(0xe9dcc0).Use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    draw::RoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // Brings the cell to the wanted width; a cell 128 wide drawn at 74 gives 0.578. Moving comes
    // before scaling, so the cell's corner lands on (x, y) and the offsets below can stay in atlas
    // pixels. The whole atlas is painted and the clip leaves just this face.
    const double scale = w / rect[2].get<double>();
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, atlas_.Image().Surface(), -rect[0].get<double>(), -rect[1].get<double>());
    // The filter belongs to the source pattern, so it has to be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    draw::RoundedRect(cr, x, y, w, h, radius);
    // Each look may tint the face, then sets the colour and width for the shared stroke after the
    // switch. The tints keep the path, as that stroke needs it.
    switch (look) {
        case TileLook::Normal:
            Color::Hex(0x8a7350).Use(cr);
            cairo_set_line_width(cr, 1.5);
            break;
        case TileLook::Selected:
            Color::Hex(0xffd23f, 0.35).Use(cr);
            cairo_fill_preserve(cr);
            Color::Hex(0xffb000).Use(cr);
            cairo_set_line_width(cr, 6);
            break;
        case TileLook::Blocked:
            Color::Hex(0x1a1a30, 0.45).Use(cr);
            cairo_fill_preserve(cr);
            Color::Hex(0x55556a).Use(cr);
            cairo_set_line_width(cr, 1.5);
            break;
        case TileLook::Hinted:
            Color::Hex(0xff7ac0, 0.3).Use(cr);
            cairo_fill_preserve(cr);
            Color::Hex(0xff4fa8).Use(cr);
            cairo_set_line_width(cr, 6);
            break;
    }
    cairo_stroke(cr);
}

// The given width sets the scale and the height follows, so proportions are kept: a 500 by 56
// sprite at width 440 comes out about 49 high.
void HelpPagePainter::PaintSprite(cairo_t* cr, const std::string& name, double cx, double cy,
                                  double width) const {
    auto found = sprites_.find(name);
    // The sprite names are written into Illustrate, so an unknown one is a mistake in the program
    // and stops the painting instead of leaving a gap.
    if (found == sprites_.end()) throw std::logic_error("help page uses an unknown sprite " + name);
    const Canvas& sprite = *found->second;
    const double scale = width / sprite.Width();
    cairo_save(cr);
    cairo_translate(cr, cx - width / 2, cy - sprite.Height() * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, sprite.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Runs inside the clip set by PaintPage. Later calls cover earlier ones, so the order within a
// case decides what lies on top.
void HelpPagePainter::Illustrate(cairo_t* cr, int page) const {
    const double cx = panelX + panelW / 2;
    const double tw = 74, th = tw * tileAspect;
    // Tiles are placed 92 apart and are 74 wide, so the row is 350 wide and starts at 290 - 175 =
    // 115.
    const double rowLeft = cx - (3 * 92 + tw) / 2;  // a row of four tiles, centred
    switch (page) {
        case 1: {  // Two taps on a matching pair, and the pair is gone.
            const double y = panelY + 30;
            const char* faces[] = {"M3", "P5", "S7", "P5"};
            for (int i = 0; i < 4; ++i) {
                // The matching faces stand at the odd places, 1 and 3. The taps and the sparkles
                // further down use the same two places, so a new order of faces must be carried
                // through to them.
                bool pair = i % 2 == 1;
                PaintTile(cr, faces[i], rowLeft + i * 92, y, tw,
                          pair ? TileLook::Selected : TileLook::Normal);
            }
            Tap(cr, fonts_, rowLeft + 92 + tw * 0.7, y + th * 0.75, "1");
            Tap(cr, fonts_, rowLeft + 3 * 92 + tw * 0.7, y + th * 0.75, "2");
            Arrow(cr, cx, y + th + 40, 90);
            // The second row repeats the first without the pair. Its tiles end near y = 417,
            // inside the panel's lower edge at 466.
            const double y2 = y + th + 72;
            PaintTile(cr, "M3", rowLeft, y2, tw, TileLook::Normal);
            PaintTile(cr, "S7", rowLeft + 2 * 92, y2, tw, TileLook::Normal);
            PaintSprite(cr, "Sparkle", rowLeft + 92 + tw / 2, y2 + th / 2, 90);
            PaintSprite(cr, "Sparkle", rowLeft + 3 * 92 + tw / 2, y2 + th / 2, 90);
            break;
        }
        case 2: {  // A row of three: the ends are free, the middle is not; a stacked tile covers the one
                   // below.
            const double y = panelY + 110;
            const char* faces[] = {"S2", "Chun", "M8"};
            for (int i = 0; i < 3; ++i)
                PaintTile(cr, faces[i], 50 + i * tw, y, tw, i == 1 ? TileLook::Blocked : TileLook::Normal);
            Mark(cr, 50 + tw / 2, y - 28, true);
            Mark(cr, 50 + tw * 1.5, y - 28, false);
            Mark(cr, 50 + tw * 2.5, y - 28, true);
            // The covered tile is painted first. The upper one is shifted right by 0.45 of the
            // width and up by 0.35 of the height, so part of the lower face stays visible.
            const double sx = 360, sy = y + 40;
            PaintTile(cr, "P3", sx, sy, tw, TileLook::Blocked);
            PaintTile(cr, "Hatsu", sx + tw * 0.45, sy - th * 0.35, tw, TileLook::Normal);
            Mark(cr, sx + tw * 0.95, sy - th * 0.35 - 28, true);
            Mark(cr, sx - 8, sy + th - 10, false);
            break;
        }
        case 3: {  // The clock with its stars, a heart for each play and the lock that stars open.
            PaintSprite(cr, "TimeGaugeFrame", cx, panelY + 70, 440);
            cairo_save(cr);
            // The bar is cut by a clip and not drawn narrower, which would shrink its height and
            // its round end too. The clip ends at x = 372, leaving about 69 percent of the bar in
            // view. Frame and bar are both scaled by about 0.88, so they still fit together.
            cairo_rectangle(cr, cx - 205, panelY + 40, 410 * 0.7, 60);
            cairo_clip(cr);
            PaintSprite(cr, "TimeGaugeNormal", cx + 5, panelY + 70, 405);
            cairo_restore(cr);
            PaintSprite(cr, "TimeIcon", cx - 225, panelY + 70, 58);
            for (int i = 0; i < 3; ++i) PaintSprite(cr, "StarHeld", cx - 90 + i * 90, panelY + 155, 84);
            PaintSprite(cr, "LifeHeart", cx - 140, panelY + 270, 86);
            Pill(cr, fonts_, "-1", cx - 75, panelY + 245, UiStyle::Pink);
            PaintSprite(cr, "StarSmallHeld", cx + 70, panelY + 270, 56);
            Arrow(cr, cx + 130, panelY + 270, 60);
            PaintSprite(cr, "Lock", cx + 205, panelY + 268, 74);
            break;
        }
        case 4: {  // Shuffle: the same tiles with their faces mixed anew.
            PaintSprite(cr, "ItemButtonShuffle", cx, panelY + 75, 120);
            const char* before[] = {"M1", "S4", "Pei"};
            // The same three faces moved on by one place, so the picture shows them rearranged and
            // not replaced.
            const char* after[] = {"Pei", "M1", "S4"};
            const double y = panelY + 170, small = 62;
            for (int i = 0; i < 3; ++i) {
                PaintTile(cr, before[i], 46 + i * (small + 6), y, small, TileLook::Normal);
                PaintTile(cr, after[i], 322 + i * (small + 6), y, small, TileLook::Normal);
            }
            Arrow(cr, cx, y + small * tileAspect / 2, 70);
            PaintSprite(cr, "Diamond", cx + 150, panelY + 75, 56);
            PaintSprite(cr, "ItemShuffle", cx - 150, panelY + 75, 70);
            break;
        }
        case 5: {  // Hint: the pairs that can be taken now light up.
            PaintSprite(cr, "ItemButtonHint", cx, panelY + 75, 120);
            const char* faces[] = {"Nan", "M6", "S9", "Nan"};
            const double y = panelY + 180;
            // The hinted pair is found by its first letter. Another face starting with N would
            // light up as well, and the two sparkles below are fixed to the first and last places.
            for (int i = 0; i < 4; ++i)
                PaintTile(cr, faces[i], 70 + i * 92, y, tw,
                          faces[i][0] == 'N' ? TileLook::Hinted : TileLook::Normal);
            PaintSprite(cr, "Sparkle", 70 + tw - 6, y + 6, 54);
            PaintSprite(cr, "Sparkle", 70 + 3 * 92 + tw - 6, y + 6, 54);
            PaintSprite(cr, "TimeIcon", cx + 112, panelY + 75, 44);
            Pill(cr, fonts_, "10", cx + 162, panelY + 75, UiStyle::Pink);
            break;
        }
        case 6: {  // Stop: the clock holds still.
            PaintSprite(cr, "ItemButtonStop", cx, panelY + 85, 130);
            PaintSprite(cr, "TimeGaugeFrame", cx, panelY + 230, 420);
            cairo_save(cr);
            // The clip ends just under 20 to the right of the centre, behind the pause badge, so
            // the cut end of the bar is hidden.
            cairo_rectangle(cr, cx - 196, panelY + 200, 392 * 0.55, 60);
            cairo_clip(cr);
            PaintSprite(cr, "TimeGaugeNormal", cx + 4, panelY + 230, 386);
            cairo_restore(cr);
            // A pause sign over the gauge.
            draw::Circle(cr, cx + 30, panelY + 230, 34);
            UiStyle::Blue.Use(cr);
            cairo_fill_preserve(cr);
            UiStyle::White.Use(cr);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The white source from the badge's rim still applies. The bars span cx + 17 to cx +
            // 43 and y 214 to 246 within the panel, which centres them on the badge.
            draw::RoundedRect(cr, cx + 17, panelY + 214, 9, 32, 3);
            draw::RoundedRect(cr, cx + 34, panelY + 214, 9, 32, 3);
            cairo_fill(cr);
            PaintSprite(cr, "TimeIcon", cx + 122, panelY + 85, 44);
            Pill(cr, fonts_, "10", cx + 172, panelY + 85, UiStyle::Blue);
            break;
        }
        case 7: {  // The time tile's two looks: safe now, or three seconds now.
            const double y = panelY + 70, big = 100;
            PaintTile(cr, "G1", cx - 170, y, big, TileLook::Normal);
            PaintTile(cr, "G1_penalty", cx + 70, y, big, TileLook::Normal);
            Arrow(cr, cx, y + big * tileAspect / 2, 70);
            // Both captions are centred under their tiles: cx - 170 and cx + 70 plus half of 100
            // give cx - 120 and cx + 120.
            Mark(cr, cx - 120, y + big * tileAspect + 40, true);
            Pill(cr, fonts_, "-3", cx + 120, y + big * tileAspect + 40, UiStyle::Red);
            break;
        }
        case 8: {  // The dust tile sends its runner over the board, leaving dust behind.
            PaintTile(cr, "G2", 90, panelY + 40, tw, TileLook::Selected);
            PaintTile(cr, "G2", 90 + 84, panelY + 40, tw, TileLook::Selected);
            const char* faces[] = {"M2", "P7", "S5", "Ton", "P1"};
            for (int i = 0; i < 5; ++i)
                PaintTile(cr, faces[i], cx - (4 * 84 + tw * 0.9) / 2 + i * 84, panelY + 200, tw * 0.9,
                          TileLook::Normal);
            // Painted after the row of tiles so that the dust lies over some of them.
            PaintSprite(cr, "DustPatch", cx + 60, panelY + 255, 240);
            PaintSprite(cr, "DustRunner", cx + 160, panelY + 95, 150);
            Arrow(cr, cx + 30, panelY + 90, 70);
            break;
        }
        default: {  // Hidden tiles show their face only while selected.
            // Any page number without a case of its own ends up with this picture, so a new page
            // needs a new case as well as its texts.
            const double big = 110, y = panelY + 70, left = cx - 190, right = cx + 80;
            PaintTile(cr, "Hidden", left, y, big, TileLook::Normal);
            Arrow(cr, cx, y + big * tileAspect / 2, 80);
            PaintTile(cr, "Sha", right, y, big, TileLook::Selected);
            Tap(cr, fonts_, right + big * 0.75, y + big * tileAspect * 0.85, "1");
            Pill(cr, fonts_, "?", left + big / 2, y + big * tileAspect + 45, UiStyle::Purple);
            Mark(cr, right + big / 2, y + big * tileAspect + 45, true);
            break;
        }
    }
}

}  // namespace artgen
