#pragma once

#include "ui/device/HapticsExpression.h"

namespace Vevidu::Game {

class PlayerPreferencesManager;

// Plays haptic expressions on the device while the player has haptics on.
class HapticsManager {
 public:
  explicit HapticsManager(const PlayerPreferencesManager& preferences);

  // Nothing to prepare; kept for the start-up order.
  void Init() {}
  // Nothing with haptics off or for a value outside the enumeration.
  void PlayExpression(HapticsExpression expression);

 private:
  const PlayerPreferencesManager& preferences_;
};

}  // namespace Vevidu::Game
