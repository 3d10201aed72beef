/*
 * Compares what the service tables say a player has claimed with what the player record says was
 * paid, and returns the differences as findings plus a count per kind. One call of Check runs four
 * readers in a fixed order: events, leagues, promotion codes, team requests. Each reads its rows
 * for the record's id and appends to the same Held, so findings come out grouped in that order.
 * Claims that the record keeps as a plain list go through HoldOnce, while event tiers and league
 * seasons are compared in place. Neither the tables nor the record are written.
 */
#include "tools/explorer/ClaimLedger.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "game/player/player.pb.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/LeagueStore.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Finding = ClaimLedger::Finding;
using LocalServices::SqlStatement;

// How often each key stands in a list of the record.
template <class List>
std::map<typename List::value_type, int> Tally(const List& list) {
  // Ordered by key, so the doubles found from it are reported in key order, whatever order the
  // record lists them in.
  std::map<typename List::value_type, int> times;
  for (const auto& key : list) ++times[key];
  return times;
}

// Turns a list key into text for a finding, for both string lists (codes, request keys) and number
// lists (event ids).
template <class Key>
std::string Spelled(const Key& key) {
  // Must be decided at compile time: std::to_string has no overload for a string, so a plain if
  // would not compile for string keys.
  if constexpr (std::is_same_v<Key, std::string>) {
    return key;
  } else {
    return std::to_string(key);
  }
}

// Every key the service counted stands once in the record's list; any key the list holds twice is a double,
// whether the service counted it or not.
template <class List>
void HoldOnce(const std::vector<typename List::value_type>& counted, const List& paid, const std::string& what,
              ClaimLedger::Held& held) {
  std::vector<Finding>& found = held.Findings;
  // Runs for an empty list too, so the kind then stands in Counted with 0. The same text, what, is
  // the key here and the start of each finding.
  held.Counted[what] += static_cast<int>(counted.size());
  const auto times = Tally(paid);
  for (const auto& key : counted) {
    if (!times.contains(key))
      found.push_back({Finding::Kind::Unpaid, what + " " + Spelled(key) + ": counted by the service, never paid"});
  }
  // Walks the paid keys, not the counted ones: a key paid once that the service never counted
  // gives no finding.
  for (const auto& [key, count] : times) {
    if (count > 1)
      found.push_back({Finding::Kind::PaidTwice,
                       what + " " + Spelled(key) + ": paid " + std::to_string(count) + " times in the record"});
  }
}

void CheckEvents(sqlite3* db, const game::Player& record, ClaimLedger::Held& held) {
  std::vector<Finding>& found = held.Findings;
  std::vector<std::int64_t> ended;
  for (const LocalServices::StoredEventState& state : LocalServices::EventStore(db).States(record.id())) {
    const std::string event = "event " + std::to_string(state.EventId);
    const auto paid = record.claimed_event_reward_thresholds().find(state.EventId);
    // An event missing from the record's map reads as tier 0, so a state that also stands at 0
    // agrees with it.
    const std::int64_t paidTiers = paid != record.claimed_event_reward_thresholds().end() ? paid->second : 0;
    if (state.HighestThresholdClaimed > paidTiers)
      found.push_back({Finding::Kind::Unpaid, event + ": the service counted tier " +
                                                  std::to_string(state.HighestThresholdClaimed) + ", the record paid " +
                                                  std::to_string(paidTiers)});
    // The game pays a tier only once the service counted it.
    if (paidTiers > state.HighestThresholdClaimed)
      found.push_back({Finding::Kind::PaidTwice, event + ": the record paid tier " + std::to_string(paidTiers) +
                                                     ", the service counted " +
                                                     std::to_string(state.HighestThresholdClaimed)});
    // Adds the tier number, not one per event: an event counted up to tier 2 adds 2.
    held.Counted["event tier"] += static_cast<int>(state.HighestThresholdClaimed);
    if (state.RewardsClaimed) ended.push_back(state.EventId);
  }
  HoldOnce(ended, record.claimed_event_rewards(), "the end reward of event", held);
}

void CheckLeagues(sqlite3* db, const game::Player& record, ClaimLedger::Held& held) {
  for (const LocalServices::StoredLeagueReward& reward : LocalServices::LeagueStore(db).Rewards(record.id())) {
    if (reward.Claimed) ++held.Counted["league season"];
    // The record keys league rewards by season, so a season cannot stand there twice and only a
    // missing one is looked for.
    if (reward.Claimed && !record.league_rewards().contains(static_cast<std::int32_t>(reward.Season)))
      held.Findings.push_back({Finding::Kind::Unpaid, "the league reward of season " + std::to_string(reward.Season) +
                                                          ": counted by the service, never paid"});
  }
}

void CheckPromotionCodes(sqlite3* db, const game::Player& record, ClaimLedger::Held& held) {
  std::vector<std::string> counted;
  // The ORDER BY fixes the order of the unpaid findings, which HoldOnce reports in the order of
  // counted.
  SqlStatement read(db, "SELECT code FROM promo_claims WHERE game_account_id = ? ORDER BY code");
  read.Bind(1, record.id());
  while (read.Step()) counted.push_back(read.Text(0));
  HoldOnce(counted, record.applied_promotion_codes(), "promotion code", held);
}

// The record keys a gift claimed by its request and the clicker, a help given by the request and its poster.
void CheckTeamRequests(sqlite3* db, const game::Player& record, ClaimLedger::Held& held) {
  // Gifts and helps share one list because the record keeps both in recent_requests_clicked. Two
  // HoldOnce calls would each tally that whole list and report every double twice.
  std::vector<std::string> counted;
  SqlStatement gifts(db,
                     "SELECT r.unique_id || '-' || c.player_id FROM team_requests r"
                     " JOIN team_clicks c ON c.unique_id = r.unique_id"
                     " WHERE r.player_id = ? AND c.claimed = 1 ORDER BY c.clicked_order");
  gifts.Bind(1, record.id());
  while (gifts.Step()) counted.push_back(gifts.Text(0));
  // Unlike a gift, a help needs no claimed mark: the click itself counts. Its key ends in the
  // poster's id, not the clicker's, so helping on request "theirs" of player 2002 gives
  // "theirs-2002".
  SqlStatement helps(db,
                     "SELECT r.unique_id || '-' || r.player_id FROM team_clicks c"
                     " JOIN team_requests r ON r.unique_id = c.unique_id"
                     " WHERE c.player_id = ? ORDER BY c.clicked_order");
  helps.Bind(1, record.id());
  while (helps.Step()) counted.push_back(helps.Text(0));
  HoldOnce(counted, record.recent_requests_clicked(), "team request", held);
}

}  // namespace

ClaimLedger::Held ClaimLedger::Check(LocalServices::ServiceStore& store, const game::Player& record) {
  Held held;
  // All four checks read through the connection of a single Transact call and fill held, which
  // outlives the lambda.
  store.Transact([&](sqlite3* db) {
    CheckEvents(db, record, held);
    CheckLeagues(db, record, held);
    CheckPromotionCodes(db, record, held);
    CheckTeamRequests(db, record, held);
  });
  return held;
}

}  // namespace Vevidu::Tools::Explorer
