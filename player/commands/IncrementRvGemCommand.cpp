/*
 * Counts offers on the player's record, next to an expiry that decides when the count starts over.
 * Execution first renews a missing or passed window and then adds one, so the first offer of a
 * window leaves the count at 1.
 */
#include "player/commands/IncrementRvGemCommand.h"

#include "common/time/DateTime.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand IncrementRvGemCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_increment_rv_gem();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> IncrementRvGemCommand::ExecuteCommand(
    const game::IncrementRvGemCommand&, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  const Common::DateTime commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  // An expiry equal to the command time counts as passed. A command at 15:00 on the 3rd sets it to
  // 00:00 on the 4th, and one at exactly that midnight opens a new window.
  if (!record.has_rv_gem_cap_expiry() || game::ToDateTime(record.rv_gem_cap_expiry()) <= commandTime) {
    *record.mutable_rv_gem_cap_expiry() = game::ToTimestamp(commandTime.Date().AddDays(1));
    record.set_rv_gem_times(0);
  }
  record.set_rv_gem_times(record.rv_gem_times() + 1);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
