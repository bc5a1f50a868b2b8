/*
 * Drives the developer's console, debug switches, stage generator, stage table and batch test on
 * top of a GameController. Connect has to run before Start and Update, which return without a
 * controller; it hangs callbacks on the board and the render system, and OnDestroy takes them off
 * again. Update polls the input fields and writes corrected numbers back, so the button handlers
 * share state with it through those fields and the editor member. Generated layouts reach the
 * board through ApplyStage, while saving, loading and stepping end in ReadTables. In a batch test
 * OnDealFinished records a deal and sets up the next.
 */
#include "play/DeveloperPanel.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "board/PresetData.h"
#include "board/StageData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/BoardArt.h"
#include "play/BoardEditTouch.h"
#include "play/DanItem.h"
#include "play/DeveloperStageFiles.h"
#include "play/GameController.h"
#include "play/MarkedText.h"
#include "play/Piece.h"

namespace {

const glm::vec4 Black{0, 0, 0, 1};
const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Blue{0, 0, 1, 1};
const glm::vec4 Magenta{1, 0, 1, 1};

void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

// A missing field reads like an empty one, so FieldNumber gives nothing for both.
std::string FieldText(const eng::InputField* field) {
    return field ? field->text() : "";
}

// The whole number typed in a field, or nothing.
std::optional<int> FieldNumber(const eng::InputField* field) {
    const std::string text = FieldText(field);
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        // stoi stops at the first character that is no digit: "12a" gives 12 with used at 2
        // against a size of 3, and is refused as a whole.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        // stoi throws on text without digits, such as a lone minus sign, and on numbers beyond
        // int; both count as nothing typed.
        return std::nullopt;
    }
}

}  // namespace

void DeveloperPanel::Awake() {
    instance = this;
}

void DeveloperPanel::OnDestroy() {
    // A newer panel may have taken the static pointer in its Awake, and its entry must stay.
    if (instance == this) instance = nullptr;
    // The hook captures this panel and would run on a destroyed object if it stayed registered.
    // Zero means Connect never registered one.
    if (frameStartHook) eng::RenderSystem::RemoveFrameStartHook(frameStartHook);
    if (game) {
        game->board.console = nullptr;
        game->board.dealFinished = nullptr;
    }
}

// Meant to be called once per panel: a second call would overwrite the hook's id, and OnDestroy
// could then remove just the newer hook.
void DeveloperPanel::Connect(GameController& controller) {
    game = &controller;
    // Console is static and finds the panel through instance, so this callback captures nothing,
    // unlike dealFinished below, which holds this.
    game->board.console = [](const std::string& message, bool error) { Console(message, error); };
    game->board.dealFinished = [this] { OnDealFinished(); };
    // The palette's tiles take the tile art once a drawing context has it.
    frameStartHook = eng::RenderSystem::AddFrameStartHook([this] {
        // Until the art can be loaded the hook leaves the palette alone and tries again on the
        // next frame.
        if (!BoardArt::Shared().EnsureLoaded()) return;
        BoardArt& art = BoardArt::Shared();
        for (eng::Object* tile : pieceAddButtons) {
            if (Piece* piece = tile->GetComponent<Piece>()) piece->ApplyLook();
            // The delete zone: a flat tile in red.
            // It takes the atlas again each frame: another face set replaces the atlas.
            for (auto* mark : tile->GetComponentsInChildren<eng::MeshRenderer>(true)) {
                // Renderers that sit on an object with a Piece were already dressed by ApplyLook
                // above.
                if (mark->object()->GetComponent<Piece>()) continue;
                mark->mesh = art.TileMesh();
                mark->material.mainTexture = art.AtlasTexture();
                if (auto side = art.FaceRect("Side"))
                    mark->material.mainRect = mark->material.sideRect = *side;
            }
        }
    });
}

void DeveloperPanel::Start() {
    if (!game) return;
    DebugAutoClearTextSet();
    DebugModeSet();
    GenerateModeTextSet();
    // The fields of the time limit are hidden directly on the next line, so their state does not
    // depend on the toggle's listener.
    if (timeToggle) timeToggle->SetIsOn(false, false);
    SetActive(timeLimitObject, false);
}

