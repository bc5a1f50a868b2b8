/*
 * Builds a hidden dialog and, in its first Start of the run, fills and opens it if the preferences
 * store reports a broken file.
 */
#include "screens/SaveRepairNotice.h"

#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "uikit/Localization.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

// Zero or less gives the started-afresh text; 3 puts "3" into the restored text.
std::string SaveRepairNotice::Message(int restoredValues) {
    if (restoredValues <= 0) return Localization::GetText("SaveStartedAfresh");
    return TextFormat::Apply(Localization::GetText("SaveRestored"), {std::to_string(restoredValues)});
}

SaveRepairNotice* SaveRepairNotice::Build() {
    eng::Object* canvas = Widgets::Canvas("SaveRepairNotice Canvas", 600);
    eng::Object* root = Widgets::Stretched("SaveRepairNotice", canvas);
    auto* notice = root->AddComponent<SaveRepairNotice>();
    DialogOpenClose* dialog = Widgets::MessageDialog("Dialog", root, "");
    notice->dialog = dialog;
    eng::Object* ok = Widgets::DialogButton(dialog, "OK", "t3", {0.f, -130.f});
    ok->GetComponent<eng::Button>()->onClick.AddListener([dialog] { dialog->Close(); });
    return notice;
}

void SaveRepairNotice::Start() {
    if (Shown) return;
    // Set before the checks below, so a run without damage also uses up its one look at the store.
    Shown = true;
    const std::optional<int> restored = eng::Prefs::Current().RestoredFromBrokenFile();
    // Only an empty optional means no damage; a contained 0 still opens the dialog.
    if (!restored || !dialog) return;
    auto* message = dialog->object()->Find("Frame/Message")->GetComponent<eng::Text>();
    message->text = Message(*restored);
    dialog->Open();
}
