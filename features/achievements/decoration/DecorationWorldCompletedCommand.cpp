/*
 * Builds the command that reports a finished decoration world and executes it against the player.
 * Create only wraps the world's id in a command envelope. ExecuteCommand first looks for the id in
 * the player's record, which is what makes a repeat pay nothing, then records it and looks for the
 * world in the tuned sequence. The rewards found there go through the installed GrantManager, and
 * the grants actually paid come back in the result.
 */
#include "features/achievements/decoration/DecorationWorldCompletedCommand.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DecorationWorldCompletedCommand"); }

}  // namespace

game::PlayerCommand DecorationWorldCompletedCommand::Create(std::int32_t taskWorldEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_decoration_world_completed()->set_task_world_etid(taskWorldEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> DecorationWorldCompletedCommand::ExecuteCommand(
    const game::DecorationWorldCompletedCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing DecorationWorldCompleted command.");
  const std::int32_t etid = command.task_world_etid();
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto& worlds = *player.Record().mutable_completed_decoration_worlds();
  if (std::find(worlds.begin(), worlds.end(), etid) != worlds.end()) {
    Log().Warn("World already completed, nothing paid: " + std::to_string(etid));
    // A repeat still answers OK and carries an empty grants message, so it reads as a success that
    // paid nothing.
    result.mutable_generic_grants_command_result();
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  }
  // The id is recorded before the sequence is searched, so a world that no entry names is recorded
  // too; it pays nothing, and its result carries no grants message.
  worlds.Add(etid);
  for (const auto& entry : player.Tuning().decoration_world_sequence()) {
    if (entry.task_world_etid() != etid) continue;
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a decoration world with");
    const GrantResult paid = grants->ProcessGrants(
        std::vector<game::Grant>(entry.completion_rewards().begin(), entry.completion_rewards().end()), player,
        GameTime::Now(), GrantContext(GrantContextType::Decoration));
    // With several entries for the world each pays, and the result keeps the last one's grants.
    auto& granted = *result.mutable_generic_grants_command_result();
    granted.Clear();
    for (const auto& grant : paid.AllGrants) *granted.add_grants() = grant;
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
