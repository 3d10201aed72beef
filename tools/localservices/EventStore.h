#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// A player's standing in one event as the event tables keep it.
struct StoredEventState {
  std::int64_t EventId = 0;
  // Unix seconds of the service clock.
  std::int64_t RegisteredOn = 0;
  std::int64_t HighestThresholdClaimed = 0;
  bool RewardsClaimed = false;
  std::map<std::string, std::int64_t> Scores;
};

// One row of an event's standings before bots are added.
struct StoredStanding {
  std::int64_t PlayerId = 0;
  std::int64_t Score = 0;
};

// The event service's tables, worked on inside one transaction of the host's
// store: the participant of each player, their event states with scores by
// name, the score tokens already counted, and the moment the seeded event
// windows count from.
class EventStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit EventStore(sqlite3* db) : db_(db) {}

  // The service clock's seconds at the first start, kept from then on.
  std::int64_t Anchor(std::int64_t now);

  // The participant id of the player, made at the first ask.
  std::int64_t ParticipantId(std::int64_t playerId);
  bool IsGloballyRegistered(std::int64_t playerId) const;
  void SetGloballyRegistered(std::int64_t playerId);

  std::optional<StoredEventState> State(std::int64_t playerId, std::int64_t eventId) const;
  // The player's states, by event id.
  std::vector<StoredEventState> States(std::int64_t playerId) const;
  void AddState(std::int64_t playerId, std::int64_t eventId, std::int64_t now);
  void SetHighestThresholdClaimed(std::int64_t playerId, std::int64_t eventId, std::int64_t claimed);
  void SetRewardsClaimed(std::int64_t playerId, std::int64_t eventId);

  // False when the token was counted before, which leaves the score as it was.
  bool TakeScoreToken(std::int64_t playerId, const std::string& token);
  // Adds to the score, kept within 32 bits as the client reads it.
  void AddScore(std::int64_t playerId, std::int64_t eventId, const std::string& scoreName, std::int64_t amount,
                std::int64_t now);
  // The registered players of an event by the named score, best first; the
  // first to reach a score ranks ahead.
  std::vector<StoredStanding> Standings(std::int64_t eventId, const std::string& scoreName) const;

 private:
  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
