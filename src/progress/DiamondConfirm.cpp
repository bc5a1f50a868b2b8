/*
 * Runs the diamond purchases and gains of a scene through one live component. Open stores the
 * price, action and reason in that component and shows the dialog; ClickOK then runs the action
 * and books the price from those stored values. Purchases and gains meet in Change, which updates
 * the count and sends the report. Awake registers the component as the instance, and until then
 * the static calls do nothing.
 */
#include "progress/DiamondConfirm.h"

#include "analytics/GoogleAnalytics.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flags/GameFlags.h"
#include "online/HistoryManager.h"
#include "progress/DiamondTextSet.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

// A reason without a row here would be reported with an empty label, so a new AddType needs one
// too.
const std::vector<std::pair<DiamondConfirm::AddType, std::string>> DiamondConfirm::AddTypeNameList = {
    {AddType::LoginBonus, "ログボ"},
    {AddType::LoginBonusVideo, "ログボ動画"},
    {AddType::Present, "プレゼント"},
    {AddType::ShuffleRefund, "シャッフル払い戻し"},
    {AddType::BuyLife, "ライフ購入"},
    {AddType::ContinueShuffle, "コンティニューシャッフル"},
    {AddType::ContinueTime, "コンティニュータイム"},
    {AddType::BuyShuffle, "シャッフル購入"},
    {AddType::BuyHint, "ヒント購入"},
    {AddType::BuyPause, "ポーズ購入"},
    {AddType::UnlockStage, "ステージ解放"},
    {AddType::BuyRewind, "巻き戻し購入"},
};

void DiamondConfirm::Awake() {
    instance = this;
}

void DiamondConfirm::OnDestroy() {
    // Cleared only if it still points here, so a newer dialog that registered first is not lost
    // when the old one goes.
    if (instance == this) instance = nullptr;
}

void DiamondConfirm::Open(int needNum, eng::Action okAction, AddType addType) {
    if (instance) instance->OpenDialog(needNum, std::move(okAction), addType);
}

// Holds one request at a time: a second call replaces the first. A price of 0 returns at once,
// without running the action.
void DiamondConfirm::OpenDialog(int price, eng::Action action, AddType type) {
    if (price == 0) return;
    needNum = price;
    okAction = std::move(action);
    addType = type;
    if (confirmText)
        confirmText->text = TextFormat::Apply(Localization::GetText("t74"), {std::to_string(price)});
    if (dialog) dialog->Open();
}

void DiamondConfirm::ClickOK() {
    // The count is read at the click, not when the dialog opened, so diamonds gained in between do
    // count.
    if (SaveData::Diamond() < needNum) return;
    if (dialog) dialog->object()->SetActive(false);
    // The bought effect happens first; the diamonds are taken after it.
    eng::Action action = okAction;
    // The action runs from a copy, so it stays alive even if okAction is replaced meanwhile.
    if (action) action();
    // needNum and addType are read after the action has run, so an action must not open another
    // diamond request itself.
    Change(-needNum, addType);
    SaveManager::Save(false);
}

void DiamondConfirm::AddDiamond(int addNum, AddType addType) {
    if (instance) instance->Change(addNum, addType);
}

// The count is stored first so that the history entry carries the new balance. Paying 10 out of 30
// records a change of -10 and a balance of 20, and logs "Spend" with 10.
void DiamondConfirm::Change(int addNum, AddType type) {
    SaveData::SetDiamond(SaveData::CappedSum(SaveData::Diamond(), addNum));
    HistoryManager::InsertDiamond(AddTypeName(type), static_cast<int>(type), addNum, SaveData::Diamond(),
                                  GameFlags::DebugMode ? 1 : 0);
    // The direction is in the event's name and the amount is sent as positive. Widening before the
    // minus sign keeps even the lowest int from overflowing.
    Orrin::GoogleAnalytics::LogEvent("Diamond", addNum >= 0 ? "Gain" : "Spend", AddTypeName(type),
                                     addNum >= 0 ? addNum : -static_cast<long long>(addNum));
}

void DiamondConfirm::DebugAdd(int addNum) {
    if (!instance || !GameFlags::DebugMode) return;
    SaveData::SetDiamond(SaveData::CappedSum(SaveData::Diamond(), addNum));
}

std::string DiamondConfirm::AddTypeName(AddType addType) {
    for (const auto& [type, name] : AddTypeNameList) {
        if (type == addType) return name;
    }
    return "";
}

DiamondConfirm* DiamondConfirm::Create(eng::Object* canvas) {
    // The holder stays active so the scene has its dialog from the start; the dialog itself is hidden.
    eng::Object* holder = Widgets::Element("DiamondConfirm", canvas, {0.5f, 0.5f}, {}, {});
    holder->GetComponent<eng::RectTransform>()->Stretch();
    eng::Text* message = nullptr;
    DialogOpenClose* dialog = Widgets::Dialog("Dialog", holder, {600.f, 460.f}, &message);
    eng::Object* frame = Widgets::Frame(dialog);
    const glm::vec2 middle{0.5f, 0.5f};
    Widgets::Sliced("HeldPill", frame, "CounterPill", middle, {80.f, -30.f}, {250.f, 60.f},
                    {28.f, 26.f, 28.f, 26.f});
    Widgets::KeyLabel("HeldLabel", frame, "t76", middle, {-150.f, -30.f}, {170.f, 50.f}, 26.f);
    Widgets::Picture("HeldIcon", frame, "Diamond", middle, {-20.f, -30.f}, {56.f, 56.f});
    eng::Text* held =
        Widgets::Label("HeldText", frame, "0", middle, {100.f, -30.f}, {160.f, 50.f}, 32.f, Widgets::White());
    // The counter sits on the label's own object, so its OnEnable can find the text there even
    // before uILabel is set.
    held->object()->AddComponent<DiamondTextSet>()->uILabel = held;

    auto* confirm = holder->AddComponent<DiamondConfirm>();
    confirm->dialog = dialog;
    confirm->confirmText = message;
    // Built after the component because the handler captures it.
    Widgets::BarButton("OK", frame, "ButtonGreen", "t3", {0.f, -140.f}, {260.f, 92.f},
                       [confirm] { confirm->ClickOK(); });
    return confirm;
}
