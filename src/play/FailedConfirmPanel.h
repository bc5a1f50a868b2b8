#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class GameController;

// The failure panel of the Game scene: when no free pair is left or the time is up it offers a
// continue for diamonds (a shuffle, or 10 or 30 more seconds) or giving up, which ends the stage.
class FailedConfirmPanel : public eng::Component {
  public:
    static constexpr int ContinueShufflePrice = 8;
    static constexpr int ContinueTime1Price = 5;
    static constexpr int ContinueTime1 = 10;
    static constexpr int ContinueTime2Price = 10;
    static constexpr int ContinueTime2 = 30;

    GameController* gameController = nullptr;
    eng::Object* checkmateDialog = nullptr;
    eng::Text* checkmatePriceText = nullptr;
    eng::Object* checkmateAnimation = nullptr;
    eng::Object* timeOutDialog = nullptr;
    eng::Text* timeOutPrice1Text = nullptr;
    eng::Text* timeOutTime1Text = nullptr;
    eng::Text* timeOutPrice2Text = nullptr;
    eng::Text* timeOutTime2Text = nullptr;
    eng::Object* timeOutAnimation = nullptr;
    eng::Object* confirmDialog = nullptr;

    // True while any of the three dialogs is shown.
    bool isOpen() const;

    void Start() override;

    void OpenCheckmate();
    void OpenTimeover();
    void UseContinueShuffle();
    void UseContinueTime(int id);
    void OpenConfirm();
    void ClickGiveUp();
    void CloseCheckmate();

  private:
    eng::Routine RestartAnimation(eng::Object* animation);
};
