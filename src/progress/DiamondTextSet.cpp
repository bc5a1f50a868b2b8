/*
 * Drives a diamond counter label: enabling it shows the saved count at once, and each later frame
 * moves the shown value closer to the count.
 */
#include "progress/DiamondTextSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "save/SaveData.h"

// From 0 to 100 the first step is 100 / 10 + 1 = 11 and the next 9.9, giving 20.9. The added 1
// makes the count arrive instead of creeping ever closer.
float DiamondTextSet::Step(float shown, int target) {
    float goal = static_cast<float>(target);
    float step = std::fabs(std::fabs(goal) - std::fabs(shown)) / 10.f + 1.f;
    if (shown < goal) return std::min(shown + step, goal);
    if (shown > goal) return std::max(shown - step, goal);
    return shown;
}

void DiamondTextSet::OnEnable() {
    if (!uILabel) uILabel = object()->GetComponent<eng::Text>();
    if (!uILabel) return;
    nowDiamon = static_cast<float>(SaveData::Diamond());
    uILabel->text = std::to_string(SaveData::Diamond());
}

void DiamondTextSet::Update() {
    if (!uILabel) return;
    nowDiamon = Step(nowDiamon, SaveData::Diamond());
    // The fraction is cut off for display, so 20.9 shows as 20.
    uILabel->text = std::to_string(static_cast<int>(nowDiamon));
}
