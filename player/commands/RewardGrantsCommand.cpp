/*
 * Hands a prepared list of grants to the installed GrantManager and reports what was granted.
 * Create() packs the list and its grant context into a command, and ExecuteCommand() unpacks them
 * and grants at the command's time. The reported grants come from the manager's result, not from
 * the command's list.
 */
#include "player/commands/RewardGrantsCommand.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand RewardGrantsCommand::Create(const std::vector<game::Grant>& rewards,
                                                GrantContextType grantContextType) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_reward_grants();
  for (const game::Grant& reward : rewards) *command->add_rewards() = reward;
  // The context travels as a plain integer and is cast back in ExecuteCommand(), so renumbering
  // GrantContextType changes the meaning of commands already stored.
  command->set_grant_context_type(static_cast<std::int32_t>(grantContextType));
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RewardGrantsCommand::ExecuteCommand(
    const game::RewardGrantsCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.RewardGrantsCommand").Info("Executing RewardGrants command.");
  GrantManager* grants = GrantManager::Installed();
  // A missing manager throws instead of returning an error result, before anything is granted.
  if (grants == nullptr) throw std::logic_error("No grant manager to grant rewards with");
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const GrantResult granted =
      grants->ProcessGrants(command.rewards(), player, commandTime,
                            GrantContext(static_cast<GrantContextType>(command.grant_context_type())));

  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Creating the message here marks it as present even when both loops add nothing.
  auto* reported = result.mutable_generic_grants_command_result();
  for (const game::Grant& grant : granted.FlattenedResourceGrants) *reported->add_grants() = grant;
  for (const game::Grant& grant : granted.OtherGrants) *reported->add_grants() = grant;
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
