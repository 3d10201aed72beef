/*
 * Runs the league's SQL on a borrowed connection and keeps no state beyond that pointer. Member
 * rows tie players to a division and hold the points that AddPoints raises and Members ranks.
 * Finish takes a division out of the queries for open ones, and AddReward followed by Claim
 * carries a season's result from unclaimed to claimed. Primary keys absorb repeated inserts, so
 * the tables rather than the code keep duplicates out.
 */
#include "tools/localservices/LeagueStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// The tier column may be NULL so that a bot preference can be stored before the player has a
// league. The two-column primary keys are what the INSERT OR IGNORE statements below rely on.
const std::vector<std::string>& LeagueStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE league_anchor (id INTEGER PRIMARY KEY CHECK (id = 1), seconds INTEGER NOT NULL);"
      "CREATE TABLE league_players (player_id INTEGER PRIMARY KEY, tier TEXT,"
      " allows_bots INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE league_divisions (division_id INTEGER PRIMARY KEY AUTOINCREMENT, season INTEGER NOT NULL,"
      " tier TEXT NOT NULL, bots INTEGER NOT NULL, finished INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE league_members (division_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
      " points INTEGER NOT NULL DEFAULT 0, reached_order INTEGER NOT NULL DEFAULT 0,"
      " PRIMARY KEY (division_id, player_id));"
      "CREATE TABLE league_score_tokens (player_id INTEGER NOT NULL, token TEXT NOT NULL,"
      " PRIMARY KEY (player_id, token));"
      "CREATE TABLE league_rewards (player_id INTEGER NOT NULL, season INTEGER NOT NULL,"
      " position INTEGER NOT NULL, completed TEXT NOT NULL, new_league TEXT NOT NULL,"
      " promoted INTEGER NOT NULL, demoted INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0,"
      " reward_tier TEXT NOT NULL, final_board TEXT NOT NULL, PRIMARY KEY (player_id, season))",
  };
  return migrations;
}

// The CHECK allows a single row, so a second insert is ignored and the first value is read back:
// Anchor(1000) and a later Anchor(5000) both return 1000.
std::int64_t LeagueStore::Anchor(std::int64_t now) {
  SqlStatement(db_, "INSERT OR IGNORE INTO league_anchor (id, seconds) VALUES (1, ?)").Bind(1, now).Step();
  SqlStatement read(db_, "SELECT seconds FROM league_anchor WHERE id = 1");
  read.Step();
  return read.Int(0);
}

// A row with a NULL tier, as SetAllowsBots can create, counts as no league, just like a missing
// row.
std::optional<std::string> LeagueStore::Tier(std::int64_t playerId) const {
  SqlStatement read(db_, "SELECT tier FROM league_players WHERE player_id = ? AND tier IS NOT NULL");
  if (!read.Bind(1, playerId).Step()) return std::nullopt;
  return read.Text(0);
}

// The upsert replaces only the tier, so a stored bot preference survives a change of league.
void LeagueStore::SetTier(std::int64_t playerId, const std::string& tier) {
  SqlStatement(db_,
               "INSERT INTO league_players (player_id, tier) VALUES (?, ?)"
               " ON CONFLICT (player_id) DO UPDATE SET tier = excluded.tier")
      .Bind(1, playerId)
      .Bind(2, tier)
      .Step();
}

// A player without a row reads as not allowing bots; the && keeps Int from being called when there
// is no row.
bool LeagueStore::AllowsBots(std::int64_t playerId) const {
  SqlStatement read(db_, "SELECT allows_bots FROM league_players WHERE player_id = ?");
  return read.Bind(1, playerId).Step() && read.Int(0) != 0;
}

void LeagueStore::SetAllowsBots(std::int64_t playerId, bool allows) {
  SqlStatement(db_,
               "INSERT INTO league_players (player_id, allows_bots) VALUES (?, ?)"
               " ON CONFLICT (player_id) DO UPDATE SET allows_bots = excluded.allows_bots")
      .Bind(1, playerId)
      .Bind(2, allows ? 1 : 0)
      .Step();
}

