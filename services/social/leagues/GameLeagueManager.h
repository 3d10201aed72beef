#pragma once

#include <cstdint>
#include <string>

#include "player/ports/IGameLeagueManager.h"

namespace Vevidu::Services::Social {

class LeagueManager;
class LiveOpsManager;

// The league points of the game's actions, answered from the social
// service's league client: the configuration's scoring table, the live-ops
// multipliers open now and the player's active league booster, each award
// sent as one score increment. Leagues disabled, a player not registered or
// an action the table lacks send nothing and answer false.
class GameLeagueManager : public Game::IGameLeagueManager {
 public:
  // `liveOps` may be null: no multiplier applies then.
  GameLeagueManager(LeagueManager& leagues, const LiveOpsManager* liveOps);

  bool IsEnabled() const override;
  bool IsRegistered() const override;
  Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                const std::string& logAction) override;
  Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier) override;
  std::int32_t GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                        bool includeBooster) const override;
  // The live-ops multiplier for an action: 1.0 plus each open effect's excess over 1.
  double GetModifierForAction(const std::string& action) const;

 private:
  // The points raised by the player's booster while it runs; unchanged otherwise.
  static std::int32_t Boosted(std::int32_t points);
  Engine::Task<bool> Award(std::int32_t base, const std::string& source);

  LeagueManager& leagues_;
  const LiveOpsManager* liveOps_;
};

}  // namespace Vevidu::Services::Social
