#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Activates the league booster: the next tier while one runs (the last tier
// again at the top), else the first, its clock restarted from the activation.
// Paid with coins unless free or paid for by a watched video; every refusal
// comes before the coins are taken, so a failure changes nothing.
class ActivateLeagueBoosterCommand {
 public:
  static game::PlayerCommand Create(bool didW2e, bool forceFree, std::int32_t overrideDuration,
                                    std::int32_t overrideTier);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ActivateLeagueBoosterCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);

  // `overrideTier` counts from 1 (below 1: the next tier); `overrideDuration` is seconds (below 1: the tier's own).
  static game::PlayerCommandResult ApplyBooster(Player& player, bool didW2E, bool forceFree, Common::DateTime time,
                                                std::int32_t overrideDuration, std::int32_t overrideTier);
};

}  // namespace Vevidu::Game
