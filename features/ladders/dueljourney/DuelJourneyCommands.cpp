/*
 * Applies the duel journey's moves to the player record. Each Create packs its arguments into a
 * PlayerCommand envelope, and Register binds each envelope case to a handler that unpacks it and
 * runs the matching ExecuteCommand on the record in place. Match finish and variant choice get
 * their state from the manager's AttachState; revive, reset and claim go through HeldState, which
 * finds only a state already stored for that event. Begin and discovery touch no ladder state.
 * Refused revives and claims log a warning and still answer OK.
 */
#include "features/ladders/dueljourney/DuelJourneyCommands.h"

#include <algorithm>
#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// Every ladder match shares this one id, so begin and finish must clear what the previous match
// stored under it, or the next match would pick it up.
constexpr const char* MatchId = DuelJourneyManager::DuelJourneyMatchId;

void LogExecuting(const char* type, const char* line) { Engine::Logger::Get(type).Info(line); }

// The record's state of that event when it holds one; never attaches.
game::DuelJourneyLocalState* HeldState(Player& player, std::int64_t eventId) {
  game::Player& record = player.Record();
  // The presence check comes first because reading an unset protobuf submessage yields a default
  // one with event id 0, which would match a command for event 0. It also means mutable_ below is
  // reached only for a state that exists and never creates one.
  if (!record.has_duel_journey_local_state() || record.duel_journey_local_state().event_id() != eventId) return nullptr;
  return record.mutable_duel_journey_local_state();
}

// The commands run synchronously while the registry's handlers return tasks, so the finished
// result is wrapped in an already completed one.
Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace

game::PlayerCommand BeginDuelJourneyMatchCommand::Create() {
  game::PlayerCommand envelope;
  // The command has no arguments to set, yet the mutable_ call is needed: touching the submessage
  // is what selects this case in the envelope.
  envelope.mutable_begin_duel_journey_match();
  return envelope;
}

game::PlayerCommandResult BeginDuelJourneyMatchCommand::ExecuteCommand(const game::BeginDuelJourneyMatchCommand&,
                                                                       Player& player) {
  LogExecuting("Vevidu.Game.BeginDuelJourneyMatchCommand", "Executing BeginDuelsJourneyMatch command.");
  game::Player& record = player.Record();
  auto& resolved = *record.mutable_resolved_matches();
  const auto first = std::find(resolved.begin(), resolved.end(), MatchId);
  // Erasing end() is undefined, hence the check. Only the first occurrence goes: a list of
  // duel_journey, other, duel_journey becomes other, duel_journey. The finish command adds the id
  // only when it is absent, so it never produces such a duplicate itself.
  if (first != resolved.end()) resolved.erase(first);
  record.mutable_player_turn_states()->erase(MatchId);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand DuelJourneyMatchFinishedCommand::Create(std::int64_t eventId, bool playerWon, bool draw) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_duel_journey_match_finished();
  command.set_event_id(eventId);
  command.set_player_won(playerWon);
  command.set_draw(draw);
  return envelope;
}

game::PlayerCommandResult DuelJourneyMatchFinishedCommand::ExecuteCommand(
    const game::DuelJourneyMatchFinishedCommand& command, Player& player, DuelJourneyManager& manager) {
  LogExecuting("Vevidu.Game.DuelJourneyMatchFinishedCommand", "Executing DuelsJourneyMatchFinished command.");
  game::Player& record = player.Record();
  // Without a state, progress and lives are left alone, but the clean-up after this block still
  // runs and the match still ends up resolved.
  if (game::DuelJourneyLocalState* state = manager.AttachState(command.event_id(), player)) {
    // A completed ladder has no level left to win, so a win past its end changes nothing.
    const bool onTheLadder = static_cast<std::size_t>(std::max(0, state->progress())) < manager.GetLevels().size();
    // The win is tested before the draw, so a win with draw set climbs. With ten levels, progress
    // 9 passes and becomes 10, while 10 fails; that win then also misses the else branch, which
    // needs a match that was not won, and costs no life.
    if (command.player_won() && onTheLadder) {
      state->set_progress(state->progress() + 1);
      // Progress can fall back through a reset while the best stays: after a reset from 7, the
      // first win gives progress 1 and keeps the best at 7.
      state->set_max_progress(std::max(state->max_progress(), state->progress()));
      // Has to follow the new progress, since the ladder becomes claimable only once this win is
      // stored. The subscript creates a missing entry at 0, so a boss that was never marked as
      // discovered goes straight to 1. Once the reward is claimed, further completions add
      // nothing.
      if (manager.CanClaimRewards()) ++(*record.mutable_duel_journey_boss_counts())[manager.GetBossCharacter().id()];
    } else if (!command.player_won() && !command.draw()) {
      state->set_lives_left(state->lives_left() - 1);
    }
  }
  record.mutable_player_turn_states()->erase(MatchId);
  record.mutable_bot_letters_used()->erase(MatchId);
  const auto& resolved = record.resolved_matches();
  // Added only when absent, so finishing twice in a row leaves a single entry for the next begin
  // to remove.
  if (std::find(resolved.begin(), resolved.end(), MatchId) == resolved.end()) record.add_resolved_matches(MatchId);
  return game::PlayerCommandResultOK();
}

