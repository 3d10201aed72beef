#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class LTOHUD;

// The offer strip as the feature bar holds it, in a button's place: the
// bar's rebuilds render the strip, and the place shows only while the strip
// holds an offer's button, so a bar with no running offer keeps no gap.
class LTOHUDBarButton : public FeatureHudButton {
  ENGINE_COMPONENT(LTOHUDBarButton)
  ENGINE_REFS(FeatureHudButton, Strip)
 public:
  static constexpr const char* Asset = "UI/FeatureBar/LTOHUD";

  Engine::Ref<LTOHUD> Strip;

  void Init() override { Render(); }
  void Render() override;
  Engine::Task<void> Rebuild() override;
};

}  // namespace Vevidu::Game
