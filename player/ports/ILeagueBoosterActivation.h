#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;

// The activation of the league booster that the booster command of the events
// and leagues subsystem performs, as far as league-booster grants use it; that
// subsystem implements it. `overrideTier` counts tiers from 1 (below 1: the
// next tier), `overrideDuration` is seconds (below 1: the tier's own). A
// failed result changes nothing.
class ILeagueBoosterActivation {
 public:
  virtual ~ILeagueBoosterActivation() = default;
  virtual game::PlayerCommandResult ApplyBooster(Player& player, bool didW2E, bool forceFree, Common::DateTime time,
                                                 std::int32_t overrideDuration, std::int32_t overrideTier) = 0;
};

}  // namespace Vevidu::Game
