#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;

// The scene's diamond dialog: every change of the diamond count goes through it with a reason.
// Spending asks first (the price in the confirm dialog); on OK the bought effect runs, the diamonds are
// taken, the change is reported and the save data backed up. Gains are added and reported directly.
class DiamondConfirm : public eng::Component {
  public:
    enum class AddType {
        LoginBonus = 2,
        LoginBonusVideo = 3,
        Present = 4,
        ShuffleRefund = 5,
        BuyLife = 6,
        ContinueShuffle = 7,
        ContinueTime = 8,
        BuyShuffle = 9,
        BuyHint = 10,
        BuyPause = 11,
        UnlockStage = 12,
        BuyRewind = 13,
    };
    // The label each reason is reported under.
    static const std::vector<std::pair<AddType, std::string>> AddTypeNameList;

    // The live dialog of the current scene, or null.
    static DiamondConfirm* Instance() { return instance; }

    eng::Ref<DialogOpenClose> dialog;
    eng::Ref<eng::Text> confirmText;
    int needNum = 0;
    eng::Action okAction;
    AddType addType = AddType::BuyLife;

    // Asks the player to spend needNum diamonds for okAction; nothing without a dialog or for a price of 0.
    static void Open(int needNum, eng::Action okAction, AddType addType);
    // Changes the count by addNum (never below 0) and reports it; nothing without a dialog.
    static void AddDiamond(int addNum, AddType addType);
    // Developer change: only with the debug switch, not reported, not backed up.
    static void DebugAdd(int addNum);
    // The reported label of a reason, empty when it has none.
    static std::string AddTypeName(AddType addType);

    // The dialog's OK: refused (the dialog stays) while the player holds too few diamonds.
    void ClickOK();

    // Builds the confirm dialog under a canvas: price text, diamonds held, OK and close.
    static DiamondConfirm* Create(eng::Object* canvas);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline DiamondConfirm* instance = nullptr;
    void OpenDialog(int price, eng::Action action, AddType type);
    void Change(int addNum, AddType type);
};
