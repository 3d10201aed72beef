/*
 * Tests a suspension's length against a window that includes both its ends.
 */
#include "schema/game/ads/AppOpenAdComponent.h"

namespace game {

bool IsInAppOpenAdSuspendWindow(const AppOpenAdComponent* window, float suspendedSeconds) {
  if (window == nullptr) return true;
  if (suspendedSeconds < window->min_suspend_duration_seconds()) return false;
  // With a minimum of 30 and a maximum of 0, 29.9 fails and 5000 passes.
  return window->max_suspend_duration_seconds() <= 0 || suspendedSeconds <= window->max_suspend_duration_seconds();
}

}  // namespace game
