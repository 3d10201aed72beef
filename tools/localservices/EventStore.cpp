/*
 * Keeps the events' lasting data in SQLite: the time anchor, participants, joined events, scores
 * and used score tokens. Methods run single statements on the connection they are given and open
 * no transaction, so steps that belong together must be grouped by the caller. A player's state
 * row makes them part of an event: scores are stored without checking for it, but neither States
 * nor Standings shows a score that lacks one.
 */
#include "tools/localservices/EventStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// The keys carry the store's rules. One anchor row, one participant per player, one state per
// player and event and one use of a token per player are what let the INSERT OR IGNORE statements
// below be repeated without effect.
const std::vector<std::string>& EventStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE event_anchor (id INTEGER PRIMARY KEY CHECK (id = 1), seconds INTEGER NOT NULL);"
      "CREATE TABLE event_participants (participant_id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " player_id INTEGER NOT NULL UNIQUE, registered INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE event_states (player_id INTEGER NOT NULL, event_id INTEGER NOT NULL,"
      " registered_on INTEGER NOT NULL, threshold_claimed INTEGER NOT NULL DEFAULT 0,"
      " rewards_claimed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, event_id));"
      "CREATE INDEX event_states_by_event ON event_states (event_id);"
      "CREATE TABLE event_scores (player_id INTEGER NOT NULL, event_id INTEGER NOT NULL, score_name TEXT NOT NULL,"
      " score INTEGER NOT NULL, reached_on INTEGER NOT NULL, reached_order INTEGER NOT NULL,"
      " PRIMARY KEY (player_id, event_id, score_name));"
      "CREATE TABLE event_score_tokens (player_id INTEGER NOT NULL, token TEXT NOT NULL,"
      " PRIMARY KEY (player_id, token))",
  };
  return migrations;
}

// The first call stores its time and later calls get that one back: after Anchor(1000),
// Anchor(5000) still returns 1000.
std::int64_t EventStore::Anchor(std::int64_t now) {
  SqlStatement(db_, "INSERT OR IGNORE INTO event_anchor (id, seconds) VALUES (1, ?)").Bind(1, now).Step();
  SqlStatement read(db_, "SELECT seconds FROM event_anchor WHERE id = 1");
  read.Step();
  return read.Int(0);
}

// Creates the participant on first use, so reading an id can write. Later calls return the same
// id.
std::int64_t EventStore::ParticipantId(std::int64_t playerId) {
  SqlStatement(db_, "INSERT OR IGNORE INTO event_participants (player_id) VALUES (?)").Bind(1, playerId).Step();
  SqlStatement read(db_, "SELECT participant_id FROM event_participants WHERE player_id = ?");
  read.Bind(1, playerId).Step();
  return read.Int(0);
}

// Unlike ParticipantId this creates nothing; a player without a row counts as not registered.
bool EventStore::IsGloballyRegistered(std::int64_t playerId) const {
  SqlStatement read(db_, "SELECT registered FROM event_participants WHERE player_id = ?");
  return read.Bind(1, playerId).Step() && read.Int(0) != 0;
}

void EventStore::SetGloballyRegistered(std::int64_t playerId) {
  // Called for its side effect: without a row the UPDATE would match nothing and the registration
  // would be lost silently.
  ParticipantId(playerId);
  SqlStatement(db_, "UPDATE event_participants SET registered = 1 WHERE player_id = ?").Bind(1, playerId).Step();
}

// Goes through States so that the scores are filled in as well, at the cost of reading the
// player's other events.
std::optional<StoredEventState> EventStore::State(std::int64_t playerId, std::int64_t eventId) const {
  for (auto& state : States(playerId)) {
    if (state.EventId == eventId) return state;
  }
  return std::nullopt;
}

std::vector<StoredEventState> EventStore::States(std::int64_t playerId) const {
  std::vector<StoredEventState> states;
  SqlStatement read(db_,
                    "SELECT event_id, registered_on, threshold_claimed, rewards_claimed FROM event_states"
                    " WHERE player_id = ? ORDER BY event_id");
  read.Bind(1, playerId);
  while (read.Step()) states.push_back({read.Int(0), read.Int(1), read.Int(2), read.Int(3) != 0, {}});
  // A second query instead of a join, so an event with several score names stays one state and one
  // without scores is kept.
  SqlStatement scores(db_,
                      "SELECT event_id, score_name, score FROM event_scores WHERE player_id = ?"
                      " ORDER BY event_id, score_name");
  scores.Bind(1, playerId);
  while (scores.Step()) {
    // A score whose event has no state is skipped.
    const auto state = std::ranges::find(states, scores.Int(0), &StoredEventState::EventId);
    if (state != states.end()) state->Scores[scores.Text(1)] = scores.Int(2);
  }
  return states;
}

