/*
 * Forwards game-play actions to the event manager that the service locator holds, asking for it
 * anew on every call. Logging an action awaits the registration request and then the score
 * request; the search for a matching active event is what tells a failed score from an action that
 * had nothing to score.
 */
#include "services/social/events/EventFacade.h"

#include "common/hub/ServiceLocator.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> EventFacade::LogAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                          std::int32_t scoreAmount, std::string requestKey) {
  // The raw values pointer is used again after this await and the next, so the caller must keep
  // the values alive until the task ends.
  const bool registered = co_await LogRegistrationAction(actionType, actionValues);
  // Runs whatever the registration answered. With a registration that began and a score that
  // failed, an active event that scores the action makes the result false.
  const bool scored = co_await LogScoreAction(actionType, actionValues, scoreAmount, std::move(requestKey));
  // An action that no event scores did its part when it registered.
  co_return scored || (registered && FindRelevantEvent(actionType, actionValues) == nullptr);
}

Engine::Task<bool> EventFacade::LogRegistrationAction(EventActionType actionType,
                                                      const Game::EventActionValues* actionValues) {
  Game::IGameEventManager* events = Game::ServiceLocator::Events();
  if (events == nullptr) co_return false;
  co_return co_await events->RecordRegistrationAction(actionType, actionValues);
}

Engine::Task<bool> EventFacade::LogScoreAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                               std::int32_t scoreAmount, std::string requestKey) {
  Game::IGameEventManager* events = Game::ServiceLocator::Events();
  if (events == nullptr) co_return false;
  co_return co_await events->RecordScoreAction(actionType, actionValues, scoreAmount, requestKey);
}

const EventInstance* EventFacade::FindRelevantEvent(EventActionType actionType,
                                                    const Game::EventActionValues* actionValues) {
  const Game::IGameEventManager* events = Game::ServiceLocator::Events();
  if (events == nullptr) return nullptr;
  for (const EventInstance* event : events->GetActiveEvents()) {
    // An instance has no configuration until its parse gets that far, so it is passed over.
    if (event == nullptr || !event->Configuration) continue;
    for (const EventAction& action : event->Configuration->Scoring.ScoringActions) {
      if (action.ActionType == actionType && events->ActionMeetsRequirements(actionType, actionValues, action)) {
        return event;
      }
    }
  }
  return nullptr;
}

bool EventFacade::HasRelevantAction(EventActionType actionType, const Game::EventActionValues* actionValues,
                                    const EventInstance*& event) {
  // Overwrites the caller's pointer also when nothing matches, so a false answer comes with null.
  event = FindRelevantEvent(actionType, actionValues);
  return event != nullptr;
}

}  // namespace Vevidu::Services::Social
