#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ProgressBar;
class StateSwitch;
class TextLabel;

// The race's progress at a match end: a dot a goal point, filled from the
// score before the match to the score after it.
class RaceModeMatchWidget : public Engine::Component {
  ENGINE_COMPONENT(RaceModeMatchWidget)
  ENGINE_REFS(Engine::Component, stateSwitch, progressBar, scoreText, goalText, dotTemplate, dotContainer)
 public:
  static constexpr const char* Asset = "UI/RaceMode/RaceModeMatchWidget";
  static constexpr float AnimateSeconds = 0.5F;
  static constexpr float PopScale = 1.2F;

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<ProgressBar> progressBar;
  Engine::Ref<TextLabel> scoreText;
  std::vector<Engine::Ref<TextLabel>> goalText;
  Engine::Ref<Engine::Image> dotTemplate;
  Engine::Ref<Engine::Node> dotContainer;

  // A copy of the widget's asset fitted into `slot` and set up; null while no such asset loads.
  static RaceModeMatchWidget* Place(Engine::Node& slot);

  void Setup();
  Engine::Task<void> Animate();
};

}  // namespace Vevidu::Game