void DeveloperPanel::Console(const std::string& message, bool error) {
    // Outside debug mode a message is dropped altogether: it reaches neither the log nor the
    // panel.
    if (!GameFlags::DebugMode) return;
    if (error)
        eng::Log::Error(message);
    else
        eng::Log::Info(message);
    if (instance) instance->Append(message, error);
}

void DeveloperPanel::Append(const std::string& message, bool error) {
    // The brackets matter: the rule closes plain messages and errors alike. The text piles up
    // until DebugConsoleCleanButton clears it.
    console += (error ? "<color=#FFFF00>" + message + "</color>" : message) + ConsoleRule;
    ShowConsole();
}

void DeveloperPanel::ShowConsole() {
    if (consoleText) consoleText->text = console;
    // The view grows to the text's height; the scroll to its end waits a moment for the layout.
    if (consoleView) consoleView->Show(console);
    // Each new text restarts the wait, so messages at 0 and 0.1 seconds lead to one scroll at
    // about 0.3.
    scrollWait = consoleScrollDelay;
}

// Drops empty entries from the end alone: "a", "", "b", "" counts as 3, as a gap in the middle
// keeps its number. Stage numbers start at 1, so the count is also the number of the last stage.
int DeveloperPanel::StageCount() {
    const std::vector<std::string>& entries = StageData::Stage();
    int count = static_cast<int>(entries.size());
    while (count > 0 && entries[static_cast<size_t>(count - 1)].empty()) --count;
    return count;
}

// ---------------------------------------------------------------- each frame

void DeveloperPanel::Update() {
    if (!game) return;
    // A negative wait means nothing is due. The step that takes it below zero scrolls once, and
    // the wait then stays negative until ShowConsole sets it again. Unscaled time keeps this
    // independent of the game's time scale.
    if (scrollWait >= 0) {
        scrollWait -= eng::Time::unscaledDeltaTime();
        if (scrollWait < 0 && consoleScrollRect) consoleScrollRect->SetVerticalNormalizedPosition(0);
    }
    if (GameFlags::EditMode) {
        // The rows get their numbers once, on the first frame in edit mode, before DanItemCheck
        // compares those numbers further down.
        if (!danItemsMade) DanItemInitialize();
        EditorView();
        if (editTouch) editTouch->EditTouchCheck();
    }
    // Goes before DanItemCheck, so the rows follow a newly typed layer count within the same
    // frame.
    CreateCheck();
    DanItemCheck();
    LoadCheck();
}

// The camera's parent takes the tilt and the camera itself slides along the tilted axis, which is
// why a camera without a parent is left alone. In edit mode this is applied again each frame,
// overriding whatever else placed the camera.
void DeveloperPanel::EditorView() {
    eng::Camera* camera = game->board.camera3D;
    if (!camera || !camera->object()->parent()) return;
    camera->object()->parent()->transform().SetLocalEulerAngles({49.8f, 0, 0});
    // The whole grid stays in view at one size, whatever the stage's own framing.
    if (game->board.scaleObject) game->board.scaleObject->transform().SetLocalScale(glm::vec3(editScale));
    camera->object()->transform().SetLocalPosition({0, 0, editView ? closeViewDistance : overviewDistance});
}

void DeveloperPanel::CreateCheck() {
    // A focused field is left alone, or a half-typed number would be rewritten under the cursor.
    // Once focus is gone, a typed 0 becomes 1; an empty field leaves the last valid count in
    // force.
    if (danInputField && !danInputField->isFocused()) {
        if (std::optional<int> layers = FieldNumber(danInputField)) {
            editor.createDanMax = std::clamp(*layers, 1, BoardSize::DanSize);
            if (*layers != editor.createDanMax) danInputField->SetText(std::to_string(editor.createDanMax));
        }
    }
    RefreshInformation();
}

void DeveloperPanel::RefreshInformation() {
    if (!informationText) return;
    informationText->text =
        StageEditor::StageInformation(game->board.masterStage, GameController::StageNumber());
    if (informationView) informationView->Show(informationText->text);
}

void DeveloperPanel::DanItemCheck() {
    for (DanItem* item : danItemList) {
        // With a count of 5, rows numbered 1 to 5 show and the higher ones hide. Hidden rows still
        // have their numbers checked.
        item->object()->SetActive(item->danNumber <= editor.createDanMax);
        item->Check();
    }
}

