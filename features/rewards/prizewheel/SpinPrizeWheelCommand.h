#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Decides one spin: lays the wheel out as its view does, picks the winner (a
// forced prize, else the first-spin reward, else the win roll, redrawn up to
// 100 times to avoid a prize) and raises the prize-wheel event with the
// position and the layout. It grants nothing: the wheel that receives the
// event does, or its dialog.
class SpinPrizeWheelCommand {
 public:
  static constexpr int AvoidDraws = 100;

  static game::PlayerCommand Create(std::int32_t prizeWheelEtid, std::int32_t forcePrizeEtid,
                                    std::int32_t forcePrizeAmount, std::int32_t avoidPrizeEtid, std::int32_t avoidQty);

  // A wheel template that is missing or carries no wheel is a fault, raised before any event.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SpinPrizeWheelCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
