/*
 * Builds the race mode commands and runs them against the player's record. Each Create fills one
 * case of the PlayerCommand envelope, and Register ties that case to the matching ExecuteCommand.
 * Starting and claiming each write a whole new race_mode_state, so whatever isn't copied across is
 * reset. A start or claim that doesn't fit the round's state logs a warning, changes nothing and
 * still returns OK; a missing config, grant manager or race manager throws std::logic_error
 * instead.
 */
#include "features/ladders/racemode/RaceModeCommands.h"

#include <stdexcept>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/random/SeededRandom.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/RaceModeComponent.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

void LogExecuting(const char* type, const char* line) { Engine::Logger::Get(type).Info(line); }

// The commands here finish synchronously, while the registry's handlers return a task, so the
// result is wrapped in one that is already complete.
Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

// Turns a missing config into an exception. Callers use it before they pay or write anything, so a
// throw leaves the player's state as it was.
const game::RaceModeConfig& RequireConfig(const RaceModeManager& manager, std::int32_t index) {
  const game::RaceModeConfig* config = manager.GetConfig(index);
  if (config == nullptr) throw std::logic_error("Race mode has no config");
  return *config;
}

}  // namespace

game::PlayerCommand RaceModeStartRoundCommand::Create() {
  game::PlayerCommand envelope;
  // The message has no fields to set, but calling the mutable accessor is what selects this case
  // in the envelope. Without it the command would carry no type to dispatch on.
  envelope.mutable_race_mode_start_round();
  return envelope;
}

game::PlayerCommandResult RaceModeStartRoundCommand::ExecuteCommand(const game::RaceModeStartRoundCommand&,
                                                                    Player& player, RaceModeManager& manager) {
  LogExecuting("Vevidu.Game.RaceModeStartRoundCommand", "Executing RaceModeStartRound command.");
  const game::RaceModeState& state = manager.GetState(player);
  // A start would throw away a running round's score or a won round's unclaimed reward.
  const game::RaceModeState::RoundState current = manager.Round(state).GetRoundState();
  if (current == game::RaceModeState::Active || (current == game::RaceModeState::OverWon && !state.claimed_rewards())) {
    Engine::Logger::Get("Vevidu.Game.RaceModeStartRoundCommand").Warn("A race round is running or unclaimed");
    return game::PlayerCommandResultOK();
  }
  const game::RaceModeConfig& config = RequireConfig(manager, state.config_index());
  // Read once, so that the end lies exactly round_duration seconds after the start.
  const Common::DateTime now = GameTime::Now();
  // Only the config and tier carry over. The old round's score, bots, claimed flag and logged
  // finish fall back to their defaults, because the state starts out empty.
  game::RaceModeState round;
  round.set_config_index(state.config_index());
  round.set_tier_index(state.tier_index());
  *round.mutable_started_at() = game::ToTimestamp(now);
  *round.mutable_ends_at() = game::ToTimestamp(now.AddSeconds(config.round_duration()));
  // The round's bots follow from its start, so a replay of the start draws the same ones.
  Common::SeededRandom random(round.started_at().nanos());
  // A working copy that shrinks with each draw, so no entry is drawn twice. With fewer ids than
  // MaxBots the round simply gets them all, and with none it gets no bots.
  std::vector<std::int64_t> pool = manager.BotPlayerIds();
  while (!pool.empty() && round.bot_ids_size() < MaxBots) {
    const auto drawn = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(pool.size())));
    round.add_bot_ids(pool[drawn]);
    // Erasing shifts the later ids down: drawing index 1 from {11, 12, 13} adds 12 and leaves {11,
    // 13}. The same seed therefore gives the same bots only if BotPlayerIds returns the same ids
    // in the same order.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
  game::Player& record = player.Record();
  *record.mutable_race_mode_state() = round;
  // Cleared only once the new round is in place, so a refused start leaves the flag alone. Erasing
  // a key that isn't there does nothing.
  record.mutable_flags()->erase(RaceModeManager::MatchEndLastFlag);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RaceModeSaveBotScoresCommand::Create(const std::vector<std::int32_t>& botScores,
                                                         std::int32_t playerScore) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_race_mode_save_bot_scores();
  // Scores keep the order of the vector. An empty one still makes a valid command, since the case
  // was selected above.
  for (const std::int32_t score : botScores) command.add_bot_scores(score);
  command.set_player_score(playerScore);
  return envelope;
}

game::PlayerCommandResult RaceModeSaveBotScoresCommand::ExecuteCommand(const game::RaceModeSaveBotScoresCommand&,
                                                                       Player& player, RaceModeManager& manager) {
  LogExecuting("Vevidu.Game.RaceModeSaveBotScoresCommand", "Executing RaceModeSaveBotScores command.");
  manager.GetState(player);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RaceModeClaimRewardsCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_race_mode_claim_rewards();
  return envelope;
}

