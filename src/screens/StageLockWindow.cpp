/*
 * Create builds the dialog with two empty labels, and Open fills them from the given lock and the
 * player's current star total before showing it. The lock is only read during the call and is not
 * kept.
 */
#include "screens/StageLockWindow.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveData.h"
#include "screens/MstStageLock.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

void StageLockWindow::Open(const MstStageLock& mstStageLock) {
    if (needText)
        needText->text =
            TextFormat::Apply(Localization::GetText("t93"), {std::to_string(mstStageLock.needStar)});
    // With needStar 30 and 22 stars held, this line gets 8. The difference is not clamped;
    // StageNode opens the window only while the total is below needStar, so there it is at least
    // 1.
    if (requireText)
        requireText->text = TextFormat::Apply(
            Localization::GetText("t94"), {std::to_string(mstStageLock.needStar - SaveData::GetAllStar())});
    if (window) window->Open();
}

StageLockWindow* StageLockWindow::Create(eng::Object* canvas) {
    DialogOpenClose* dialog = Widgets::Dialog("StageLockWindow", canvas, {600.f, 440.f});
    eng::Object* frame = Widgets::Frame(dialog);
    const glm::vec2 middle{0.5f, 0.5f};
    Widgets::Picture("Lock", frame, "Lock", middle, {0.f, 120.f}, {84.f, 98.f});
    auto* window = dialog->object()->AddComponent<StageLockWindow>();
    window->window = dialog;
    window->needText = Widgets::Label("NeedText", frame, "", middle, {0.f, 30.f}, {520.f, 56.f}, 34.f);
    window->requireText = Widgets::Label("RequireText", frame, "", middle, {0.f, -35.f}, {520.f, 50.f}, 26.f);
    Widgets::BarButton("OK", frame, "ButtonGreen", "t3", {0.f, -135.f}, {240.f, 88.f},
                       [dialog] { dialog->Close(); });
    return window;
}
