/*
 * Keeps teams, members, join requests, help requests, clicks and history in SQLite through a
 * handle it borrows and never closes. Methods run their statements at once and cache nothing, so a
 * later read on the same handle sees earlier writes. Several operations take more than one
 * statement and count on the caller's transaction to hold them together. Lists follow counters
 * assigned at insertion instead of timestamps, since several rows can share a second. Who may do
 * what, team capacity and click limits are for the caller to check before writing.
 */
#include "tools/localservices/TeamStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

namespace {

// TeamFrom reads these by position, 0 for team_id up to 8 for max_capacity, so a change here needs
// the same change there.
constexpr const char* kTeamColumns =
    "team_id, app_id, name, emblem, language, country, min_level, join_policy, max_capacity";
// Positions 0 to 9 for RequestFrom. posted_order is left out because it only serves sorting.
constexpr const char* kRequestColumns =
    "unique_id, team_id, player_id, type, posted_on, expires_on, clicker_max, clicker_payload, receiver_payload,"
    " meta";

// Fills StoredTeam in the order its fields are declared. Neighbours such as min_level (6) and
// join_policy (7) have the same type, so swapping them would still compile and silently mix up the
// values.
StoredTeam TeamFrom(const SqlStatement& read) {
  return {read.Int(0),  read.Int(1), read.Text(2), read.Text(3), read.Text(4),
          read.Text(5), read.Int(6), read.Int(7),  read.Int(8)};
}

// The empty braces leave Clicks empty; Request and OpenRequests fill it with a second query.
StoredRequest RequestFrom(const SqlStatement& read) {
  return {read.Text(0), read.Int(1),  read.Int(2),  read.Text(3), read.Int(4), read.Int(5),
          read.Int(6),  read.Text(7), read.Text(8), read.Text(9), {}};
}

// Joins fixed SQL text only; values go through Bind. Callers pass c_str() of the temporary result,
// which is valid just until the statement's constructor has returned.
std::string Select(const char* columns, const char* rest) { return std::string("SELECT ") + columns + " " + rest; }

}  // namespace

// The whole schema is one entry made of several statements, so whoever applies it has to run the
// full text and not stop after the first. The player_id key of team_members is what holds a player
// to one team, while team_pending is keyed by team and player, so one player can ask several
// teams. No foreign keys are declared, so dependent rows have to be deleted by hand. AUTOINCREMENT
// keeps the id of a deleted team from being given to a new one.
const std::vector<std::string>& TeamStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE teams (team_id INTEGER PRIMARY KEY AUTOINCREMENT, app_id INTEGER NOT NULL,"
      " name TEXT NOT NULL, emblem TEXT NOT NULL, language TEXT NOT NULL, country TEXT NOT NULL,"
      " min_level INTEGER NOT NULL, join_policy INTEGER NOT NULL, max_capacity INTEGER NOT NULL);"
      "CREATE TABLE team_members (player_id INTEGER PRIMARY KEY, team_id INTEGER NOT NULL,"
      " role INTEGER NOT NULL, joined_on INTEGER NOT NULL, progression_score INTEGER NOT NULL,"
      " joined_order INTEGER NOT NULL);"
      "CREATE TABLE team_pending (team_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
      " asked_order INTEGER NOT NULL, PRIMARY KEY (team_id, player_id));"
      "CREATE TABLE team_requests (unique_id TEXT PRIMARY KEY, team_id INTEGER NOT NULL,"
      " player_id INTEGER NOT NULL, type TEXT NOT NULL, posted_on INTEGER NOT NULL, expires_on INTEGER NOT NULL,"
      " clicker_max INTEGER NOT NULL, clicker_payload TEXT NOT NULL, receiver_payload TEXT NOT NULL,"
      " meta TEXT NOT NULL, posted_order INTEGER NOT NULL);"
      "CREATE TABLE team_clicks (unique_id TEXT NOT NULL, player_id INTEGER NOT NULL, clicked_on INTEGER NOT NULL,"
      " meta TEXT NOT NULL, claimed INTEGER NOT NULL DEFAULT 0, clicked_order INTEGER NOT NULL,"
      " PRIMARY KEY (unique_id, player_id));"
      "CREATE TABLE team_history (player_id INTEGER NOT NULL, type TEXT NOT NULL, kind TEXT NOT NULL,"
      " stamp INTEGER NOT NULL, recorded_order INTEGER PRIMARY KEY AUTOINCREMENT)",
  };
  return migrations;
}

