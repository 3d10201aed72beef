#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// One match as the match tables keep it: the record's wire keys (the game
// state among them, as the opaque text the client sent) and what only the
// service reads.
struct StoredMatch {
  nlohmann::ordered_json Record;
  std::string ScoreName;
  // Seconds that "ExtendMatch" added to the format's expiry.
  std::int64_t Extension = 0;
  // Unix seconds at which the match times out; 0: never.
  std::int64_t ExpiresAt = 0;
};

// A push message the service would have sent; recorded, never delivered.
struct RecordedPush {
  std::string Title;
  std::string Body;
  std::int64_t SentOn = 0;
};

// The match service's tables, worked on inside one transaction of the host's
// store: matches with their players, and each player's match limit, ratings
// and block list. The columns beside a record are copies of its keys for the
// queries; `Save` keeps them in step.
class MatchStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit MatchStore(sqlite3* db) : db_(db) {}

  std::optional<StoredMatch> Find(const std::string& matchId) const;
  void Save(const StoredMatch& match);
  // The matches a player takes part in and has not cleared, oldest first.
  std::vector<std::string> MatchesOf(std::int64_t playerId) const;
  // Matches not complete of a player, whether cleared or not.
  std::int64_t ActiveCount(std::int64_t playerId) const;
  // Matches of one player that wait for a partner in a queue and format, oldest first.
  std::vector<std::string> Waiting(const std::string& queueName, const std::string& formatName,
                                   std::int64_t stakes) const;
  // Matches in progress whose time-out lies at or before `now`.
  std::vector<std::string> DueToExpire(std::int64_t now) const;
  // Hides the player's completed matches from their lists.
  void ClearCompleted(std::int64_t playerId);

  std::optional<std::int64_t> MatchLimit(std::int64_t playerId) const;
  void SetMatchLimit(std::int64_t playerId, std::int64_t limit);
  std::map<std::string, std::int64_t> Scores(std::int64_t playerId) const;
  void SetScore(std::int64_t playerId, const std::string& scoreName, std::int64_t value);
  // Keeps a stored score as it is.
  void AddScore(std::int64_t playerId, const std::string& scoreName, std::int64_t value);
  std::vector<std::int64_t> BlockedBy(std::int64_t playerId) const;
  bool HasBlocked(std::int64_t playerId, std::int64_t other) const;
  void SetBlocked(std::int64_t playerId, std::int64_t other, bool blocked);

  // A player's scheduled bot matches, invitations and their counters; an
  // empty object for a player who has none.
  nlohmann::ordered_json ParticipantState(std::int64_t playerId) const;
  // `queuedFrom`: when the player may be invited from; none: not queued.
  void SaveParticipantState(std::int64_t playerId, const nlohmann::ordered_json& state,
                            std::optional<std::int64_t> queuedFrom);
  std::optional<std::int64_t> QueuedFrom(std::int64_t playerId) const;
  // Players queued for invitations by `now`, longest waiting first.
  std::vector<std::int64_t> QueuedForInvitations(std::int64_t now) const;
  void RecordPush(std::int64_t playerId, const std::string& title, const std::string& body, std::int64_t now);
  std::vector<RecordedPush> PushesTo(std::int64_t playerId) const;

 private:
  std::vector<std::string> Ids(const char* sql, std::int64_t key) const;

  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
