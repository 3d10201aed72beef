#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "features/events/ScoreEventManager.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

// What the events tab lists and how its rows act, as the running game has it
// (MakeGameEventsTabSources); a test gives its own.
struct EventsTabSources {
  using EventInstance = Services::Social::EventInstance;

  // One kind of score event: the high-score or the total-score event.
  struct ScoreEvents {
    const char* screenId = "";
    std::function<bool()> featureUnlocked;
    std::function<const EventInstance*()> runningEvent;
    // The events the player has a state for, in id order.
    std::function<std::vector<std::int64_t>()> stateIds;
    std::function<const EventInstance*(std::int64_t)> getEvent;
    // Null when the event's leaderboard cannot be fetched.
    std::function<Engine::Task<bool>(const EventInstance&)> fetchLeaderboard;
    std::function<ScoreEventReward(const EventInstance&)> getReward;
    // Collects the reward and shows its chest.
    std::function<Engine::Task<void>(const EventInstance&, std::int32_t, const game::BaseEventReward*)> claim;
  };

  std::function<std::int32_t()> duelJourneyAdoption;
  std::function<bool()> duelJourneyUnlocked;
  // A current journey event that has not ended, and the journey not complete.
  std::function<bool()> duelJourneyRunning;
  std::function<bool()> rankingChallengeActive;
  std::function<const EventInstance*()> rankingChallengeDailyEvent;
  ScoreEvents highScore;
  ScoreEvents totalScore;
};

EventsTabSources MakeGameEventsTabSources();

}  // namespace Vevidu::Game
