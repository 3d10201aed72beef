#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// The leaderboard tables, worked on inside one transaction of the host's
// store: one row per board and player holding the player's best score and
// when it was first reached. Rank is by score, highest first, then by that
// time, earliest first (then by player id, so a rank is always defined).
class LeaderboardStore {
 public:
  struct Row {
    std::int64_t PlayerId = 0;
    std::int64_t Score = 0;
  };

  static const std::vector<std::string>& Migrations();

  explicit LeaderboardStore(sqlite3* db) : db_(db) {}

  // Keeps the better of the stored and the given score; a tie keeps the earlier time.
  void Record(const std::string& board, std::int64_t playerId, std::int64_t score, std::int64_t now);
  // Rows in rank order from zero-based `start`, at most `count`.
  std::vector<Row> Ranked(const std::string& board, std::int64_t start, std::int64_t count) const;
  // The player's zero-based rank; none without a score on the board.
  std::optional<std::int64_t> RankOf(const std::string& board, std::int64_t playerId) const;
  std::int64_t Size(const std::string& board) const;

 private:
  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
