#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "online/IIncentiveEvent.h"
#include "online/IncentiveDto.h"
#include "online/IncentiveJson.h"

namespace Orrin {

// The server's prompt list, fetched once, and the rules deciding whether a prompt shows at a spot now.
// The counters behind the rules live in the preference store, one set per prompt.
class Incentive {
  public:
    static constexpr const char* _key = "Orrin.Incentive.IncentiveDto.Judge.";
    using SuccessAction = std::function<void(const IncentiveJson&)>;

    // The one fetched instance (nullptr before SetDefaultIncentive).
    static std::shared_ptr<Incentive>& DefaultIncentive();
    // Makes a fresh DefaultIncentive and asks the server for the list; on success the list is kept
    // sorted by descending id before `success` runs. On failure the list stays empty.
    static void SetDefaultIncentive(SuccessAction success, eng::Action failure);

    std::vector<IncentiveDto> IncentiveDtoList;

    // Keeps a list (sorted by descending id) as if it had been fetched.
    void SetList(std::vector<IncentiveDto> list);

    // Judges every entry of `spot` (each judged entry counts, shown or not); `entry` receives the first
    // one that shows. Null events are dropped; the others hear the outcome in order.
    bool Judge(int spot, std::optional<IncentiveDto>& entry, std::vector<IIncentiveEvent*>& events,
               IncentiveController* controller);
    // One judgment of one entry, updating its stored counters.
    static bool Judge(const IncentiveDto* entry);
    // Records that the player followed the entry's link.
    static void Last(const IncentiveDto& entry);

    static std::string GetKey(const IncentiveDto& entry, std::string_view add);
};

}  // namespace Orrin
