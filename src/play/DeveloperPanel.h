#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "play/StageDebugger.h"
#include "play/StageEditor.h"

namespace eng {
class InputField;
class Object;
class ScrollRect;
class Text;
class Toggle;
}  // namespace eng
class BoardEditTouch;
class DanItem;
class MarkedText;
class GameController;

// The developer's panel over the Game scene: the console, the switches of the automatic play and the
// hint marks, the editor's mode and camera, the information text, loading and saving stages, the
// time limit of a saved stage, the generator's rows and the batch test of the face search.
class DeveloperPanel : public eng::Component {
  public:
    static constexpr float consoleScrollDelay = 0.2f;
    // The editor's camera along its axis: the whole grid with the palette under it, or closer in.
    static constexpr float overviewDistance = -4.0f;
    static constexpr float closeViewDistance = 3.1f;
    static constexpr float editScale = 1.0f;
    static constexpr const char* ConsoleRule = "\n--------------------------------\n";

    GameController* game = nullptr;
    StageEditor editor;
    StageDebugger debugger;
    BoardEditTouch* editTouch = nullptr;

    // Panel objects, set by the layout.
    // The console's and the information's texts with their colour marks, and their views.
    eng::Text* consoleText = nullptr;
    MarkedText* consoleView = nullptr;
    MarkedText* informationView = nullptr;
    eng::ScrollRect* consoleScrollRect = nullptr;
    eng::Text* debugAutoClearText = nullptr;
    eng::Text* debugModeText = nullptr;
    eng::Text* informationText = nullptr;
    eng::Text* generateModeText = nullptr;
    eng::InputField* loadStageInput = nullptr;
    eng::InputField* danInputField = nullptr;
    eng::Toggle* timeToggle = nullptr;
    eng::Object* timeLimitObject = nullptr;
    eng::InputField* maxTimeInputField = nullptr;
    eng::InputField* star3InputField = nullptr;
    eng::InputField* star2InputField = nullptr;
    eng::Object* debugHideObject = nullptr;
    eng::Object* danItemParent = nullptr;
    std::vector<DanItem*> danItemList;
    std::vector<eng::Object*> editHideUIList;
    std::vector<eng::Object*> pieceAddButtons;

    static DeveloperPanel* Instance() { return instance; }
    // Shown on the developer panel (an error in yellow), closed by a rule; the console scrolls to
    // its end shortly after.
    static void Console(const std::string& message, bool error = false);

    void DebugModeChangeButton();
    void EditButton();
    void CreateStageButton();
    void SaveButton();
    void LoadButton();
    void GridButton();
    void DebugHideButton();
    void ClearJudgeButton();
    void DebugAutoClearButton();
    void DebugCheatSameButton();
    void DebugClearButton();
    void DebugConsoleCleanButton();
    void DebugNextStage(int vec);
    void ChangeTimeLimitToggle(bool isOn);
    void AutoClearTestAllButton();
    // Switches the generator between the templates and the random layout.
    void GenerateModeButton();

    // Ties the panel to the scene's controller: the board's messages go to the console.
    void Connect(GameController& controller);

    void DebugAutoClearTextSet();
    void DebugModeSet();
    void GenerateModeTextSet();
    // Puts an edited or generated layout on the board and rebuilds it.
    void ApplyStage(const MstStage& stage);
    // The number of stages in the table, without the empty entries at its end.
    static int StageCount();

    const std::string& consoleString() const { return console; }
    bool EditView() const { return editView; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline DeveloperPanel* instance = nullptr;
    std::string console;
    float scrollWait = -1.0f;
    bool editView = false;
    bool danItemsMade = false;
    int frameStartHook = 0;
    eng::Random random{7};

    void Append(const std::string& message, bool error);
    void ShowConsole();
    void CreateCheck();
    void DanItemCheck();
    void LoadCheck();
    void DanItemInitialize();
    void CreateInitialize();
    void EditorView();
    void RefreshInformation();
    // The refusal of a save or a load while the tables are read or the search runs; empty when free.
    std::string Busy() const;
    void ReadTables();
    void OnDealFinished();
};