game::PlayerCommand DuelJourneyReviveCommand::Create(std::int64_t eventId, std::int32_t coinCost) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_duel_journey_revive();
  command.set_event_id(eventId);
  command.set_coin_cost(coinCost);
  return envelope;
}

// Returns the reason as text, or nullopt when the revive may go ahead, and changes nothing itself.
// The journey is checked first, then the cost, then the coins. The text has no closing punctuation
// because ExecuteCommand appends to it for the log.
std::optional<std::string> DuelJourneyReviveCommand::WhyReviveIsRefused(const game::DuelJourneyReviveCommand& command,
                                                                        Player& player, const Common::DateTime& now) {
  if (HeldState(player, command.event_id()) == nullptr)
    return "No journey of event " + std::to_string(command.event_id()) + " to revive";
  // The charge is granted as the negated cost, so a cost of -5 would pay out 5 coins. The coin
  // check below would not stop it, as any balance of 0 or more covers -5.
  if (command.coin_cost() < 0) return "A revive cannot cost " + std::to_string(command.coin_cost()) + " coins";
  // Holding exactly the cost is enough: 60 coins pay for a revive of 60 and leave 0.
  if (player.GetCoins(now) < command.coin_cost())
    return "Not enough coins to revive: " + std::to_string(command.coin_cost()) + " needed";
  return std::nullopt;
}

game::PlayerCommandResult DuelJourneyReviveCommand::ExecuteCommand(const game::DuelJourneyReviveCommand& command,
                                                                   Player& player,
                                                                   const game::PlayerCommand& containingCommand) {
  auto& log = Engine::Logger::Get("Vevidu.Game.DuelJourneyReviveCommand");
  log.Info("Executing DuelJourneyRevive command.");
  // The time comes from the command rather than the clock, and the coin check and the charge both
  // use it, so they judge the balance at the same moment.
  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  if (const std::optional<std::string> refusal = WhyReviveIsRefused(command, player, now)) {
    log.Warn(*refusal + "; nothing changes");
    return game::PlayerCommandResultOK();
  }
  // A free revive skips the grant entirely, so no charge of 0 goes through GrantResource.
  if (command.coin_cost() > 0) {
    GrantContext::StatsProperties properties{{StatsProp::additional_source, std::string(ChargeSource)}};
    player.GrantResource(KnownETs::Coins, -command.coin_cost(), now,
                         GrantContext(GrantContextType::GrantResourceCommand, std::move(properties)));
  }
  // WhyReviveIsRefused has already returned for a record without this journey, so the lookup finds
  // a state here. Lives are set to the total, not added to what is left.
  game::DuelJourneyLocalState& state = *HeldState(player, command.event_id());
  state.set_lives_left(state.lives_total());
  return game::PlayerCommandResultOK();
}

game::PlayerCommand ResetDuelJourneyStateCommand::Create(std::int64_t eventId) {
  game::PlayerCommand envelope;
  envelope.mutable_reset_duel_journey_state()->set_event_id(eventId);
  return envelope;
}

game::PlayerCommandResult ResetDuelJourneyStateCommand::ExecuteCommand(
    const game::ResetDuelJourneyStateCommand& command, Player& player) {
  LogExecuting("Vevidu.Game.ResetDuelJourneyStateCommand", "Executing ResetDuelsJourneyState command.");
  // A reset for an event the record does not hold does nothing and, unlike a refused revive, logs
  // no warning. The chosen variant also survives the reset.
  if (game::DuelJourneyLocalState* state = HeldState(player, command.event_id())) {
    state->set_progress(0);
    state->set_lives_left(state->lives_total());
  }
  return game::PlayerCommandResultOK();
}

game::PlayerCommand DuelJourneySetConfigIndexCommand::Create(std::int64_t eventId, std::int32_t configIndex) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_duel_journey_set_config_index();
  command.set_event_id(eventId);
  command.set_config_index(configIndex);
  return envelope;
}

game::PlayerCommandResult DuelJourneySetConfigIndexCommand::ExecuteCommand(
    const game::DuelJourneySetConfigIndexCommand& command, Player& player, DuelJourneyManager& manager) {
  LogExecuting("Vevidu.Game.DuelJourneySetConfigIndexCommand", "Executing DuelJourneySetConfigIndex command.");
  // The index is stored as given, without a range check; a fresh state holds -1. Because
  // AttachState runs first, this command also serves to start a state for a new event.
  if (game::DuelJourneyLocalState* state = manager.AttachState(command.event_id(), player))
    state->set_config_index(command.config_index());
  return game::PlayerCommandResultOK();
}

game::PlayerCommand ClaimDuelJourneyRewardsCommand::Create(std::int64_t eventId,
                                                           const std::vector<game::Grant>& rewards) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_duel_journey_rewards();
  command.set_event_id(eventId);
  // The grants are copied into the envelope because the handler pays from the command and does not
  // look the rewards up again.
  for (const auto& grant : rewards) *command.add_rewards() = grant;
  return envelope;
}

