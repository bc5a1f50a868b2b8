/*
 * Grants one login gift per server day, shows it in a dialog with a strip of days, and offers the
 * same gift again for a video. SetServerTime only stores the time; Update passes it to Login once
 * canOpen allows, and Login grants, shows and saves in that order. The chosen gift stays in
 * currentDLB, which the dialog and the later video reward both read. LoginFlg marks a server time
 * still to be handled, while loginFlg marks that Login has run; the two differ only in case.
 */
#include "progress/LoginBonusManager.h"

#include <algorithm>

#include "ads/AdVideo.h"
#include "analytics/GoogleAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/LoginBonusIcon.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};
// Icons are 84 wide, so a pitch of 88 leaves 4 between them; seven days span 6 * 88 + 84 = 612 of
// the strip's 620.
constexpr float StripPitch = 88.f;

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The minimum date counts as no time received and leaves a time already waiting as it is.
void LoginBonusManager::SetServerTime(eng::DateTime serverTime) {
    if (serverTime == eng::DateTime::MinValue()) return;
    LoginFlg = true;
    LoginTime = serverTime;
    eng::Log::Info("ログイン: " + serverTime.ToString());
}

// The position in this list is the day on the strip, so reordering the entries changes which login
// earns which gift.
std::vector<LoginBonusManager::DLB> LoginBonusManager::DefaultList() {
    return {{GiftType::Life, 1},    {GiftType::Diamond, 1}, {GiftType::Diamond, 2}, {GiftType::Life, 2},
            {GiftType::Diamond, 1}, {GiftType::Diamond, 1}, {GiftType::Diamond, 5}};
}

// Needs bonusCoin to be filled beforehand, which Create ensures. The loop stops at the shorter of
// the two lists, so icons without a gift keep their empty look.
void LoginBonusManager::Awake() {
    LoginBonusList = DefaultList();
    for (size_t i = 0; i < bonusCoin.size() && i < LoginBonusList.size(); ++i) {
        LoginBonusIcon* icon = bonusCoin[i].Get();
        if (!icon) continue;
        if (icon->numText) icon->numText->text = "x" + std::to_string(LoginBonusList[i].giftNum);
        if (icon->giftImage) icon->giftImage->sprite = GiftSprite(LoginBonusList[i].giftType);
    }
    timer = 1.f;
}

void LoginBonusManager::Update() {
    // A time that arrives while canOpen is false waits here. The flag is cleared before Login, so
    // each stored time is handled once.
    if (LoginFlg && canOpen) {
        LoginFlg = false;
        Login(LoginTime);
        eng::Log::Info("ログインボーナス判定時 " + LoginTime.ToString());
    }
    VideoCheck();
    timer -= eng::Time::deltaTime();
    // About one second after Login, today's egg changes to the hatched picture. The timer keeps
    // falling, so this repeats on later frames with the same result. The test for a positive total
    // keeps the index below from starting at -1.
    if (timer < 0.f && loginFlg && SaveData::TotalLogin() > 0) {
        const size_t today = static_cast<size_t>((SaveData::TotalLogin() - 1) % StripDays);
        if (today < bonusCoin.size() && bonusCoin[today]) {
            Show(bonusCoin[today]->egg2.Get(), true);
            Show(bonusCoin[today]->egg3.Get(), false);
        }
    }
}

// A dialog still open from an earlier login is closed first. GrantToday must come before AddItem
// and ShowDialog, since it picks currentDLB and raises the total that both use. On a day already
// rewarded the method stops there, with only the egg timer restarted.
void LoginBonusManager::Login(eng::DateTime today) {
    loginFlg = true;
    timer = 1.f;
    if (LoginBonusDialog && LoginBonusDialog->object()->activeSelf()) LoginBonusDialog->Close();
    if (!GrantToday(today)) return;
    AddItem(currentDLB, DiamondConfirm::AddType::LoginBonus);
    ShowDialog();
    ShowStrip((SaveData::TotalLogin() - 1) % StripDays);
    eng::Prefs::Current().Flush();
    SaveManager::Save(false);
}

// The day test: advances the counters and picks today's gift when the server day is past the last bonus.
bool LoginBonusManager::GrantToday(eng::DateTime today) {
    // Before the first bonus the stored date is reset to the minimum, so the day difference is
    // large and the gift is granted.
    if (SaveData::FirstLoginAction() == 0) SaveData::SetLoginBonusGetDate(eng::DateTime::MinValue());
    const eng::DateTime last = SaveData::LoginBonusGetDate().Date();
    // Only the dates are compared, so a login at 23:50 and another at 00:10 are one day apart.
    const eng::DateTime day = today.Date();
    const int days = (day - last).Days();
    eng::Log::Info("ログインボーナス今日 " + day.ToString());
    eng::Log::Info("ログインボーナス前日 " + last.ToString());
    // Zero is the same day and a negative number is a server date before the last bonus; neither
    // grants a gift or moves the counters.
    if (days <= 0 || LoginBonusList.empty()) return false;
    SaveData::SetFirstLoginAction(1);
    // Exactly one day since the last bonus extends the streak; a gap of three days starts it again
    // at 1.
    SaveData::SetContinuousLogin(days == 1 ? SaveData::ContinuousLogin() + 1 : 1);
    SaveData::SetLoginBonusGetDate(day);
    SaveData::SetTotalLogin(SaveData::TotalLogin() + 1);
    // The total was raised just above, so the third login gives (3 - 1) % StripDays = 2, two
    // diamonds in the default list. The second modulo keeps the index valid if the list is shorter
    // than the strip.
    const size_t k = static_cast<size_t>((SaveData::TotalLogin() - 1) % StripDays);
    currentDLB = LoginBonusList[k % LoginBonusList.size()];
    return true;
}

