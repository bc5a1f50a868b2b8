/*
 * Builds the item bar, the item dialog, the failure panel, the start gift and the shuffle's
 * effects, then stores their parts in game.items, game.shuffleShow and game.timer. Items are
 * handled by an index, 0 shuffle, 1 hint, 2 stop, which picks their pictures, buttons and stock
 * texts and is cast to the exchange type when a bar button is tapped. Panels start hidden, and
 * their buttons call into components that hold a pointer back to the controller. Panels that must
 * halt the clock are added to the timer's list. Sibling order sets what is drawn on top, so the
 * order of building matters.
 */
#include "play/ItemPanels.h"

#include <functional>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/DiamondExchangeManager.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/PanelWidgets.h"
#include "play/StartVideoReward.h"
#include "play/TimedShow.h"
#include "uikit/AnimationEffect.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

using Kind = DiamondExchangeManager::ExchangeType;

// The three tables share one index, which must also match the order of ExchangeType, since the bar
// casts it. Reordering one table alone would show one item's picture on another item's button.
const char* const ItemPictures[3] = {"Art/UI/ItemShuffle", "Art/UI/ItemHint", "Art/UI/ItemStop"};
const char* const ItemButtons[3] = {"Art/UI/ItemButtonShuffle", "Art/UI/ItemButtonHint",
                                    "Art/UI/ItemButtonStop"};
const char* const ItemGroups[3] = {"ShuffleItem", "HintItem", "StopItem"};

using PanelWidgets::AddButton;
using PanelWidgets::AddLabel;

// A hidden full-screen panel that takes every tap, with a framed box in the middle.
eng::Object* Panel(const std::string& name, eng::Object* parent, glm::vec2 boxSize, eng::Object** box) {
    // Returns the full-screen root, the object to show or hide, and passes the frame back through
    // box, which is where the content goes.
    eng::Object* root = Widgets::Stretched(name, parent);
    // Black at 60 percent, so the board stays dimly visible behind the box.
    Widgets::AddImage(root, "", {0.f, 0.f, 0.f, 0.6f});
    *box = Widgets::Centred("Frame", root, boxSize);
    eng::Image* frame = Widgets::AddImage(*box, "Art/UI/DialogFrame");
    frame->type = eng::Image::Type::Sliced;
    frame->border = glm::vec4(40.f);
    root->SetActive(false);
    return root;
}

// The three item effects share one animation controller and differ only in picture. The object is
// hidden once its components are attached.
AnimationEffect* ItemEffect(const std::string& name, eng::Object* parent, const std::string& picture) {
    eng::Object* effect = Widgets::Centred(name, parent, {260.f, 260.f});
    Widgets::AddImage(effect, picture);
    effect->AddComponent<eng::CanvasGroup>();
    // The canvas group is added before the animator, so the group exists by the time a controller
    // is set.
    effect->AddComponent<eng::Animator>()->SetController(
        eng::AnimationLibrary::LoadController("Animation/ItemEffectAnimation"));
    auto* animation = effect->AddComponent<AnimationEffect>();
    effect->SetActive(false);
    return animation;
}

