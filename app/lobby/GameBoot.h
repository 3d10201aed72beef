#pragma once

#include "app/core/MainGame.h"
#include "app/environment/Environment.h"

namespace Vevidu::Game {

// What the game program and the test clients share to boot the real client:
// the environment from the settings file that PELLMORA_ENVIRONMENT_SETTINGS
// names, the services' certificate authority, every template, and the boot
// settings with the start-up graph and local play.
class GameBoot {
 public:
  // The build's version and the file's settings; throws std::invalid_argument
  // when the variable is unset or the file cannot be read or parsed.
  static Shell::Environment LoadEnvironment(const char* appVersion);
  // The HTTP client trusts the settings' certificate authority.
  static void TrustServices(const Shell::Environment& environment);
  static void RegisterTemplates();
  // The start-up graph with local play queued first, so its simulation
  // manager is there when the identify step loads the player.
  static MainGame::Settings Settings();
};

}  // namespace Vevidu::Game
