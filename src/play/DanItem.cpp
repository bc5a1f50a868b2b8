/*
 * Handles one numbered row with a toggle and a number field, keeping the typed number between 1
 * and the template count.
 */
#include "play/DanItem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void DanItem::Initialize(int dan, int templateCount) {
    danNumber = dan;
    minNumber = 1;
    // At least 1, so the clamp in Check has a valid range even without templates.
    maxNumber = std::max(1, templateCount);
    if (numText) numText->text = std::to_string(dan) + "段";
    inputNumber = minNumber;
    if (numInput) numInput->SetText(std::to_string(inputNumber));
}

void DanItem::Check() {
    // Text still being typed is left alone until the field loses focus.
    if (!numInput || numInput->isFocused()) return;
    const std::string typed = numInput->text();
    int value = minNumber;
    const char* end = typed.data() + typed.size();
    auto [ptr, ec] = std::from_chars(typed.data(), end, value);
    // The whole text must be a number: "12a" or an empty field becomes 1.
    if (ec != std::errc() || ptr != end) value = minNumber;
    const int kept = std::clamp(value, minNumber, maxNumber);
    if (typed != std::to_string(kept)) numInput->SetText(std::to_string(kept));
    inputNumber = kept;
}

bool DanItem::useFlg() const {
    return useToggle && useToggle->isOn();
}

void DanItem::ShowChoice(int designNumber) {
    if (useFlg() || !numInput) return;
    numInput->SetText(std::to_string(designNumber));
}