void BuildItemBar(GameController& game, eng::Object* canvas) {
    GameController* g = &game;
    eng::Object* bar = Widgets::Centred("ItemBar", canvas, {720.f, 150.f}, {0.f, -560.f});
    auto* rect = bar->GetComponent<eng::RectTransform>();
    // Re-anchors the bar from the centre to the bottom edge. The offset given at creation was
    // measured from the centre, so it must be set again: the bar now stays 100 above the bottom
    // whatever the screen's height.
    rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect->SetAnchoredPosition({0.f, 100.f});
    eng::Object* groups[3];
    eng::Text* stocks[3];
    for (int i = 0; i < 3; ++i) {
        // Puts the groups at -200, 0 and 200; each is 150 wide, which leaves 50 between them.
        groups[i] = Widgets::Centred(ItemGroups[i], bar, {150.f, 150.f}, {-200.f + 200.f * i, 0.f});
        // The handler looks up diamondExchangeManager when tapped, not now, because the item
        // dialog is built after the bar and the pointer is not yet filled here. The index is
        // captured by value, so each button keeps its own item.
        eng::Object* button =
            AddButton("Button", groups[i], ItemButtons[i], "", {0.f, 0.f}, {130.f, 130.f},
                      [g, i] { g->items.diamondExchangeManager->Open(static_cast<Kind>(i)); });
        // Pushed in item order; the stop button is picked from this list by index below.
        game.items.itemButtonList.push_back(button->GetComponent<eng::Button>());
        // The count the player holds, big and light on a dark rim, so it reads at a glance.
        eng::Object* pill = Widgets::Centred("Stock", groups[i], {84.f, 56.f}, {45.f, 50.f});
        Widgets::AddImage(pill, "Art/UI/CounterPill");
        stocks[i] = AddLabel("Text", pill, {0.f, 0.f}, {84.f, 56.f}, 38.f);
        stocks[i]->color = Widgets::White();
        Widgets::AddOutline(stocks[i]);
    }
    game.items.shuffleItemObject = groups[0];
    game.items.hintItemObject = groups[1];
    game.items.stopItemObject = groups[2];
    // Index 2 is the stop button only if the list was empty before the loop.
    game.items.stopItemButton = game.items.itemButtonList[2];
    game.items.itemShuffleStockText = stocks[0];
    game.items.itemHintStockText = stocks[1];
    game.items.itemStopStockText = stocks[2];

    eng::Object* timer = Widgets::Centred("ItemTimerGroup", canvas, {110.f, 110.f}, {280.f, 380.f});
    game.items.itemTimerGroup = timer->AddComponent<eng::CanvasGroup>();
    // Invisible through its alpha while the object itself stays active.
    game.items.itemTimerGroup->alpha = 0.f;
    game.items.itemFrameImage = Widgets::AddImage(timer, "Art/UI/ItemTimerFrameNormal");
    game.items.itemFrameSprite1 = "Art/UI/ItemTimerFrameNormal";
    game.items.itemFrameSprite2 = "Art/UI/ItemTimerFrameLow";
    eng::Object* gauge = Widgets::Centred("Gauge", timer, {90.f, 90.f});
    game.items.itemGaugeImage = Widgets::AddImage(gauge, "Art/UI/ItemTimerGaugeNormal");
    // A radial fill lets the gauge be drawn as a part of the circle. The normal and low pictures
    // are both kept by path, so the frame and the gauge can be switched together.
    game.items.itemGaugeImage->type = eng::Image::Type::Filled;
    game.items.itemGaugeImage->fillMethod = eng::Image::FillMethod::Radial360;
    game.items.itemGaugeSprite1 = "Art/UI/ItemTimerGaugeNormal";
    game.items.itemGaugeSprite2 = "Art/UI/ItemTimerGaugeLow";

    game.items.itemShuffleAnimationEffect = ItemEffect("ItemShuffleEffect", canvas, ItemPictures[0]);
    game.items.itemHintAnimationEffect = ItemEffect("ItemHintEffect", canvas, ItemPictures[1]);
    game.items.itemStopAnimationEffect = ItemEffect("ItemStopEffect", canvas, ItemPictures[2]);
}

