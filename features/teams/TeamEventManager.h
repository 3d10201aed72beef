#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/IUpdateable.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"

namespace Vevidu::Services::Social {
class EventInstance;
struct EventCompletionResult;
enum class EventActionType : std::int32_t;
enum class EventType : std::int32_t;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class GameEventManager;

// The game side of team events: finds the running or next team event of a
// kind, submits a member's score to it (the best-score kind sends only an
// improvement), claims and pays the ended ones at each tick, and once per
// process claims the player's team-event marks of events the catalogue no
// longer lists. A claim drops its mark once the end is paid or the service
// refuses it for good, whichever claim it was; one that failed otherwise
// keeps the mark for a later claim. An end is paid as any event's end, once, marked in the record's
// claimed events; the record only changes through commands. One per process;
// main thread.
class TeamEventManager : public Common::IUpdateable {
 public:
  using EventInstance = Services::Social::EventInstance;
  using EventType = Services::Social::EventType;
  using EventActionType = Services::Social::EventActionType;

  // `events` answers the game event manager, null until the social service is up.
  explicit TeamEventManager(std::function<GameEventManager*()> events);
  ~TeamEventManager() override;
  TeamEventManager(const TeamEventManager&) = delete;
  TeamEventManager& operator=(const TeamEventManager&) = delete;

  void Init();
  float UpdateFrequencySeconds() const override { return 30; }
  void Update() override;

  const EventInstance* TryGetActiveEvent(EventType eventType, EventActionType evenActionType) const;
  // Upcoming events come earliest start first, so the earliest of the kind wins.
  const EventInstance* TryGetUpcomingEvent(EventType eventType, EventActionType evenActionType) const;

  Engine::Task<void> SubmitLeaderboardScore(EventType eventType, EventActionType evenActionType, std::int32_t newScore);
  Engine::Task<void> SubmitLeaderboardScore(const EventInstance& eventInstance, EventActionType evenActionType,
                                            std::int32_t newScore);
  Engine::Task<void> ClaimTeamEvent(std::int64_t eventId);
  Engine::Task<void> ClaimAllTeamEvents();

  bool CheckedOldEvents() const { return checkedOldEvents_; }

 private:
  // The service's refusal of an end claim says no later claim pays it: it knows no such event, or the player had
  // no part in it. A lost reply, a server error or any other refusal may still turn into a payment.
  static bool WillNeverPay(const Services::Social::EventCompletionResult& result);
  static const EventInstance* TryGetEvent(const std::vector<const EventInstance*>& events, EventType eventType,
                                          EventActionType evenActionType);
  GameEventManager* Events() const { return events_ ? events_() : nullptr; }
  // The clean-up first when it has not run, then the ended team events.
  Engine::Task<void> ClaimWhatIsOwed();
  Engine::Task<void> CleanUpOldEvents();

  std::function<GameEventManager*()> events_;
  bool checkedOldEvents_ = false;
  // A tick's claims are under way: the next tick leaves them be.
  bool claiming_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
