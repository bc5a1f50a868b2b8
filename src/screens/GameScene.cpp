/*
 * Assembles the play scene in code and hands the objects to the parts of GameController that use
 * them, such as the board, the timer and the selection. Build makes the controller first, because
 * each helper stores its pointers in it, then the camera and board, then the canvas with its
 * panels and dialogs. The tile, the cell, the sparkle and the dust pictures are left inactive as
 * originals. The order in Build matters, both for which canvas child lies on top and for pointers
 * that later steps read.
 */
#include "screens/GameScene.h"

#include <string>

#include "ads/AdLoadingEffect.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/BoardTheme.h"
#include "play/DailyStage.h"
#include "play/DeveloperPanel.h"
#include "play/DeveloperPanelLayout.h"
#include "play/DustGimmick.h"
#include "play/GameController.h"
#include "play/GameDialogs.h"
#include "play/HelpWindow.h"
#include "play/ItemPanels.h"
#include "play/PauseDialog.h"
#include "play/PictureQuad.h"
#include "play/Piece.h"
#include "play/PieceRotateController.h"
#include "play/RabbitRunner.h"
#include "play/Slot.h"
#include "play/TimedShow.h"
#include "play/UndoPanels.h"
#include "progress/DiamondConfirm.h"
#include "progress/LifeManager.h"
#include "screens/LoadScene.h"
#include "screens/RateDialog.h"
#include "uikit/AdjustAspect.h"
#include "uikit/Localization.h"
#include "uikit/LocalizationText.h"
#include "uikit/SafeAreaFit.h"
#include "uikit/Widgets.h"