void DeveloperPanel::LoadCheck() {
    if (!loadStageInput || loadStageInput->isFocused()) return;
    std::optional<int> number = FieldNumber(loadStageInput);
    // Empty or unreadable text counts as 1. The inner max keeps the upper bound at 1 or more for
    // an empty table, since std::clamp needs its bounds in order. With 12 stages a typed 40
    // becomes 12.
    const int kept = std::clamp(number.value_or(1), 1, std::max(1, StageCount()));
    if (!number || *number != kept) loadStageInput->SetText(std::to_string(kept));
}

void DeveloperPanel::DanItemInitialize() {
    danItemsMade = true;
    const int templates = static_cast<int>(PresetData::ReadAll().size());
    for (size_t i = 0; i < danItemList.size(); ++i)
        danItemList[i]->Initialize(static_cast<int>(i) + 1, templates);
    CreateInitialize();
}

// CreateCheck reads this field back into createDanMax, so the field has to follow the editor's
// count, or the old text would win on a later frame.
void DeveloperPanel::CreateInitialize() {
    if (danInputField) danInputField->SetText(std::to_string(editor.createDanMax));
}

// ---------------------------------------------------------------- switches

void DeveloperPanel::DebugAutoClearTextSet() {
    if (!debugAutoClearText) return;
    // The flag runs opposite to the label: while it is set, the label says that the automatic
    // clear check is off.
    const bool off = GameFlags::DebugRandomPieceFlg;
    debugAutoClearText->text = off ? "自動クリア判定\nオフ" : "自動クリア判定\nオン";
    debugAutoClearText->color = off ? Black : Red;
}

void DeveloperPanel::DebugModeSet() {
    const bool editing = GameFlags::EditMode;
    if (debugModeText) {
        debugModeText->text = editing ? "モード\nエディット" : "モード\nゲーム";
        debugModeText->color = editing ? Blue : Magenta;
    }
    for (eng::Object* object : editHideUIList) SetActive(object, !editing);
    for (eng::Object* tile : pieceAddButtons) SetActive(tile, editing);
    // Entering the editor switches the time limit off, so a limit for a stage to be saved is
    // switched on after that.
    if (editing && timeToggle && timeToggle->isOn()) timeToggle->SetIsOn(false);
}

void DeveloperPanel::GenerateModeTextSet() {
    if (generateModeText)
        generateModeText->text = editor.modeTemplateDown ? "生成\nテンプレート" : "生成\nランダム";
}

void DeveloperPanel::GenerateModeButton() {
    editor.modeTemplateDown = !editor.modeTemplateDown;
    GenerateModeTextSet();
}

void DeveloperPanel::DebugModeChangeButton() {
    GameFlags::EditMode = !GameFlags::EditMode;
    DebugModeSet();
}

// Applies the new distance at once. Outside edit mode Update does not call EditorView, so this
// press is what moves the camera there.
void DeveloperPanel::EditButton() {
    editView = !editView;
    EditorView();
}

void DeveloperPanel::GridButton() {
    if (!game->board.slotOriginal) return;
    // The parent of slotOriginal is switched, which takes everything under it along.
    eng::Object* cells = game->board.slotOriginal->parent();
    if (cells) cells->SetActive(!cells->activeSelf());
}

void DeveloperPanel::DebugHideButton() {
    if (debugHideObject) debugHideObject->SetActive(!debugHideObject->activeSelf());
}

void DeveloperPanel::ClearJudgeButton() {
    StageBoard& board = game->board;
    // A press during a running check clears autoClearFlg and starts no second check.
    if (board.clearChecking) {
        board.autoClearFlg = false;
        return;
    }
    // The number of tiles must be a multiple of 4 and not zero: 0 and 6 are refused, 8 goes
    // through.
    if (board.infPieceNum == 0 || board.infPieceNum % 4 != 0) {
        Console("Error: 4の倍数ではないのでクリアチェック不可", true);
        return;
    }
    game->StartRoutine(board.HaiNameSet());
}

