#pragma once

#include "player/ports/IBotManager.h"

namespace Vevidu::Game {

// The bot manager until the social service serves bots: no bot has a streak.
class NoStreakBotManager : public IBotManager {
 public:
  std::int32_t GetBotWinStreak(const Common::PlayerProfile& botProfile) const override;
  // The one instance that readers fall back on while no social manager serves bots.
  static NoStreakBotManager& Instance();
};

}  // namespace Vevidu::Game
