/*
 * Completes a decoration task as a player command: it looks the task up, checks and charges its
 * cost, pays its rewards and adds its id to the record. The refusal check is shared with callers
 * that want to know the answer before they send anything. The completed list is both the result of
 * the command and its guard against a repeat, so it is read before any charge and written after
 * the payment. A forced command goes straight from the lookup and the repeat check to the rewards.
 */
#include "features/achievements/decoration/CompleteTaskCommand.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/achievements/decoration/TaskCost.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/TaskComponent.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CompleteTaskCommand"); }

// Wraps the reason in a task that is already finished, as nothing in this command waits.
Result Error(const std::string& reason) { return Result::FromResult(game::PlayerCommandResultError(reason)); }

// Searches the whole list, since the record keeps completed tasks as a plain sequence of ids.
bool IsCompleted(const game::Player& record, std::int32_t taskEtid) {
  const auto& completed = record.completed_tasks();
  return std::find(completed.begin(), completed.end(), taskEtid) != completed.end();
}

}  // namespace

game::PlayerCommand CompleteTaskCommand::Create(std::int32_t taskEtid, bool force) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_complete_task();
  command.set_task_etid(taskEtid);
  command.set_force(force);
  return envelope;
}

// Checks the level first and then each resource, and returns the first reason found; it changes
// nothing.
std::optional<std::string> CompleteTaskCommand::WhyCompletionIsRefused(Player& player, const game::TaskComponent& task,
                                                                       Common::DateTime now) {
  if (!game::MeetsRequiredLevel(task, player.PlayerLevel())) {
    return "Player does not have the required level to complete the task";
  }
  // The scaled cost holds one entry per resource, so each entry is the whole charge of its resource.
  for (const auto& item : GetScaledResourceCost(player, task)) {
    // Having exactly the amount is enough: with a cost of 30, a balance of 30 passes and 29 is
    // refused.
    if (player.GetResourceValue(item.item_etid(), now, true) < item.amount()) {
      return "Player does not have the required items to complete the task";
    }
  }
  return std::nullopt;
}

Result CompleteTaskCommand::ExecuteCommand(const game::CompleteTaskCommand& command, Player& player,
                                           const game::PlayerCommand& containingCommand,
                                           const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing CompleteTask command.");
  const std::int32_t etid = command.task_etid();
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  // An id without a template and a template that is not a task get the same error, before the
  // record is touched.
  if (et == nullptr || !et->components().has_task()) return Error("Unknown task - " + std::to_string(etid));
  if (IsCompleted(player.Record(), etid)) {
    Log().Warn("Task already completed, nothing paid: " + std::to_string(etid));
    // A repeat is answered with OK rather than an error, so sending the command twice does no
    // harm.
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  const game::TaskComponent& task = et->components().task();
  // Charges are stamped with the game clock, the rewards with the command's time.
  const Common::DateTime now = GameTime::Now();
  if (!command.force()) {
    // The entire cost is checked before the first charge, so a shortage of the second resource
    // does not leave the first one already taken.
    if (const auto refusal = WhyCompletionIsRefused(player, task, now)) return Error(*refusal);
    for (const auto& item : GetScaledResourceCost(player, task)) {
      // A charge is a grant with a negative amount: a cost of 30 is granted as -30.
      player.GrantResource(item.item_etid(), -item.amount(), now, GrantContext(GrantContextType::Task));
    }
  }
  if (task.completion_rewards_size() > 0) {
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a task with");
    grants->ProcessGrants(std::vector<game::Grant>(task.completion_rewards().begin(), task.completion_rewards().end()),
                          player, Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                          GrantContext(GrantContextType::Task));
  }
  // From here on IsCompleted finds the task, and a further command ends before the charge.
  player.Record().add_completed_tasks(etid);
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