void DeveloperPanel::DebugAutoClearButton() {
    GameFlags::DebugRandomPieceFlg = !GameFlags::DebugRandomPieceFlg;
    DebugAutoClearTextSet();
}

void DeveloperPanel::DebugCheatSameButton() {
    GameFlags::CheatSameFlg = !GameFlags::CheatSameFlg;
    if (GameFlags::CheatSameFlg) game->UsePieceCheck();
}

void DeveloperPanel::DebugClearButton() {
    game->autoPlayer.debugClear = !game->autoPlayer.debugClear;
}

void DeveloperPanel::DebugConsoleCleanButton() {
    console.clear();
    ShowConsole();
}

// Each switch to on puts the default times back, replacing what was typed before. Switching off
// hides the fields but keeps their text; SaveButton passes the toggle's state along with it.
void DeveloperPanel::ChangeTimeLimitToggle(bool isOn) {
    SetActive(timeLimitObject, isOn);
    if (!isOn) return;
    if (maxTimeInputField) maxTimeInputField->SetText(std::to_string(MstStage::defaultMaxTime));
    if (star3InputField) star3InputField->SetText(std::to_string(MstStage::defaultStar3Time));
    if (star2InputField) star2InputField->SetText(std::to_string(MstStage::defaultStar2Time));
}

// ---------------------------------------------------------------- generator, save and load

void DeveloperPanel::ApplyStage(const MstStage& stage) {
    game->board.Rebuild(stage);
    CreateInitialize();
}

void DeveloperPanel::CreateStageButton() {
    if (game->board.clearChecking) {
        Console("Error: クリアチェック中", true);
        return;
    }
    const bool templates = editor.modeTemplateDown;
    // The new editor starts from the board's current stage and loses the panel's settings. The
    // mode is carried over by hand, and the layer count and template choices are read again from
    // the fields below.
    editor = StageEditor(game->board.masterStage);
    editor.modeTemplateDown = templates;
    // The field may still be focused and so not yet corrected by CreateCheck: a typed 25 is cut to
    // 10 here. Without a number, the count the new editor took from the stage stands.
    editor.createDanMax = std::clamp(FieldNumber(danInputField).value_or(editor.createDanMax), 1, 10);
    for (DanItem* item : danItemList) {
        const size_t dan = static_cast<size_t>(item->danNumber - 1);
        if (dan < editor.danTemplateChoice.size())
            editor.danTemplateChoice[dan] =
                item->useFlg() ? std::optional<int>(item->inputNumber) : std::nullopt;
    }
    editor.nowThinkCountAll = 0;
    editor.CreateRandomStage(PresetData::ReadAll(), random);
    // With a start position of 0, rfind matches at the very beginning or not at all, so this tests
    // for the prefix and not for the word anywhere.
    for (const std::string& message : editor.Messages()) Console(message, message.rfind("Error", 0) == 0);
    for (DanItem* item : danItemList) {
        const size_t dan = static_cast<size_t>(item->danNumber - 1);
        // Rows above the generated layer count keep what they showed before.
        if (dan < editor.danTemplateUsed.size() && static_cast<int>(dan) < editor.createDanMax)
            item->ShowChoice(editor.danTemplateUsed[dan]);
    }
    ApplyStage(editor.Stage());
}

std::string DeveloperPanel::Busy() const {
    if (game->board.stageLoading) return "Error: ロード中は操作しないでください";
    if (game->board.clearChecking) return "Error: クリアチェック中";
    return "";
}

