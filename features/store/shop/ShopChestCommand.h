#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Opens one of the shop's chests: the video chest after a watched video, or
// the paid chest for the premium currency ("cant afford" when short). With
// the roulette flag it pays the roulette's prize and starts its cooldown
// together, so a game killed during the spin keeps both or neither.
// Inside its cooldown the video chest grants nothing and the roulette pays
// and records nothing: the command answers OK and logs it, since a failed
// command would stop the game.
class ShopChestCommand {
 public:
  static game::PlayerCommand Create(bool isRv, bool isRoulette);
  static game::PlayerCommand CreateRouletteSpin(const game::Grant& prize);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ShopChestCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
