/*
 * Builds the developer panel's object tree and hands its parts to DeveloperPanel through that
 * class's public pointers. Build makes the root with the panel and its touch component, connects
 * them to the game, and then lets one helper per area fill in the buttons, fields, generator rows,
 * console and palette. The buttons call back into the panel they captured, so the panel must live
 * as long as they do. Nearly all of it hangs under the canvas, but the palette stands beside the
 * board's own tiles. The font pass comes last because it walks the finished tree.
 */
#include "play/DeveloperPanelLayout.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/BoardEditTouch.h"
#include "play/DanItem.h"
#include "play/DeveloperPanel.h"
#include "play/GameController.h"
#include "play/MarkedText.h"
#include "play/Piece.h"
#include "uikit/Localization.h"
#include "uikit/LocalizationFont.h"
#include "uikit/Widgets.h"

namespace {

using SlotType = SlotData::SlotType;

// Anchors are fractions of the parent, with 0, 1 as its upper left corner; from there, positions
// go right with positive x and down with negative y.
const glm::vec2 TopLeft{0, 1};
const glm::vec2 TopRight{1, 1};
const glm::vec2 Bottom{0.5f, 0};
const glm::vec2 Middle{0.5f, 0.5f};
const glm::vec4 Panel{0.1f, 0.1f, 0.12f, 0.72f};
const glm::vec4 Field{1, 1, 1, 0.92f};
const glm::vec4 Black{0, 0, 0, 1};
constexpr float Small = 17;

// Makes a button with a centred label of the button's own size. A caller that passes a text
// pointer gets the label back, so the panel can rewrite it when a mode changes.
eng::Button* Switch(const std::string& name, eng::Object* parent, const std::string& label, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, eng::Action onClick, eng::Text** text = nullptr) {
    eng::Button* button = Widgets::SpriteButton(name, parent, "", anchor, position, size, std::move(onClick));
    button->object()->GetComponent<eng::Image>()->color = {0.93f, 0.93f, 0.9f, 1};
    eng::Text* shown = Widgets::Label("Text", button->object(), label, Middle, {}, size, Small, Black);
    shown->wrap = true;
    if (text) *text = shown;
    return button;
}

// The picture is both the background and the object that carries the input field, so it has to
// take pointer hits. The label is smaller by 8 by 4, which leaves a margin of 4 at the sides and 2
// above and below.
eng::InputField* NumberField(const std::string& name, eng::Object* parent, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, const std::string& text) {
    eng::Image* back = Widgets::Picture(name, parent, "", anchor, position, size);
    back->color = Field;
    back->raycastTarget = true;
    eng::Text* shown =
        Widgets::Label("Text", back->object(), "", Middle, {}, size - glm::vec2(8, 4), Small, Black);
    auto* field = back->object()->AddComponent<eng::InputField>();
    field->textComponent = shown;
    field->SetContentType(eng::InputContentType::IntegerNumber);
    // Six characters keep a typed number at 999999 or less, well inside int. The range that makes
    // sense for a field is enforced later by the panel or the row.
    field->SetCharacterLimit(6);
    field->SetText(text);
    return field;
}

// A box of 34 with a mark of 22 inside leaves a border of 6 all round. The mark is handed over as
// the toggle's graphic, while the box takes the pointer hits.
eng::Toggle* Check(const std::string& name, eng::Object* parent, glm::vec2 anchor, glm::vec2 position) {
    eng::Image* back = Widgets::Picture(name, parent, "", anchor, position, {34, 34});
    back->color = Field;
    back->raycastTarget = true;
    eng::Image* mark = Widgets::Picture("Checkmark", back->object(), "", Middle, {}, {22, 22});
    mark->color = {0.1f, 0.55f, 0.2f, 1};
    auto* toggle = back->object()->AddComponent<eng::Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOn(false, false);
    return toggle;
}

eng::Text* Caption(const std::string& name, eng::Object* parent, const std::string& text, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    return Widgets::Label(name, parent, text, anchor, position, size, Small, Widgets::White());
}

// Lays the switches out in one column, in the order of the calls, so moving a call moves its
// button.
void BuildSwitches(DeveloperPanel& panel, eng::Object* hide) {
    const glm::vec2 size{112, 56};
    float y = -210;
    // Gives the current place and steps down for the next call: 56 of height plus a gap of 6. The
    // first switch stands at -210, the second at -272, and the pair of arrows, tenth in line, at
    // -768.
    auto next = [&y]() {
        const float at = y;
        y -= 62;
        return glm::vec2(64, at);
    };
    // The label stays empty here; DebugAutoClearTextSet fills it from the flag when the panel
    // starts. The mode switch further down is filled the same way by DebugModeSet.
    Switch(
        "DebugAutoClearButton", hide, "", TopLeft, next(), size, [&panel] { panel.DebugAutoClearButton(); },
        &panel.debugAutoClearText);
    Switch("DebugCheatSameButton", hide, "ヒント表示", TopLeft, next(), size,
           [&panel] { panel.DebugCheatSameButton(); });
    Switch("DebugClearButton", hide, "自動プレイ", TopLeft, next(), size,
           [&panel] { panel.DebugClearButton(); });
    Switch(
        "DebugModeChangeButton", hide, "", TopLeft, next(), size, [&panel] { panel.DebugModeChangeButton(); },
        &panel.debugModeText);
    Switch("EditButton", hide, "カメラ", TopLeft, next(), size, [&panel] { panel.EditButton(); });
    Switch("GridButton", hide, "グリッド", TopLeft, next(), size, [&panel] { panel.GridButton(); });
    Switch("ClearJudgeButton", hide, "クリア判定", TopLeft, next(), size,
           [&panel] { panel.ClearJudgeButton(); });
    Switch("AutoClearTestAllButton", hide, "一括テスト", TopLeft, next(), size,
           [&panel] { panel.AutoClearTestAllButton(); });
    Switch("DebugConsoleCleanButton", hide, "ログ消去", TopLeft, next(), size,
           [&panel] { panel.DebugConsoleCleanButton(); });
    const glm::vec2 arrow{52, 56};
    // Both arrows share one place, so next is called once and its result kept. At 30 to either
    // side and 52 wide, the pair spans 30 + 30 + 52 = 112, the width of a full switch.
    const glm::vec2 at = next();
    Switch("DebugNextStagePrev", hide, "◀", TopLeft, {at.x - 30, at.y}, arrow,
           [&panel] { panel.DebugNextStage(-1); });
    Switch("DebugNextStageNext", hide, "▶", TopLeft, {at.x + 30, at.y}, arrow,
           [&panel] { panel.DebugNextStage(1); });
}

void BuildStageFields(DeveloperPanel& panel, eng::Object* hide) {
    eng::Image* back = Widgets::Picture("StageInformation", hide, "", TopRight, {-130, -300}, {240, 190});
    back->color = Panel;
    panel.informationText = Widgets::Label("Marked", back->object(), "", Middle, {}, {224, 180}, Small);
    // This text just holds the string with its colour marks; the MarkedText below does the
    // drawing. Drawing both would show the marks as well.
    panel.informationText->drawn = false;
    eng::Object* lines = Widgets::Element("Text", back->object(), {0.5f, 1}, {0, -6}, {224, 180});
    // With the pivot at the top edge the lines grow downwards from a fixed start.
    lines->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 1});
    panel.informationView = lines->AddComponent<MarkedText>();

    Caption("LoadCaption", hide, "ステージ", TopRight, {-205, -415}, {90, 40});
    panel.loadStageInput = NumberField("LoadStageInput", hide, TopRight, {-120, -415}, {80, 40}, "1");
    Switch("LoadButton", hide, "ロード", TopRight, {-42, -415}, {68, 40}, [&panel] { panel.LoadButton(); });
    Switch("SaveButton", hide, "保存", TopRight, {-200, -465}, {100, 40}, [&panel] { panel.SaveButton(); });
    Switch("CreateStageButton", hide, "生成", TopRight, {-70, -465}, {120, 40},
           [&panel] { panel.CreateStageButton(); });

    Switch(
        "GenerateModeButton", hide, "", TopRight, {-200, -515}, {100, 40},
        [&panel] { panel.GenerateModeButton(); }, &panel.generateModeText);
    Caption("TimeCaption", hide, "制限時間", TopRight, {-90, -515}, {100, 40});
    panel.timeToggle = Check("TimeToggle", hide, TopRight, {-22, -515});
    // Added after Check has set the starting state, so building the panel does not run the
    // handler.
    panel.timeToggle->onValueChanged.AddListener([&panel](bool isOn) { panel.ChangeTimeLimitToggle(isOn); });
    // The three time fields share this parent, so the panel shows or hides them with a single
    // call. At 74 wide and 80 apart they have gaps of 6.
    eng::Object* times = Widgets::Element("TimeLimit", hide, TopRight, {-130, -560}, {240, 40});
    panel.timeLimitObject = times;
    panel.maxTimeInputField = NumberField("MaxTimeInputField", times, {0, 0.5f}, {40, 0}, {74, 38}, "");
    panel.star3InputField = NumberField("Star3InputField", times, {0, 0.5f}, {120, 0}, {74, 38}, "");
    panel.star2InputField = NumberField("Star2InputField", times, {0, 0.5f}, {200, 0}, {74, 38}, "");
}

