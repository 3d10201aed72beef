/*
 * Keeps match, score, limit, block, participant and push data in SQLite tables through short-lived
 * prepared statements. A match is stored as a JSON record plus columns copied from it, so queries
 * can filter and sort without parsing JSON. Saving refreshes those columns and the seat rows
 * together, and the list queries rely on them, returning ids that the caller loads one by one.
 * Times come in from the caller; no method here reads a clock. The tables from the migrations must
 * exist before any other method runs.
 */
#include "tools/localservices/MatchStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// Each vector element is one migration holding several statements split by semicolons, so whatever
// runs it must execute the whole string and not stop after the first statement. Neighbouring
// literals join into one string; the comma after the match_blocks table is what separates the
// first migration from the second. The static vector is built once, so the returned reference
// stays valid between calls.
const std::vector<std::string>& MatchStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE match_matches (id TEXT PRIMARY KEY, status TEXT NOT NULL, queue_name TEXT NOT NULL,"
      " format_name TEXT NOT NULL, stakes INTEGER NOT NULL, player_count INTEGER NOT NULL,"
      " created_on INTEGER NOT NULL, score_name TEXT NOT NULL, extension INTEGER NOT NULL,"
      " expires_at INTEGER NOT NULL, record TEXT NOT NULL);"
      "CREATE INDEX match_matches_waiting ON match_matches (status, queue_name, format_name, player_count);"
      "CREATE INDEX match_matches_expiring ON match_matches (status, expires_at);"
      "CREATE TABLE match_players (match_id TEXT NOT NULL REFERENCES match_matches (id), player_id INTEGER NOT NULL,"
      " seat INTEGER NOT NULL, cleared INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (match_id, player_id));"
      "CREATE INDEX match_players_by_player ON match_players (player_id);"
      "CREATE TABLE match_limits (player_id INTEGER PRIMARY KEY, match_limit INTEGER NOT NULL);"
      "CREATE TABLE match_scores (player_id INTEGER NOT NULL, score_name TEXT NOT NULL, value INTEGER NOT NULL,"
      " PRIMARY KEY (player_id, score_name));"
      "CREATE TABLE match_blocks (player_id INTEGER NOT NULL, blocked INTEGER NOT NULL,"
      " PRIMARY KEY (player_id, blocked))",
      "CREATE TABLE match_participants (player_id INTEGER PRIMARY KEY, queued_from INTEGER, state TEXT NOT NULL);"
      "CREATE TABLE match_pushes (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,"
      " title TEXT NOT NULL, body TEXT NOT NULL, sent_on INTEGER NOT NULL)",
  };
  return migrations;
}

// An unknown id gives nullopt. Score name, extension and expiry come from their columns, while
// status, players and the rest come from the parsed record, so a change to the status column alone
// would not show up here. Text that is not valid JSON makes parse throw.
std::optional<StoredMatch> MatchStore::Find(const std::string& matchId) const {
  SqlStatement find(db_, "SELECT score_name, extension, expires_at, record FROM match_matches WHERE id = ?");
  if (!find.Bind(1, matchId).Step()) return std::nullopt;
  StoredMatch match;
  match.ScoreName = find.Text(0);
  match.Extension = find.Int(1);
  match.ExpiresAt = find.Int(2);
  match.Record = nlohmann::ordered_json::parse(find.Text(3));
  return match;
}

// Inserts a new match or updates the one with the same UniqueId. A missing record field makes at()
// throw before the match row is written.
void MatchStore::Save(const StoredMatch& match) {
  const auto& record = match.Record;
  const std::string id = record.at("UniqueId").get<std::string>();
  const auto& players = record.at("Players");
  // The upsert changes the row in place, whereas a replace would delete it and give it a new
  // rowid, upsetting the tie-break in the ordered queries. created_on is left out of the update
  // list, so the column keeps its first value even if a later record carries another.
  SqlStatement save(db_,
                    "INSERT INTO match_matches (id, status, queue_name, format_name, stakes, player_count, created_on,"
                    " score_name, extension, expires_at, record) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (id) DO UPDATE SET status = excluded.status, queue_name = excluded.queue_name,"
                    " format_name = excluded.format_name, stakes = excluded.stakes,"
                    " player_count = excluded.player_count, score_name = excluded.score_name,"
                    " extension = excluded.extension, expires_at = excluded.expires_at, record = excluded.record");
  save.Bind(1, id)
      .Bind(2, record.at("Status").get<std::string>())
      .Bind(3, record.at("QueueName").get<std::string>())
      .Bind(4, record.at("FormatName").get<std::string>())
      .Bind(5, record.at("Stakes").get<std::int64_t>())
      .Bind(6, static_cast<std::int64_t>(players.size()))
      .Bind(7, record.at("CreatedOn").get<std::int64_t>())
      .Bind(8, match.ScoreName)
      .Bind(9, match.Extension)
      .Bind(10, match.ExpiresAt)
      .Bind(11, record.dump())
      .Step();
  // Seats follow the order of Players, starting at 0. The match row is written first because
  // match_players refers to it.
  std::int64_t seat = 0;
  for (const auto& player : players) {
    // Ignoring existing rows preserves a player's seat and cleared flag on later saves. Saving [7]
    // and then [7, 9] leaves 7 in seat 0 and adds 9 in seat 1, since the counter also advances
    // past ignored rows. A player dropped from the record keeps the old row.
    SqlStatement seatPlayer(db_, "INSERT OR IGNORE INTO match_players (match_id, player_id, seat) VALUES (?, ?, ?)");
    seatPlayer.Bind(1, id).Bind(2, player.get<std::int64_t>()).Bind(3, seat++).Step();
  }
}

