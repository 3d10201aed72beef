#pragma once

#include <cstdint>

#include "game/shop/tuning_offers.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Whether a window of the offer's schedule is open, and the next instant that
// matters: the open window's end, or else the next window's start (Unix seconds).
struct ProgressiveIapWindow {
  bool is_open = false;
  std::int64_t next_instant = 0;
};

// The window rule (`GetEventInfo`): the cycle is (now - start) / (duration +
// cooldown) rounded down in single precision, negative before the start; that
// cycle's window runs from start + cycle x period for `duration` seconds and is
// open while its end is at or after now. A schedule whose period is not
// positive never opens and names its start as the next instant.
ProgressiveIapWindow GetEventInfo(const ProgressiveIapComponent& component, std::int64_t nowUnixSeconds);

// The ladder of a new window: the first list whose requirements pass, else the
// first list; null when the component has none.
const ProgressiveIapItemList* ChooseItemList(const ProgressiveIapComponent& component,
                                             const RequirementCheck& requirements);

}  // namespace game