// Reuses the message dialog and adds the exchange component to its object. The caller must store
// the returned component in game.items, because the bar's buttons reach the dialog through it.
DiamondExchangeManager* BuildItemDialog(GameController& game, eng::Object* canvas) {
    DialogOpenClose* dialog = Widgets::MessageDialog("ItemDialog", canvas, "t37");
    auto* exchange = dialog->object()->AddComponent<DiamondExchangeManager>();
    exchange->dialog = dialog;
    exchange->gameController = &game;
    for (int i = 0; i < 3; ++i) exchange->itemSprites[static_cast<size_t>(i)] = ItemPictures[i];
    eng::Object* frame = dialog->object()->Find("Frame");
    // The chosen item's description takes the place of the fixed message.
    frame->Find("Message")->SetActive(false);
    // Fits against the picture without overlap: the text runs from 60 - 200 = -140 to 260, and the
    // picture ends at -200 + 60 = -140.
    exchange->desText = AddLabel("DesText", frame, {60.f, 40.f}, {400.f, 160.f}, 28.f);
    exchange->desText->wrap = true;
    eng::Object* picture = Widgets::Centred("ItemImage", frame, {120.f, 120.f}, {-200.f, 40.f});
    exchange->itemImage = Widgets::AddImage(picture, ItemPictures[0]);
    exchange->titleText = AddLabel("TitleText", frame, {0.f, 160.f}, {520.f, 60.f}, 40.f);

    // The stock group and the diamond group lie on the same spot, so only one of them should be
    // active at a time.
    exchange->stockUsePattern = Widgets::Centred("StockUsePattern", frame, {560.f, 100.f}, {0.f, -130.f});
    AddButton("UseStockButton", exchange->stockUsePattern, "Art/UI/ButtonGreen", "t42", {-130.f, 0.f},
              {240.f, 88.f}, [exchange] { exchange->StockExchange(); });
    exchange->diamondUsePattern = Widgets::Centred("DiamondUsePattern", frame, {560.f, 100.f}, {0.f, -130.f});
    eng::Object* buy = AddButton("UseDiamondButton", exchange->diamondUsePattern, "Art/UI/ButtonPink", "t43",
                                 {-130.f, 0.f}, {240.f, 88.f}, [exchange] { exchange->DiamondExchange(); });
    // A child of the buy button, so it is hidden with it and its offset counts from the button's
    // centre.
    eng::Object* price = Widgets::Centred("Price", buy, {120.f, 40.f}, {0.f, 62.f});
    Widgets::AddImage(Widgets::Centred("Diamond", price, {36.f, 36.f}, {-40.f, 0.f}), "Art/UI/Diamond");
    exchange->priceText = AddLabel("PriceText", price, {20.f, 0.f}, {80.f, 40.f}, 28.f);
    // Each group gets its own close button, since a hidden group takes its children with it and
    // the dialog must be closable in either case.
    for (eng::Object* pattern : {exchange->stockUsePattern, exchange->diamondUsePattern}) {
        AddButton("CloseButton", pattern, "Art/UI/ButtonGrey", "t5", {130.f, 0.f}, {240.f, 88.f},
                  [exchange] { exchange->Close(); });
    }
    return exchange;
}