// Oldest first, with rowid settling equal creation times. Matches the player has cleared are left
// out.
std::vector<std::string> MatchStore::MatchesOf(std::int64_t playerId) const {
  return Ids(
      "SELECT m.id FROM match_matches m JOIN match_players p ON p.match_id = m.id"
      " WHERE p.player_id = ? AND p.cleared = 0 ORDER BY m.created_on, m.rowid",
      playerId);
}

// Counts matches in any status but Complete and ignores the cleared flag. An unknown player gets
// 0.
std::int64_t MatchStore::ActiveCount(std::int64_t playerId) const {
  SqlStatement count(db_,
                     "SELECT count(*) FROM match_matches m JOIN match_players p ON p.match_id = m.id"
                     " WHERE p.player_id = ? AND m.status != 'Complete'");
  // An aggregate without GROUP BY yields exactly one row, so the result of Step needs no check.
  count.Bind(1, playerId).Step();
  return count.Int(0);
}

// Finds matches in Init with a single player and exactly these stakes, oldest first. No player id
// is taken, so the asker's own waiting match can be among the results.
std::vector<std::string> MatchStore::Waiting(const std::string& queueName, const std::string& formatName,
                                             std::int64_t stakes) const {
  SqlStatement rows(db_,
                    "SELECT id FROM match_matches WHERE status = 'Init' AND player_count = 1 AND queue_name = ?"
                    " AND format_name = ? AND stakes = ? ORDER BY created_on, rowid");
  rows.Bind(1, queueName).Bind(2, formatName).Bind(3, stakes);
  std::vector<std::string> ids;
  while (rows.Step()) ids.push_back(rows.Text(0));
  return ids;
}

// The limit is inclusive, and an expiry of 0 means the match is not due at any time. With now at
// 500, expiries 1 to 500 are returned, while 0 and 501 are not.
std::vector<std::string> MatchStore::DueToExpire(std::int64_t now) const {
  SqlStatement rows(db_,
                    "SELECT id FROM match_matches WHERE status = 'InProgress' AND expires_at > 0 AND expires_at <= ?"
                    " ORDER BY expires_at, rowid");
  rows.Bind(1, now);
  std::vector<std::string> ids;
  while (rows.Step()) ids.push_back(rows.Text(0));
  return ids;
}

// Hides finished matches from MatchesOf by flagging this player's seat rows; the matches stay
// stored and other players still see them.
void MatchStore::ClearCompleted(std::int64_t playerId) {
  SqlStatement clear(db_,
                     "UPDATE match_players SET cleared = 1 WHERE player_id = ?"
                     " AND match_id IN (SELECT id FROM match_matches WHERE status = 'Complete')");
  clear.Bind(1, playerId).Step();
}

// nullopt means no limit was stored, which differs from a stored limit of 0.
std::optional<std::int64_t> MatchStore::MatchLimit(std::int64_t playerId) const {
  SqlStatement find(db_, "SELECT match_limit FROM match_limits WHERE player_id = ?");
  if (!find.Bind(1, playerId).Step()) return std::nullopt;
  return find.Int(0);
}

void MatchStore::SetMatchLimit(std::int64_t playerId, std::int64_t limit) {
  SqlStatement set(db_, "INSERT OR REPLACE INTO match_limits (player_id, match_limit) VALUES (?, ?)");
  set.Bind(1, playerId).Bind(2, limit).Step();
}

std::map<std::string, std::int64_t> MatchStore::Scores(std::int64_t playerId) const {
  SqlStatement rows(db_, "SELECT score_name, value FROM match_scores WHERE player_id = ? ORDER BY score_name");
  rows.Bind(1, playerId);
  std::map<std::string, std::int64_t> scores;
  while (rows.Step()) scores[rows.Text(0)] = rows.Int(1);
  return scores;
}

// Overwrites any earlier value, unlike AddScore.
void MatchStore::SetScore(std::int64_t playerId, const std::string& scoreName, std::int64_t value) {
  SqlStatement set(db_, "INSERT OR REPLACE INTO match_scores (player_id, score_name, value) VALUES (?, ?, ?)");
  set.Bind(1, playerId).Bind(2, scoreName).Bind(3, value).Step();
}

// Stores a starting value and sums nothing: an existing row wins. With 40 stored, passing 5 leaves
// 40.
void MatchStore::AddScore(std::int64_t playerId, const std::string& scoreName, std::int64_t value) {
  SqlStatement add(db_, "INSERT OR IGNORE INTO match_scores (player_id, score_name, value) VALUES (?, ?, ?)");
  add.Bind(1, playerId).Bind(2, scoreName).Bind(3, value).Step();
}