// AUTOINCREMENT ids only grow, so the highest id is the newest division. The season is not
// compared, so a division of a past season is still returned until Finish is called on it.
std::optional<StoredDivision> LeagueStore::OpenDivisionOf(std::int64_t playerId) const {
  SqlStatement read(db_,
                    "SELECT d.division_id, d.season, d.tier, d.bots FROM league_divisions d"
                    " JOIN league_members m ON m.division_id = d.division_id"
                    " WHERE m.player_id = ? AND d.finished = 0 ORDER BY d.division_id DESC LIMIT 1");
  if (!read.Bind(1, playerId).Step()) return std::nullopt;
  return StoredDivision{read.Int(0), read.Int(1), read.Text(2), read.Int(3) != 0, false};
}

// Every member row counts towards the size, and the comparison is strict: with size 30, a division
// of 29 qualifies and one of 30 does not. The lowest id wins, so older divisions fill up first.
std::optional<StoredDivision> LeagueStore::DivisionWithRoom(std::int64_t season, const std::string& tier,
                                                            std::int64_t size) const {
  SqlStatement read(db_,
                    "SELECT d.division_id, d.season, d.tier, d.bots FROM league_divisions d"
                    " WHERE d.season = ? AND d.tier = ? AND d.finished = 0 AND"
                    " (SELECT COUNT(*) FROM league_members m WHERE m.division_id = d.division_id) < ?"
                    " ORDER BY d.division_id LIMIT 1");
  read.Bind(1, season).Bind(2, tier).Bind(3, size);
  if (!read.Step()) return std::nullopt;
  return StoredDivision{read.Int(0), read.Int(1), read.Text(2), read.Int(3) != 0, false};
}

std::int64_t LeagueStore::AddDivision(std::int64_t season, const std::string& tier, bool bots) {
  SqlStatement(db_, "INSERT INTO league_divisions (season, tier, bots) VALUES (?, ?, ?)")
      .Bind(1, season)
      .Bind(2, tier)
      .Bind(3, bots ? 1 : 0)
      .Step();
  // The rowid is the division_id, and SQLite keeps it per connection, so it must be read before
  // another insert runs on db_.
  return sqlite3_last_insert_rowid(db_);
}

void LeagueStore::SetBots(std::int64_t divisionId) {
  SqlStatement(db_, "UPDATE league_divisions SET bots = 1 WHERE division_id = ?").Bind(1, divisionId).Step();
}

// Adding a member twice keeps the first row with its points. Neither the division's size nor its
// finished flag is checked here, so the caller picks a division with room first.
void LeagueStore::AddMember(std::int64_t divisionId, std::int64_t playerId) {
  SqlStatement(db_, "INSERT OR IGNORE INTO league_members (division_id, player_id) VALUES (?, ?)")
      .Bind(1, divisionId)
      .Bind(2, playerId)
      .Step();
}

std::vector<StoredLeagueMember> LeagueStore::Members(std::int64_t divisionId) const {
  std::vector<StoredLeagueMember> members;
  // A lower reached_order means the score was reached earlier: of two players at 50 points with
  // orders 7 and 9, the one with 7 ranks ahead. Members who never scored share order 0 and fall
  // back to player_id.
  SqlStatement read(db_,
                    "SELECT player_id, points FROM league_members WHERE division_id = ?"
                    " ORDER BY points DESC, reached_order, player_id");
  read.Bind(1, divisionId);
  while (read.Step()) members.push_back({read.Int(0), read.Int(1)});
  return members;
}

// The given season itself is left out: UnfinishedBefore(3) lists open divisions of seasons 1 and
// 2.
std::vector<StoredDivision> LeagueStore::UnfinishedBefore(std::int64_t season) const {
  std::vector<StoredDivision> divisions;
  SqlStatement read(db_,
                    "SELECT division_id, season, tier, bots FROM league_divisions"
                    " WHERE finished = 0 AND season < ? ORDER BY division_id");
  read.Bind(1, season);
  while (read.Step()) divisions.push_back({read.Int(0), read.Int(1), read.Text(2), read.Int(3) != 0, false});
  return divisions;
}

