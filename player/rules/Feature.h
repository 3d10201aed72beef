#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The one question feature code asks: is this content feature open for the
// current player now? Evaluated afresh on every call, never cached.
class Feature {
 public:
  // The feature component of the template passes its visible and then its
  // unlock list for the current player at the game time. A template without
  // a feature component is logged and stays locked.
  static bool IsUnlocked(std::int32_t entityTemplateId);
};

}  // namespace Vevidu::Game
