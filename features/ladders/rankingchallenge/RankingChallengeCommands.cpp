/*
 * Creates and executes the player commands of the ranking challenge: starting a play, rolling a
 * day's bot scores and settling a finished day or week. Each Create packs its arguments into an
 * envelope, and Register routes each envelope kind to the matching ExecuteCommand, which changes
 * the player's record. Bot scores are rolled on a day's state, and settling later marks that day
 * resolved or removes the whole week.
 */
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"

#include <algorithm>
#include <stdexcept>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/RankingChallengeComponent.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log(const char* type) { return Engine::Logger::Get(type); }

// The executors finish at once, while the registry's handlers return tasks, so the result is
// wrapped in a completed one.
Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

// Checks against the days this state really holds, which keeps the indexed access to daily_states
// in range.
bool InWeek(const game::RankingChallengeState& state, std::int32_t dayIndex) {
  return dayIndex >= 0 && dayIndex < state.daily_states_size();
}

}  // namespace

game::PlayerCommand RankingChallengeBeginCommand::Create(std::int32_t price) {
  game::PlayerCommand envelope;
  envelope.mutable_ranking_challenge_begin()->set_price(price);
  return envelope;
}

game::PlayerCommandResult RankingChallengeBeginCommand::ExecuteCommand(
    const game::RankingChallengeBeginCommand& command, Player& player) {
  Engine::Logger& log = Log("Vevidu.Game.RankingChallengeBeginCommand");
  log.Info("Executing RankingChallengeBegin command.");
  // A price of zero or less skips the charge but still clears the last play. The test also keeps a
  // negative price from turning into a gain when it is negated below.
  if (command.price() > 0) {
    const Common::DateTime now = GameTime::Now();
    // Checked before anything changes: with 50 coins and a price of 100, the coins and the
    // previous play both stay. The answer is still OK, so it does not tell the caller whether a
    // play was started.
    if (player.GetCoins(now) < command.price()) {
      log.Warn("Not enough coins for a play costing " + std::to_string(command.price()));
      return game::PlayerCommandResultOK();
    }
    // Spending is a grant of a negative amount: a price of 100 grants -100 coins.
    player.GrantResource(
        KnownETs::Coins, -command.price(), now,
        GrantContext(GrantContextType::GrantResourceCommand,
                     GrantContext::StatsProperties{{StatsProp::additional_source, std::string(PlaySource)}}));
  }
  game::Player& record = player.Record();
  auto& resolved = *record.mutable_resolved_matches();
  // Every play uses the same fixed match id, so the last play's traces must go before the next.
  // This removes every occurrence of the id from the list, and does nothing if there is none.
  resolved.erase(std::remove(resolved.begin(), resolved.end(), RankingChallengeManager::RankingChallengeMatchId),
                 resolved.end());
  record.mutable_player_turn_states()->erase(RankingChallengeManager::RankingChallengeMatchId);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RankingChallengeSetBotScoresCommand::Create(std::int64_t weeklyEventId, std::int32_t dayIndex) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_ranking_challenge_set_bot_scores();
  command.set_weekly_event_id(weeklyEventId);
  command.set_day_index(dayIndex);
  return envelope;
}

game::PlayerCommandResult RankingChallengeSetBotScoresCommand::ExecuteCommand(
    const game::RankingChallengeSetBotScoresCommand& command, Player& player, const RankingChallengeManager& manager) {
  Engine::Logger& log = Log("Vevidu.Game.RankingChallengeSetBotScoresCommand");
  log.Info("Executing RankingChallengeSetBotScores command.");
  // The day is tested against the fixed week length first, so a bad index never reaches
  // AttachState with the player's record. InWeek then tests it against the days the state holds,
  // which may be fewer.
  const bool inWeek = command.day_index() >= 0 && command.day_index() < RankingChallengeManager::DaysInWeek;
  game::RankingChallengeState* state =
      inWeek ? manager.AttachState(command.weekly_event_id(), player.Record()) : nullptr;
  if (state == nullptr || !InWeek(*state, command.day_index())) {
    log.Warn("No day " + std::to_string(command.day_index()) + " of week " + std::to_string(command.weekly_event_id()) +
             " to roll bot scores for");
    return game::PlayerCommandResultOK();
  }
  // Rolls come from the player's own random source with both bounds included, so a range of 3 to 5
  // can give 3, 4 or 5.
  game::SetRankingChallengeBotScores(
      manager.GetConfig(), *state, command.day_index(),
      [&player](std::int32_t min, std::int32_t max) { return player.Random().RollInclusive(min, max); });
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RankingChallengeEventOverCommand::Create(std::int64_t weeklyEventId, std::int32_t dayIndex,
                                                             const std::vector<game::Grant>* rewards) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_ranking_challenge_event_over();
  command.set_weekly_event_id(weeklyEventId);
  command.set_day_index(dayIndex);
  // Null means no rewards. Each grant is copied into the envelope, so the caller's list need not
  // outlive this call.
  if (rewards != nullptr) {
    for (const game::Grant& grant : *rewards) *command.add_rewards() = grant;
  }
  return envelope;
}

