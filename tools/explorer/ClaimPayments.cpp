#include "tools/explorer/ClaimPayments.h"

#include <charconv>
#include <map>
#include <optional>

#include "game/player/player.pb.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Finding = ClaimPayments::Finding;

std::string Tier(std::int64_t event, std::int64_t tier) {
  return "event " + std::to_string(event) + " tier " + std::to_string(tier);
}
std::string EndReward(std::int64_t event) { return "the end reward of event " + std::to_string(event); }
std::string Season(std::int32_t season) { return "league season " + std::to_string(season); }
std::string Week(std::int64_t week) { return "ranking challenge week " + std::to_string(week); }
std::string Day(std::int64_t week, int day) { return Week(week) + " day " + std::to_string(day); }
// A week stands in the record while it is open: settling it takes it out.
std::string OpenWeek(std::int64_t week) { return Week(week) + " open"; }

// The claim a command settles, and the grants it carries for it; none for any other command.
struct Claim {
  std::string KindName;
  std::string Name;
  bool CarriesGrants = false;
  bool SettlesByClosing = false;
  // What the tier, season or day names: each resource it grants, by template id.
  std::map<std::int32_t, std::int64_t> Names;
};

// The resources the grants name, each with what it comes to; a grant the pipeline turns into something else
// (a loot roll, a tile style, a league's score) or gives only on conditions names none.
template <typename Grants>
std::map<std::int32_t, std::int64_t> NamedResources(const Grants& grants) {
  std::map<std::int32_t, std::int64_t> named;
  for (const game::Grant& grant : grants) {
    const bool resource =
        grant.grant_type() == game::ResourceGrant || grant.grant_type() == game::ExpiringResourceGrant;
    if (resource && grant.requirements().empty() && grant.grant_amount() > 0)
      named[grant.grant_subject_id()] += grant.grant_amount();
  }
  return named;
}

std::optional<Claim> ClaimOf(const game::PlayerCommand& command) {
  switch (command.PlayerCommandInternal_case()) {
    case game::PlayerCommand::kClaimEventRewardCommand: {
      const auto& claim = command.claim_event_reward_command();
      const std::string name =
          claim.threshold_id() >= 1 ? Tier(claim.event_id(), claim.threshold_id()) : EndReward(claim.event_id());
      return Claim{claim.threshold_id() >= 1 ? "event tier" : "the end reward of event", name, !claim.grants().empty(),
                   false, NamedResources(claim.grants())};
    }
    // A score event's end reward is its rank's, which the content decides: the envelope holds no grants to check.
    case game::PlayerCommand::kEventHighScoreCollect:
      return Claim{"the end reward of event", EndReward(command.event_high_score_collect().event_id())};
    case game::PlayerCommand::kEventTotalScoreCollect:
      return Claim{"the end reward of event", EndReward(command.event_total_score_collect().event_id())};
    case game::PlayerCommand::kClaimLeagueRewards: {
      const auto& claim = command.claim_league_rewards();
      return Claim{"league season", Season(claim.season()), !claim.grants().empty(), false,
                   NamedResources(claim.grants())};
    }
    case game::PlayerCommand::kRankingChallengeEventOver: {
      const auto& claim = command.ranking_challenge_event_over();
      if (claim.day_index() < 0)
        return Claim{"ranking challenge week", OpenWeek(claim.weekly_event_id()), !claim.rewards().empty(), true,
                     NamedResources(claim.rewards())};
      return Claim{"ranking challenge day", Day(claim.weekly_event_id(), claim.day_index()), !claim.rewards().empty(),
                   false, NamedResources(claim.rewards())};
    }
    default: return std::nullopt;
  }
}

// A resource the command's result raised: its goods reached the wallet.
bool RaisedAResource(const game::PlayerCommandResult& result) {
  for (const game::ModelEvent& event : result.model_events()) {
    if (event.has_resource_changed() && event.resource_changed().amount_changed() > 0) return true;
  }
  return false;
}

// Each resource the claim names that the result raised by less: "resource 1 raised by 20 of the 50 it names".
std::string Shortfall(const Claim& claim, const game::PlayerCommandResult& result) {
  std::map<std::int32_t, std::int64_t> raised;
  for (const game::ModelEvent& event : result.model_events()) {
    if (!event.has_resource_changed()) continue;
    const std::string& id = event.resource_changed().resource_changed();
    std::int32_t etid = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), etid);
    if (error == std::errc() && end == id.data() + id.size()) raised[etid] += event.resource_changed().amount_changed();
  }
  std::string shortfall;
  for (const auto& [etid, named] : claim.Names) {
    if (raised[etid] >= named) continue;
    shortfall += std::string(shortfall.empty() ? "" : ", ") + "resource " + std::to_string(etid) + " raised by " +
                 std::to_string(raised[etid]) + " of the " + std::to_string(named) + " it names";
  }
  return shortfall;
}

// What the name says without the open week's mark.
std::string Spoken(const std::string& name, bool closing) {
  return closing ? name.substr(0, name.size() - std::string(" open").size()) : name;
}

}  // namespace

ClaimPayments::Settled ClaimPayments::Read(const game::Player& record) {
  Settled settled;
  for (const auto& [event, tier] : record.claimed_event_reward_thresholds()) settled.insert(Tier(event, tier));
  for (const std::int64_t event : record.claimed_event_rewards()) settled.insert(EndReward(event));
  for (const auto& [season, reward] : record.league_rewards()) settled.insert(Season(season));
  for (const auto& [week, state] : record.ranking_challenge_states()) {
    settled.insert(OpenWeek(week));
    for (int day = 0; day < state.daily_states_size(); ++day) {
      if (state.daily_states(day).resolved()) settled.insert(Day(week, day));
    }
  }
  return settled;
}

