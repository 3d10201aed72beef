#include "tools/explorer/ClaimPayments.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "tools/explorer/RewardTiers.h"
#include "tools/explorer/TierGoods.h"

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
std::string BoardKind(bool daily) { return daily ? "daily board" : "weekly board"; }
// A board's state stands in the record until its collect takes it out.
std::string OpenBoard(bool daily, std::int64_t event) {
  return BoardKind(daily) + " " + std::to_string(event) + " open";
}

// The claim a command settles, and the grants it carries for it; none for any other command.
struct Claim {
  std::string KindName;
  std::string Name;
  bool CarriesGrants = false;
  bool SettlesByClosing = false;
  // What the tier, season or day names: each resource it grants, by template id.
  TierGoods::ByResource Names;
};

template <typename Grants>
TierGoods::ByResource NamedResources(const Grants& grants) {
  return TierGoods::Of(grants).Names();
}

// A score event's end reward is its rank's, which the content decides: the collect's envelope holds no grants.
// Rank -1 is no place, and pays nothing. The walk picks the tier by its own reading of the content.
std::optional<TierGoods> ScoreEventTier(std::int32_t rank, bool highScore) {
  const RewardTiers tiers = RewardTiers::OfScoreEvent(highScore);
  const int covering = tiers.Covering(rank);
  if (covering < 0) return std::nullopt;
  return tiers.Tiers()[static_cast<std::size_t>(covering)].Goods;
}

// A board's reward is its place's, from the boards' feature template, as its collect pays it.
std::optional<TierGoods> BoardTier(const game::DailyLeaderboardCollectCommand& collect) {
  const RewardTiers tiers = RewardTiers::OfBoards(!collect.is_daily());
  const int covering = tiers.Covering(collect.rank());
  if (covering < 0) return std::nullopt;
  return tiers.Tiers()[static_cast<std::size_t>(covering)].Goods;
}

// An end collect owes its tier's goods: none when no tier covers its place.
Claim EndCollect(std::string kindName, std::string name, const std::optional<TierGoods>& tier, bool settlesByClosing) {
  if (!tier) return Claim{std::move(kindName), std::move(name), false, settlesByClosing};
  return Claim{std::move(kindName), std::move(name), !tier->Empty(), settlesByClosing, tier->Names()};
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
    case game::PlayerCommand::kEventHighScoreCollect: {
      const auto& collect = command.event_high_score_collect();
      return EndCollect("the end reward of event", EndReward(collect.event_id()), ScoreEventTier(collect.rank(), true),
                        false);
    }
    case game::PlayerCommand::kEventTotalScoreCollect: {
      const auto& collect = command.event_total_score_collect();
      return EndCollect("the end reward of event", EndReward(collect.event_id()), ScoreEventTier(collect.rank(), false),
                        false);
    }
    case game::PlayerCommand::kDailyLeaderboardCollect: {
      const auto& collect = command.daily_leaderboard_collect();
      return EndCollect(BoardKind(collect.is_daily()), OpenBoard(collect.is_daily(), collect.event_id()),
                        BoardTier(collect), true);
    }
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

// The template id a resource's model event names; none when it names no number.
std::optional<std::int32_t> EtidOf(const std::string& id) {
  std::int32_t etid = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), etid);
  if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
  return etid;
}

// The command credited the wallet: a resource rose, or a credit met a resource at its cap, which the wallet clamps
// to a rise of nothing. It is the credit that pays, whatever it raised, so a second payer into a full balance
// still shows.
bool Credited(const game::PlayerCommandResult& result, const ClaimPayments::Capped& capped) {
  for (const game::ModelEvent& event : result.model_events()) {
    if (!event.has_resource_changed()) continue;
    const auto& changed = event.resource_changed();
    if (changed.amount_changed() > 0) return true;
    const std::optional<std::int32_t> etid = EtidOf(changed.resource_changed());
    if (changed.amount_changed() == 0 && etid && capped.contains(*etid)) return true;
  }
  return false;
}

// What the result raised, resource by resource; a credit that met a resource at its cap raised it by nothing.
TierGoods::Credit CreditOf(const game::PlayerCommandResult& result, const ClaimPayments::Capped& capped) {
  TierGoods::Credit credit{.AtCap = capped};
  for (const game::ModelEvent& event : result.model_events()) {
    if (!event.has_resource_changed()) continue;
    const auto& changed = event.resource_changed();
    const std::optional<std::int32_t> etid = EtidOf(changed.resource_changed());
    if (!etid || changed.amount_changed() < 0) continue;
    if (changed.amount_changed() > 0 || capped.contains(*etid)) credit.Raised[*etid] += changed.amount_changed();
  }
  return credit;
}

// Each resource the claim names that the result raised by less: "resource 1 raised by 20 of the 50 it names".
// A resource at its cap after the command owes only its expiring units: the plain ones took what fit.
std::int64_t Owed(const TierGoods::Named& named, std::int32_t etid, const ClaimPayments::Capped& capped) {
  return capped.contains(etid) ? named.Expiring : named.Total();
}

// A claim whose every resource stood full owes nothing the wallet could show.
bool OwesNothing(const Claim& claim, const ClaimPayments::Capped& capped) {
  return !claim.Names.empty() && std::ranges::all_of(claim.Names, [&capped](const auto& each) {
    return Owed(each.second, each.first, capped) == 0;
  });
}

