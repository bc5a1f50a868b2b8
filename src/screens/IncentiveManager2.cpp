/*
 * Builds the prompt dialog in code and fills it once the prompt list has arrived. Create wires
 * labels and buttons to a manager component on the dialog's parent object. Start requests the
 * list, its callback has the spot judged, and the dialog opens if a prompt came out of that.
 */
#include "screens/IncentiveManager2.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

// The button's own caption stays empty. The label returned here is 24 by 16 smaller than the
// button, so 216 by 80, and gets its words in DefaultSet.
eng::Text* ChoiceButton(const std::string& name, eng::Object* frame, const std::string& sprite, float x,
                        eng::Action onClick) {
    const glm::vec2 size{240.f, 96.f};
    eng::Button* button = Widgets::BarButton(name, frame, sprite, "", {x, -200.f}, size, std::move(onClick));
    return Widgets::Label("Label", button->object(), "", Middle, {0.f, 4.f}, size - glm::vec2(24.f, 16.f),
                          32.f, Widgets::White());
}

}  // namespace

IncentiveManager2* IncentiveManager2::Create(eng::Object* canvas, int spot) {
    eng::Text* message = nullptr;
    DialogOpenClose* dialog = Widgets::Dialog("IncentiveDialog", canvas, {600.f, 640.f}, &message);
    eng::Object* frame = Widgets::Frame(dialog);
    auto* manager = dialog->object()->parent()->AddComponent<IncentiveManager2>();
    manager->_spot = spot;
    manager->incentiveDialog = dialog;
    manager->messageText = message;
    manager->titleText = Widgets::Label("Title", frame, "", Middle, {0.f, 250.f}, {480.f, 80.f}, 42.f);
    manager->yesButtonText =
        ChoiceButton("YesButton", frame, "ButtonGreen", -135.f, [manager] { manager->Yes(); });
    manager->noButtonText =
        ChoiceButton("NoButton", frame, "ButtonGrey", 135.f, [manager] { manager->No(); });
    return manager;
}

void IncentiveManager2::Start() {
    // The reply can arrive after the scene is gone. The ref then reads as null, and the callback
    // leaves this alone.
    eng::Ref<eng::Component> self = this;
    Orrin::Incentive::SetDefaultIncentive(
        [self, this](const Orrin::IncentiveJson& reply) {
            if (self) DefaultSet(reply);
        },
        nullptr);
}

void IncentiveManager2::DefaultSet(const Orrin::IncentiveJson&) {
    // The reply itself goes unread: Judge takes the list from Incentive::DefaultIncentive, so that
    // must be in place before this runs.
    if (!Judge() || !dto_) return;
    if (titleText) titleText->text = dto_->title;
    if (messageText) messageText->text = dto_->message;
    if (yesButtonText) yesButtonText->text = dto_->textOk;
    if (noButtonText) noButtonText->text = dto_->textNg;
    if (incentiveDialog) incentiveDialog->Open();
}

void IncentiveManager2::Yes() {
    OpenUrl();
    Last();
    if (incentiveDialog) incentiveDialog->Close();
}

void IncentiveManager2::No() {
    if (incentiveDialog) incentiveDialog->Close();
}
