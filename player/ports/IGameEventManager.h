#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Services::Social {
enum class EventActionType : std::int32_t;
class EventInstance;
struct EventAction;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

// Named values of a game action (a word's "length"), read by event requirements.
using EventActionValues = std::map<std::string, std::int32_t>;

// The game side of events, as the view requirements and the event facade
// read it. The events and leagues subsystem implements it; the event
// records it names belong to the social client and are only referred to here.
class IGameEventManager {
 public:
  virtual ~IGameEventManager() = default;
  // The template name of every event running now, one entry per event; empty
  // while the social events are off or the event feature is locked.
  virtual std::vector<std::string> GetActiveEventTemplateNames() const = 0;

  // The routes of the event facade. A manager that leaves them as they are
  // registers nothing and scores nothing.
  // Registers for the active events the action qualifies for; true when a registration began.
  virtual Engine::Task<bool> RecordRegistrationAction(Services::Social::EventActionType /*actionType*/,
                                                      const EventActionValues* /*actionValues*/) {
    return Engine::Task<bool>::FromResult(false);
  }
  // Credits `amount` in the registered running events; true when a scoring action matched and every score sent
  // reached the service. Under a request key each event's score goes under a token made of it and the event id, so
  // the same action again (a rerun after a kill) is counted once.
  virtual Engine::Task<bool> RecordScoreAction(Services::Social::EventActionType /*actionType*/,
                                               const EventActionValues* /*actionValues*/, std::int32_t /*amount*/,
                                               const std::string& /*requestKey*/ = {}) {
    return Engine::Task<bool>::FromResult(false);
  }
  virtual std::vector<const Services::Social::EventInstance*> GetActiveEvents() const { return {}; }
  // The event action's requirements, checked against the action values at the current game time.
  virtual bool ActionMeetsRequirements(Services::Social::EventActionType /*actionType*/,
                                       const EventActionValues* /*actionValues*/,
                                       const Services::Social::EventAction& /*eventAction*/) const {
    return false;
  }
};

}  // namespace Vevidu::Game
