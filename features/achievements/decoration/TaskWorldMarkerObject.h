#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "features/achievements/decoration/TaskWorldObject.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// The marker of one task in its world; its indicator shows while the task can be completed.
class TaskWorldMarkerObject : public TaskWorldObject {
  ENGINE_COMPONENT(TaskWorldMarkerObject)
  ENGINE_REFS(TaskWorldObject, canCompleteIndicator)
 public:
  Engine::Ref<Engine::Node> canCompleteIndicator;

  void Setup(std::int32_t taskEtid);
  void UpdateUI();
  std::int32_t TaskEtid() const { return taskEtid_; }

 private:
  std::int32_t taskEtid_ = 0;
};

}  // namespace Vevidu::Game
