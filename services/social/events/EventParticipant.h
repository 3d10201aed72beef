#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Services::Social {

class EventInstance;
class EventManager;
class EventParticipant;

// The player's standing in one event. Holding one means being registered for it.
class EventState {
 public:
  // Above 0 in every parsed state.
  std::int64_t EventId = -1;
  // As the service sends it; only carried.
  std::int64_t RegisteredOn = -1;
  std::vector<std::int64_t> Matches;
  // How many threshold tiers were claimed, in list order.
  std::int32_t HighestThresholdClaimed = 0;
  // Score name to score.
  std::map<std::string, std::int32_t> Scores;
  // Not owned.
  const EventParticipant* Participant = nullptr;

  bool BaseParse(const Common::JsonValue& raw, const EventParticipant* participant);
  // The catalogue's event of this state; null when the catalogue lacks it.
  const EventInstance* GetEventInstance() const;
};

// The player's one participation record of the event service: the global
// registration, the ids, the matchmaking scores and one state per
// registered event. Each reply that carries one brings a whole new record;
// only the game's scoring and threshold claims change a held state in place.
class EventParticipant {
 public:
  bool HasRegistered = false;
  std::int64_t ParticipantId = -1;
  // The id the event leaderboards name the player by.
  std::int64_t PlayerId = -1;
  std::map<std::string, std::int32_t> MatchmakingScores;
  std::map<std::int64_t, std::unique_ptr<EventState>> ActiveEventState;

  // False, with an error line, for a negative id or a state that fails.
  bool BaseParse(const Common::JsonValue& raw, EventManager* containingManager);
  // Null when the player holds no state for the event (is not registered for it).
  EventState* GetEventState(std::int64_t eventId) const;

  EventManager* GetEventManager() const { return eventManager_; }
  void SetEventManager(EventManager* manager) { eventManager_ = manager; }

 private:
  EventManager* eventManager_ = nullptr;
};

}  // namespace Vevidu::Services::Social
