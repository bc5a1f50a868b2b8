#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Object;
class Image;
class Text;
}  // namespace eng
class DialogOpenClose;
class GameController;

// The how-to-play pages: opened once before each early stage that teaches something new (until that
// stage has a star), and from the pause dialog with page buttons.
class HelpWindow : public eng::Component {
  public:
    struct TutorialData {
        int stageId;
        int page;
    };
    static const std::vector<TutorialData> tutorialList;
    static constexpr int PageCount = 9;

    GameController* gameController = nullptr;
    DialogOpenClose* dialog = nullptr;
    std::vector<std::string> helpSpritesJp;
    std::vector<std::string> helpSpritesKr;
    eng::Image* helpImage = nullptr;
    eng::Object* okButton = nullptr;
    eng::Object* closeButton = nullptr;
    eng::Object* pageObject = nullptr;
    eng::Object* leftPageButton = nullptr;
    eng::Object* rightPageButton = nullptr;
    eng::Text* pageText = nullptr;
    std::vector<eng::Object*> debugObjects;
    // 1-based.
    int page = 1;

    // Builds the window (hidden) under the Game scene's canvas.
    static HelpWindow* Create(eng::Object* canvas, GameController& game);

    // The pictures in the current language.
    const std::vector<std::string>& helpSprites() const;
    // Opens the stage's tutorial page when it has one and no star yet; true when it opened.
    bool CheckTutorial(int stageId);
    void OpenPause();
    // The page shown before a stage is up, waiting for its OK.
    bool IsTutorialOpen() const;
    void Initialize();
    void ClickPage(int add);
    void ClickOK();
};
