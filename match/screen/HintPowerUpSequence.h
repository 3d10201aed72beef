#pragma once

#include "match/screen/SequenceBehaviour.h"

namespace Vevidu::Game {

// The hint power-up's overlay: the plain sequence, for a layout to place.
class HintPowerUpSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(HintPowerUpSequence)
 public:
  static constexpr const char* Asset = "UI/Match/HintPowerUpSequence";
};

}  // namespace Vevidu::Game
