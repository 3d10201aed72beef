#pragma once

#include <functional>

#include "engine/core/Signal.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

// A sequence's subscription to the match-updated event of the game's match
// manager. Not copied with its component: a clone starts unsubscribed.
class MatchUpdatesHook {
 public:
  using Handler = std::function<void(const Services::Social::Match&)>;

  MatchUpdatesHook() = default;
  MatchUpdatesHook(const MatchUpdatesHook& /*other*/) {}
  MatchUpdatesHook& operator=(const MatchUpdatesHook& /*other*/) { return *this; }
  ~MatchUpdatesHook() = default;

  // Subscribes once; nothing when already subscribed or when no match manager is installed.
  void Subscribe(Handler handler);
  void Unsubscribe();
  bool Subscribed() const { return subscribed_; }

 private:
  Engine::Subscription subscription_;
  bool subscribed_ = false;
};

}  // namespace Vevidu::Game
