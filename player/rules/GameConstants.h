#pragma once

#include <cstdint>

namespace Vevidu::Game {

// Constants of the build that the player model names.
class GameConstants {
 public:
  // The version of the saved data's layout; it names the save directory and the cloud blob.
  static constexpr std::int32_t GameDataVersion = 11;
  // The store group of the premium subscription.
  static constexpr const char* MainSubscriptionGroupId = "VipSubscription";
  // This is a release build: the developer-only paths (gestures, buttons, debug overrides) are off.
  static constexpr bool IsReleaseBuild = true;
};

}  // namespace Vevidu::Game