game::PlayerCommandResult ClaimDuelJourneyRewardsCommand::ExecuteCommand(
    const game::ClaimDuelJourneyRewardsCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    DuelJourneyManager& manager) {
  LogExecuting("Vevidu.Game.ClaimDuelJourneyRewardsCommand", "Executing ClaimDuelJourneyRewards command.");
  // Refused without failing the batch: the answer then carries no claim result.
  if (!manager.CanClaimRewardsOf(command.event_id())) {
    Engine::Logger::Get("Vevidu.Game.ClaimDuelJourneyRewardsCommand")
        .Warn("No completed, unclaimed duel journey for event " + std::to_string(command.event_id()));
    return game::PlayerCommandResultOK();
  }
  // This flag is what makes a repeated claim fail the check above. It is set for an empty reward
  // list too, so a claim that pays nothing still counts as claimed.
  HeldState(player, command.event_id())->set_rewards_claimed(true);
  std::vector<game::Grant> granted;
  // With no rewards the grant manager is not needed, and the claim succeeds even when none is
  // installed.
  if (!command.rewards().empty()) {
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a duel journey reward with");
    const std::vector<game::Grant> list(command.rewards().begin(), command.rewards().end());
    granted =
        grants
            ->ProcessGrants(list, player, Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                            GrantContext(GrantContextType::DuelJourney))
            .AllGrants;
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Touching the submessage marks the result as present even when no grant is added. That presence
  // is how a caller tells an accepted claim from a refused one, since both answer OK.
  auto& answer = *result.mutable_claim_duel_journey_rewards_result();
  for (const auto& grant : granted) *answer.add_grants() = grant;
  return result;
}

game::PlayerCommand DiscoveredDuelJourneyBossCommand::Create(const std::string& bossId) {
  game::PlayerCommand envelope;
  envelope.mutable_discovered_duel_journey_boss()->set_boss_id(bossId);
  return envelope;
}

game::PlayerCommandResult DiscoveredDuelJourneyBossCommand::ExecuteCommand(
    const game::DiscoveredDuelJourneyBossCommand& command, Player& player) {
  LogExecuting("Vevidu.Game.DiscoveredDuelJourneyBossCommand", "Executing DiscoveredDuelJourneyBoss command.");
  // insert leaves an existing key alone, where an assignment would set a boss beaten 3 times back
  // to 0.
  player.Record().mutable_duel_journey_boss_counts()->insert({command.boss_id(), 0});
  return game::PlayerCommandResultOK();
}

void DuelJourneyCommands::Register(PlayerCommandRegistry& registry) {
  Register(registry, []() -> DuelJourneyManager& {
    // Looked up on each call, not once at registration, so a handler works with whichever manager
    // is in the slot when its command runs. An empty slot and a manager of another type both give
    // null and throw.
    auto* manager = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
    if (manager == nullptr) throw std::logic_error("The duel journey commands need the duel journey manager");
    return *manager;
  });
}

void DuelJourneyCommands::Register(PlayerCommandRegistry& registry, ManagerSource manager) {
  using Envelope = game::PlayerCommand;
  registry.Register(Envelope::kBeginDuelJourneyMatch, [](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(BeginDuelJourneyMatchCommand::ExecuteCommand(e.begin_duel_journey_match(), p));
  });
  // The source is captured by value because the handler outlives this call. Handlers that need no
  // manager capture nothing, so they run even when the slot is empty.
  registry.Register(Envelope::kDuelJourneyMatchFinished, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(DuelJourneyMatchFinishedCommand::ExecuteCommand(e.duel_journey_match_finished(), p, manager()));
  });
  registry.Register(Envelope::kDuelJourneyRevive, [](Player& p, const Envelope& e, const auto&, auto&) {
    // The whole envelope is passed along with its payload because the command's time is read from
    // the envelope; the claim handler does the same.
    return Done(DuelJourneyReviveCommand::ExecuteCommand(e.duel_journey_revive(), p, e));
  });
  registry.Register(Envelope::kResetDuelJourneyState, [](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(ResetDuelJourneyStateCommand::ExecuteCommand(e.reset_duel_journey_state(), p));
  });
  registry.Register(Envelope::kDuelJourneySetConfigIndex, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(DuelJourneySetConfigIndexCommand::ExecuteCommand(e.duel_journey_set_config_index(), p, manager()));
  });
  registry.Register(Envelope::kClaimDuelJourneyRewards, [manager](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(ClaimDuelJourneyRewardsCommand::ExecuteCommand(e.claim_duel_journey_rewards(), p, e, manager()));
  });
  registry.Register(Envelope::kDiscoveredDuelJourneyBoss, [](Player& p, const Envelope& e, const auto&, auto&) {
    return Done(DiscoveredDuelJourneyBossCommand::ExecuteCommand(e.discovered_duel_journey_boss(), p));
  });
}

}  // namespace Vevidu::Game
