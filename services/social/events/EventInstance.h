#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "engine/core/Task.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/events/EventConfiguration.h"

namespace Vevidu::Game {
class ITimeManager;
}

namespace Vevidu::Services::Social {

class EventCatalog;
class EventLeaderboard;
class EventManager;

// One server-scheduled event: its window, its template and its rules.
// Upcoming while now < `StartsOn`, active until `EndsOn`, ended from then on;
// now is the manager's game clock, read at each call. An instance is made
// anew at every social start-up, so its registration attempt is made at
// most once per start-up.
class EventInstance {
 public:
  std::int64_t UniqueId = -1;
  Common::DateTime StartsOn;
  Common::DateTime EndsOn;
  std::string TemplateName;
  std::unique_ptr<EventConfiguration> Configuration;

  // False, with the reason logged, when a required key is missing or the configuration does not parse.
  bool Parse(const Common::JsonValue& raw, const EventCatalog* containingCatalog);

  bool HasStarted() const { return StartsOn <= Now(); }
  bool HasEnded() const { return EndsOn <= Now(); }
  Common::TimeSpan TimeRemainingToStart() const { return StartsOn - Now(); }
  Common::TimeSpan TimeRemainingToEnd() const { return EndsOn - Now(); }
  // The manager's participant holds a state for this event.
  bool IsRegistered() const;
  // "{UniqueId}-{PrimaryScoreName}-Score".
  const std::string& ScoreboardName() const;
  const Game::ITimeManager* TimeProvider() const;
  EventLeaderboard* Leaderboard() const;
  EventLeaderboard* TeamLeaderboard() const;

  // Posts the registration once; a later call, also after a failure, answers false without posting.
  Engine::Task<bool> BeginRegister();
  // Posts the registration whatever `BeginRegister` has tried, for a feature that retries a registration that did
  // not come through; false without posting once registered.
  Engine::Task<bool> RegisterAgain();
  // The primary score.
  Engine::Task<bool> UpdateScore(std::int32_t amount, bool isTeamScoreLimitLeaderboard);
  // The caller keeps the local score and the board's dirty mark.
  Engine::Task<bool> UpdateScore(std::string scoreName, std::int32_t amount, bool isTeamScoreLimitLeaderboard);
  // One increment under the caller's token, which the service counts once however often it is sent; the service's
  // answer, so that the caller tells a refusal from a lost request.
  Engine::Task<SocialCommandResult> PostScore(std::string adToken, std::string scoreName, std::int32_t amount,
                                              bool isTeamScoreLimitLeaderboard);

  bool HasRegisteredThisSession() const { return hasRegisteredThisSession_; }

 private:
  EventManager* Manager() const;
  // The game clock; the device's UTC clock for an instance outside a catalogue.
  Common::DateTime Now() const;

  const EventCatalog* catalog_ = nullptr;
  bool hasRegisteredThisSession_ = false;
  mutable std::string scoreboardName_;
};

}  // namespace Vevidu::Services::Social
