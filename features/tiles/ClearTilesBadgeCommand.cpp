/*
 * Clearing the badges changes two parts of the player record: the badges in the cosmetics state
 * and a client timer that holds the command's time.
 */
#include "features/tiles/ClearTilesBadgeCommand.h"

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/progression/CosmeticsState.h"

namespace Vevidu::Game {

game::PlayerCommand ClearTilesBadgeCommand::Create() {
  game::PlayerCommand envelope;
  // The command has no fields to set; this call alone marks it as present in the envelope.
  envelope.mutable_clear_tiles_badge();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClearTilesBadgeCommand::ExecuteCommand(
    const game::ClearTilesBadgeCommand&, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ClearTilesBadgeCommand").Info("Executing ClearTilesBadge command.");
  game::Player& record = player.Record();
  // The check keeps a player without a cosmetics state from being given an empty one by the
  // mutable accessor.
  if (record.has_cosmetics_state()) game::ClearTilesBadges(*record.mutable_cosmetics_state());
  // The timer is stamped even when there were no badges to clear.
  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  (*record.mutable_client_timers())[ClearTileBadgeFlag] =
      static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(now));
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
