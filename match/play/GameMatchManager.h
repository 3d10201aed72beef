#pragma once

#include "engine/core/Signal.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

// The game side's match manager, for now only its match-updated event: raised
// on the main thread whenever the game learns that a match changed (a refresh
// of the match list, a pushed update, a change of a local match). Overlays
// that wait for the opponent subscribe while they wait.
class GameMatchManager {
 public:
  Engine::Signal<const Services::Social::Match&> OnMatchUpdated;
};

}  // namespace Vevidu::Game