void BuildFailedPanel(GameController& game, eng::Object* canvas) {
    // The root is not hidden here; the three dialogs inside it are, and each is shown by itself.
    eng::Object* root = Widgets::Stretched("FailedConfirmPanel", canvas);
    auto* panel = root->AddComponent<FailedConfirmPanel>();
    panel->gameController = &game;
    game.items.failedConfirmPanel = panel;

    // Reused by the three Panel calls below and always pointing at the latest frame, so a dialog's
    // widgets must be added before the next Panel call.
    eng::Object* box = nullptr;
    panel->checkmateDialog = Panel("CheckmateDialog", root, {600.f, 540.f}, &box);
    // The title and the offer are long sentences in Japanese: sized to stay on one line each.
    Widgets::AddLocalizedText(Widgets::Centred("Title", box, {540.f, 96.f}, {0.f, 180.f}), "t44", 36.f);
    panel->checkmateAnimation = Widgets::Centred("Animation", box, {140.f, 140.f}, {0.f, 70.f});
    Widgets::AddImage(panel->checkmateAnimation, ItemPictures[0]);
    eng::Object* shuffle = AddButton("ContinueShuffleButton", box, "Art/UI/ButtonPink", "t45", {0.f, -70.f},
                                     {500.f, 96.f}, [panel] { panel->UseContinueShuffle(); });
    // Hangs under the button: the 96-high button ends at -48, and the 40-high price spans -50 to
    // -90.
    panel->checkmatePriceText = AddLabel("PriceText", shuffle, {0.f, -70.f}, {120.f, 40.f}, 28.f);
    // Giving up only opens the confirm dialog; the stage is given up from its yes button.
    AddButton("GiveUpButton", box, "Art/UI/ButtonGrey", "t48", {0.f, -200.f}, {300.f, 88.f},
              [panel] { panel->OpenConfirm(); });

    panel->timeOutDialog = Panel("TimeOutDialog", root, {600.f, 620.f}, &box);
    Widgets::AddLocalizedText(Widgets::Centred("Title", box, {520.f, 96.f}, {0.f, 230.f}), "t46", 44.f);
    panel->timeOutAnimation = Widgets::Centred("Animation", box, {110.f, 110.f}, {0.f, 145.f});
    Widgets::AddImage(panel->timeOutAnimation, "Art/UI/TimeIcon");
    Widgets::AddLocalizedText(Widgets::Centred("Message", box, {520.f, 80.f}, {0.f, 50.f}), "t47", 28.f);
    // Pointers to the panel's fields, so the loop can fill them by position.
    eng::Text** prices[2] = {&panel->timeOutPrice1Text, &panel->timeOutPrice2Text};
    eng::Text** times[2] = {&panel->timeOutTime1Text, &panel->timeOutTime2Text};
    // Counts from 1 because the id goes on to UseContinueTime, and the arrays use id - 1. Choice 1
    // stands at -130 and choice 2 at 130, each with its own time and price text.
    for (int id = 1; id <= 2; ++id) {
        eng::Object* button = AddButton("ContinueTime" + std::to_string(id) + "Button", box,
                                        "Art/UI/ButtonPink", "", {id == 1 ? -130.f : 130.f, -60.f},
                                        {230.f, 96.f}, [panel, id] { panel->UseContinueTime(id); });
        *times[id - 1] = AddLabel("TimeText", button, {0.f, 0.f}, {200.f, 60.f}, 36.f);
        (*times[id - 1])->color = Widgets::White();
        Widgets::AddOutline(*times[id - 1]);
        *prices[id - 1] = AddLabel("PriceText", button, {0.f, -70.f}, {120.f, 40.f}, 28.f);
    }
    AddButton("GiveUpButton", box, "Art/UI/ButtonGrey", "t48", {0.f, -220.f}, {300.f, 88.f},
              [panel] { panel->OpenConfirm(); });

    // Built after the two dialogs that lead to it, so it is drawn above whichever is open.
    panel->confirmDialog = Panel("ConfirmDialog", root, {560.f, 380.f}, &box);
    Widgets::AddLocalizedText(Widgets::Centred("Message", box, {480.f, 160.f}, {0.f, 60.f}), "t49", 32.f);
    AddButton("YesButton", box, "Art/UI/ButtonOrange", "t6", {-120.f, -110.f}, {200.f, 88.f},
              [panel] { panel->ClickGiveUp(); });
    // No hides just this dialog, so the one below is in front again with its choices unchanged.
    // The pointer is copied, so the handler needs nothing from the panel.
    eng::Object* confirm = panel->confirmDialog;
    AddButton("NoButton", box, "Art/UI/ButtonGrey", "t7", {120.f, -110.f}, {200.f, 88.f},
              [confirm] { confirm->SetActive(false); });

    // The clock stands still while the player decides.
    game.timer.stopActiveObjectList.push_back(panel->checkmateDialog);
    // The dialogs are listed one by one and not through their root, which this function leaves
    // active even when no dialog is up.
    game.timer.stopActiveObjectList.push_back(panel->timeOutDialog);
    game.timer.stopActiveObjectList.push_back(panel->confirmDialog);
}

