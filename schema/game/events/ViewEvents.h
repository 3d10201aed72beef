#pragma once

#include <string>
#include <string_view>

#include "game/events/events_view.pb.h"
#include "schema/game/events/ViewEventBus.h"

// The static members of the view-event payload classes. Each takes the bus
// that the service locator holds at the moment of the call; every raise builds
// a new envelope with an empty subject and delivers it at once. Called before
// the bus exists they throw std::logic_error, except the button-click raise,
// which then does nothing.
namespace game {

using Vevidu::Game::ViewEventBus;
using Vevidu::Game::ViewEventCallback;

// The case's name as tutorial content matches it ("CommandEnqueued", "None").
std::string ViewEventTypeCaseName(ViewEvent::ViewEventTypeCase eventCase);

void SubscribeScreenShownViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void UnsubscribeScreenShownViewEvent(ViewEventBus* bus, const ViewEventCallback& callback);
void RaiseScreenShownViewEvent(ViewEventBus* bus, std::string_view screenId);

void SubscribeButtonClickedViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void RaiseButtonClickedViewEvent(ViewEventBus* bus, std::string_view buttonKey);

void SubscribeRemoteConfigUpdatedViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void UnsubscribeRemoteConfigUpdatedViewEvent(ViewEventBus* bus, const ViewEventCallback& callback);
void RaiseRemoteConfigUpdatedViewEvent(ViewEventBus* bus);

void SubscribeSubmitWordViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void RaiseSubmitWordViewEvent(ViewEventBus* bus, std::string_view word);

void SubscribeStagedWordViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void RaiseStagedWordViewEvent(ViewEventBus* bus, std::string_view word);

void SubscribeSwappedLettersViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void RaiseSwappedLettersViewEvent(ViewEventBus* bus);

void SubscribeSubmitWordCompletedViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void RaiseSubmitWordCompletedViewEvent(ViewEventBus* bus);

void SubscribeExtraLetterPowerUpViewEvent(ViewEventBus* bus, ViewEventCallback callback);
void UnsubscribeExtraLetterPowerUpViewEvent(ViewEventBus* bus, const ViewEventCallback& callback);
void RaiseExtraLetterPowerUpViewEvent(ViewEventBus* bus);

}  // namespace game