// Makes the layer count field and one row for each of ten layers, whether or not the layer is in
// use; DanItemCheck hides the rows above the typed count.
void BuildDanItems(DeveloperPanel& panel, eng::Object* hide) {
    Caption("DanCaption", hide, "段数", TopRight, {-190, -610}, {100, 40});
    panel.danInputField = NumberField("DanInputField", hide, TopRight, {-110, -610}, {70, 40}, "5");
    eng::Object* rows = Widgets::Element("DanItems", hide, TopRight, {-130, -780}, {240, 300});
    panel.danItemParent = rows;
    for (int i = 0; i < 10; ++i) {
        // Two columns of five: i % 5 picks the line and i < 5 the column. For i = 7 this gives y =
        // 135 - 2 * 60 = 15 and x = 60, the third line on the right.
        const float y = 135 - (i % 5) * 60;
        const float x = i < 5 ? -60 : 60;
        eng::Object* row =
            Widgets::Element("DanItem" + std::to_string(i + 1), rows, Middle, {x, y}, {118, 54});
        auto* item = row->AddComponent<DanItem>();
        item->numText = Caption("NumText", row, std::to_string(i + 1) + "段", {0, 0.5f}, {16, 0}, {40, 40});
        item->numInput = NumberField("NumInput", row, {0, 0.5f}, {62, 0}, {48, 36}, "1");
        item->useToggle = Check("UseToggle", row, {0, 0.5f}, {104, 0});
        // The order must match the captions: DanItemInitialize numbers the rows by their place in
        // this list.
        panel.danItemList.push_back(item);
    }
}

