/*
 * Builds the two undo-related pieces of UI and hands their parts to the objects that run them. The
 * button and its ring are stored in game.undo, which owns their later state, while the rewind
 * dialog gets a RewindOffer component that is stored in game.guard. The handlers keep plain
 * pointers to the controller and the offer, so both must live as long as the buttons do.
 */
#include "play/UndoPanels.h"

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/PanelWidgets.h"
#include "play/RewindOffer.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

using PanelWidgets::AddButton;
using PanelWidgets::AddLabel;

// Below the header at the table's top left, clear of the item timer and the bucket at the right.
void BuildUndoButton(GameController& game, eng::Object* canvas) {
    GameController* g = &game;
    eng::Object* group = Widgets::Centred("UndoItem", canvas, {150.f, 150.f});
    auto* rect = group->GetComponent<eng::RectTransform>();
    // Both anchors are the middle of the canvas's top edge, so the offset of 280 left and 262 down
    // holds at any canvas height.
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetAnchoredPosition({-280.f, -262.f});
    // The ring empties as the seconds in which the last pair may be taken back run out.
    eng::Object* ring = Widgets::Centred("Ring", group, {150.f, 150.f});
    eng::Image* gauge = Widgets::AddImage(ring, "Art/UI/ItemTimerGaugeNormal");
    gauge->type = eng::Image::Type::Filled;
    gauge->fillMethod = eng::Image::FillMethod::Radial360;
    // The ring starts empty because there is no pair to take back yet. It only displays, so it is
    // kept out of pointer hits and leaves the taps to the button.
    gauge->fillAmount = 0.f;
    gauge->raycastTarget = false;
    eng::Object* button = AddButton("UndoButton", group, "Art/UI/ItemButtonUndo", "", {0.f, 0.f},
                                    {104.f, 104.f}, [g] { g->undo.UndoLast(); });
    game.undo.undoButton = button->GetComponent<eng::Button>();
    // The button starts disabled and stays so until the undo logic that now holds it enables it.
    game.undo.undoButton->SetInteractable(false);
    game.undo.undoGauge = gauge;
}

// One dialog carries three overlapping patterns, one for each way to pay for the rewind: stock,
// diamonds or free. They share the title and picture, and each has its own text, its own accept
// button at the left and a decline button at the right.
void BuildRewindOffer(GameController& game, eng::Object* canvas) {
    DialogOpenClose* dialog = Widgets::MessageDialog("RewindDialog", canvas, "RewindByStock");
    auto* offer = dialog->object()->AddComponent<RewindOffer>();
    offer->dialog = dialog;
    offer->gameController = &game;
    // WinnabilityGuard makes no offer while this pointer is null.
    game.guard.offer = offer;
    eng::Object* frame = dialog->object()->Find("Frame");
    frame->GetComponent<eng::RectTransform>()->SetSizeDelta({600.f, 460.f});
    // The message that comes with the dialog is hidden because each pattern brings its own text.
    frame->Find("Message")->SetActive(false);
    Widgets::AddLocalizedText(Widgets::Centred("TitleText", frame, {540.f, 60.f}, {0.f, 170.f}),
                              "RewindTitle", 36.f);
    eng::Object* picture = Widgets::Centred("RewindImage", frame, {120.f, 120.f}, {-200.f, 40.f});
    Widgets::AddImage(picture, "Art/UI/ItemRewind");

    offer->stockUsePattern = Widgets::Centred("StockUsePattern", frame, {560.f, 300.f}, {0.f, -40.f});
    offer->diamondUsePattern = Widgets::Centred("DiamondUsePattern", frame, {560.f, 300.f}, {0.f, -40.f});
    offer->freeUsePattern = Widgets::Centred("FreeUsePattern", frame, {560.f, 300.f}, {0.f, -40.f});
    // The two arrays run in parallel: messages[i] is the text of patterns[i], so they must be
    // reordered together.
    const char* const messages[3] = {"RewindByStock", "RewindByDiamond", "RewindByUndo"};
    eng::Object* patterns[3] = {offer->stockUsePattern, offer->diamondUsePattern, offer->freeUsePattern};
    for (int i = 0; i < 3; ++i) {
        eng::Text* text = Widgets::AddLocalizedText(
            Widgets::Centred("DesText", patterns[i], {400.f, 160.f}, {60.f, 80.f}), messages[i], 28.f);
        text->wrap = true;
    }
    AddButton("UseStockButton", offer->stockUsePattern, "Art/UI/ButtonGreen", "RewindUseStock",
              {-130.f, -90.f}, {240.f, 88.f}, [offer] { offer->StockExchange(); });
    AddButton("UseFreeButton", offer->freeUsePattern, "Art/UI/ButtonGreen", "RewindUndoFree", {-130.f, -90.f},
              {240.f, 88.f}, [offer] { offer->FreeRewind(); });
    eng::Object* buy = AddButton("UseDiamondButton", offer->diamondUsePattern, "Art/UI/ButtonPink", "t43",
                                 {-130.f, -90.f}, {240.f, 88.f}, [offer] { offer->DiamondExchange(); });
    // The price hangs on the buy button and so shows and hides with the diamond pattern. Its text
    // is left for the offer to fill.
    eng::Object* price = Widgets::Centred("Price", buy, {120.f, 40.f}, {0.f, 62.f});
    Widgets::AddImage(Widgets::Centred("Diamond", price, {36.f, 36.f}, {-40.f, 0.f}), "Art/UI/Diamond");
    offer->priceText = AddLabel("PriceText", price, {20.f, 0.f}, {80.f, 40.f}, 28.f);
    // The accept button spans -250 to -10 and this one 10 to 250, which leaves a gap of 20 inside
    // the pattern's width of 560.
    for (eng::Object* pattern : patterns) {
        AddButton("KeepPlayingButton", pattern, "Art/UI/ButtonGrey", "RewindKeepPlaying", {130.f, -90.f},
                  {240.f, 88.f}, [offer] { offer->Decline(); });
    }
    // All three start hidden, since they lie on the same spot and showing more than one would
    // overlap them.
    for (eng::Object* pattern : patterns) pattern->SetActive(false);
}

}  // namespace

void UndoPanels::Build(GameController& game, eng::Object* canvas) {
    BuildUndoButton(game, canvas);
    BuildRewindOffer(game, canvas);
}