std::string Shortfall(const Claim& claim, const game::PlayerCommandResult& result,
                      const ClaimPayments::Capped& capped) {
  std::map<std::int32_t, std::int64_t> raised;
  for (const game::ModelEvent& event : result.model_events()) {
    if (!event.has_resource_changed()) continue;
    if (const std::optional<std::int32_t> etid = EtidOf(event.resource_changed().resource_changed()))
      raised[*etid] += event.resource_changed().amount_changed();
  }
  std::string shortfall;
  for (const auto& [etid, named] : claim.Names) {
    if (raised[etid] >= Owed(named, etid, capped)) continue;
    shortfall += std::string(shortfall.empty() ? "" : ", ") + "resource " + std::to_string(etid) + " raised by " +
                 std::to_string(raised[etid]) + " of the " + std::to_string(named.Total()) + " it names";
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
  const auto& boards = record.daily_leaderboard_state();
  for (const auto& [event, state] : boards.daily_leaderboard_event_states()) settled.insert(OpenBoard(true, event));
  for (const auto& [event, state] : boards.weekly_leaderboard_event_states()) settled.insert(OpenBoard(false, event));
  return settled;
}

ClaimPayments::Capped ClaimPayments::AtTheirCap(const game::Player& record) {
  Capped capped;
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) return capped;
  for (const auto& [etid, value] : record.wallet()) {
    const game::EntityTemplate* et = templates->GetEntityTemplateById(etid);
    if (et != nullptr && et->components().has_resource() && value >= et->components().resource().max_value())
      capped.insert(etid);
  }
  return capped;
}

std::vector<Finding> ClaimPayments::Held(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                                         const Settled& before, const Settled& after, const Capped& capped) {
  std::vector<Finding> found;
  const std::optional<Claim> claim = ClaimOf(command);
  const bool credited = Credited(result, capped);
  const bool paid = credited || (claim && (!claim->CarriesGrants || OwesNothing(*claim, capped)));
  // Some resource rose, but not each by what the claim names.
  const std::string shortfall = claim && paid ? Shortfall(*claim, result, capped) : "";
  const std::string& name = game::CaseName(command);
  for (const std::string& settled : after) {
    if (before.contains(settled)) continue;
    if (settled.ends_with(" open")) continue;  // a week or a board the record begins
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
  // A claim already settled pays nothing again; a week or a board no longer open is settled.
  const bool settledBefore = claim->SettlesByClosing ? !before.contains(claim->Name) : before.contains(claim->Name);
  if (settledBefore && credited)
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
  // What the record held settled as the walk first followed it was paid before; what it comes to hold after
  // with no payer seen was marked alone.
  const bool firstSeen = playersSeen_.insert(record.id()).second;
  const EndPayment marked{.Seen = firstSeen ? EndPayment::How::SettledBeforeFollowing : EndPayment::How::MarkedAlone,
                          .By = "the record, as settled"};
  for (const std::int64_t event : record.claimed_event_rewards()) endsPaid_.try_emplace({record.id(), event}, marked);
  if (!dayEvent_) return;
  for (const auto& [week, state] : record.ranking_challenge_states()) {
    for (int day = 0; day < state.daily_states_size(); ++day) {
      if (!state.daily_states(day).resolved()) continue;
      if (const std::optional<std::int64_t> event = dayEvent_(week, day))
        endsPaid_.try_emplace({record.id(), *event}, marked);
    }
  }
}

void ClaimPayments::HoldTheEnd(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                               const game::Player& record, const Capped& capped, bool doubleFound) {
  if (command.has_team_event_cleanup()) {
    // The team events whose marks the services refused for good: nothing more can pay them.
    for (const std::int64_t event : command.team_event_cleanup().event_ids())
      endsPaid_.try_emplace({record.id(), event},
                            EndPayment{.Seen = EndPayment::How::RefusedForGood, .By = game::CaseName(command)});
    return;
  }
  const std::optional<std::int64_t> event = EndPaidBy(command);
  if (!event) return;
  const bool credited = Credited(result, capped);
  EndPayment payment{.Seen = EndPayment::How::Credited,
                     .By = game::CaseName(command),
                     .Credited = CreditOf(result, capped),
                     .CreditedAny = credited};
  const auto [paid, first] = endsPaid_.try_emplace({record.id(), *event}, payment);
  if (first || !credited) return;
  // A payer that credited nothing, or a refusal, leaves the end to the next payer, whose credit is the end's.
  const bool paidBefore = paid->second.Seen != EndPayment::How::RefusedForGood &&
                          (paid->second.Seen != EndPayment::How::Credited || paid->second.CreditedAny);
  if (!paidBefore) {
    paid->second = std::move(payment);
    return;
  }
  if (doubleFound) return;
  findings_.push_back({Finding::Kind::PaidTwice, "the end of event " + std::to_string(*event) + ": paid by " +
                                                     paid->second.By + ", and again by " + game::CaseName(command)});
}

std::map<std::int64_t, ClaimPayments::EndPayment> ClaimPayments::EndPaymentsOf(std::int64_t playerId) const {
  std::map<std::int64_t, EndPayment> payments;
  for (const auto& [key, payment] : endsPaid_) {
    if (key.first == playerId) payments.emplace(key.second, payment);
  }
  return payments;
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
  const Capped capped = AtTheirCap(player.Record());
  for (Finding& finding : Held(command, result, started_, after, capped)) {
    doubleFound = doubleFound || finding.What == Finding::Kind::PaidTwice;
    findings_.push_back(std::move(finding));
  }
  HoldTheEnd(command, result, player.Record(), capped, doubleFound);
}

}  // namespace Vevidu::Tools::Explorer
