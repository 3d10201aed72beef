/*
 * Carries a score event through a player's record with four commands, written once as templates
 * and instantiated for the high score and total score kinds. The Kind supplies the message
 * accessors, the state map, the tuning, the match id and the grant contexts, so the logic itself
 * names no event type. Begin charges a play and records it in the state map under the event id,
 * finish touches only the match bookkeeping, collect pays by rank and erases the entry, and
 * cleanup erases entries without paying. Collect also shares the list of claimed event ids with
 * the event reward claim, which keeps one event from being paid by both.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "features/events/ScoreEventKind.h"
#include "game/commands/commands.pb.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/competitions/ScoreEventPlay.h"

namespace Vevidu::Game {

class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

namespace ScoreEventCommandSupport {

// Time comes from the command and not from a clock, so the ticket count, the charge and the grants
// of one command are all dated to the same moment.
inline Common::DateTime Now(const game::PlayerCommand& command) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(command));
}

// The kind's tuning from the player's feature template; null when the content lacks it.
template <class Kind>
const typename Kind::Component* Tuning(Player& player) {
  // Null stands for a missing template only. Whatever Kind::Tuning returns for a template that
  // exists is passed on unchecked, as a pointer to it and not a copy.
  const game::EntityTemplate* et = player.GetEntityTemplateById(Kind::FeatureEtid);
  return et != nullptr ? &Kind::Tuning(*et) : nullptr;
}

// Removes every occurrence of the id and keeps the order of the rest; an id that is not listed
// leaves the field as it was.
inline void RemoveResolved(game::Player& record, const std::string& matchId) {
  auto& resolved = *record.mutable_resolved_matches();
  resolved.erase(std::remove(resolved.begin(), resolved.end(), matchId), resolved.end());
}

}  // namespace ScoreEventCommandSupport

// A play of the event begins: its match opens, the play is counted, and a
// paid play (no free try left, not a video play) spends its tickets. Refused
// with "not enough tickets", changing nothing.
template <class Kind>
class ScoreEventBeginCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, bool isRv) {
    game::PlayerCommand envelope;
    // The accessor is called once per field, so it must hand back the same message inside the
    // envelope each time, or one of the two values would be lost. The other Create methods with
    // two fields rely on this as well.
    Kind::Begin(envelope).set_event_id(eventId);
    Kind::Begin(envelope).set_is_rv(isRv);
    return envelope;
  }

  // Shared by the command and the screen that offers a ticket play.
  static std::optional<std::string> WhyBeginIsRefused(Player& player, std::int64_t eventId, bool isRv,
                                                      Common::DateTime now) {
    const auto* tuning = ScoreEventCommandSupport::Tuning<Kind>(player);
    if (tuning == nullptr) return std::string("missing event tuning");
    const auto& states = Kind::States(player.Record());
    const auto found = states.find(eventId);
    // Null tells the planner that the event has no entry yet, as on a first play or after a
    // collect removed it.
    const typename Kind::State* state = found != states.end() ? &found->second : nullptr;
    const std::int32_t tickets = player.GetResourceValue(KnownETs::ResourceEventTicket, now, true);
    const auto plan = game::detail::PlanScoreEventPlay(*tuning, state, isRv, tickets);
    // The plan is either a refusal text or a charge. Only the text matters here; the charge is
    // dropped, and nothing on the player has been changed by asking.
    if (const auto* refusal = std::get_if<std::string>(&plan)) return *refusal;
    return std::nullopt;
  }

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const typename Kind::BeginMessage& command,
                                                                Player& player, const game::PlayerCommand& envelope,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&) {
    using Result = Engine::Task<game::PlayerCommandResult>;
    const Common::DateTime now = ScoreEventCommandSupport::Now(envelope);
    // Comes before the first write, so a refused begin leaves tickets, entry and resolved list as
    // they were.
    if (auto refusal = WhyBeginIsRefused(player, command.event_id(), command.is_rv(), now)) {
      return Result::FromResult(game::PlayerCommandResultError(*refusal));
    }
    // Dereferenced without a test because a null tuning has already been refused above.
    const auto& tuning = *ScoreEventCommandSupport::Tuning<Kind>(player);
    game::Player& record = player.Record();
    // The match id belongs to the kind and is reused by each play, so the mark left by the last
    // finish must go, or the new match would still be listed as resolved.
    ScoreEventCommandSupport::RemoveResolved(record, Kind::MatchId);
    auto& states = Kind::States(record);
    const auto found = states.find(command.event_id());
    const typename Kind::State* state = found != states.end() ? &found->second : nullptr;
    const std::int32_t tickets = player.GetResourceValue(KnownETs::ResourceEventTicket, now, true);
    // Plans again to obtain the charge itself. std::get throws if the plan holds a refusal, so
    // tuning, entry and tickets must be the same as in the check above; the only write in between
    // touches the resolved list, which the plan is not given.
    const auto charge =
        std::get<game::ScoreEventPlayCharge>(game::detail::PlanScoreEventPlay(tuning, state, command.is_rv(), tickets));
    // Spending is a grant of a negative amount: a charge of 3 grants -3. A free or video play has
    // nothing to spend and skips the call.
    if (charge.tickets > 0) {
      player.GrantResource(KnownETs::ResourceEventTicket, -charge.tickets, now, GrantContext(Kind::EntryContext));
    }
    // Stays after the planning, which has to judge the entry as it stood before this play.
    game::RecordScoreEventBegin(states, command.event_id(), command.is_rv());
    return Result::FromResult(game::PlayerCommandResultOK());
  }
};

// The event's match is over: its leftovers go and it is marked resolved.
template <class Kind>
class ScoreEventFinishCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, std::int32_t score) {
    game::PlayerCommand envelope;
    Kind::Finish(envelope).set_event_id(eventId);
    Kind::Finish(envelope).set_score(score);
    return envelope;
  }

  // Works from the kind's match id alone; the event id and score in the message are not read, and
  // the event's entry stays for the collect.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const typename Kind::FinishMessage&, Player& player,
                                                                const game::PlayerCommand&,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&) {
    game::Player& record = player.Record();
    record.mutable_player_turn_states()->erase(Kind::MatchId);
    record.mutable_bot_letters_used()->erase(Kind::MatchId);
    const auto& resolved = record.resolved_matches();
    // The resolved list is a plain repeated field that accepts duplicates, so the test keeps a
    // repeated finish from adding the id twice.
    if (std::find(resolved.begin(), resolved.end(), Kind::MatchId) == resolved.end()) {
      record.add_resolved_matches(Kind::MatchId);
    }
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
};

// Pays the tier the rank selects (none for -1 or an uncovered rank) and
// removes the event's entry; it is the one payment of a score event's end.
// The entry is the claim: without it (a repeat, or an event never played)
// the collect answers OK and pays nothing.
template <class Kind>
class ScoreEventCollectCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, std::int32_t rank) {
    game::PlayerCommand envelope;
    Kind::Collect(envelope).set_event_id(eventId);
    Kind::Collect(envelope).set_rank(rank);
    return envelope;
  }

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const typename Kind::CollectMessage& command,
                                                                Player& player, const game::PlayerCommand& envelope,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&) {
    game::PlayerCommandResult result = game::PlayerCommandResultOK();
    // Returns before the claimed list is touched, so collecting an event that was never played
    // does not mark it as claimed.
    if (!Kind::States(player.Record()).contains(command.event_id())) {
      return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
    }
    // A collect paid this event already (the entry was begun again after it), or an older build's end claim did:
    // collecting then only ends the entry.
    const auto& claimed = player.Record().claimed_event_rewards();
    // Taken once, before the id is added below, and used twice: to hold back the payment and to
    // keep a second copy of the id out of the list.
    const bool paidBefore = std::find(claimed.begin(), claimed.end(), command.event_id()) != claimed.end();
    const auto* tuning = ScoreEventCommandSupport::Tuning<Kind>(player);
    const game::BaseEventReward* tier = nullptr;
    if (tuning != nullptr && command.rank() != -1 && !paidBefore) {
      // The first tier that covers the rank wins, so the order in the tuning matters where tiers
      // overlap: if one for ranks 1 to 3 stands before one for 1 to 10, rank 2 gets the former.
      // The pointer refers into the tuning.
      for (const auto& candidate : tuning->rewards()) {
        if (game::CoversScoreEventRank(candidate, command.rank())) {
          tier = &candidate;
          break;
        }
      }
    }
    if (tier != nullptr) {
      GrantManager* grants = GrantManager::Installed();
      // Thrown while the entry and the claimed list are still untouched, so the event is not used
      // up by a payment that could not be made.
      if (grants == nullptr) throw std::logic_error("No grant manager to pay a score event reward with");
      const GrantResult paid = grants->ProcessGrants(tier->grants(), player, ScoreEventCommandSupport::Now(envelope),
                                                     GrantContext(Kind::RewardContext));
      // Reports what the grant manager says it paid, not the tier's own list, with the flattened
      // resource grants first. When no tier is paid, the result stays a plain OK without this
      // part.
      auto& reported = *result.mutable_generic_grants_command_result();
      for (const auto& grant : paid.FlattenedResourceGrants) *reported.add_grants() = grant;
      for (const auto& grant : paid.OtherGrants) *reported.add_grants() = grant;
    }
    // Runs whether or not a tier was paid. A rank of -1 pays nothing, yet the entry goes and the
    // id is marked as claimed, so a second collect stops at the entry test.
    Kind::States(player.Record()).erase(command.event_id());
    // Collected is claimed: neither an end claim nor a later entry's collect pays it again.
    if (!paidBefore) player.Record().add_claimed_event_rewards(command.event_id());
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  }
};

// Drops the entries of events the service no longer lists.
template <class Kind>
class ScoreEventCleanupCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::int64_t>& eventIds) {
    game::PlayerCommand envelope;
    auto& command = Kind::Cleanup(envelope);
    for (const std::int64_t id : eventIds) command.add_event_ids(id);
    return envelope;
  }

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const typename Kind::CleanupMessage& command,
                                                                Player& player, const game::PlayerCommand&,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&) {
    auto& states = Kind::States(player.Record());
    // An id without an entry, or one listed twice, is simply passed over. The claimed list is left
    // alone, so once the entry is gone an end claim for an id not yet listed there is no longer
    // held back.
    for (const std::int64_t id : command.event_ids()) states.erase(id);
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
};

using EventHighScoreBeginCommand = ScoreEventBeginCommand<HighScoreEventKind>;
using EventHighScoreFinishCommand = ScoreEventFinishCommand<HighScoreEventKind>;
using EventHighScoreCollectCommand = ScoreEventCollectCommand<HighScoreEventKind>;
using EventHighScoreCleanupCommand = ScoreEventCleanupCommand<HighScoreEventKind>;
using EventTotalScoreBeginCommand = ScoreEventBeginCommand<TotalScoreEventKind>;
using EventTotalScoreFinishCommand = ScoreEventFinishCommand<TotalScoreEventKind>;
using EventTotalScoreCollectCommand = ScoreEventCollectCommand<TotalScoreEventKind>;
using EventTotalScoreCleanupCommand = ScoreEventCleanupCommand<TotalScoreEventKind>;

}  // namespace Vevidu::Game
