/*
 * Catches the listed resources up to the command's time. Execution passes each id in turn to a
 * helper, which leaves early when there is nothing to regenerate and otherwise steps a stored due
 * moment forward, granting once per interval. The due moments are kept by id on the player's
 * record, which is how one run continues from the last.
 */
#include "player/commands/RegenerateResourcesCommand.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

// Serves the log line only; without a template manager the numeric id is used as the name.
std::string TemplateName(const game::EntityTemplate& et) {
  auto* templates = ServiceLocator::GlobalEntityTemplateManager();
  return templates != nullptr ? templates->GetEntityTemplateName(&et) : std::to_string(et.entity_template_id());
}

void Regenerate(Player& player, std::int32_t etid, Common::DateTime t) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  if (et == nullptr || !et->components().has_resource()) return;
  const game::ResourceComponent& resource = et->components().resource();
  const std::int32_t interval = resource.regenerate_resource_seconds();
  // The loop below relies on a positive interval, as its due moment would otherwise not advance
  // towards the command time.
  if (interval <= 0) return;
  const std::int32_t max = player.GetRegeneratingResourceMaxValue(et);
  if (player.GetResourceValue(et, t, true) >= max) return;

  auto& clocks = *player.Record().mutable_regenerating_resource_state();
  const auto clock = clocks.find(etid);
  if (clock == clocks.end()) {
    clocks[etid] = game::ToTimestamp(t.AddSeconds(interval));
    return;
  }
  Common::DateTime next = game::ToDateTime(clock->second);
  const std::int32_t amount = resource.regenerate_resource_amount() < 1 ? 1 : resource.regenerate_resource_amount();
  auto& log = Engine::Logger::Get("Vevidu.Game.RegenerateResourcesCommand");
  // With an interval of 60 seconds, a due moment of 12:00:00 and a command at 12:02:30, grants are
  // made for 12:00, 12:01 and 12:02, and 12:03:00 is stored. The comparison is strict, so a moment
  // equal to the command time waits for a later run.
  while (next < t) {
    player.GrantResource(et, amount, t, GrantContext(GrantContextType::RegeneratingResource));
    log.Error("granted " + std::to_string(amount) + " " + TemplateName(*et));
    next = next.AddSeconds(interval);
    // Asked again after each grant, so a long absence stops granting once the maximum is reached.
    // The due moment has already moved past the step just granted.
    if (player.GetResourceValue(et, t, true) >= max) break;
  }
  clocks[etid] = game::ToTimestamp(next);
}

}  // namespace

game::PlayerCommand RegenerateResourcesCommand::Create(const std::vector<std::int32_t>& resources) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_regenerate_resources();
  for (const std::int32_t etid : resources) command->add_resources(etid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RegenerateResourcesCommand::ExecuteCommand(
    const game::RegenerateResourcesCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  for (const std::int32_t etid : command.resources()) Regenerate(player, etid, t);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
