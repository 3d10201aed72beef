#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Opens one of the shop's chests: the video chest after a watched video, or
// the paid chest for the premium currency ("cant afford" when short). With
// the roulette flag it only records when the roulette's video was watched.
// Inside its cooldown the video chest grants nothing and the roulette records
// nothing: the command answers OK and logs it, since a failed command would
// stop the game.
class ShopChestCommand {
 public:
  static game::PlayerCommand Create(bool isRv, bool isRoulette);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ShopChestCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