game::PlayerCommandResult RankingChallengeEventOverCommand::ExecuteCommand(
    const game::RankingChallengeEventOverCommand& command, Player& player) {
  Engine::Logger& log = Log("Vevidu.Game.RankingChallengeEventOverCommand");
  log.Info("Executing RankingChallengeEventOver command.");
  auto& states = *player.Record().mutable_ranking_challenge_states();
  const auto found = states.find(command.weekly_event_id());
  // WeekIndex stands for the week as a whole and is not looked up among the days. Day 2, by
  // contrast, needs a state with at least three days whose third is unresolved.
  const bool week = command.day_index() == WeekIndex;
  // Only a result still open pays: the day's unresolved flag or the week's
  // record is what was owed, and closing it here spends it.
  const bool owed = found != states.end() && (week || (InWeek(found->second, command.day_index()) &&
                                                       !found->second.daily_states(command.day_index()).resolved()));
  // Refused, not answered OK: the caller must not celebrate or count a result this command did not settle.
  if (!owed) {
    return game::PlayerCommandResultError("Nothing owed for day " + std::to_string(command.day_index()) + " of week " +
                                          std::to_string(command.weekly_event_id()));
  }
  // Paid before the result is closed, so the throw below leaves it still owed. An empty list needs
  // no grant manager and goes straight to closing.
  if (!command.rewards().empty()) {
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a ranking challenge reward with");
    const std::vector<game::Grant> rewards(command.rewards().begin(), command.rewards().end());
    // The iterator found is used again after this call, so processing a grant must not remove this
    // week's state.
    grants->ProcessGrants(rewards, player, GameTime::Now(), GrantContext(GrantContextType::RankingChallenge));
  }
  // Closing the week drops its days too, so any day still unresolved can no longer be settled;
  // days have to be settled first.
  if (week) {
    states.erase(found);
  } else {
    found->second.mutable_daily_states(command.day_index())->set_resolved(true);
  }
  return game::PlayerCommandResultOK();
}

void RankingChallengeCommands::Register(PlayerCommandRegistry& registry) {
  // The manager is looked up when a command runs, not at registration, so it may be installed
  // later. The cast is needed because the locator's type is not the concrete manager the executor
  // takes.
  Register(registry, []() -> const RankingChallengeManager& {
    auto* manager = dynamic_cast<RankingChallengeManager*>(ServiceLocator::RankingChallenge());
    if (manager == nullptr) throw std::logic_error("The ranking challenge commands need the ranking challenge manager");
    return *manager;
  });
}

void RankingChallengeCommands::Register(PlayerCommandRegistry& registry, ManagerSource manager) {
  using Envelope = game::PlayerCommand;
  registry.Register(Envelope::kRankingChallengeBegin, [](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RankingChallengeBeginCommand::ExecuteCommand(e.ranking_challenge_begin(), p));
  });
  // The handler keeps a copy of the source and calls it per command; the other two executors need
  // no manager.
  registry.Register(
      Envelope::kRankingChallengeSetBotScores, [manager](Player& p, const Envelope& e, const auto&, auto&) {
        return Done(
            RankingChallengeSetBotScoresCommand::ExecuteCommand(e.ranking_challenge_set_bot_scores(), p, manager()));
      });
  // Marked as refusing because its executor is the only one here that can answer with an error.
  registry.Register(
      Envelope::kRankingChallengeEventOver,
      [](Player& p, const Envelope& e, const auto&, auto&) {
        return Done(RankingChallengeEventOverCommand::ExecuteCommand(e.ranking_challenge_event_over(), p));
      },
      {.Refuses = true});
}

}  // namespace Vevidu::Game
