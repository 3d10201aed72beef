#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class Tooltip;

// The feature bar's decoration button: it opens the temple screen while the
// decoration feature is unlocked, and otherwise says why it is locked.
class DecorationHudButton : public FeatureHudButton {
  ENGINE_COMPONENT(DecorationHudButton)
  ENGINE_REFS(FeatureHudButton, Tooltip)
 public:
  Engine::Ref<Game::Tooltip> Tooltip;

  // Always shown: while the feature is locked its tap says why.
  void Render() override { GetNode().SetActive(true); }
  void OnClick();
  void OnClicked() override { OnClick(); }
};

}  // namespace Vevidu::Game