game::PlayerCommandResult RaceModeClaimRewardsCommand::ExecuteCommand(const game::RaceModeClaimRewardsCommand&,
                                                                      Player& player, RaceModeManager& manager) {
  LogExecuting("Vevidu.Game.RaceModeClaimRewardsCommand", "Executing RaceModeClaimRewards command.");
  // A copy, unlike in the start command: the grants below change the player and the record is then
  // overwritten, yet the old config and tier are still needed.
  const game::RaceModeState state = manager.GetState(player);
  const RaceModeRound round = manager.Round(state);
  // A claim replaces the won round's record, so only the first claim of a win pays.
  if (round.GetRoundState() != game::RaceModeState::OverWon || state.claimed_rewards()) {
    Engine::Logger::Get("Vevidu.Game.RaceModeClaimRewardsCommand").Warn("No won race round to claim");
    return game::PlayerCommandResultOK();
  }
  const game::RaceModeConfig& config = RequireConfig(manager, state.config_index());
  GrantManager* grants = GrantManager::Installed();
  // Checked before the record changes, so a reward that can't be paid stays claimable.
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a race reward with");
  // Paid before the record is replaced. If this throws, the won round is still there.
  grants->ProcessGrants(round.GetRewards(), player, GameTime::Now(), GrantContext(GrantContextType::RaceMode));
  // The next state has just the config and the tier that follows. Start, end, score and bots are
  // dropped until the player starts a new round.
  game::RaceModeState next;
  next.set_config_index(state.config_index());
  next.set_tier_index(game::GetNextTierIndex(config, state.tier_index()));
  *player.Record().mutable_race_mode_state() = next;
  // Raised last, because listeners such as the carousel page read the state again at once and must
  // find the new one.
  game::RaiseRaceModeRewardsClaimedModelEvent(player);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RaceModeLoggedFinishCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_race_mode_logged_finish();
  return envelope;
}

game::PlayerCommandResult RaceModeLoggedFinishCommand::ExecuteCommand(const game::RaceModeLoggedFinishCommand&,
                                                                      Player& player, RaceModeManager& manager) {
  LogExecuting("Vevidu.Game.RaceModeLoggedFinishCommand", "Executing RaceModeLoggedFinish command.");
  // Written through the reference GetState returns, so it must refer to the stored state and not
  // to a copy. Running the command twice has the same result, and the next start or a claim resets
  // the flag.
  manager.GetState(player).set_logged_finish(true);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand RaceModeScoreCommand::Create(std::int32_t amt) {
  game::PlayerCommand envelope;
  envelope.mutable_race_mode_score()->set_amt(amt);
  return envelope;
}

game::PlayerCommandResult RaceModeScoreCommand::ExecuteCommand(const game::RaceModeScoreCommand&, Player&) {
  LogExecuting("Vevidu.Game.RaceModeScoreCommand", "Executing RaceModeScore command.");
  return game::PlayerCommandResultOK();
}

// The manager is looked up each time a command runs, not at registration. It may therefore be
// installed after this call or swapped later, and its absence shows only when a command asks for
// it.
void RaceModeCommands::Register(PlayerCommandRegistry& registry) {
  Register(registry, []() -> RaceModeManager& {
    RaceModeManager* manager = ServiceLocator::RaceMode();
    if (manager == nullptr) throw std::logic_error("The race mode commands need the race mode manager");
    return *manager;
  });
}

// Each handler keeps its own copy of the source, so the caller's may go away, but whatever that
// source refers to must outlive the registry's use of it.
void RaceModeCommands::Register(PlayerCommandRegistry& registry, ManagerSource manager) {
  using Envelope = game::PlayerCommand;
  // The case and the accessor must name the same command. Reading another case of the envelope
  // would not fail but give an empty message.
  registry.Register(Envelope::kRaceModeStartRound, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RaceModeStartRoundCommand::ExecuteCommand(e.race_mode_start_round(), p, manager()));
  });
  registry.Register(Envelope::kRaceModeSaveBotScores, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RaceModeSaveBotScoresCommand::ExecuteCommand(e.race_mode_save_bot_scores(), p, manager()));
  });
  registry.Register(Envelope::kRaceModeClaimRewards, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RaceModeClaimRewardsCommand::ExecuteCommand(e.race_mode_claim_rewards(), p, manager()));
  });
  registry.Register(Envelope::kRaceModeLoggedFinish, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RaceModeLoggedFinishCommand::ExecuteCommand(e.race_mode_logged_finish(), p, manager()));
  });
  // Takes no manager, so this command runs even where none is installed.
  registry.Register(Envelope::kRaceModeScore, [](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(RaceModeScoreCommand::ExecuteCommand(e.race_mode_score(), p));
  });
}

}  // namespace Vevidu::Game
