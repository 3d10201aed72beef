#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Unlocks a tile style, or upgrades an owned one by one level; it pays in the
// set's or the style's own currency and the upgrade currency and raises the
// collection level, whose thresholds the resource setter marks on the way.
class BuyOrUpgradeTileCommand {
 public:
  static game::PlayerCommand Create(std::int32_t tileEtid);
  // Why the command would refuse the style at `now` ("cant afford tile
  // unlock", "max upgrade level", ...), or none. The equip dialog asks it at
  // the tap, so the command it sends is never refused.
  static std::optional<std::string> WhyBuyIsRefused(Player& player, std::int32_t tileEtid, Common::DateTime now);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::BuyOrUpgradeTileCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
