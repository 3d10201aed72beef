#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

// A feature's button on the feature bar. Each feature's own button derives
// from it and decides its own look; this base stands for a feature that is
// not in the game yet: its button stays hidden unless the bar shows it, and
// a tap on it opens a placeholder.
class FeatureHudButton : public Engine::Component {
  ENGINE_COMPONENT(FeatureHudButton)
 public:
  // The side of a button's cell on the bar, whose scale makes it a finger's tap (48 dp): a button takes its taps
  // over its cell at least.
  static constexpr float BarCellSide = 170;

  // The feature's template, for a button that reads its component (the ad ladder).
  std::int32_t FeatureEtid = 0;
  // Called when the player selects the button.
  std::function<void()> OnSelected;
  // The feature's name on the placeholder.
  std::string PlaceholderName;

  virtual void Init() { Render(); }
  // Shows the button when its feature has something to show.
  virtual void Render() { GetNode().SetActive(false); }
  // For a button that rebuilds itself over later frames (the offers HUD).
  virtual Engine::Task<void> Rebuild() {
    Render();
    co_return;
  }
  // Bound to the button's tap: the selection callback, else the placeholder.
  virtual void OnClicked();
};

}  // namespace Vevidu::Game