// Returns the players that playerId has blocked, not those who blocked playerId. Rowid order puts
// the earliest block first; unblocking and blocking again moves a player to the end.
std::vector<std::int64_t> MatchStore::BlockedBy(std::int64_t playerId) const {
  SqlStatement rows(db_, "SELECT blocked FROM match_blocks WHERE player_id = ? ORDER BY rowid");
  rows.Bind(1, playerId);
  std::vector<std::int64_t> ids;
  while (rows.Step()) ids.push_back(rows.Int(0));
  return ids;
}

// Blocks run one way: after 5 blocks 9, asking (5, 9) is true but (9, 5) stays false.
bool MatchStore::HasBlocked(std::int64_t playerId, std::int64_t other) const {
  SqlStatement find(db_, "SELECT 1 FROM match_blocks WHERE player_id = ? AND blocked = ?");
  return find.Bind(1, playerId).Bind(2, other).Step();
}

void MatchStore::SetBlocked(std::int64_t playerId, std::int64_t other, bool blocked) {
  // Both statements take the player first and the blocked player second, so one pair of binds
  // serves either. Repeating a block or removing an absent one changes nothing.
  SqlStatement change(db_, blocked ? "INSERT OR IGNORE INTO match_blocks (player_id, blocked) VALUES (?, ?)"
                                   : "DELETE FROM match_blocks WHERE player_id = ? AND blocked = ?");
  change.Bind(1, playerId).Bind(2, other).Step();
}

// A player without a row gets an empty object, so callers need no separate case for newcomers.
nlohmann::ordered_json MatchStore::ParticipantState(std::int64_t playerId) const {
  SqlStatement find(db_, "SELECT state FROM match_participants WHERE player_id = ?");
  if (!find.Bind(1, playerId).Step()) return nlohmann::ordered_json::object();
  return nlohmann::ordered_json::parse(find.Text(0));
}

// Replaces the whole row, so passing nullopt for queuedFrom also erases a queue time saved
// earlier.
void MatchStore::SaveParticipantState(std::int64_t playerId, const nlohmann::ordered_json& state,
                                      std::optional<std::int64_t> queuedFrom) {
  SqlStatement save(db_, "INSERT OR REPLACE INTO match_participants (player_id, queued_from, state) VALUES (?, ?, ?)");
  save.Bind(1, playerId);
  // A parameter left unbound is NULL in SQLite, which is how "not queued" is stored.
  if (queuedFrom) save.Bind(2, *queuedFrom);
  save.Bind(3, state.dump()).Step();
}

std::optional<std::int64_t> MatchStore::QueuedFrom(std::int64_t playerId) const {
  SqlStatement find(db_, "SELECT queued_from FROM match_participants WHERE player_id = ?");
  // A missing row and a NULL column both mean not queued. The NULL test is needed because SQLite
  // reads NULL as the integer 0, which would pass for a real time.
  if (!find.Bind(1, playerId).Step() || find.IsNull(0)) return std::nullopt;
  return find.Int(0);
}

// Longest-queued players come first, with player id settling ties. A queue time equal to now
// counts; a later one is held back until now reaches it.
std::vector<std::int64_t> MatchStore::QueuedForInvitations(std::int64_t now) const {
  SqlStatement rows(db_,
                    "SELECT player_id FROM match_participants WHERE queued_from IS NOT NULL AND queued_from <= ?"
                    " ORDER BY queued_from, player_id");
  rows.Bind(1, now);
  std::vector<std::int64_t> ids;
  while (rows.Step()) ids.push_back(rows.Int(0));
  return ids;
}

void MatchStore::RecordPush(std::int64_t playerId, const std::string& title, const std::string& body,
                            std::int64_t now) {
  SqlStatement add(db_, "INSERT INTO match_pushes (player_id, title, body, sent_on) VALUES (?, ?, ?, ?)");
  add.Bind(1, playerId).Bind(2, title).Bind(3, body).Bind(4, now).Step();
}

std::vector<RecordedPush> MatchStore::PushesTo(std::int64_t playerId) const {
  // Sorting by the autoincrement id gives the order of recording, even when sent_on values are
  // equal or out of sequence.
  SqlStatement rows(db_, "SELECT title, body, sent_on FROM match_pushes WHERE player_id = ? ORDER BY id");
  rows.Bind(1, playerId);
  std::vector<RecordedPush> pushes;
  while (rows.Step()) pushes.push_back({.Title = rows.Text(0), .Body = rows.Text(1), .SentOn = rows.Int(2)});
  return pushes;
}

// Expects a query with one integer parameter and the id as its first column; row order is whatever
// the query sets.
std::vector<std::string> MatchStore::Ids(const char* sql, std::int64_t key) const {
  SqlStatement rows(db_, sql);
  rows.Bind(1, key);
  std::vector<std::string> ids;
  while (rows.Step()) ids.push_back(rows.Text(0));
  return ids;
}

}  // namespace Vevidu::Tools::LocalServices