// For an event already joined the insert is ignored, which keeps the first registration time and
// the claims.
void EventStore::AddState(std::int64_t playerId, std::int64_t eventId, std::int64_t now) {
  SqlStatement(db_, "INSERT OR IGNORE INTO event_states (player_id, event_id, registered_on) VALUES (?, ?, ?)")
      .Bind(1, playerId)
      .Bind(2, eventId)
      .Bind(3, now)
      .Step();
}

// Stores the number as given, even a lower one; the order of tiers is not checked here. Without a
// state row nothing changes.
void EventStore::SetHighestThresholdClaimed(std::int64_t playerId, std::int64_t eventId, std::int64_t claimed) {
  SqlStatement(db_, "UPDATE event_states SET threshold_claimed = ? WHERE player_id = ? AND event_id = ?")
      .Bind(1, claimed)
      .Bind(2, playerId)
      .Bind(3, eventId)
      .Step();
}

void EventStore::SetRewardsClaimed(std::int64_t playerId, std::int64_t eventId) {
  SqlStatement(db_, "UPDATE event_states SET rewards_claimed = 1 WHERE player_id = ? AND event_id = ?")
      .Bind(1, playerId)
      .Bind(2, eventId)
      .Step();
}

// Returns true the first time a player uses a token and false afterwards. The event is not part of
// the key, so a token used in one event is spent for that player's others too.
bool EventStore::TakeScoreToken(std::int64_t playerId, const std::string& token) {
  SqlStatement(db_, "INSERT OR IGNORE INTO event_score_tokens (player_id, token) VALUES (?, ?)")
      .Bind(1, playerId)
      .Bind(2, token)
      .Step();
  // An ignored insert changes 0 rows. The count belongs to the connection's latest write, so no
  // other statement may come between.
  return sqlite3_changes(db_) == 1;
}

void EventStore::AddScore(std::int64_t playerId, std::int64_t eventId, const std::string& scoreName,
                          std::int64_t amount, std::int64_t now) {
  // Totals stop at 2147483647: with 2147483000 stored, adding 1000 gives that limit and not
  // 2147484000.
  constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
  // The order of arrival breaks ties between scores reached in the same second.
  SqlStatement(db_,
               "INSERT INTO event_scores (player_id, event_id, score_name, score, reached_on, reached_order)"
               " VALUES (?1, ?2, ?3, min(?4, ?6), ?5,"
               " (SELECT coalesce(max(reached_order), 0) + 1 FROM event_scores))"
               " ON CONFLICT (player_id, event_id, score_name) DO UPDATE SET score = min(score + ?4, ?6),"
               " reached_on = ?5, reached_order = (SELECT coalesce(max(reached_order), 0) + 1 FROM event_scores)")
      .Bind(1, playerId)
      .Bind(2, eventId)
      .Bind(3, scoreName)
      .Bind(4, amount)
      .Bind(5, now)
      .Bind(6, most)
      .Step();
}

// Lists each registered player, with 0 where no score of this name exists; the name is matched in
// the join because in the WHERE clause it would drop them. Equal totals go to whoever reached
// theirs first, since each addition takes a new, higher order number. Those numbers start at 1, so
// 0 marks a missing score and sorts behind a stored score of 0. Players without one follow by
// registration time, then id.
std::vector<StoredStanding> EventStore::Standings(std::int64_t eventId, const std::string& scoreName) const {
  SqlStatement read(db_,
                    "SELECT s.player_id, coalesce(c.score, 0) AS total FROM event_states s"
                    " LEFT JOIN event_scores c ON c.player_id = s.player_id AND c.event_id = s.event_id"
                    " AND c.score_name = ?2 WHERE s.event_id = ?1"
                    " ORDER BY total DESC, coalesce(c.reached_order, 0) = 0, c.reached_order, s.registered_on,"
                    " s.player_id");
  read.Bind(1, eventId).Bind(2, scoreName);
  std::vector<StoredStanding> standings;
  while (read.Step()) standings.push_back({read.Int(0), read.Int(1)});
  return standings;
}

}  // namespace Vevidu::Tools::LocalServices