// The type passed in tells the daily gift from the video one in the diamond path; lives ignore it.
void LoginBonusManager::AddItem(const DLB& dlb, DiamondConfirm::AddType addType) {
    // The diamonds also reach the diamond history; a life reaches only this event.
    Orrin::GoogleAnalytics::LogEvent("LoginBonus", dlb.giftType == GiftType::Life ? "Life" : "Diamond",
                                     std::to_string(SaveData::TotalLogin()), std::max(0, dlb.giftNum));
    if (dlb.giftType == GiftType::Life)
        SaveData::AddLife(dlb.giftNum);
    else
        DiamondConfirm::AddDiamond(dlb.giftNum, addType);
}

void LoginBonusManager::ShowDialog() {
    if (totalText)
        totalText->text =
            TextFormat::Apply(Localization::GetText("t14"), {std::to_string(SaveData::TotalLogin())});
    for (const eng::Ref<eng::Text>& text : numTexts)
        if (text) text->text = "+" + std::to_string(currentDLB.giftNum);
    for (const eng::Ref<eng::Image>& image : itemImages)
        if (image) image->sprite = GiftSprite(currentDLB.giftType);
    // VideoCheck hides the offer after a video, so it has to be shown again for the new day's
    // gift.
    Show(hintSelectDialog.Get(), true);
    if (LoginBonusDialog) LoginBonusDialog->Open();
}

// Days before dayIndex show the opened egg and hide their gift, while today and later days show
// the gift. With dayIndex 2, days 0 and 1 are past. The hatched egg is cleared everywhere, and
// Update brings it back for today. An index beyond the strip leaves nowIcon empty.
void LoginBonusManager::ShowStrip(int dayIndex) {
    const size_t k = static_cast<size_t>(dayIndex);
    for (size_t i = 0; i < bonusCoin.size(); ++i) {
        LoginBonusIcon* icon = bonusCoin[i].Get();
        if (!icon) continue;
        Show(icon->egg2.Get(), false);
        Show(icon->egg3.Get(), i < k);
        Show(icon->coinParent.Get(), i >= k);
    }
    nowIcon = k < bonusCoin.size() ? bonusCoin[k] : eng::Ref<LoginBonusIcon>();
}

// The callback holds a Ref, so a video that ends after the manager is gone does nothing.
void LoginBonusManager::VideoButton() {
    LoginBonusManager* self = this;
    eng::Ref<LoginBonusManager> alive(self);
    AdVideo::ShowAd(
        [alive] {
            if (alive) alive->GetItem();
        },
        AdVideo::VideoType::LoginBonus);
}

// Only raises a flag; the gift is added by VideoCheck in the next Update, whenever the ad's
// callback arrives.
void LoginBonusManager::GetItem() {
    videoShown = true;
}

// Clearing the flag first gives one gift per finished video. It is currentDLB again, so a day of
// five diamonds brings five more. Hiding the offer keeps it from being taken twice for the same
// day.
void LoginBonusManager::VideoCheck() {
    if (!videoShown) return;
    videoShown = false;
    AddItem(currentDLB, DiamondConfirm::AddType::LoginBonusVideo);
    if (hintAdMobDialog) hintAdMobDialog->Close();
    Show(hintSelectDialog.Get(), false);
    if (hintSucessDialog) hintSucessDialog->Open();
    eng::Log::Info("コインゲット");
    SaveManager::Save(false);
}

// Setting the first-login mark to 0 makes GrantToday forget the last date, so the bonus can be
// granted repeatedly in one day; the streak returns to 1 each time.
void LoginBonusManager::LoginBonusDebug() {
    if (!canOpen) return;
    SaveData::SetFirstLoginAction(0);
    Login(eng::DateTime::Now());
}

// The enum value is the index into the sprite list, so the list must follow the order of GiftType.
// A type beyond its end gives an empty name.
std::string LoginBonusManager::GiftSprite(GiftType type) const {
    const size_t index = static_cast<size_t>(type);
    return index < giftSpriteList.size() ? giftSpriteList[index] : std::string();
}

