#pragma once

#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

// A screen view of the league screens; it behaves as any screen view.
class LeagueScreenView : public ScreenView {
  ENGINE_COMPONENT(LeagueScreenView)
};

}  // namespace Vevidu::Game
