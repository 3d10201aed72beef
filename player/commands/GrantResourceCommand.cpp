/*
 * Packs a resource change into a command envelope and later applies it to a player. Execution
 * checks the template first and the resulting balance second, and either check can end in an error
 * result before anything is granted. Only then does the player receive the grant, and the answer
 * repeats the id and amount taken from the command.
 */
#include "player/commands/GrantResourceCommand.h"

#include <string>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand GrantResourceCommand::Create(std::int32_t resourceEtid, std::int32_t amount,
                                                 const std::string& source, const std::string& exchangedEtName) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_grant_resource();
  command->set_resource_etid(resourceEtid);
  command->set_amount(amount);
  command->set_source(source);
  if (!exchangedEtName.empty()) command->set_exchanged_et_name(exchangedEtName);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> GrantResourceCommand::ExecuteCommand(
    const game::GrantResourceCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.GrantResourceCommand").Info("Executing GrantResourceCommand command.");
  using Result = Engine::Task<game::PlayerCommandResult>;
  const std::string id = std::to_string(command.resource_etid());
  const game::EntityTemplate* et = player.GetEntityTemplateById(command.resource_etid());
  if (et == nullptr || !et->components().has_resource()) {
    return Result::FromResult(game::PlayerCommandResultError(id + " is not a resource"));
  }
  // The balance check and the grant are both given this one moment; a second clock reading could
  // let the balance differ between them.
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const std::int32_t value = player.GetResourceValue(et, commandTime, true);
  // Widening to 64 bits keeps the sum from overflowing near the 32-bit limits. With 5 held, an
  // amount of -5 gives 0 and passes, while -6 gives -1 and is refused.
  if (std::int64_t{value} + command.amount() < 0) {
    return Result::FromResult(game::PlayerCommandResultError(
        "Adjusting resource " + id + " by " + std::to_string(command.amount()) + " will make it negative"));
  }
  GrantContext::StatsProperties properties{{StatsProp::additional_source, command.source()}};
  // An unset string field reads as empty, so a command created without the name adds no property
  // here.
  if (!command.exchanged_et_name().empty()) {
    properties[StatsProp::exchanged_entity_template_name] = command.exchanged_et_name();
  }
  player.GrantResource(et, command.amount(), commandTime,
                       GrantContext(GrantContextType::GrantResourceCommand, std::move(properties)));

  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  game::Grant& grant = *result.mutable_generic_grants_command_result()->add_grants();
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_amount(command.amount());
  grant.set_grant_subject_id(command.resource_etid());
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
