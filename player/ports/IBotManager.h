#pragma once

#include <cstdint>

#include "common/view/PlayerProfile.h"

namespace Vevidu::Game {

// The social service's server bots, as far as the player cards show them.
// The social subsystem implements it.
class IBotManager {
 public:
  virtual ~IBotManager() = default;
  // The win streak shown for a server bot.
  virtual std::int32_t GetBotWinStreak(const Common::PlayerProfile& botProfile) const = 0;
};

}  // namespace Vevidu::Game