// Stacks a window, a mask that cuts off what lies outside it, and a content object that holds the
// drawn lines and is moved by the scroll.
void BuildConsole(DeveloperPanel& panel, eng::Object* hide) {
    eng::Image* view = Widgets::Picture("Console", hide, "", Bottom, {0, 120}, {700, 220});
    view->color = Panel;
    view->raycastTarget = true;
    view->object()->AddComponent<eng::RectMask>();
    eng::Object* content = Widgets::Element("Content", view->object(), {0.5f, 1}, {0, 0}, {680, 220});
    auto* rect = content->GetComponent<eng::RectTransform>();
    // The pivot at the top lets the content grow downwards as messages are added, so the newest
    // one lies at the lower end, where the panel scrolls to.
    rect->SetPivot({0.5f, 1});
    panel.consoleView = content->AddComponent<MarkedText>();
    // Holds the raw console string and is never drawn, so its small size has no effect on the
    // picture.
    panel.consoleText = Widgets::Label("Marked", view->object(), "", Middle, {}, {10, 10}, Small);
    panel.consoleText->drawn = false;
    auto* scroll = view->object()->AddComponent<eng::ScrollRect>();
    scroll->content = rect;
    panel.consoleScrollRect = scroll;
}

// The palette's tiles (an ordinary tile and the two gimmick kinds) and the delete zone stand in a row
// above the grid's first row, in the tiles' own space.
void BuildPalette(GameController& game, DeveloperPanel& panel, BoardEditTouch& touch) {
    eng::Object* original = game.board.pieceOriginal;
    // Without a tile to copy there is no palette: pieceAddButtons stays empty and the touch
    // component gets no delete zone from here.
    if (!original) return;
    // Kinds and faces belong together by index, so a new palette tile needs an entry in both and a
    // higher loop bound.
    const SlotType kinds[3] = {SlotType::Main, SlotType::Gim1, SlotType::Gim2};
    const HaiName faces[3] = {HaiName::M1, HaiName::G1, HaiName::G2};
    const float row = 1.2f;
    for (int i = 0; i < 3; ++i) {
        eng::Object* tile = eng::Object::Instantiate(*original, original->parent());
        tile->SetName(std::string("PieceAdd") + std::to_string(i + 1));
        tile->SetTag("Piece Dummy");
        // The tiles stand 0.75 apart, at 0.4, 1.15 and 1.9 from the original tile, all at 1.2
        // along z.
        tile->transform().SetLocalPosition(original->transform().localPosition() +
                                           glm::vec3(0.4f + i * 0.75f, 0, row));
        // The copy has its Piece from the original, which therefore must carry one; the pointer is
        // used without a test.
        Piece* piece = tile->GetComponent<Piece>();
        piece->Initialize(0, 0, 0, kinds[i], game.board.hideHaiTexture);
        piece->HaiNameSet(faces[i], game.board.GetHaiTexture(faces[i]));
        tile->SetActive(false);
        panel.pieceAddButtons.push_back(tile);
    }
    eng::Object* zone = eng::Object::Create("DeleteZone", original->parent());
    zone->transform().SetLocalPosition(original->transform().localPosition() +
                                       glm::vec3(2.85f, 0, row - 0.3f));
    eng::Object* mark = eng::Object::Create("Mark", zone);
    // The mark is set off from the zone's own origin: 2.85 - 0.4 = 2.45 along x and 0.9 + 0.4 =
    // 1.3 along z, seen from the original tile.
    mark->transform().SetLocalPosition({-0.4f, 0, 0.4f});
    mark->transform().SetLocalScale({0.8f / GameController::ScaleX, 0.1f, 0.8f / GameController::ScaleZ});
    // No mesh or texture is set here. The frame hook from DeveloperPanel::Connect supplies both
    // once the tile art is loaded.
    auto* renderer = mark->AddComponent<eng::MeshRenderer>();
    renderer->material.color = eng::Color(0.85f, 0.15f, 0.15f, 0.8f);
    renderer->material.castShadows = false;
    zone->SetActive(false);
    touch.deleteZone = zone;
    // Half sizes, so the zone measures 0.9 by 0.9 in full.
    touch.deleteZoneHalfSize = {0.45f, 0.45f};
    // The zone has no Piece but joins the tiles' list, so DebugModeSet shows and hides it with
    // them and the frame hook reaches its mark.
    panel.pieceAddButtons.push_back(zone);
}

