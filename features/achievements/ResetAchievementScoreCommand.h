#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Cuts the score back to the highest goal score it reaches, 0 when none.
class ResetAchievementScoreCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ResetAchievementScoreCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
  // The reset itself, of an achievement the content knows; the scoring command's resets share it.
  static void Reset(Player& player, const game::EntityTemplate& achievementEt);
};

}  // namespace Vevidu::Game
