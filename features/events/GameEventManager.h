#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/AttemptsByKey.h"
#include "common/IUpdateable.h"
#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/competitions/player_events.pb.h"
#include "game/templates/content.pb.h"
#include "player/ports/IGameEventManager.h"
#include "player/ports/IStats.h"
#include "services/social/events/EventRewardStructure.h"

namespace game {
class ModelEvent;
class SeasonalAchievementComponent;
}  // namespace game

namespace Vevidu::Services::Social {
class EventManager;
class PushNotificationManager;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class Player;

// The game's view of the social service's events: which events it shows (the
// feature gate and each event's registration requirements), the global and
// per-event registrations, scoring by game action, threshold claims, and the
// 15 s leaderboard refresh. It caches nothing; every list is computed from the
// event client when asked. What the player earns in an event (a score, a
// registration that did not come through) is kept in the record's owed requests
// until the service acknowledges it, and sent again, under the same token, at
// each tick, at the lobby's look and after a boot. The participant's scores are
// the service's plus what is still owed. One per social start-up; main thread only.
class GameEventManager : public IGameEventManager, public Common::IUpdateable {
 public:
  using EventInstance = Services::Social::EventInstance;

  // `push` may be null: topics are then not subscribed.
  GameEventManager(Services::Social::EventManager& events, Services::Social::PushNotificationManager* push);
  ~GameEventManager() override;
  GameEventManager(const GameEventManager&) = delete;
  GameEventManager& operator=(const GameEventManager&) = delete;

  void Init();
  void OnPlayerCommandProcessed(game::ModelEvent& event);
  Engine::Task<bool> RegisterIfRequired();

  std::vector<const EventInstance*> GetActiveEvents() const override;
  std::vector<const EventInstance*> GetEndedEvents() const;
  std::vector<const EventInstance*> GetUpcomingEvents() const;
  // Null while the client is disabled or no seasonal event passes; otherwise
  // the listed templates' events, which may be none.
  std::optional<std::vector<const EventInstance*>> GetActiveSeasonalEvent(
      const game::SeasonalAchievementComponent& component) const;
  EventInstance* GetEvent(std::int64_t eventId) const;
  std::vector<std::string> GetActiveEventTemplateNames() const override;

  // At `now`: the static form the facade test of an action uses.
  static bool ActionMeetsRequirementsAt(Services::Social::EventActionType actionType,
                                        const EventActionValues* actionValues,
                                        const Services::Social::EventAction& eventAction, const Common::DateTime& now);
  bool ActionMeetsRequirements(Services::Social::EventActionType actionType, const EventActionValues* actionValues,
                               const Services::Social::EventAction& eventAction) const override;

  Engine::Task<bool> RecordRegistrationAction(Services::Social::EventActionType action,
                                              const EventActionValues* actionValues) override;
  Engine::Task<bool> BeginRegister(EventInstance& event);
  // A running event's registration once more, for a feature whose score in it a registration that did not come
  // through kept out: the registration and `owed`, what the feature says the event lacks beyond what it holds, are
  // kept owed in one step; the score is sent once the registration holds. One that fails is tried again at each tick
  // until it holds or the event ends; a call while an attempt is under way waits for that attempt. Whether it holds
  // now.
  Engine::Task<bool> RegisterAgain(std::int64_t eventId, std::int32_t owed);
  // True when a scoring action matched and the service acknowledged every score sent; a score whose request failed
  // (or that waits for its event's registration) is kept and sent again, and the call answers false.
  Engine::Task<bool> RecordScoreAction(Services::Social::EventActionType action, const EventActionValues* actionValues,
                                       std::int32_t scoreAmount, const std::string& requestKey = {}) override;

  // The player's score under the event's primary score name, what is still owed included; without a state (a
  // registration still owed) only what is owed.
  std::int32_t PrimaryScore(const EventInstance& event) const;
  bool IsRegistrationOwed(std::int64_t eventId) const;
  // Sends each owed event request that is not on its way already; each ends when its answer is in.
  void SendOwedRequests();

  std::vector<std::int64_t> CheckForClaimableEvents(bool checkTeamEvents) const;
  // The ended solo events whose end reward the rewards dialog claims: those of `CheckForClaimableEvents(false)`
  // but the score events, the daily and weekly boards and the ranking challenge's days and weeks. Their ends are the
  // home tab's collects and the challenge's results, which pay their own tier for the rank; the service's tier as
  // well would pay the end twice.
  std::vector<std::int64_t> CheckForRewardsDialogEvents() const;
  Engine::Task<std::map<std::int64_t, Services::Social::EventRewardTier>> CheckForClaimableThresholdRewards();

  void Update() override;
  float UpdateFrequencySeconds() const override { return 15; }
  void RefreshAllLeaderboards();

  Services::Social::EventManager& Service() const { return events_; }
  // The event's analytics properties with the player's state in it and its loaded board.
  StatsProperties EventProperties(const EventInstance* event) const;
  bool Enabled() const;
  bool IsUnlocked() const;
  bool DidRegister() const { return didRegister_; }

 private:
  bool EventsAvailable() const;
  std::vector<const EventInstance*> FilterEvents(const std::vector<EventInstance*>& events) const;
  void SubscribeTopic(std::string topic);
  // The listed event, once it has started and until it ends; null otherwise.
  EventInstance* RunningEvent(std::int64_t eventId) const;
  // Counts the points locally and keeps them owed, then sends them; whether the service acknowledged them.
  Engine::Task<bool> Score(EventInstance& event, std::int32_t amount, std::string token);
  Engine::Task<void> OweRegistration(std::int64_t eventId);
  // The request of the token on its way, or a new attempt; never two posts of one token at once.
  Engine::Task<bool> SendOwed(const std::string& token);
  Engine::Task<bool> TrySendOwed(std::string token);
  Engine::Task<bool> SendOwedScore(game::OwedServiceRequest request);
  Engine::Task<bool> SendOwedRegistration(game::OwedServiceRequest request);
  // Lets the request go; one the service never counted leaves the local score too.
  Engine::Task<void> Settle(const game::OwedServiceRequest& request, bool counted);
  // Adds the owed scores to the participant's, which the service's reply has just replaced.
  void HoldOwedScores();

  Services::Social::EventManager& events_;
  Services::Social::PushNotificationManager* push_;
  Player* subscribedPlayer_ = nullptr;
  bool didRegister_ = false;
  Common::AttemptsByKey sending_;
  // The flows that await a reply check it before they touch the manager again.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