// The guard is created last, which puts it above the failed dialog and the sparkle on the same
// canvas.
void BuildShuffleShow(GameController& game, eng::Object* canvas) {
    eng::Object* box = nullptr;
    game.items.itemShuffleFailedDialog = Panel("ItemShuffleFailedDialog", canvas, {520.f, 360.f}, &box);
    Widgets::AddImage(Widgets::Centred("Picture", box, {140.f, 140.f}, {0.f, 60.f}), ItemPictures[0],
                      {1.f, 1.f, 1.f, 0.5f});
    GameController* g = &game;
    AddButton("OkButton", box, "Art/UI/ButtonGreen", "t3", {0.f, -100.f}, {240.f, 88.f},
              [g] { g->items.ShuffleFailedDialogClose(); });

    eng::Object* effect = Widgets::Centred("ShuffleEffect", canvas, {360.f, 360.f});
    Widgets::AddImage(effect, "Art/UI/Sparkle");
    // The sparkle is held for 0.35 seconds, much shorter than the gift's 1 second.
    effect->AddComponent<TimedShow>()->holdTime = 0.35f;
    effect->SetActive(false);
    game.shuffleShow.shuffleEffect = effect;

    // Over everything of the shuffle, the failed dialog included, until the tiles are back.
    eng::Object* guard = Widgets::Stretched("ShuffleEffectGuard", canvas);
    // The image stretches over the whole canvas but is not painted, so the guard has an area
    // without hiding the board.
    Widgets::AddImage(guard, "")->drawn = false;
    guard->SetActive(false);
    game.shuffleShow.shuffleEffectGuard = guard;
}

void BuildStartGift(GameController& game, eng::Object* canvas) {
    eng::Object* box = nullptr;
    eng::Object* window = Panel("StartVideoReward", canvas, {600.f, 520.f}, &box);
    // Sits on the canvas and not on the window, so hiding the window does not deactivate the
    // component.
    auto* reward = canvas->AddComponent<StartVideoReward>();
    reward->gameController = &game;
    reward->videoWindow = window;
    // Added in item order, so an item's index finds its picture here as well.
    for (const char* picture : ItemPictures) reward->itemSprites.emplace_back(picture);
    Widgets::AddLocalizedText(Widgets::Centred("Message", box, {520.f, 120.f}, {0.f, 170.f}), "t115", 30.f);
    reward->itemImage =
        Widgets::AddImage(Widgets::Centred("ItemImage", box, {140.f, 140.f}, {0.f, 40.f}), ItemPictures[0]);
    AddButton("VideoButton", box, "Art/UI/ButtonVideo", "", {-120.f, -150.f}, {120.f, 120.f},
              [reward] { reward->VideoButton(); });
    AddButton("CancelButton", box, "Art/UI/ButtonGrey", "t4", {100.f, -150.f}, {220.f, 88.f},
              [reward] { reward->Cancel(); });
    game.items.startVideoReward = reward;
    // The clock waits while the offer is open, as it does for the failure dialogs.
    game.timer.stopActiveObjectList.push_back(window);

    eng::Object* gift = Widgets::Centred("StartVideoRewardEffect", canvas, {160.f, 160.f}, {0.f, -420.f});
    Widgets::AddImage(gift, "Art/UI/Sparkle");
    gift->AddComponent<TimedShow>()->holdTime = 1.0f;
    gift->SetActive(false);
    game.items.startVideoRewardEffect = gift;
}

}  // namespace

// Meant to run once per controller: a second run would append to the button list and the clock's
// stop list again, and index 2 would still give the first bar's stop button.
void ItemPanels::Build(GameController& game, eng::Object* canvas) {
    // Drawn in this order: the no-pair panel's dim leaves the item bar in reach (the shuffle stays
    // usable there), and the item dialog opens above both.
    BuildFailedPanel(game, canvas);
    BuildItemBar(game, canvas);
    // Fills the pointer the bar's buttons read, so it must be set before the first tap.
    game.items.diamondExchangeManager = BuildItemDialog(game, canvas);
    BuildStartGift(game, canvas);
    // Last, so the shuffle's guard covers the bar, the item dialog and the gift window too.
    BuildShuffleShow(game, canvas);
}
