#pragma once

#include "engine/math/Color.h"

namespace Vevidu::Game::UI {

// The colours that code (not the screen templates) puts on texts. They never
// change while the game runs.
struct Colors {
  // The cost on the confirm-spend button while the player can afford it.
  static constexpr Engine::Color SpendTextButtonColor{1, 1, 1, 1};
  // The same cost when the player cannot: FF0064.
  static constexpr Engine::Color SpendTextButtonColorInvalid{1, 0, 100 / 255.0f, 1};
  // The colour tag that tutorial text layouts put around their text.
  static constexpr Engine::Color DefaultTextColor{1, 1, 1, 1};
  // What "<strong>" becomes in localized texts: FF2E65.
  static constexpr Engine::Color EmphasisTextColor{1, 46 / 255.0f, 101 / 255.0f, 1};
};

}  // namespace Vevidu::Game::UI
