#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/DateTime.h"
#include "progress/DiamondConfirm.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;
class LoginBonusIcon;

// The title screen's daily login bonus: once per server day it advances the seven-day strip, gives the
// day's diamonds or lives, and offers a rewarded video for the same gift once more.
class LoginBonusManager : public eng::Component {
  public:
    enum class GiftType { Diamond = 0, Life = 1 };

    // One day's gift.
    struct DLB {
        GiftType giftType = GiftType::Diamond;
        int giftNum = 1;
    };

    static constexpr int StripDays = 7;

    // A server date-time has arrived and waits for the bonus test; the app-information reply sets both.
    static inline bool LoginFlg = false;
    static inline eng::DateTime LoginTime;

    bool canOpen = false;
    eng::Ref<DialogOpenClose> LoginBonusDialog;
    eng::Ref<eng::Text> totalText;
    std::vector<eng::Ref<eng::Image>> itemImages;
    std::vector<eng::Ref<eng::Text>> numTexts;
    std::vector<eng::Ref<LoginBonusIcon>> bonusCoin;
    eng::Ref<LoginBonusIcon> nowIcon;
    float timer = 1.f;
    bool loginFlg = false;
    static inline std::vector<DLB> LoginBonusList;
    DLB currentDLB;
    // One picture name per gift kind, indexed by GiftType.
    std::vector<std::string> giftSpriteList{"Art/UI/GiftDiamond", "Art/UI/GiftLife"};
    eng::Ref<eng::Object> hintSelectDialog;
    eng::Ref<DialogOpenClose> hintAdMobDialog;
    eng::Ref<DialogOpenClose> hintSucessDialog;
    bool videoShown = false;

    // Called by the app-information reply with the server's date-time.
    static void SetServerTime(eng::DateTime serverTime);
    static std::vector<DLB> DefaultList();

    void Login(eng::DateTime today);
    static void AddItem(const DLB& dlb, DiamondConfirm::AddType addType);
    void VideoButton();
    void GetItem();
    void VideoCheck();
    void LoginBonusDebug();

    void Awake() override;
    void Update() override;

    // The manager with its dialogs (bonus, video offer, video success) under the canvas.
    static LoginBonusManager* Create(eng::Object* canvas);

  private:
    bool GrantToday(eng::DateTime today);
    void ShowDialog();
    void ShowStrip(int dayIndex);
    std::string GiftSprite(GiftType type) const;
};
