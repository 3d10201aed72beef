#pragma once

namespace Vevidu::Game {

// The haptic feedback a screen asks for; HapticsManager maps each to a device preset.
enum class HapticsExpression : int {
  SelectionChange = 0,
  ImpactLight = 1,
  ImpactMedium = 2,
  ImpactHeavy = 3,
  NotificationSuccess = 4,
  NotificationWarning = 5,
  NotificationFailure = 6,
};

}  // namespace Vevidu::Game