std::vector<Finding> ClaimPayments::Held(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                                         const Settled& before, const Settled& after) {
  std::vector<Finding> found;
  const std::optional<Claim> claim = ClaimOf(command);
  const bool raised = RaisedAResource(result);
  const bool paid = raised || (claim && !claim->CarriesGrants);
  // Some resource rose, but not each by what the claim names.
  const std::string shortfall = claim && paid ? Shortfall(*claim, result) : "";
  const std::string& name = game::CaseName(command);
  for (const std::string& settled : after) {
    if (before.contains(settled)) continue;
    if (settled.ends_with(" open")) continue;  // a week the record begins
    if (!claim || claim->Name != settled) {
      found.push_back({Finding::Kind::Unpaid, settled + ": marked settled by " + name + ", which is not its claim"});
    } else if (!paid) {
      found.push_back(
          {Finding::Kind::Unpaid, settled + ": marked settled by " + name + ", whose goods never reached the wallet"});
    } else if (!shortfall.empty()) {
      found.push_back({Finding::Kind::Unpaid, settled + ": marked settled by " + name + ", " + shortfall});
    }
  }
  if (!claim) return found;
  const bool closed = before.contains(claim->Name) && !after.contains(claim->Name);
  if (claim->SettlesByClosing && closed && !paid)
    found.push_back({Finding::Kind::Unpaid,
                     Spoken(claim->Name, true) + ": settled by " + name + ", whose goods never reached the wallet"});
  else if (claim->SettlesByClosing && closed && !shortfall.empty())
    found.push_back({Finding::Kind::Unpaid, Spoken(claim->Name, true) + ": settled by " + name + ", " + shortfall});
  // A claim already settled pays nothing again; a week no longer open is settled.
  const bool settledBefore = claim->SettlesByClosing ? !before.contains(claim->Name) : before.contains(claim->Name);
  if (settledBefore && raised)
    found.push_back({Finding::Kind::PaidTwice,
                     Spoken(claim->Name, claim->SettlesByClosing) + ": paid again by " + name + ", settled before"});
  return found;
}

std::optional<std::int64_t> ClaimPayments::EndPaidBy(const game::PlayerCommand& command) const {
  switch (command.PlayerCommandInternal_case()) {
    case game::PlayerCommand::kClaimEventRewardCommand: {
      const auto& claim = command.claim_event_reward_command();
      if (claim.threshold_id() >= 1) return std::nullopt;
      return claim.event_id();
    }
    case game::PlayerCommand::kEventHighScoreCollect: return command.event_high_score_collect().event_id();
    case game::PlayerCommand::kEventTotalScoreCollect: return command.event_total_score_collect().event_id();
    case game::PlayerCommand::kDailyLeaderboardCollect: return command.daily_leaderboard_collect().event_id();
    case game::PlayerCommand::kRankingChallengeEventOver: {
      const auto& over = command.ranking_challenge_event_over();
      if (over.day_index() < 0) return over.weekly_event_id();
      return dayEvent_ ? dayEvent_(over.weekly_event_id(), over.day_index()) : std::nullopt;
    }
    default: return std::nullopt;
  }
}

void ClaimPayments::NoteEndsSettled(const game::Player& record) {
  for (const std::int64_t event : record.claimed_event_rewards())
    endsPaid_.try_emplace({record.id(), event}, "the record, as settled");
  if (!dayEvent_) return;
  for (const auto& [week, state] : record.ranking_challenge_states()) {
    for (int day = 0; day < state.daily_states_size(); ++day) {
      if (!state.daily_states(day).resolved()) continue;
      if (const std::optional<std::int64_t> event = dayEvent_(week, day))
        endsPaid_.try_emplace({record.id(), *event}, "the record, as settled");
    }
  }
}

void ClaimPayments::HoldTheEnd(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                               const game::Player& record, bool doubleFound) {
  const std::optional<std::int64_t> event = EndPaidBy(command);
  if (!event || !RaisedAResource(result)) return;
  const auto [paid, first] = endsPaid_.try_emplace({record.id(), *event}, game::CaseName(command));
  if (first || doubleFound) return;
  findings_.push_back({Finding::Kind::PaidTwice, "the end of event " + std::to_string(*event) + ": paid by " +
                                                     paid->second + ", and again by " + game::CaseName(command)});
}

void ClaimPayments::Starts(const game::PlayerCommand&, const Game::Player& player) {
  startedOn_ = &player;
  started_ = Read(player.Record());
  NoteEndsSettled(player.Record());
}

void ClaimPayments::Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                          const Game::Player& player) {
  // A command heard on another player than it started on (an account switched meanwhile) is not held.
  if (startedOn_ != &player) return;
  startedOn_ = nullptr;
  const Settled after = Read(player.Record());
  if (const std::optional<Claim> claim = ClaimOf(command)) {
    const bool settledHere = claim->SettlesByClosing ? started_.contains(claim->Name) && !after.contains(claim->Name)
                                                     : !started_.contains(claim->Name) && after.contains(claim->Name);
    if (settledHere) ++settledSeen_[claim->KindName + " settled by its command"];
  }
  bool doubleFound = false;
  for (Finding& finding : Held(command, result, started_, after)) {
    doubleFound = doubleFound || finding.What == Finding::Kind::PaidTwice;
    findings_.push_back(std::move(finding));
  }
  HoldTheEnd(command, result, player.Record(), doubleFound);
}

}  // namespace Vevidu::Tools::Explorer
