/*
 * Attaches analytics events to buttons by looking them up in a fixed table rather than in each
 * screen's code. Tag gathers the objects of the current engine, compares each button's path with
 * the table rows for the given scene, and attaches the row's description to those that match. It
 * sees only objects that exist at the time of the call, so buttons created later need another
 * call, which leaves those already tagged alone.
 */
#include "analytics/GoogleAnalyticsButtons.h"

#include "analytics/GoogleAnalyticsEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Orrin {

namespace {

// The object's path from its root, "Root/Child/Name".
std::string PathOf(const eng::Object& object) {
    std::string path = object.name();
    // Each ancestor is put in front, so the walk upwards still gives a path that reads from the
    // root down.
    for (const eng::Object* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

bool EndsWithPath(const std::string& path, std::string_view end) {
    if (path.size() < end.size() || path.compare(path.size() - end.size(), end.size(), end) != 0)
        return false;
    // The match must start at a path boundary: "Canvas/HelpButton" ends with "HelpButton", but
    // "Canvas/BigHelpButton" does not count. Comparing the sizes first also keeps the index from
    // dropping below zero when the whole path matches.
    return path.size() == end.size() || path[path.size() - end.size() - 1] == '/';
}

// Lists an object before its descendants. The pointers are borrowed, so the list is valid only
// while the object tree stays as it is.
void Collect(const eng::Object& object, std::vector<const eng::Object*>& all) {
    all.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, all);
}

}  // namespace

const std::vector<GoogleAnalyticsButtons::Entry>& GoogleAnalyticsButtons::Table() {
    // A row names its parent where the button name alone is ambiguous: Game has a RetryButton
    // under both SuccessButtons and FailedButtons. SettingButton needs no parent, because the
    // scene name tells its two rows apart.
    static const std::vector<Entry> table = {
        {"Title", "StageSelectButton", "Title/StageSelect"},
        {"Title", "SettingButton", "Title/Setting"},
        {"StageSelect", "HomeButton", "StageSelect/Home"},
        {"StageSelect", "SettingButton", "StageSelect/Setting"},
        {"StageSelect", "LeftButton", "StageSelect/PagePrevious"},
        {"StageSelect", "RightButton", "StageSelect/PageNext"},
        {"Game", "SuccessButtons/NextButton", "Result/Next"},
        {"Game", "SuccessButtons/RetryButton", "Result/Retry"},
        {"Game", "SuccessButtons/StageSelectButton", "Result/StageSelect"},
        {"Game", "FailedButtons/RetryButton", "Failed/Retry"},
        {"Game", "FailedButtons/StageSelectButton", "Failed/StageSelect"},
        {"Game", "ResumeButton", "Pause/Resume"},
        {"Game", "HelpButton", "Pause/Help"},
        {"Game", "QuitButton", "Pause/Quit"},
        {"Game", "UseStockButton", "Item/UseStock"},
        {"Game", "UseDiamondButton", "Item/UseDiamond"},
        {"Game", "ContinueShuffleButton", "Continue/Shuffle"},
        {"Game", "GiveUpButton", "Continue/GiveUp"},
    };
    return table;
}

int GoogleAnalyticsButtons::Tag(std::string_view sceneName) {
    eng::Engine* engine = eng::Engine::Current();
    // Without a running engine there are no objects to search, and the result is 0.
    if (!engine) return 0;
    std::vector<const eng::Object*> all;
    for (const auto& root : engine->roots()) Collect(*root, all);
    int attached = 0;
    for (const Entry& entry : Table()) {
        if (sceneName != entry.scene) continue;
        for (const eng::Object* object : all) {
            auto* button = object->GetComponent<eng::Button>();
            // Skipping buttons that already carry an event makes repeated calls harmless and lets
            // the first matching row win. The returned count therefore covers new attachments
            // only.
            if (!button || object->GetComponent<GoogleAnalyticsEvent>()) continue;
            // The search goes on after a match, so several buttons with the same path ending all
            // receive the description.
            if (!EndsWithPath(PathOf(*object), entry.pathEnd)) continue;
            GoogleAnalyticsEvent::Attach(button, entry.description);
            ++attached;
        }
    }
    return attached;
}

}  // namespace Orrin
