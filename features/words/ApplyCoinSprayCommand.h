#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Reveals letters of a begun level and lays extra coins on its board. A
// letter already revealed refuses the whole spray; a level may take any
// number of sprays. Nothing is charged or granted.
class ApplyCoinSprayCommand {
 public:
  static constexpr const char* CoinSprayUsedCounter = "coinspray_used";

  static game::PlayerCommand Create(std::int32_t levelId, game::LevelType type,
                                    std::span<const game::RevealedLetter> revealed,
                                    std::span<const game::CoinLetter> coins, std::int32_t dailyLevelId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ApplyCoinSprayCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