// The panel speaks Japanese in every language: its texts take the Japanese font, which has their glyphs.
void UseJapaneseFont(eng::Object* root, DeveloperPanel& panel) {
    const std::vector<std::string>& fonts = Localization::Fonts();
    const size_t index = static_cast<size_t>(Localization::GetLanguageIndex("Japanese"));
    // A negative index turns into a huge number when cast to size_t, fails this test and leads to
    // the default font, as does an index past the end of the list.
    const std::string font = index < fonts.size() ? fonts[index] : Localization::DefaultFont();
    for (eng::Text* text : root->GetComponentsInChildren<eng::Text>(true)) {
        // The language's font would come back each time the text is shown.
        if (auto* follower = text->object()->GetComponent<LocalizationFont>()) eng::Object::Destroy(follower);
        text->fontKey = font;
    }
    // The marked views keep a font key of their own, so the loop over the texts does not set it.
    for (MarkedText* view : {panel.consoleView, panel.informationView}) {
        if (view) view->fontKey = font;
    }
}

}  // namespace

DeveloperPanel* DeveloperPanelLayout::Build(GameController& game, eng::Object* canvas) {
    eng::Object* root = Widgets::Stretched("DeveloperPanel", canvas);
    auto* panel = root->AddComponent<DeveloperPanel>();
    auto* touch = root->AddComponent<BoardEditTouch>();
    // Connected before anything else is built, as the panel's Start and Update do nothing without
    // the controller. The hook registered here walks a palette list that is still empty and gets
    // filled below.
    panel->Connect(game);
    panel->editTouch = touch;
    touch->game = &game;
    touch->panel = panel;
    eng::Object* hide = Widgets::Stretched("DebugHideObject", root);
    panel->debugHideObject = hide;
    // This button sits on the root and not under the object it hides, or it would vanish with the
    // rest and could not bring the panel back.
    Switch("DebugHideButton", root, "隠す", TopLeft, {64, -160}, {112, 40},
           [panel] { panel->DebugHideButton(); });
    BuildSwitches(*panel, hide);
    BuildStageFields(*panel, hide);
    BuildDanItems(*panel, hide);
    BuildConsole(*panel, hide);
    BuildPalette(game, *panel, *touch);
    // Has to stay behind the builders: a text made after this pass would keep the font it was
    // created with.
    UseJapaneseFont(root, *panel);
    return panel;
}
