/*
 * Keeps and ranks leaderboard scores in one SQLite table. Record writes a player's row, Ranked
 * reads a page of a board, and RankOf with Size gives what is needed to place a window around a
 * player. Ranked and RankOf express the same order in two ways, so a change to one needs the same
 * change in the other.
 */
#include "tools/localservices/LeaderboardStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// The primary key is the conflict target that Record relies on. The index lists its columns in the
// order Ranked sorts by, so a page can be read without a sort.
const std::vector<std::string>& LeaderboardStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE leaderboard_scores (board TEXT NOT NULL, player_id INTEGER NOT NULL, score INTEGER NOT NULL,"
      " reached_at INTEGER NOT NULL, PRIMARY KEY (board, player_id));"
      "CREATE INDEX leaderboard_scores_ranked ON leaderboard_scores (board, score DESC, reached_at, player_id)",
  };
  return migrations;
}

void LeaderboardStore::Record(const std::string& board, std::int64_t playerId, std::int64_t score, std::int64_t now) {
  // The comparison is strict and guards both columns: with 50 stored at time 900, another 50 at
  // 5000 changes nothing, while 60 at 5000 replaces score and time together.
  SqlStatement save(db_,
                    "INSERT INTO leaderboard_scores (board, player_id, score, reached_at) VALUES (?, ?, ?, ?)"
                    " ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score,"
                    " reached_at = excluded.reached_at WHERE excluded.score > leaderboard_scores.score");
  save.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, now).Step();
}

std::vector<LeaderboardStore::Row> LeaderboardStore::Ranked(const std::string& board, std::int64_t start,
                                                            std::int64_t count) const {
  // SQLite takes a negative LIMIT as no limit, so the caller has to keep the count at zero or
  // more. A start past the end gives no rows.
  SqlStatement find(db_,
                    "SELECT player_id, score FROM leaderboard_scores WHERE board = ?"
                    " ORDER BY score DESC, reached_at, player_id LIMIT ? OFFSET ?");
  find.Bind(1, board).Bind(2, count).Bind(3, start);
  std::vector<Row> rows;
  while (find.Step()) rows.push_back({find.Int(0), find.Int(1)});
  return rows;
}

std::optional<std::int64_t> LeaderboardStore::RankOf(const std::string& board, std::int64_t playerId) const {
  SqlStatement own(db_, "SELECT score, reached_at FROM leaderboard_scores WHERE board = ? AND player_id = ?");
  if (!own.Bind(1, board).Bind(2, playerId).Step()) return std::nullopt;
  const std::int64_t score = own.Int(0);
  const std::int64_t reachedAt = own.Int(1);
  // The rank is the number of rows ahead. With 60 at 2000, 50 at 900 and two players with 50 at
  // 1000, the one with the higher id has 1 + 1 + 1 = 3 rows ahead.
  SqlStatement ahead(db_,
                     "SELECT COUNT(*) FROM leaderboard_scores WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND"
                     " (reached_at < ?3 OR (reached_at = ?3 AND player_id < ?4))))");
  // A COUNT yields a row even for an empty match, so the result of Step needs no check.
  ahead.Bind(1, board).Bind(2, score).Bind(3, reachedAt).Bind(4, playerId).Step();
  return ahead.Int(0);
}

std::int64_t LeaderboardStore::Size(const std::string& board) const {
  SqlStatement count(db_, "SELECT COUNT(*) FROM leaderboard_scores WHERE board = ?");
  count.Bind(1, board).Step();
  return count.Int(0);
}

}  // namespace Vevidu::Tools::LocalServices
