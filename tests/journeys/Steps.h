#pragma once

#include <string>

// Pieces of player scripts the journeys share: the way from the start to the stages, a tutorial page read
// and pairs erased by tapping them.
namespace steps {

// A start on a day whose login bonus is still to take: the bonus taken on the title.
inline const std::string kFirstStartOfTheDay =
    "wait-scene Title 30\n"
    "wait Canvas/LoginBonusDialog/Frame/ReceiveButton 10\n"
    "press Canvas/LoginBonusDialog/Frame/ReceiveButton\n";

// From the title to the stage select.
inline const std::string kToStageSelect =
    "wait Canvas/UI/StageSelectButton 10\n"
    "press Canvas/UI/StageSelectButton\n"
    "wait-scene StageSelect 10\n";

// Taps a stage's node in the stage select and waits for its board.
inline std::string StartStage(int stage) {
    const std::string node = "Canvas/ScrollView/Content/StageNode" + std::to_string(stage);
    return "wait " + node + " 10\npress " + node + "\nwait-scene Game 10\n";
}

// The tutorial page a stage opens with, read and closed with its OK.
inline const std::string kCloseTutorial =
    "wait Canvas/HelpWindow/Frame/OKButton 10\n"
    "press Canvas/HelpWindow/Frame/OKButton\n";

// A player's taps on `pairs` free pairs, one tile after the other.
inline std::string ErasePairs(int pairs) {
    std::string script;
    for (int i = 0; i < pairs; ++i) script += "tap game.freePair.first\ntap game.freePair.second\nframes 5\n";
    return script;
}

// The back key on the board, and the pause dialog's quit.
inline const std::string kQuitFromPause =
    "back\n"
    "wait Canvas/PauseDialog/Frame/QuitButton 5\n"
    "press Canvas/PauseDialog/Frame/QuitButton\n";

// A press on a control once it can be pressed.
inline std::string Press(const std::string& path, int seconds = 5) {
    return "wait " + path + " " + std::to_string(seconds) + "\npress " + path + "\n";
}

}  // namespace steps
