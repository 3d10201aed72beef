#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// One division of one season and league.
struct StoredDivision {
  std::int64_t Id = 0;
  std::int64_t Season = 0;
  std::string Tier;
  bool Bots = false;
  bool Finished = false;
};

// One member of a division with the points of the season.
struct StoredLeagueMember {
  std::int64_t PlayerId = 0;
  std::int64_t Points = 0;
};

// A finished season of a player, as the profile lists it.
struct StoredLeagueReward {
  std::int64_t Season = 0;
  std::int64_t Position = 0;
  std::string CompletedLeague;
  std::string NewLeague;
  bool DidPromote = false;
  bool DidDemote = false;
  bool Claimed = false;
  // JSON texts: the reward tier earned ("" for none) and the division's final board.
  std::string RewardTier;
  std::string FinalBoard;
};

// The league service's tables, worked on inside one transaction of the
// host's store: each player's league, the divisions and their members with
// their points, the score tokens already counted, the finished seasons'
// rewards, and the moment season 1 began.
class LeagueStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit LeagueStore(sqlite3* db) : db_(db) {}

  // The service clock's seconds at the first start, kept from then on.
  std::int64_t Anchor(std::int64_t now);

  // The player's league; none before registration.
  std::optional<std::string> Tier(std::int64_t playerId) const;
  void SetTier(std::int64_t playerId, const std::string& tier);
  bool AllowsBots(std::int64_t playerId) const;
  void SetAllowsBots(std::int64_t playerId, bool allows);

  // The player's newest division that has not finished.
  std::optional<StoredDivision> OpenDivisionOf(std::int64_t playerId) const;
  // The first open division of the season and league with fewer players than `size`.
  std::optional<StoredDivision> DivisionWithRoom(std::int64_t season, const std::string& tier, std::int64_t size) const;
  std::int64_t AddDivision(std::int64_t season, const std::string& tier, bool bots);
  void SetBots(std::int64_t divisionId);
  void AddMember(std::int64_t divisionId, std::int64_t playerId);
  // The players of a division, most points first; the first to reach a score ranks ahead.
  std::vector<StoredLeagueMember> Members(std::int64_t divisionId) const;
  // The open divisions of seasons before `season`.
  std::vector<StoredDivision> UnfinishedBefore(std::int64_t season) const;
  void Finish(std::int64_t divisionId);

  // False when the token was counted before, which leaves the points as they were.
  bool TakeScoreToken(std::int64_t playerId, const std::string& token);
  void AddPoints(std::int64_t divisionId, std::int64_t playerId, std::int64_t amount);

  void AddReward(std::int64_t playerId, const StoredLeagueReward& reward);
  std::vector<StoredLeagueReward> Rewards(std::int64_t playerId) const;
  // False when there is no such reward or it was claimed before.
  bool Claim(std::int64_t playerId, std::int64_t season);

 private:
  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
