#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/screen/FreshOnCopy.h"
#include "match/screen/MatchPowerUpFlow.h"

namespace Vevidu::Game {

class IMatchPlayScreen;
class MatchControlBar;
class TurnExtendPowerUpSequence;

// Carries a match screen's power-up and gems video flow on the screen's own
// node, with every control bar's gems video buttons bound to it, so that
// both screens get them from one call when they initialise.
class MatchPowerUps : public Engine::Component {
  ENGINE_COMPONENT(MatchPowerUps)
 public:
  // Once per screen: a second call answers the flow already attached.
  static MatchPowerUpFlow& Attach(IMatchPlayScreen& screen, TurnExtendPowerUpSequence* turnExtend,
                                  const std::vector<Engine::Ref<MatchControlBar>>& bars);

  // None before Attach.
  MatchPowerUpFlow* Flow() const { return flow_ ? &*flow_ : nullptr; }
  void OnGemRvClicked();
  void OnGemRvHighCpmClicked();

 private:
  FreshOnCopy<MatchPowerUpFlow> flow_;
};

}  // namespace Vevidu::Game
