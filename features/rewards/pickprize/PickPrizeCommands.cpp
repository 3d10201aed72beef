/*
 * Runs the commands of pick-a-prize against a run record kept in the player's data. Its flags lost
 * and cooldown decide which command may act: a pick needs both clear, a retry needs a lost run not
 * yet left, and another run needs the last one left. A pick only stores what it won, and the exit
 * pays the stored rewards in one go. A command out of turn goes through Refuse, while a stage
 * outside the tuning or an absent grant manager throws.
 */
#include "features/rewards/pickprize/PickPrizeCommands.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/rewards/pickprize/PickPrizeStageLoot.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/PickPrizeComponent.h"
#include "schema/game/minigames/PickPrizeState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

using Result = game::PlayerCommandResult;

// Each command logs under its own name: "PickPrizeCommand" becomes "Vevidu.Game.PickPrizeCommand".
Engine::Logger& Log(const char* name) { return Engine::Logger::Get(std::string("Vevidu.Game.") + name); }

// The extra source tells the two kinds of spending apart in the statistics: "play_again" for
// tickets and "retry" for coins. The exit's payment carries none.
GrantContext PickPrizeContext(const char* additionalSource) {
  return GrantContext(GrantContextType::PickPrize,
                      GrantContext::StatsProperties{{StatsProp::additional_source, std::string(additionalSource)}});
}

// A refusal answers OK with nothing changed, since a failed command would restart the game.
Result Refuse(const char* command, const std::string& why) {
  Log(command).Warn(why);
  return game::PlayerCommandResultOK();
}

// Valid indices run from 0 to stages_size() - 1, so a tuning of 4 stages takes 0 to 3. A wrong
// index throws instead of being refused, and the reference returned leads into the tuning.
const game::PickPrizeStage& StageOf(Player& player, std::int32_t index) {
  const game::PickPrizeComponent& tuning = PickPrizeManager::Component(player);
  if (index < 0 || index >= tuning.stages_size()) {
    throw std::out_of_range("Pick-a-prize has no stage " + std::to_string(index));
  }
  return tuning.stages(index);
}

// The won reward: the stage's tile when its roll comes up, else the loot's.
game::Grant RollReward(Player& player, const game::PickPrizeState& state, std::int32_t index,
                       const game::PickPrizeStage& stage, const game::RollInclusive& roll) {
  // The map goes from stage index to tile, and a stage without a tile has no entry. Reading
  // tile->second below relies on the tile roll never coming true when it is told that there is no
  // tile.
  const auto tiles = PickPrizeManager::StageTileEtids(player, state, false);
  const auto tile = tiles.find(index);
  if (game::RollPickPrizeTile(stage, tile != tiles.end(), roll)) {
    game::Grant reward;
    reward.set_grant_type(game::TileStyleGrant);
    reward.set_grant_subject_id(tile->second);
    reward.set_grant_amount(1);
    return reward;
  }
  if (auto prize = PickPrizeStageLoot::Roll(player, stage.loot())) return *prize;
  // A won card still pays: the least a tile-set currency that finds no set falls back to.
  Log("PickPrizeCommand")
      .Error("The loot of pick-a-prize stage " + std::to_string(index) + " yields nothing for this player");
  // The pick must report some reward at this point, because a result without one means that the
  // run was lost.
  game::Grant coin;
  coin.set_grant_type(game::ResourceGrant);
  coin.set_grant_subject_id(KnownETs::Coins);
  coin.set_grant_amount(1);
  return coin;
}

}  // namespace

void PickPrizeCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The registered case and the accessor in its handler must name the same command. Protobuf
  // answers an accessor of an unset case with an empty message, so a mismatch would run with etid
  // 0 instead of failing.
  registry.Register(Envelope::kPickPrize, [](Player& player, const Envelope& envelope, const game::PlayerCommandBatch&,
                                             PlayerCommandExecutionContext& context) {
    return PickPrizeCommand::ExecuteCommand(envelope.pick_prize(), player, context);
  });
  registry.Register(Envelope::kPickPrizeExit,
                    [](Player& player, const Envelope& envelope, const game::PlayerCommandBatch&,
                       PlayerCommandExecutionContext& context) {
                      return PickPrizeExitCommand::ExecuteCommand(envelope.pick_prize_exit(), player, context);
                    });
  registry.Register(
      Envelope::kPickPrizePlayAgain, [](Player& player, const Envelope& envelope, const game::PlayerCommandBatch&,
                                        PlayerCommandExecutionContext& context) {
        return PickPrizePlayAgainCommand::ExecuteCommand(envelope.pick_prize_play_again(), player, context);
      });
  registry.Register(Envelope::kPickPrizeRetry,
                    [](Player& player, const Envelope& envelope, const game::PlayerCommandBatch&,
                       PlayerCommandExecutionContext& context) {
                      return PickPrizeRetryCommand::ExecuteCommand(envelope.pick_prize_retry(), player, context);
                    });
}

game::PlayerCommand PickPrizeCommand::Create(std::int32_t etid, std::int32_t stage) {
  game::PlayerCommand envelope;
  // Asking for the mutable message selects the envelope's case, so the command is recognised even
  // when its fields hold their defaults, as with stage 0.
  auto& command = *envelope.mutable_pick_prize();
  command.set_etid(etid);
  command.set_stage(stage);
  return envelope;
}

// The coroutine keeps its parameters as references, so the envelope that holds the command and the
// player must both outlive the task.
Engine::Task<Result> PickPrizeCommand::ExecuteCommand(const game::PickPrizeCommand& command, Player& player,
                                                      PlayerCommandExecutionContext&) {
  Log("PickPrizeCommand").Info("Executing PickPrize command.");
  co_await Engine::CompletedTask();
  // The stage is looked up before the state, since GetState may renew the record: an index out of
  // range throws with the record untouched.
  const game::PickPrizeStage& stage = StageOf(player, command.stage());
  game::PickPrizeState& state = PickPrizeManager::GetState(command.etid(), player, false);
  // A lost run goes on only through a paid retry, and a run left is over until its cooldown ends.
  if (state.lost() || state.cooldown()) co_return Refuse("PickPrizeCommand", "The run cannot be played now");
  RandomManager& random = player.Random();
  // The rules draw through this function and so from the player's own random streams. Both bounds
  // count: 0 to 99 gives 100 values.
  const game::RollInclusive roll = [&random](std::int32_t min, std::int32_t max) {
    return random.RollInclusive(min, max);
  };
  Result result = game::PlayerCommandResultOK();
  // Creating the typed result before the lose roll lets a lost pick answer with a pick result too,
  // one whose reward is unset.
  auto& typed = *result.mutable_pick_prize_result();
  if (game::RollPickPrizeLoss(stage, state, roll)) {
    game::RecordPickPrizeLoss(state);
    co_return result;
  }
  // Nothing is paid here. The reward goes into the record for the exit and into the result for the
  // caller, so both must get the same grant.
  const game::Grant reward = RollReward(player, state, command.stage(), stage, roll);
  game::RecordPickPrizeWin(state, reward);
  *typed.mutable_reward() = reward;
  co_return result;
}

game::PlayerCommand PickPrizeExitCommand::Create(std::int32_t etid) {
  game::PlayerCommand envelope;
  envelope.mutable_pick_prize_exit()->set_etid(etid);
  return envelope;
}

Engine::Task<Result> PickPrizeExitCommand::ExecuteCommand(const game::PickPrizeExitCommand& command, Player& player,
                                                          PlayerCommandExecutionContext&) {
  Log("PickPrizeExitCommand").Info("Executing PickPrizeExit command.");
  co_await Engine::CompletedTask();
  game::PickPrizeState& state = PickPrizeManager::GetState(command.etid(), player, false);
  // A run already left has been paid (or lost): a second exit would pay it again.
  if (state.cooldown()) {
    Log("PickPrizeExitCommand").Warn("The run " + std::to_string(state.id()) + " was already left");
    co_return game::PlayerCommandResultOK();
  }
  const Common::DateTime now = GameTime::Now();
  // This call closes the run in the record and hands back what is due, so a later exit stops at
  // the cooldown check above. A lost run gives an empty list, and then no grant manager is needed.
  const std::vector<game::Grant> rewards = game::ExitPickPrize(state, PickPrizeManager::Component(player), now);
  if (!rewards.empty()) {
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a pick-a-prize run with");
    grants->ProcessGrants(rewards, player, now, GrantContext(GrantContextType::PickPrize));
  }
  co_return game::PlayerCommandResultOK();
}

