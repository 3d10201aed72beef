#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One row of the task list: the task's icon, its cost, one tab per task of its
// chain and its state ("completed", "active" or "locked"). A tap asks the list
// to complete it; a locked task's cost shows under its shade and takes none.
class TaskListItemView : public Engine::Component {
  ENGINE_COMPONENT(TaskListItemView)
  ENGINE_REFS(Engine::Component, stateSwitch, costButton, costLabel, costIcon, taskIcon, tabContainer, tabTemplate)
 public:
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::Button> costButton;
  Engine::Ref<TextLabel> costLabel;
  Engine::Ref<Engine::Image> costIcon;
  Engine::Ref<Engine::Node> taskIcon;
  Engine::Ref<Engine::Node> tabContainer;
  Engine::Ref<StateSwitch> tabTemplate;
  std::function<void(TaskListItemView&)> OnClicked;

  void Setup(std::int32_t taskEtid);
  void OnClick();
  std::int32_t TaskEtid() const { return taskEtid_; }

 private:
  std::int32_t taskEtid_ = 0;
};

}  // namespace Vevidu::Game
