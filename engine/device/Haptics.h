#pragma once

#include <vector>

namespace Engine {

enum class HapticPreset { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure };

// The device's haptic presets, played as a short rumble of SDL's first
// haptic device when there is one, and always kept in order in the log.
// A machine without a device plays nothing and says so only at debug level.
class Haptics {
 public:
  static void Play(HapticPreset preset);
  static const std::vector<HapticPreset>& Log();
  // An empty log; the device is looked for again on the next play.
  static void Reset();
};

}  // namespace Engine
