/*
 * Drives the manager through real preferences and compares the presets the harness recorded with
 * an exact list, so an extra, missing or reordered one fails.
 */
#include "ui/device/HapticsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/test/Harness.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {
namespace {

using Engine::HapticPreset;

constexpr HapticsExpression kAllExpressions[] = {
    HapticsExpression::SelectionChange,     HapticsExpression::ImpactLight,
    HapticsExpression::ImpactMedium,        HapticsExpression::ImpactHeavy,
    HapticsExpression::NotificationSuccess, HapticsExpression::NotificationWarning,
    HapticsExpression::NotificationFailure,
};

// Nothing is stored beforehand, so this also relies on haptics being on by default.
TEST(HapticsManagerTest, EachExpressionPlaysItsDevicePreset) {
  Engine::Harness harness;
  PlayerPreferencesManager preferences(harness.GetPrefs());
  HapticsManager haptics(preferences);
  haptics.Init();
  for (const auto expression : kAllExpressions) haptics.PlayExpression(expression);
  // The enumeration has int as its fixed underlying type, which makes 7 a valid value to cast.
  // Eight calls therefore give seven presets.
  haptics.PlayExpression(static_cast<HapticsExpression>(7));  // outside the table
  EXPECT_EQ(harness.Haptics(),
            (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                       HapticPreset::HeavyImpact, HapticPreset::Success, HapticPreset::Warning,
                                       HapticPreset::Failure}));
}

TEST(HapticsManagerTest, WithHapticsOffNoExpressionPlays) {
  Engine::Harness harness;
  PlayerPreferencesManager preferences(harness.GetPrefs());
  HapticsManager haptics(preferences);
  // A negative stored number must count as off just like zero.
  for (const int stored : {0, -3}) {
    harness.GetPrefs().SetInt("Haptics", stored);
    for (const auto expression : kAllExpressions) haptics.PlayExpression(expression);
  }
  EXPECT_TRUE(harness.Haptics().empty());

  // The same manager must pick up the change. The list then holds this one preset, so the fourteen
  // earlier calls were not saved up for later.
  preferences.SetHapticsEnabled(true);
  haptics.PlayExpression(HapticsExpression::ImpactHeavy);
  EXPECT_EQ(harness.Haptics(), (std::vector<HapticPreset>{HapticPreset::HeavyImpact}));
}

}  // namespace
}  // namespace Vevidu::Game