// team.TeamId is ignored; the database picks the id and the caller gets it back.
std::int64_t TeamStore::AddTeam(const StoredTeam& team) {
  SqlStatement(db_,
               "INSERT INTO teams (app_id, name, emblem, language, country, min_level, join_policy, max_capacity)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, team.AppId)
      .Bind(2, team.Name)
      .Bind(3, team.Emblem)
      .Bind(4, team.Language)
      .Bind(5, team.Country)
      .Bind(6, team.MinLevel)
      .Bind(7, team.JoinPolicy)
      .Bind(8, team.MaxCapacity)
      .Step();
  // team_id is an INTEGER PRIMARY KEY and so the same as the rowid. This has to be read before
  // anything else is inserted on the connection.
  return sqlite3_last_insert_rowid(db_);
}

// Writes just the four fields listed; app, language, country and capacity keep their values from
// creation even if the struct holds others. An unknown id changes nothing.
void TeamStore::SaveTeam(const StoredTeam& team) {
  SqlStatement(db_, "UPDATE teams SET name = ?, emblem = ?, min_level = ?, join_policy = ? WHERE team_id = ?")
      .Bind(1, team.Name)
      .Bind(2, team.Emblem)
      .Bind(3, team.MinLevel)
      .Bind(4, team.JoinPolicy)
      .Bind(5, team.TeamId)
      .Step();
}

std::optional<StoredTeam> TeamStore::Team(std::int64_t teamId) const {
  SqlStatement read(db_, Select(kTeamColumns, "FROM teams WHERE team_id = ?").c_str());
  // Step is true while there is a row to read, so false here means no such team.
  if (!read.Bind(1, teamId).Step()) return std::nullopt;
  return TeamFrom(read);
}

// Clears the join requests along with the team but leaves team_members alone. Members have to be
// removed beforehand, or TeamOf would go on naming a team that Team no longer finds.
void TeamStore::DeleteTeam(std::int64_t teamId) {
  SqlStatement(db_, "DELETE FROM team_pending WHERE team_id = ?").Bind(1, teamId).Step();
  SqlStatement(db_, "DELETE FROM teams WHERE team_id = ?").Bind(1, teamId).Step();
}

// "otter" finds "Otter Pond" because both sides are lowered first; SQLite's built-in lower() folds
// ASCII letters only. instr gives 1 for an empty term, which is why that lists every team. Teams
// of all apps and policies come back, so narrowing and paging are left to the caller.
std::vector<StoredTeam> TeamStore::Teams(const std::string& term) const {
  std::vector<StoredTeam> teams;
  // instr over lower(): the term is data, never part of a LIKE pattern.
  SqlStatement read(db_,
                    Select(kTeamColumns, "FROM teams WHERE instr(lower(name), lower(?)) > 0 ORDER BY team_id").c_str());
  read.Bind(1, term);
  while (read.Step()) teams.push_back(TeamFrom(read));
  return teams;
}

std::optional<std::int64_t> TeamStore::TeamOf(std::int64_t playerId) const {
  SqlStatement read(db_, "SELECT team_id FROM team_members WHERE player_id = ?");
  if (!read.Bind(1, playerId).Step()) return std::nullopt;
  return read.Int(0);
}

std::vector<StoredTeamMember> TeamStore::Members(std::int64_t teamId) const {
  std::vector<StoredTeamMember> members;
  SqlStatement read(db_,
                    "SELECT player_id, role, joined_on, progression_score FROM team_members WHERE team_id = ?"
                    " ORDER BY joined_order");
  read.Bind(1, teamId);
  while (read.Step()) members.push_back({read.Int(0), read.Int(1), read.Int(2), read.Int(3)});
  return members;
}

// The counter is one above the highest in the table, across all teams: with 1, 2 and 4 present the
// next is 5. COALESCE turns the NULL of an empty table into 0, so the first row gets 1. A player
// who is already in a team breaks the primary key, so the caller has to check TeamOf first.
void TeamStore::AddMember(std::int64_t teamId, const StoredTeamMember& member) {
  SqlStatement(db_,
               "INSERT INTO team_members (player_id, team_id, role, joined_on, progression_score, joined_order)"
               " VALUES (?, ?, ?, ?, ?, (SELECT COALESCE(MAX(joined_order), 0) + 1 FROM team_members))")
      .Bind(1, member.PlayerId)
      .Bind(2, teamId)
      .Bind(3, member.Role)
      .Bind(4, member.JoinedOn)
      .Bind(5, member.ProgressionScore)
      .Step();
}

// Changes one player only. Passing on the lead takes two calls, and nothing in the table enforces
// a single leader.
void TeamStore::SetRole(std::int64_t playerId, std::int64_t role) {
  SqlStatement(db_, "UPDATE team_members SET role = ? WHERE player_id = ?").Bind(1, role).Bind(2, playerId).Step();
}

void TeamStore::SetProgressionScore(std::int64_t playerId, std::int64_t score) {
  SqlStatement(db_, "UPDATE team_members SET progression_score = ? WHERE player_id = ?")
      .Bind(1, score)
      .Bind(2, playerId)
      .Step();
}

// The clicks have to go first, because the subquery finds them through the requests that the next
// statement deletes. Clicks this player made on other members' requests stay, so those still count
// towards the limit and can still be claimed. The history stays too.
void TeamStore::RemoveMember(std::int64_t playerId) {
  SqlStatement(db_,
               "DELETE FROM team_clicks WHERE unique_id IN (SELECT unique_id FROM team_requests WHERE player_id = ?)")
      .Bind(1, playerId)
      .Step();
  SqlStatement(db_, "DELETE FROM team_requests WHERE player_id = ?").Bind(1, playerId).Step();
  SqlStatement(db_, "DELETE FROM team_members WHERE player_id = ?").Bind(1, playerId).Step();
}

std::vector<std::int64_t> TeamStore::Pending(std::int64_t teamId) const {
  std::vector<std::int64_t> players;
  SqlStatement read(db_, "SELECT player_id FROM team_pending WHERE team_id = ? ORDER BY asked_order");
  read.Bind(1, teamId);
  while (read.Step()) players.push_back(read.Int(0));
  return players;
}

// Asking the same team again is ignored, so the player keeps their first place in the queue.
void TeamStore::AddPending(std::int64_t teamId, std::int64_t playerId) {
  SqlStatement(db_,
               "INSERT OR IGNORE INTO team_pending (team_id, player_id, asked_order)"
               " VALUES (?, ?, (SELECT COALESCE(MAX(asked_order), 0) + 1 FROM team_pending))")
      .Bind(1, teamId)
      .Bind(2, playerId)
      .Step();
}

bool TeamStore::RemovePending(std::int64_t teamId, std::int64_t playerId) {
  SqlStatement(db_, "DELETE FROM team_pending WHERE team_id = ? AND player_id = ?")
      .Bind(1, teamId)
      .Bind(2, playerId)
      .Step();
  // Counts the rows of the latest write on this connection, so no other write may come between.
  // The key allows one row at most, hence 1 or 0.
  return sqlite3_changes(db_) > 0;
}

void TeamStore::RemoveAllPending(std::int64_t playerId) {
  SqlStatement(db_, "DELETE FROM team_pending WHERE player_id = ?").Bind(1, playerId).Step();
}

// Limit, expiry and payloads are stored with the request, so reads return them as they were when
// it was posted. request.Clicks is not written; clicks come in through AddClick.
void TeamStore::AddRequest(const StoredRequest& request) {
  SqlStatement(db_,
               "INSERT INTO team_requests (unique_id, team_id, player_id, type, posted_on, expires_on, clicker_max,"
               " clicker_payload, receiver_payload, meta, posted_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
               " (SELECT COALESCE(MAX(posted_order), 0) + 1 FROM team_requests))")
      .Bind(1, request.UniqueId)
      .Bind(2, request.TeamId)
      .Bind(3, request.PlayerId)
      .Bind(4, request.Type)
      .Bind(5, request.PostedOn)
      .Bind(6, request.ExpiresOn)
      .Bind(7, request.ClickerMax)
      .Bind(8, request.ClickerPayload)
      .Bind(9, request.ReceiverPayload)
      .Bind(10, request.MetaData)
      .Step();
}

// Expired requests are returned too, so a caller that cares has to compare ExpiresOn itself.
std::optional<StoredRequest> TeamStore::Request(const std::string& uniqueId) const {
  SqlStatement read(db_, Select(kRequestColumns, "FROM team_requests WHERE unique_id = ?").c_str());
  if (!read.Bind(1, uniqueId).Step()) return std::nullopt;
  StoredRequest request = RequestFrom(read);
  request.Clicks = Clicks(request.UniqueId);
  return request;
}

// The bound is strict: a request posted at 1000 with a lifetime of 600 is listed at 1599 and gone
// at 1600. Full and claimed requests stay listed until then.
std::vector<StoredRequest> TeamStore::OpenRequests(std::int64_t teamId, std::int64_t now) const {
  std::vector<StoredRequest> requests;
  SqlStatement read(
      db_,
      Select(kRequestColumns, "FROM team_requests WHERE team_id = ? AND expires_on > ? ORDER BY posted_order").c_str());
  read.Bind(1, teamId).Bind(2, now);
  while (read.Step()) requests.push_back(RequestFrom(read));
  // Takes one more query per request, run after the row loop has finished.
  for (auto& request : requests) request.Clicks = Clicks(request.UniqueId);
  return requests;
}

// Includes requests posted exactly at `since` and those expired by now, but not those deleted when
// their poster left.
std::int64_t TeamStore::RequestsPostedSince(std::int64_t teamId, std::int64_t since) const {
  SqlStatement read(db_, "SELECT COUNT(*) FROM team_requests WHERE team_id = ? AND posted_on >= ?");
  // COUNT(*) yields a row even when nothing matches, so the result of Step needs no check.
  read.Bind(1, teamId).Bind(2, since).Step();
  return read.Int(0);
}

// click.Claimed is not stored; a new click starts unclaimed through the column's default. A second
// click by the same player breaks the primary key, and the limit is not looked at, so both have to
// be checked before the call.
void TeamStore::AddClick(const std::string& uniqueId, const StoredClick& click) {
  SqlStatement(db_,
               "INSERT INTO team_clicks (unique_id, player_id, clicked_on, meta, clicked_order)"
               " VALUES (?, ?, ?, ?, (SELECT COALESCE(MAX(clicked_order), 0) + 1 FROM team_clicks))")
      .Bind(1, uniqueId)
      .Bind(2, click.PlayerId)
      .Bind(3, click.ClickedOn)
      .Bind(4, click.MetaData)
      .Step();
}

// The condition claimed = 0 makes the check and the change one statement: the first call returns
// true, a repeat returns false. False alone does not tell a missing click from a claimed one.
bool TeamStore::Claim(const std::string& uniqueId, std::int64_t clickingPlayer) {
  SqlStatement(db_, "UPDATE team_clicks SET claimed = 1 WHERE unique_id = ? AND player_id = ? AND claimed = 0")
      .Bind(1, uniqueId)
      .Bind(2, clickingPlayer)
      .Step();
  return sqlite3_changes(db_) > 0;
}

std::vector<StoredClick> TeamStore::Clicks(const std::string& uniqueId) const {
  std::vector<StoredClick> clicks;
  SqlStatement read(db_,
                    "SELECT player_id, clicked_on, meta, claimed FROM team_clicks WHERE unique_id = ?"
                    " ORDER BY clicked_order");
  read.Bind(1, uniqueId);
  while (read.Step()) clicks.push_back({read.Int(0), read.Int(1), read.Text(2), read.Int(3) != 0});
  return clicks;
}

// Adds a row each time, even for an equal stamp. The kind is plain text, and Stamps finds it only
// by the exact same spelling.
void TeamStore::Record(std::int64_t playerId, const std::string& type, const std::string& kind, std::int64_t stamp) {
  SqlStatement(db_, "INSERT INTO team_history (player_id, type, kind, stamp) VALUES (?, ?, ?, ?)")
      .Bind(1, playerId)
      .Bind(2, type)
      .Bind(3, kind)
      .Bind(4, stamp)
      .Step();
}

// Oldest record first, by insertion and not by stamp; the list is empty for a type or kind never
// recorded.
std::vector<std::int64_t> TeamStore::Stamps(std::int64_t playerId, const std::string& type,
                                            const std::string& kind) const {
  std::vector<std::int64_t> stamps;
  SqlStatement read(db_,
                    "SELECT stamp FROM team_history WHERE player_id = ? AND type = ? AND kind = ?"
                    " ORDER BY recorded_order");
  read.Bind(1, playerId).Bind(2, type).Bind(3, kind);
  while (read.Step()) stamps.push_back(read.Int(0));
  return stamps;
}

// Looks at all kinds together, so a type the player has only clicked is listed as well, and Stamps
// then returns an empty list for its sends. Sorting by name keeps the order the same from call to
// call.
std::vector<std::string> TeamStore::RecordedTypes(std::int64_t playerId) const {
  std::vector<std::string> types;
  SqlStatement read(db_, "SELECT DISTINCT type FROM team_history WHERE player_id = ? ORDER BY type");
  read.Bind(1, playerId);
  while (read.Step()) types.push_back(read.Text(0));
  return types;
}

}  // namespace Vevidu::Tools::LocalServices
