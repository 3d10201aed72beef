#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class TaskListItemView;

// One row per task chain of a world, the chain's first open task (or its last
// when all are done), in display order. Rows are reused by position; taps
// are ignored while a completion plays.
class TaskListView : public Engine::Component {
  ENGINE_COMPONENT(TaskListView)
  ENGINE_REFS(Engine::Component, itemViewTemplate)
 public:
  Engine::Ref<TaskListItemView> itemViewTemplate;
  bool DisableCompletingTasks = false;

  void Setup(const std::string& taskGroupId);
  const std::vector<Engine::Ref<TaskListItemView>>& Rows() const { return itemViewInstances_; }

 private:
  void OnItemClicked(TaskListItemView& item);

  std::vector<Engine::Ref<TaskListItemView>> itemViewInstances_;
};

}  // namespace Vevidu::Game
