/*
 * Carries daily bonus updates and claims through the player's command pipeline. Create packs the
 * arguments into an envelope, Register ties each envelope case to its ExecuteCommand, and that
 * hands the arguments and the command's own time to the DailyBonusManager of the player. A claim's
 * result carries the paid grants, and WasRefused reads their absence to tell an ignored claim from
 * a paid one.
 */
#include "features/rewards/dailybonus/DailyBonusCommands.h"

#include "engine/core/Logger.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

namespace {

// Taken from the command rather than a clock, so the manager is given the time the command
// carries, however late it runs.
Common::DateTime TimeOf(const game::PlayerCommand& containingCommand) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
}

}  // namespace

void DailyBonusCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register(Envelope::kUpdateDailyBonus, [](Player& player, const Envelope& envelope,
                                                    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
    return UpdateDailyBonusStateCommand::ExecuteCommand(envelope.update_daily_bonus(), player, envelope);
  });
  registry.Register(Envelope::kClaimDailyBonus, [](Player& player, const Envelope& envelope,
                                                   const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
    return ClaimDailyBonusCommand::ExecuteCommand(envelope.claim_daily_bonus(), player, envelope);
  });
}

game::PlayerCommand UpdateDailyBonusStateCommand::Create(std::int32_t dailyBonusEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_update_daily_bonus()->set_daily_bonus_entity_template_id(dailyBonusEtid);
  return envelope;
}

// The coroutine takes its arguments by reference and its frame copies none of them, so the player
// and the envelope must live until the task is done.
Engine::Task<game::PlayerCommandResult> UpdateDailyBonusStateCommand::ExecuteCommand(
    const game::UpdateDailyBonusStateCommand& command, Player& player, const game::PlayerCommand& containingCommand) {
  Engine::Logger::Get("Vevidu.Game.UpdateDailyBonusStateCommand").Info("Executing UpdateDailyBonusState command.");
  DailyBonusManager::Of(player).DoUpdate(command.daily_bonus_entity_template_id(), TimeOf(containingCommand));
  co_return game::PlayerCommandResultOK();
}

game::PlayerCommand ClaimDailyBonusCommand::Create(std::int32_t dailyBonusEtid, const game::Grant* claimedGrant,
                                                   std::int32_t claimedIndex) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_daily_bonus();
  command.set_daily_bonus_entity_template_id(dailyBonusEtid);
  // A null grant leaves the field unset, and ExecuteCommand turns an unset field back into null
  // for the manager.
  if (claimedGrant != nullptr) *command.mutable_claimed_grant() = *claimedGrant;
  command.set_claimed_index(claimedIndex);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimDailyBonusCommand::ExecuteCommand(
    const game::ClaimDailyBonusCommand& command, Player& player, const game::PlayerCommand& containingCommand) {
  Engine::Logger::Get("Vevidu.Game.ClaimDailyBonusCommand").Info("Executing ClaimDailyBonus command.");
  const auto paid = DailyBonusManager::Of(player).ClaimDailyBonusReward(
      command.daily_bonus_entity_template_id(), command.has_claimed_grant() ? &command.claimed_grant() : nullptr,
      TimeOf(containingCommand), command.claimed_index());
  // A stale or doubled claim from a screen is ignored: a failed command would restart the game.
  if (!paid.has_value()) {
    Engine::Logger::Get("Vevidu.Game.ClaimDailyBonusCommand").Warn(FailedText);
    co_return game::PlayerCommandResultOK();
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // The mutable accessor creates the message even when no grant follows, so a claim that paid an
  // empty list is still not taken for a refused one.
  auto& reported = *result.mutable_generic_grants_command_result();
  for (const game::Grant& grant : *paid) *reported.add_grants() = grant;
  co_return result;
}

// False for a failed command too: only a success without the grants message means the claim was
// ignored.
bool ClaimDailyBonusCommand::WasRefused(const game::PlayerCommandResult& result) {
  return result.successful() && !result.has_generic_grants_command_result();
}

}  // namespace Vevidu::Game