// Only the flag changes; the member rows stay, so Members can still rank a finished division.
void LeagueStore::Finish(std::int64_t divisionId) {
  SqlStatement(db_, "UPDATE league_divisions SET finished = 1 WHERE division_id = ?").Bind(1, divisionId).Step();
}

bool LeagueStore::TakeScoreToken(std::int64_t playerId, const std::string& token) {
  SqlStatement(db_, "INSERT OR IGNORE INTO league_score_tokens (player_id, token) VALUES (?, ?)")
      .Bind(1, playerId)
      .Bind(2, token)
      .Step();
  // An ignored insert changes no row, so the count is 1 for a new token and 0 for a repeated one.
  // The key includes the player, so two players may each use the same token once.
  return sqlite3_changes(db_) > 0;
}

// Points stop at 2147483647, the largest signed 32-bit value. The order number is one above the
// highest in the whole table, so if that is 9 this member gets 10, moving behind others who
// already had the same score. A player who is not in the division changes nothing.
void LeagueStore::AddPoints(std::int64_t divisionId, std::int64_t playerId, std::int64_t amount) {
  SqlStatement(db_,
               "UPDATE league_members SET points = MIN(points + ?, 2147483647),"
               " reached_order = (SELECT COALESCE(MAX(reached_order), 0) + 1 FROM league_members)"
               " WHERE division_id = ? AND player_id = ?")
      .Bind(1, amount)
      .Bind(2, divisionId)
      .Bind(3, playerId)
      .Step();
}

// The first reward of a player and season stays, so a repeat cannot reset its claimed flag.
// Claimed is not bound: a new row starts unclaimed whatever the struct says.
void LeagueStore::AddReward(std::int64_t playerId, const StoredLeagueReward& reward) {
  SqlStatement(db_,
               "INSERT OR IGNORE INTO league_rewards (player_id, season, position, completed, new_league, promoted,"
               " demoted, reward_tier, final_board) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, playerId)
      .Bind(2, reward.Season)
      .Bind(3, reward.Position)
      .Bind(4, reward.CompletedLeague)
      .Bind(5, reward.NewLeague)
      .Bind(6, reward.DidPromote ? 1 : 0)
      .Bind(7, reward.DidDemote ? 1 : 0)
      .Bind(8, reward.RewardTier)
      .Bind(9, reward.FinalBoard)
      .Step();
}

std::vector<StoredLeagueReward> LeagueStore::Rewards(std::int64_t playerId) const {
  std::vector<StoredLeagueReward> rewards;
  SqlStatement read(db_,
                    "SELECT season, position, completed, new_league, promoted, demoted, claimed, reward_tier,"
                    " final_board FROM league_rewards WHERE player_id = ? ORDER BY season");
  read.Bind(1, playerId);
  while (read.Step()) {
    // The struct is filled by position, so the SELECT's columns must keep the order of the fields
    // of StoredLeagueReward.
    rewards.push_back({read.Int(0), read.Int(1), read.Text(2), read.Text(3), read.Int(4) != 0, read.Int(5) != 0,
                       read.Int(6) != 0, read.Text(7), read.Text(8)});
  }
  return rewards;
}

// The test for claimed = 0 sits inside the UPDATE, so a second claim matches no row and returns
// false.
bool LeagueStore::Claim(std::int64_t playerId, std::int64_t season) {
  SqlStatement(db_, "UPDATE league_rewards SET claimed = 1 WHERE player_id = ? AND season = ? AND claimed = 0")
      .Bind(1, playerId)
      .Bind(2, season)
      .Step();
  return sqlite3_changes(db_) > 0;
}

}  // namespace Vevidu::Tools::LocalServices