// The checks run from cheap to final: a busy board, a stage file with an error, then the typed
// values. Each refusal returns before anything is written.
void DeveloperPanel::SaveButton() {
    if (std::string refusal = Busy(); !refusal.empty()) {
        Console(refusal, true);
        return;
    }
    const DeveloperStageFiles files(eng::DataFolder());
    if (std::optional<std::string> broken = files.StageFileError()) {
        Console("Error: " + *broken + " のため保存不可", true);
        return;
    }
    const bool templates = editor.modeTemplateDown;
    // Saves what stands on the board now, not what the generator last made.
    editor = StageEditor(game->board.masterStage);
    editor.modeTemplateDown = templates;
    const bool limit = timeToggle && timeToggle->isOn();
    const std::string errors = editor.SaveErrors(limit, FieldText(maxTimeInputField),
                                                 FieldText(star3InputField), FieldText(star2InputField));
    if (!errors.empty()) {
        // The errors carry their own colour and line ends.
        console += errors + ConsoleRule;
        ShowConsole();
        eng::Log::Error(errors);
        return;
    }
    std::error_code made;
    // The overload with an error code does not throw, and a folder that already exists is no error
    // to it.
    std::filesystem::create_directories(files.StagePath().parent_path(), made);
    // The new stage goes behind the last filled entry: with 12 stages it becomes 13, and gaps in
    // the middle are not reused.
    const int number = StageCount() + 1;
    const std::string answer =
        editor.Save(files.StagePath().string(), StageCount(), limit, FieldText(maxTimeInputField),
                    FieldText(star3InputField), FieldText(star2InputField));
    const bool failed = answer.rfind("Error", 0) == 0;
    if (!failed) Console("作成完了");
    Console(answer, failed);
    if (failed) return;
    GameController::SetStageNumber(number);
    if (loadStageInput) loadStageInput->SetText(std::to_string(number));
    ReadTables();
}

void DeveloperPanel::ReadTables() {
    // Set before the routine starts, so Busy refuses further loads and saves from this moment on.
    // The panel itself does not clear the flag.
    game->board.stageLoading = true;
    game->StartRoutine(game->board.FileRead());
}

void DeveloperPanel::LoadButton() {
    if (std::string refusal = Busy(); !refusal.empty()) {
        Console(refusal, true);
        return;
    }
    // The text may have changed since the last Update, so it is corrected once more before it is
    // read.
    LoadCheck();
    GameController::SetStageNumber(FieldNumber(loadStageInput).value_or(1));
    ReadTables();
}

void DeveloperPanel::DebugNextStage(int vec) {
    // Unlike LoadButton and SaveButton, a step on a busy board is ignored without a message.
    if (!Busy().empty()) return;
    const int n = StageEditor::DebugNextStage(GameController::StageNumber(), vec, StageCount());
    if (loadStageInput) loadStageInput->SetText(std::to_string(n));
    GameController::SetStageNumber(n);
    ReadTables();
}

// ---------------------------------------------------------------- batch test

void DeveloperPanel::AutoClearTestAllButton() {
    GameFlags::AutoClearTestAll = !GameFlags::AutoClearTestAll;
    Console(GameFlags::AutoClearTestAll ? "一括テスト開始" : "一括テスト停止");
    // A check that is already running is left to finish; OnDealFinished then sees the flag and
    // carries the test on. Switching the test off does not stop a running check, but its result is
    // no longer recorded.
    if (GameFlags::AutoClearTestAll && !game->board.clearChecking) ClearJudgeButton();
}

void DeveloperPanel::OnDealFinished() {
    if (!GameFlags::AutoClearTestAll) return;
    const int stage = GameController::StageNumber();
    const std::string path = DeveloperStageFiles(eng::DataFolder()).RelevancePath().string();
    // The answer decides the next step: true deals the same stage again, false moves on.
    const bool again = debugger.RecordDeal(stage, game->board.thinkCount, path);
    // The search's routine is still on its way out: the next deal starts on the next frame.
    game->StartRoutine([](DeveloperPanel* panel, bool again) -> eng::Routine {
        // The panel and the flag arrive as parameters, which a coroutine copies into its own
        // frame. Captures would live in the lambda object, which is gone once the outer statement
        // ends.
        co_await eng::NextFrame();
        // Out of the editor the board is revealed first; the next deal waits for the show's end.
        co_await eng::Until([panel] { return !panel->game->board.revealing; });
        if (again) {
            panel->game->StartRoutine(panel->game->board.HaiNameSet());
            co_return;
        }
        // With 12 stages the test ends after stage 12; the flag is cleared so that later deals are
        // not recorded.
        if (GameController::StageNumber() >= StageCount()) {
            GameFlags::AutoClearTestAll = false;
            Console("一括テスト完了: " + DeveloperStageFiles(eng::DataFolder()).RelevancePath().string());
            co_return;
        }
        GameController::SetStageNumber(GameController::StageNumber() + 1);
        panel->ReadTables();
    }(this, again));
}
