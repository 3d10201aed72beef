/*
 * Turns a screen's haptic expression into the engine's preset and plays it, provided the player's
 * preference allows it. The preference is asked first, and an expression without a preset ends
 * quietly.
 */
#include "ui/device/HapticsManager.h"

#include <optional>

#include "engine/device/Haptics.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {

namespace {

std::optional<Engine::HapticPreset> PresetOf(HapticsExpression expression) {
  using Engine::HapticPreset;
  // There is no default label, so compilers that warn about unhandled enumerators can point out a
  // new one; values outside the enumeration fall through to the empty result.
  switch (expression) {
    case HapticsExpression::SelectionChange: return HapticPreset::Selection;
    case HapticsExpression::ImpactLight: return HapticPreset::LightImpact;
    case HapticsExpression::ImpactMedium: return HapticPreset::MediumImpact;
    case HapticsExpression::ImpactHeavy: return HapticPreset::HeavyImpact;
    case HapticsExpression::NotificationSuccess: return HapticPreset::Success;
    case HapticsExpression::NotificationWarning: return HapticPreset::Warning;
    case HapticsExpression::NotificationFailure: return HapticPreset::Failure;
  }
  return std::nullopt;
}

}  // namespace

HapticsManager::HapticsManager(const PlayerPreferencesManager& preferences) : preferences_(preferences) {}

void HapticsManager::PlayExpression(HapticsExpression expression) {
  // Read at every call, so a changed setting counts from the next expression on.
  if (!preferences_.HapticsEnabled()) return;
  if (const auto preset = PresetOf(expression)) Engine::Haptics::Play(*preset);
}

}  // namespace Vevidu::Game
