#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TaskWorldView;
class TextLabel;

// One world of the gallery: its state, its picture or live preview, and its progress.
class DecorationWorldListItemView : public Engine::Component {
  ENGINE_COMPONENT(DecorationWorldListItemView)
  ENGINE_REFS(Engine::Component, stateSwitch, taskWorldPreview, progressBar, progressLabel, completedImage)
 public:
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TaskWorldView> taskWorldPreview;
  Engine::Ref<Engine::Node> progressBar;
  Engine::Ref<TextLabel> progressLabel;
  Engine::Ref<Engine::Node> completedImage;
};

}  // namespace Vevidu::Game
