#pragma once

#include "game/ads/tuning_ads.pb.h"

namespace game {

// Whether a suspension that long (seconds) lies in the app-open ad's window:
// at least `min_suspend_duration_seconds` and, when the maximum is above 0, at
// most `max_suspend_duration_seconds`. Without the component (null) every
// length passes.
bool IsInAppOpenAdSuspendWindow(const AppOpenAdComponent* window, float suspendedSeconds);

}  // namespace game