namespace {

constexpr float ScaleX = GameController::ScaleX;
constexpr float ScaleY = GameController::ScaleY;
constexpr float ScaleZ = GameController::ScaleZ;
// The background plane's distance from the camera: there a 12.8-unit-high picture fills the view.
constexpr float BackgroundDistance = 20.3f;
const eng::Color Ink = eng::Color::FromBytes(60, 44, 34);

eng::Object* Quad(const std::string& name, eng::Object* parent, const std::string& picture, glm::vec3 size,
                  float alpha = 1.0f) {
    eng::Object* quad = eng::Object::Create(name, parent);
    // The plane lies flat in x and z and is stood up by this turn, so size reads as width, 1,
    // height. The table picture's {7.4, 1, 13} is 7.4 wide and 13 high.
    quad->transform().SetLocalEulerAngles({-90, 0, 0});
    quad->transform().SetLocalScale(size);
    auto* renderer = quad->AddComponent<eng::MeshRenderer>();
    renderer->material.castShadows = false;
    renderer->material.color = eng::Color(1, 1, 1, alpha);
    quad->AddComponent<PictureQuad>()->picture = picture;
    return quad;
}

eng::RectTransform* Element(const std::string& name, eng::Object* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
    eng::Object* object = eng::Object::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    // Both anchors are the same point, so the size is the element's real size and the position
    // runs from that point to the element's centre.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

eng::Image* Picture(const std::string& name, eng::Object* parent, const std::string& sprite, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, bool tapTarget = false) {
    eng::RectTransform* rect = Element(name, parent, anchor, position, size);
    auto* image = rect->object()->AddComponent<eng::Image>();
    // An empty name stays empty instead of becoming a bare folder path. The loading cover and the
    // result wall rely on this, as they have no picture.
    image->sprite = sprite.empty() ? "" : "Art/UI/" + sprite;
    // Off unless asked for, so decorative pictures let taps through to the board below.
    image->raycastTarget = tapTarget;
    return image;
}

eng::Text* Label(const std::string& name, eng::Object* parent, const std::string& text, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, float fontSize) {
    eng::RectTransform* rect = Element(name, parent, anchor, position, size);
    auto* label = rect->object()->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->wrap = false;
    label->color = Ink.ToVec4();
    return label;
}

void BuildCamera(GameController& game) {
    eng::Object* sun = eng::Object::Create("Directional Light");
    sun->transform().SetLocalEulerAngles({42, 145, 0});
    sun->AddComponent<eng::Light>();

    // The rig looks down on the board's centre; the camera moves along its own axis to frame a stage.
    eng::Object* rig = eng::Object::Create("Camera Rig");
    // Pitched down by 55 degrees from 9.9 up, the line of sight meets the ground 9.9 / tan(55),
    // about 6.93, further on. From z = -6.95 that is within 0.02 of the origin, where the board is
    // centred, so height, z and angle must be changed together.
    rig->transform().SetLocalPosition({0, 9.9f, -6.95f});
    rig->transform().SetLocalEulerAngles({55, 0, 0});
    eng::Object* cameraObject = eng::Object::Create("Main Camera", rig);
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    // At BackgroundDistance this angle sees 2 x 20.3 x tan(17.5 degrees), about 12.8 units of
    // height. Another angle needs another distance or picture size.
    camera->fieldOfView = 35;
    // The bars and the table picture below go by the same stored table colour, so they belong
    // together.
    camera->backgroundColor = BoardTheme::BarColor(BoardTheme::TableColor());
    game.board.camera3D = camera;
    // The board keeps its 9:16 picture on any screen, with bars where the screen is wider or taller.
    cameraObject->AddComponent<AdjustAspect>();

    // A child of the camera, so the background keeps its size on screen while the camera moves to
    // frame a stage.
    eng::Object* backdrop = eng::Object::Create("Background", cameraObject);
    backdrop->transform().SetLocalPosition({0, 0, BackgroundDistance});
    // A 9:16 view 12.8 high is 7.2 wide, so this picture reaches 0.1 past the view on each side
    // and leaves no seam at the edges.
    Quad("Picture", backdrop, BoardTheme::TablePicture(BoardTheme::TableColor()), {7.4f, 1, 13.0f});
    game.board.backgroundObject = backdrop;

    // The rabbits run in the background's units, just in front of its picture.
    eng::Object* rabbits = eng::Object::Create("Rabbits", cameraObject);
    rabbits->transform().SetLocalPosition({0, 0, BackgroundDistance - 0.5f});
    auto* runner = rabbits->AddComponent<RabbitRunner>();
    const char* names[2] = {"rabbitAnimation1Image", "rabbitAnimation2Image"};
    const char* pictures[2] = {"RabbitRun1", "RabbitRun2"};
    for (int i = 0; i < 2; ++i) {
        eng::Object* rabbit = eng::Object::Create(names[i], rabbits);
        // The first rabbit starts at the left edge and the second at the right, at the same
        // height.
        rabbit->transform().SetLocalPosition(
            {i == 0 ? -RabbitRunner::RunEdge : RabbitRunner::RunEdge, -3.0f, 0});
        Quad("Sprite", rabbit, pictures[i], {1.4f, 1, 1.4f}, 0.99f);
    }
    // Fetched by position, so nothing else may be added under Rabbits ahead of these two.
    runner->rabbitAnimation1Image = rabbits->child(0);
    runner->rabbitAnimation2Image = rabbits->child(1);
    game.rabbitRunner = runner;
}

void BuildBoard(GameController& game) {
    // The tilt is the outermost object, with the scale inside it and the offset inside that. Both
    // therefore turn and scale the board about its middle and not about a corner.
    eng::Object* tilt = eng::Object::Create("Rotate");
    auto* rotate = tilt->AddComponent<PieceRotateController>();
    rotate->targeObject = tilt;
    eng::Object* scale = eng::Object::Create("Scale", tilt);
    game.board.scaleObject = scale;
    // The offset puts the centre cell's tile at the middle of the board; the tiles' common parent
    // rests at its origin (the face search moves it away and back to the origin).
    eng::Object* centre = eng::Object::Create("Board Offset", scale);
    centre->transform().SetLocalPosition({-10 * ScaleX * 0.5f, 0, 10 * ScaleZ * 0.5f});
    eng::Object* parent = eng::Object::Create("Pieces", centre);
    eng::Object* cells = eng::Object::Create("Slots", centre);
    // The shuffle's tile copies fly in the tiles' own space, which stays put while the tiles are away.
    eng::Object* dummies = eng::Object::Create("ShuffleDummies", centre);
    eng::Object* gather = eng::Object::Create("ShuffleDummyEnd", centre);
    // This undoes the offset of the parent: -5 tile widths and 5 widths cancel, and z does the
    // same. The copies thus gather over the middle of the board, 1.5 up.
    gather->transform().SetLocalPosition({10 * ScaleX * 0.5f, 1.5f, -10 * ScaleZ * 0.5f});
    game.shuffleShow.shuffleDummyParent = dummies;
    game.shuffleShow.shuffleDummyEndObject = gather;

    eng::Object* piece = eng::Object::Create("Piece", parent);
    piece->SetTag("Piece");
    auto* collider = piece->AddComponent<eng::BoxCollider>();
    collider->size = {ScaleX, ScaleY, ScaleZ};
    // A tile's origin is a corner and not its centre. The box runs from 0 to ScaleX, from 0 to
    // ScaleY and from 0 back to -ScaleZ, and placing code must count from that corner.
    collider->center = {ScaleX / 2, ScaleY / 2, -ScaleZ / 2};
    piece->AddComponent<eng::MeshRenderer>();
    piece->AddComponent<Piece>();
    // The original stays inactive so that it is neither drawn nor tapped itself.
    piece->SetActive(false);
    game.board.pieceOriginal = piece;

    eng::Object* slot = eng::Object::Create("Slot", cells);
    slot->AddComponent<Slot>();
    slot->SetActive(false);
    game.board.slotOriginal = slot;

    // The sparkle copied over each erased tile, turned to face the camera.
    eng::Object* effect = Quad("effect3dEraseNormal", scale, "Sparkle", {0.5f, 1, 0.5f}, 0.99f);
    // Replaces the -90 set by Quad. The camera looks down by 55, and -90 + 55 = -35 turns the
    // plane square to it, so this angle has to follow the rig's.
    effect->transform().SetLocalEulerAngles({-35, 0, 0});
    auto* show = effect->AddComponent<TimedShow>();
    show->holdTime = 0.25f;
    // Each erased tile gets its own copy, which must go away after its 0.25 seconds or the copies
    // would pile up.
    show->destroyAtEnd = true;
    effect->SetActive(false);
    game.selection.effect3dEraseNormal = effect;
}

void BuildClock(GameController& game, eng::Object* canvas) {
    const glm::vec2 top{0.5f, 1.0f};
    // Anchored at the top edge, where y runs downwards as negative numbers: a centre at -90 and a
    // height of 180 fill the topmost 180 units.
    Picture("Header", canvas, "HeaderBar", top, {0, -90}, {720, 180});
    Label("StageText", canvas, DailyStage::BoardName(GameController::StageNumber()), top, {-230, -62},
          {240, 60}, 34);
    Picture("TimeIcon", canvas, "TimeIcon", top, {90, -62}, {52, 52});
    game.timer.timeText = Label("TimeText", canvas, "-", top, {190, -62}, {160, 64}, 44);

    eng::Image* frame = Picture("TimeGaugeFrame", canvas, "TimeGaugeFrame", top, {0, -132}, {480, 44});
    // A child of the frame, so hiding the frame hides the gauge and its star markers too. The
    // developer panel's list at the end of Build counts on that.
    eng::Image* gauge =
        Picture("StarGauge", frame->object(), "TimeGaugeNormal", {0.5f, 0.5f}, {0, 0}, {460, 28});
    gauge->type = eng::Image::Type::Filled;
    gauge->fillMethod = eng::Image::FillMethod::Horizontal;
    game.timer.starGauge = gauge;
    // Full paths, since these names do not pass through Picture, which would add the folder.
    game.timer.timeGaugeSprite1 = "Art/UI/TimeGaugeNormal";
    game.timer.timeGaugeSprite2 = "Art/UI/TimeGaugeLastSeconds";
    // The lost star comes first and the held one second, so the order is part of the meaning.
    game.timer.starSpriteList = {"Art/UI/StarSmallLost", "Art/UI/StarSmallHeld"};
    // Markers along the gauge, measured from its left end; the first star sits at the start.
    const float positions[3] = {18, 460, 230};
    for (int i = 0; i < 3; ++i) {
        // The order is not left to right. On the 460 wide gauge marker 1 stands at 18, marker 2 at
        // the right end and marker 3 in the middle, and both lists in the timer keep this order.
        eng::RectTransform* marker = Element("StarMarker" + std::to_string(i + 1), gauge->object(), {0, 0.5f},
                                             {positions[i], 0}, {44, 44});
        game.timer.starMarkerList[static_cast<size_t>(i)] = marker->object();
        game.timer.starImageList[static_cast<size_t>(i)] =
            Picture("Star", marker->object(), "StarSmallHeld", {0.5f, 0.5f}, {0, 0}, {44, 44});
    }
}

void BuildGimmicks(GameController& game, eng::Object* canvas) {
    const glm::vec2 centre{0.5f, 0.5f};
    eng::RectTransform* content = Element("GimmickContent", canvas, centre, {0, -20}, {720, 760});
    auto* dust = content->object()->AddComponent<DustGimmick>();
    dust->gimmickContent = content->object();
    eng::Image* runner =
        Picture("DustRunObject", content->object(), "DustRunner", centre, {0, 0}, {220, 170});
    runner->object()->SetActive(false);
    dust->dustRunObjectBase = runner->object();
    // A patch really covers the tiles under it: it is drawn over the board and takes the taps there.
    eng::Image* patch =
        Picture("DustImage", content->object(), "DustPatch", centre, {0, 0}, {440, 440}, true);
    patch->object()->SetActive(false);
    dust->dustImageBase = patch->object();
    game.selection.dustGimmick = dust;

    // Hangs from the top edge like the clock, so it keeps its distance to the header on taller
    // screens.
    eng::Image* bucket = Picture("BucketGimmick", canvas, "Bucket", {0.5f, 1.0f}, {250, -230}, {150, 150});
    auto* show = bucket->object()->AddComponent<TimedShow>();
    // Without destroyAtEnd, unlike the sparkle, because this one object is shown again and again.
    show->holdTime = 0.9f;
    bucket->object()->SetActive(false);
    game.selection.bucketGimmickObject = bucket->object();
}

void BuildCovers(GameController& game, eng::Object* canvas) {
    const glm::vec2 centre{0.5f, 0.5f};
    eng::Image* loading = Picture("StageLoading", canvas, "", centre, {0, 0}, {720, 1280}, true);
    // An alpha of 0.55 darkens the board but leaves it visible behind the cover.
    loading->color = {0.08f, 0.16f, 0.15f, 0.55f};
    // The cover fills the whole canvas, however wide the screen, so no tap reaches the board beside it.
    loading->rectTransform()->Stretch();
    eng::Text* loadingText = Label("LoadingText", loading->object(), "", centre, {0, 0}, {500, 80}, 40);
    loadingText->color = {1, 1, 1, 1};
    Widgets::AddOutline(loadingText);
    // The label is made empty because its words come from this key.
    loadingText->object()->AddComponent<LocalizationText>()->SetKey("t129");
    eng::Image* spinner = Picture("Spinner", loading->object(), "LoadingSpinner", centre, {0, 100}, {96, 96});
    // The spinner turns while the cover is up, as on the loading screen.
    loading->object()->AddComponent<AdLoadingEffect>()->loadingImage = spinner->object();
    loading->object()->SetActive(false);
    game.board.stageLoadingObject = loading->object();

    eng::Image* start = Picture("StartAnimation", canvas, "PanelInset", centre, {0, 60}, {460, 150});
    Label("StartText", start->object(), "", centre, {0, 0}, {440, 120}, 72)
        ->object()
        ->AddComponent<LocalizationText>()
        ->SetKey("t127");
    auto* show = start->object()->AddComponent<TimedShow>();
    show->holdTime = 0.9f;
    start->object()->SetActive(false);
    game.board.startAnimation = start->object();

    eng::Image* wall = Picture("ResultWall", canvas, "", centre, {0, 0}, {720, 1280}, true);
    // Not drawn but still a tap target: while active, the wall holds taps back from what lies
    // under it without changing the picture.
    wall->drawn = false;
    wall->rectTransform()->Stretch();
    wall->object()->SetActive(false);
    game.board.resultWall = wall->object();
}

}  // namespace

void GameScene::Build() {
    eng::Object* controller = eng::Object::Create("GameController");
    auto* game = controller->AddComponent<GameController>();
    BuildCamera(*game);
    BuildBoard(*game);

    eng::Object* canvas = eng::Object::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<SafeAreaFit>();
    // A later child of the canvas lies over an earlier one, so the dust comes after the clock and
    // the covers come after both.
    BuildClock(*game, canvas);
    BuildGimmicks(*game, canvas);
    BuildCovers(*game, canvas);
    ItemPanels::Build(*game, canvas);
    UndoPanels::Build(*game, canvas);
    GameDialogs::BuildResult(*game, canvas);
    // Sets game->pauseDialog, which is read below without a null check for the help window and the
    // clock's stop list.
    GameDialogs::BuildPause(*game, canvas);
    game->helpWindow = HelpWindow::Create(canvas, *game);
    // The pause dialog and the controller share one help window.
    game->pauseDialog->helpWindow = game->helpWindow;
    // The waiting overlay of the result's and the quit's interstitials, its spinner turning, over all.
    LoadScene::BuildLoadingPanel(Widgets::Canvas("Loading Canvas", 800));
    RateDialog* rateDialog = RateDialog::Create(canvas);
    // The controller gets a plain function to call with the result, so it needs no knowledge of
    // the dialog itself.
    game->rateCheck = [rateDialog](int result) { return rateDialog->CheckOpen(result); };
    if (GameController::DebugMode) {
        DeveloperPanel* panel = DeveloperPanelLayout::Build(*game, canvas);
        // The play controls give the editor their room.
        for (const char* name : {"ItemBar", "TimeGaugeFrame", "TimeIcon", "TimeText", "UndoItem"}) {
            // Looked up by the names given when the controls were built. A renamed control is
            // skipped silently and would stay visible over the editor.
            if (eng::Object* control = canvas->Find(name)) panel->editHideUIList.push_back(control);
        }
    }
    LifeManager::Create(canvas);
    // Last, so it opens above whatever asks for diamonds: the item dialog, the continues, the lives.
    DiamondConfirm::Create(canvas);
    // The clock stands still while the pause dialog is up.
    game->timer.stopActiveObjectList.push_back(game->pauseDialog->object());
}
