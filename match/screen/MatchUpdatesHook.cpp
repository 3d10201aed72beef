/*
 * Holds one subscription to the match manager's update event; further Subscribe calls do nothing
 * until Unsubscribe.
 */
#include "match/screen/MatchUpdatesHook.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "match/play/GameMatchManager.h"

namespace Vevidu::Game {

void MatchUpdatesHook::Subscribe(Handler handler) {
  if (subscribed_) return;
  GameMatchManager* matches = ServiceLocator::GameMatches();
  // The flag stays false here, so a later call can still subscribe.
  if (matches == nullptr) return;
  subscription_ = matches->OnMatchUpdated.Subscribe(std::move(handler));
  subscribed_ = true;
}

void MatchUpdatesHook::Unsubscribe() {
  subscription_.Reset();
  subscribed_ = false;
}

}  // namespace Vevidu::Game
