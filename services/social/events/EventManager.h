#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventRewardStructure.h"

namespace Vevidu::Game {
class ITimeManager;
}

namespace Vevidu::Services::Social {

class EventCatalog;
class EventInstance;
class EventParticipant;
class SocialManager;
struct InitSocialResult;

// Outcome of an end-of-event claim.
struct EventCompletionResult {
  std::optional<EventRewardTier> RewardTier;
  // The event as the service sent it with the claim.
  std::shared_ptr<EventInstance> EventInfo;
  // Final position from 0.
  std::int32_t Rank = -1;
  std::int64_t EventId = -1;
  bool Successful = false;
  // The service's refusal, or the client's own code when no reply was read (`SocialErrorCodes`).
  std::int32_t ErrorCode = 0;
};

// The client of the social service's events: the catalogue, the player's
// participant record and the event leaderboards, all from the "EventInit"
// block of the initial reply. A social start-up builds a new one, so the
// catalogue, the record, the boards and the instances' registration marks
// start afresh; the catalogue is never reloaded during a run. Enabled only
// when that block brought both a participant and a catalogue.
class EventManager : public ILeaderboardContainer {
 public:
  EventManager();
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;
  ~EventManager() override;

  // Reads the block at once; answers `IsEnabled`. `time` is the game clock
  // with the developer's offset, by which the event windows count.
  Engine::Task<bool> Init(SocialManager& socialManager, const InitSocialResult& result, const Game::ITimeManager* time);
  void InitDisabled();

  bool IsEnabled() const { return isEnabled_; }
  bool IsInitialized() const { return isInitialized_; }
  EventParticipant* Me() const { return me_.get(); }
  const EventCatalog* Catalog() const { return catalog_.get(); }
  SocialManager* Social() const { return social_; }
  const Game::ITimeManager* TimeProvider() const { return time_; }
  // The game clock; the device's UTC clock without one.
  Common::DateTime Now() const;

  bool HasRegistered() const;
  std::optional<std::int64_t> PlayerId() const override;
  void UpdateSelfData(std::shared_ptr<EventParticipant> participant);

  // Answers whether or not the manager is enabled.
  EventInstance* GetEventInstanceById(std::int64_t uniqueId) const;
  // New lists in catalogue order; empty while disabled.
  std::vector<EventInstance*> GetCurrentActiveEvents() const;
  std::vector<EventInstance*> GetEndedEvents() const;
  std::vector<EventInstance*> GetUpcomingEvents() const;

  Engine::Task<bool> DoGlobalRegistration();
  Engine::Task<EventCompletionResult> BeginClaimEvent(std::int64_t eventId);
  // `thresholdClaimed`: the tiers claimed once this claim succeeds. The
  // caller raises the state's `HighestThresholdClaimed`.
  Engine::Task<bool> BeginClaimRewardTier(std::int64_t eventId, std::int32_t thresholdClaimed);

  // Refreshes, then answers the cached board whether or not the refresh succeeded; null when none is cached.
  Engine::Task<EventLeaderboard*> GetLeaderboardForEvent(const EventInstance& instance);
  EventLeaderboard* GetLeaderboardForEventImmediate(const EventInstance& instance) const;
  // The standings an ended event finished with: its board once a load after its end came through, refreshed when
  // the cached one is older. Null for a running event, and while no such load came through: what the end owes
  // waits for one rather than being paid at a place read before it.
  Engine::Task<EventLeaderboard*> GetFinalLeaderboardForEvent(const EventInstance& instance);
  EventLeaderboard* GetFinalLeaderboardForEventImmediate(const EventInstance& instance) const;
  EventLeaderboard* GetTeamLeaderboardForEventImmediate(const EventInstance& instance) const;
  // A board object of a reply; a board once made for an id is updated in
  // place. False, leaving the cache as it was, without a valid "EventId" or
  // "Scores"; false too when a row was no object. `askedOn`: the game clock
  // when the request that brought it was sent, since the standings are as old
  // as the request, not the reply; now when none is given.
  bool AddLoadedLeaderboard(const Common::JsonValue& raw, bool isTeamLeaderboard,
                            std::optional<Common::DateTime> askedOn = std::nullopt);

  // Through the social manager; `command` must outlive the task. Before
  // `Init` there is none, and the answer is 1001 without a request.
  Engine::Task<SocialCommandResult> Post(BaseSocialCommand& command);

 private:
  using Boards = std::map<std::int64_t, std::unique_ptr<EventLeaderboard>>;

  void Load(const Common::JsonValue& eventInit);
  template <class Keep>
  std::vector<EventInstance*> EventsWhere(Keep keep) const;

  SocialManager* social_ = nullptr;
  const Game::ITimeManager* time_ = nullptr;
  std::unique_ptr<EventCatalog> catalog_;
  std::shared_ptr<EventParticipant> me_;
  Boards leaderboards_;
  Boards teamLeaderboards_;
  bool isEnabled_ = false;
  bool isInitialized_ = false;
  // A refresh whose manager a restart freed while it waited ends without touching it.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
