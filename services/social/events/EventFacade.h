#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "player/ports/IGameEventManager.h"
#include "services/social/events/EventTypes.h"

namespace Vevidu::Services::Social {

class EventInstance;

// Where game play reports its actions to events. It keeps nothing: each
// call goes to the game-side event manager of the service locator, and
// without one nothing registers or scores.
class EventFacade {
 public:
  // Registration runs first, so an action that registers the player for an
  // event also scores in it. True when its scores reached the service, or,
  // for an action that no event scores, when a registration began; false when
  // a request failed (a score kept to be sent again included). A request key makes the scores' tokens (see
  // IGameEventManager::RecordScoreAction).
  static Engine::Task<bool> LogAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                      std::int32_t scoreAmount, std::string requestKey = {});
  static Engine::Task<bool> LogRegistrationAction(EventActionType actionType,
                                                  const Game::EventActionValues* actionValues);
  static Engine::Task<bool> LogScoreAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                           std::int32_t scoreAmount, std::string requestKey = {});
  // The first active event with a scoring action of that type whose
  // requirements the values pass; null when there is none.
  static const EventInstance* FindRelevantEvent(EventActionType actionType,
                                                const Game::EventActionValues* actionValues = nullptr);
  static bool HasRelevantAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                const EventInstance*& event);
};

}  // namespace Vevidu::Services::Social