game::PlayerCommand PickPrizePlayAgainCommand::Create(std::int32_t etid, std::int32_t coinCost) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_pick_prize_play_again();
  command.set_etid(etid);
  command.set_coin_cost(coinCost);
  return envelope;
}

Engine::Task<Result> PickPrizePlayAgainCommand::ExecuteCommand(const game::PickPrizePlayAgainCommand& command,
                                                               Player& player, PlayerCommandExecutionContext&) {
  Log("PickPrizePlayAgainCommand").Info("Executing PickPrizePlayAgain command.");
  co_await Engine::CompletedTask();
  const Common::DateTime now = GameTime::Now();
  // The record is read directly, because GetState could renew it and a refusal must change
  // nothing. A player without a record has no open run and passes.
  const auto& states = player.Record().pick_prize_states();
  const auto stored = states.find(command.etid());
  // Another run while one is open would drop the open run's unpaid rewards.
  if (stored != states.end() && !stored->second.cooldown()) {
    co_return Refuse("PickPrizePlayAgainCommand", "A run is still open");
  }
  if (player.GetResourceValue(PickPrizeManager::PlayAgainCurrencyEtid, now, true) < command.coin_cost()) {
    co_return Refuse("PickPrizePlayAgainCommand", "Player does not have enough tickets");
  }
  // The cost 0 skips the charge, so a free run leaves no spending of zero behind. With 20 tickets
  // a cost of 20 passes the check above and 21 does not.
  if (command.coin_cost() > 0) {
    player.GrantResource(PickPrizeManager::PlayAgainCurrencyEtid, -command.coin_cost(), now,
                         PickPrizeContext("play_again"));
  }
  // Called for its effect: the last argument asks for a new run in place of the one left. It comes
  // after the refusals and the charge.
  PickPrizeManager::GetState(command.etid(), player, true);
  co_return game::PlayerCommandResultOK();
}

game::PlayerCommand PickPrizeRetryCommand::Create(std::int32_t etid, std::int32_t coinCost) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_pick_prize_retry();
  command.set_etid(etid);
  command.set_coin_cost(coinCost);
  return envelope;
}

Engine::Task<Result> PickPrizeRetryCommand::ExecuteCommand(const game::PickPrizeRetryCommand& command, Player& player,
                                                           PlayerCommandExecutionContext&) {
  Log("PickPrizeRetryCommand").Info("Executing PickPrizeRetry command.");
  co_await Engine::CompletedTask();
  const Common::DateTime now = GameTime::Now();
  // Coins are checked before the run, so a player who lacks both the coins and a lost run gets the
  // warning about coins.
  if (player.GetCoins(now) < command.coin_cost()) {
    co_return Refuse("PickPrizeRetryCommand", "Player does not have enough coins");
  }
  const auto& states = player.Record().pick_prize_states();
  const auto stored = states.find(command.etid());
  // A run that was lost and then left keeps its lost flag, so the cooldown must be tested as well,
  // or a retry would charge for a finished run.
  if (stored == states.end() || !stored->second.lost() || stored->second.cooldown()) {
    co_return Refuse("PickPrizeRetryCommand", "No lost run to retry");
  }
  // The charge is a negative grant and comes after both checks, so a refused retry costs nothing.
  // A retry for 50 out of 100 coins leaves 50.
  player.GrantResource(PickPrizeManager::RetryCurrencyEtid, -command.coin_cost(), now, PickPrizeContext("retry"));
  game::RetryPickPrize(PickPrizeManager::GetState(command.etid(), player, false));
  co_return game::PlayerCommandResultOK();
}

}  // namespace Vevidu::Game
