#pragma once

#include "engine/ui/Label.h"

namespace Vevidu::Game {

// The game's rich-text label. Once started it is no target of taps, so a tap
// reaches whatever lies beneath it, unless its template sets
// `SkipRaycastDisable`. It runs nothing per frame; `Text()` and `SetText()`
// are the label's own.
class TextLabel : public Engine::Label {
  ENGINE_COMPONENT(TextLabel)
 public:
  bool SkipRaycastDisable = false;

  // Nothing here: the animated label plays its letters from it.
  virtual void TriggerAnimIfRelevant() {}

 protected:
  void OnStart() override;
};

}  // namespace Vevidu::Game
