#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The constants of the build that the player model names; the shell's
// constants extend them.
class BuildConstants {
 public:
  // The version of the saved data's layout; it names the save directory and the cloud blob.
  static constexpr std::int32_t GameDataVersion = 11;
  // The store group of the premium subscription.
  static constexpr const char* MainSubscriptionGroupId = "VipSubscription";

  // The developer paths (gestures, buttons, overrides) are on when it is false,
  // in a debug build only: no run setting can open them in a release binary.
  static constexpr bool IsReleaseBuild() {
#ifdef NDEBUG
    return true;
#else
    return false;
#endif
  }
  // The answer the developer paths' rules ask at run time: the build's own,
  // which a test turns for a scope (`Testing::ScopedReleaseBuild`).
  static bool (*ActsAsReleaseBuild)();
};

}  // namespace Vevidu::Game
