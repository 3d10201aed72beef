/*
 * Gives each kind of view event its own subscribe and raise functions on top of one shared bus. A
 * raise fills in one payload of a fresh envelope, which selects the oneof case, and hands it to
 * the bus. A subscriber is reached only if its function registers under that same case, so the
 * constant in each subscribe and the mutable call in the matching raise must change together.
 */
#include "schema/game/events/ViewEvents.h"

#include <stdexcept>
#include <utility>

#include "schema/game/templates/OneofCaseName.h"

namespace game {

namespace {

// Turns a null bus into an exception before anything dereferences it; the subscribe, unsubscribe
// and raise paths all come through here.
ViewEventBus& Require(ViewEventBus* bus) {
  if (bus == nullptr) throw std::logic_error("The view event bus does not exist yet.");
  return *bus;
}

// Takes the envelope by value so that callers can move theirs in and it is moved on without
// copying the payload.
void Raise(ViewEventBus* bus, ViewEvent event) { Require(bus).RaiseEvent(std::move(event), false); }

}  // namespace

// The lookup string must equal the oneof's declared name: FindOneofByName returns null for an
// unknown name, and the result is dereferenced unchecked.
std::string ViewEventTypeCaseName(ViewEvent::ViewEventTypeCase eventCase) {
  return OneofCaseName(*ViewEvent::descriptor()->FindOneofByName("ViewEventType"), eventCase);
}

void SubscribeScreenShownViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kScreenShown, std::move(callback));
}

// The case must be the one used in the subscribe function, or the callback would be looked up
// under another event.
void UnsubscribeScreenShownViewEvent(ViewEventBus* bus, const ViewEventCallback& callback) {
  Require(bus).Unsubscribe(ViewEvent::kScreenShown, callback);
}

// The view is copied into a std::string, so the event does not depend on the caller's buffer.
void RaiseScreenShownViewEvent(ViewEventBus* bus, std::string_view screenId) {
  ViewEvent event;
  event.mutable_screen_shown()->set_screen_id(std::string(screenId));
  Raise(bus, std::move(event));
}

void SubscribeButtonClickedViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kButtonClicked, std::move(callback));
}

void RaiseButtonClickedViewEvent(ViewEventBus* bus, std::string_view buttonKey) {
  // A click before the bus exists only plays its sound.
  if (bus == nullptr) return;
  // Past the null check above, the Require inside Raise cannot throw for this event.
  ViewEvent event;
  event.mutable_button_clicked()->set_button_id(std::string(buttonKey));
  Raise(bus, std::move(event));
}

void SubscribeRemoteConfigUpdatedViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kRemoteConfigUpdated, std::move(callback));
}

void UnsubscribeRemoteConfigUpdatedViewEvent(ViewEventBus* bus, const ViewEventCallback& callback) {
  Require(bus).Unsubscribe(ViewEvent::kRemoteConfigUpdated, callback);
}

void RaiseRemoteConfigUpdatedViewEvent(ViewEventBus* bus) {
  ViewEvent event;
  // The returned payload is ignored on purpose: the mutable call alone selects the oneof case.
  // Without it the envelope would go out with no case set.
  event.mutable_remote_config_updated();
  Raise(bus, std::move(event));
}

// Listens for kWordSubmitted, the word itself; the completion that follows under
// kWordSubmittedComplete has its own pair of functions and carries no word.
void SubscribeSubmitWordViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kWordSubmitted, std::move(callback));
}

void RaiseSubmitWordViewEvent(ViewEventBus* bus, std::string_view word) {
  ViewEvent event;
  event.mutable_word_submitted()->set_word_submitted(std::string(word));
  Raise(bus, std::move(event));
}

void SubscribeStagedWordViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kStagedWord, std::move(callback));
}

void RaiseStagedWordViewEvent(ViewEventBus* bus, std::string_view word) {
  ViewEvent event;
  event.mutable_staged_word()->set_word_staged(std::string(word));
  Raise(bus, std::move(event));
}

void SubscribeSwappedLettersViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kSwappedLetters, std::move(callback));
}

void RaiseSwappedLettersViewEvent(ViewEventBus* bus) {
  ViewEvent event;
  event.mutable_swapped_letters();
  Raise(bus, std::move(event));
}

void SubscribeSubmitWordCompletedViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kWordSubmittedComplete, std::move(callback));
}

void RaiseSubmitWordCompletedViewEvent(ViewEventBus* bus) {
  ViewEvent event;
  event.mutable_word_submitted_complete();
  Raise(bus, std::move(event));
}

void SubscribeExtraLetterPowerUpViewEvent(ViewEventBus* bus, ViewEventCallback callback) {
  Require(bus).Subscribe(ViewEvent::kExtraLetterPowerUp, std::move(callback));
}

void UnsubscribeExtraLetterPowerUpViewEvent(ViewEventBus* bus, const ViewEventCallback& callback) {
  Require(bus).Unsubscribe(ViewEvent::kExtraLetterPowerUp, callback);
}

void RaiseExtraLetterPowerUpViewEvent(ViewEventBus* bus) {
  ViewEvent event;
  event.mutable_extra_letter_power_up();
  Raise(bus, std::move(event));
}

}  // namespace game
