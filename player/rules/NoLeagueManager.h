#pragma once

#include "player/ports/IGameLeagueManager.h"

namespace Vevidu::Game {

// The league manager until the leagues subsystem: no league for anybody, and
// no points given.
class NoLeagueManager : public IGameLeagueManager {
 public:
  Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                const std::string& logAction) override;
  Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                     const std::string& requestKey = {}) override;
  std::string GetBotLeague(const Common::PlayerProfile& botProfile) const override;
  // The one instance that readers fall back on while no league manager is installed.
  static NoLeagueManager& Instance();
};

}  // namespace Vevidu::Game