namespace {

LoginBonusIcon* BuildIcon(eng::Object* strip, int day) {
    // Day 3 sits in the centre: day 0 lands at -3 * 88 = -264 and day 6 at 264.
    const glm::vec2 position{(static_cast<float>(day) - 3.f) * StripPitch, 0.f};
    eng::Image* back = Widgets::Picture("Day" + std::to_string(day + 1), strip, "LoginBonusDay", Middle,
                                        position, {84.f, 110.f});
    auto* icon = back->object()->AddComponent<LoginBonusIcon>();
    eng::Object* coin = Widgets::Element("Coin", back->object(), Middle, {}, {84.f, 110.f});
    icon->coinParent = coin;
    icon->giftImage = Widgets::Picture("Gift", coin, "", Middle, {0.f, 12.f}, {56.f, 56.f});
    icon->numText = Widgets::Label("Num", coin, "", Middle, {0.f, -36.f}, {84.f, 30.f}, 22.f);
    icon->egg3 = Widgets::Picture("Egg3", back->object(), "EggOpened", Middle, {}, {72.f, 86.f})->object();
    // The hatched egg of a day taken sits over the gift, above the count, which stays readable.
    icon->egg2 =
        Widgets::Picture("Egg2", back->object(), "EggHatched", Middle, {0.f, 12.f}, {60.f, 72.f})->object();
    // Both eggs start hidden; ShowStrip and Update decide which one appears.
    icon->egg3->SetActive(false);
    icon->egg2->SetActive(false);
    return icon;
}

DialogOpenClose* BuildVideoOffer(eng::Object* canvas, LoginBonusManager* manager) {
    eng::Text* message = nullptr;
    DialogOpenClose* dialog =
        Widgets::Dialog("LoginBonusVideoDialog", canvas, {600.f, 420.f}, &message, "t18");
    Widgets::BarButton("VideoButton", Widgets::Frame(dialog), "ButtonGreen", "t19", {0.f, -120.f},
                       {320.f, 96.f}, [manager] { manager->VideoButton(); });
    return dialog;
}

DialogOpenClose* BuildVideoSuccess(eng::Object* canvas) {
    DialogOpenClose* dialog = Widgets::Dialog("LoginBonusVideoSuccessDialog", canvas, {560.f, 360.f});
    eng::Object* frame = Widgets::Frame(dialog);
    Widgets::KeyLabel("Message", frame, "t20", Middle, {0.f, 40.f}, {500.f, 80.f}, 28.f);
    Widgets::BarButton("OK", frame, "ButtonGreen", "t3", {0.f, -100.f}, {240.f, 88.f},
                       [dialog] { dialog->Close(); });
    return dialog;
}

}  // namespace

LoginBonusManager* LoginBonusManager::Create(eng::Object* canvas) {
    eng::Object* host = eng::Object::Create("LoginBonusManager");
    // Awake reads bonusCoin to fill in the counts and pictures, so the host stays inactive until
    // the strip is built and is switched on at the end.
    host->SetActive(false);
    auto* manager = host->AddComponent<LoginBonusManager>();

    DialogOpenClose* dialog = Widgets::Dialog("LoginBonusDialog", canvas, {680.f, 880.f});
    eng::Object* frame = Widgets::Frame(dialog);
    manager->LoginBonusDialog = dialog;
    Widgets::KeyLabel("Title", frame, "t15", {0.5f, 1.f}, {0.f, -60.f}, {600.f, 64.f}, 44.f);
    manager->totalText =
        Widgets::Label("TotalText", frame, "", {0.5f, 1.f}, {0.f, -130.f}, {600.f, 44.f}, 28.f);
    Widgets::KeyLabel("TodayLabel", frame, "t16", Middle, {0.f, 230.f}, {600.f, 40.f}, 28.f);
    manager->itemImages.push_back(
        Widgets::Picture("ItemImage", frame, "", Middle, {-50.f, 150.f}, {96.f, 96.f}));
    manager->numTexts.push_back(
        Widgets::Label("NumText", frame, "", Middle, {60.f, 150.f}, {140.f, 60.f}, 44.f));

    eng::Object* strip = Widgets::Element("Strip", frame, Middle, {0.f, 10.f}, {620.f, 120.f});
    for (int day = 0; day < StripDays; ++day) manager->bonusCoin.push_back(BuildIcon(strip, day));

    // The offer is an element of its own, so VideoCheck can hide it while the bonus dialog stays
    // open.
    eng::Object* offer = Widgets::Element("HintSelect", frame, Middle, {0.f, -120.f}, {600.f, 100.f});
    manager->hintSelectDialog = offer;
    manager->hintAdMobDialog = BuildVideoOffer(canvas, manager);
    // The button captures a copy of the Ref, which lets it test that the video dialog still exists
    // before opening it.
    eng::Ref<DialogOpenClose> videoDialog = manager->hintAdMobDialog;
    Widgets::BarButton("VideoOfferButton", offer, "ButtonGreen", "t17", {}, {480.f, 90.f}, [videoDialog] {
        if (videoDialog) videoDialog->Open();
    });
    Widgets::KeyLabel("SeeYou", frame, "t21", Middle, {0.f, -220.f}, {600.f, 40.f}, 24.f);
    Widgets::BarButton("ReceiveButton", frame, "ButtonGreen", "t22", {0.f, -330.f}, {300.f, 96.f},
                       [dialog] { dialog->Close(); });
    manager->hintSucessDialog = BuildVideoSuccess(canvas);
    host->SetActive(true);
    return manager;
}
