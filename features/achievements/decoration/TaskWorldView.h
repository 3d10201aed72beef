#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/tuning_tasks.pb.h"
#include "schema/game/minigames/TaskWorldComponent.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TaskWorldController;

// Hosts one decoration world at a time: loads it from its content and the
// player's completed tasks into `worldContainer`, and plays a completed
// task's object and marker changes. Scene objects and markers are never
// saved: every load rebuilds them.
class TaskWorldView : public Engine::Component {
  ENGINE_COMPONENT(TaskWorldView)
  ENGINE_REFS(Engine::Component, worldContainer, worldController)
 public:
  Engine::Ref<Engine::Node> worldContainer;

  Engine::Task<void> Setup(std::int32_t worldEtid);
  // The scene objects only: the player's progress, or the finished world greyed out.
  Engine::Task<void> SetupPreview(std::int32_t worldEtid, bool previewCompleted);
  Engine::Task<void> UnloadActiveWorld();
  Engine::Task<void> HideActiveWorld();
  Engine::Task<void> ShowActiveWorld();
  Engine::Task<void> HandleTaskCompleted(std::int32_t completedTaskEtid, std::vector<std::int32_t> newTaskEtids);
  Engine::Task<void> PlaceTaskInWorld(std::int32_t taskEtid, bool animateIn);
  void UpdateWorldTasks();

  TaskWorldController* Controller() const;
  Engine::Node* WorldTransform() const;
  bool WorldInteractable() const;
  void SetWorldInteractable(bool interactable);

 private:
  bool LoadWorld(std::int32_t worldEtid);
  Engine::Task<void> PlaceTasksInWorld(const std::vector<std::int32_t>& taskEtids, bool animateIn);
  void LoadCompletedTaskObjects(const std::vector<std::int32_t>* completedTasks);

  Engine::Ref<TaskWorldController> worldController;
  std::optional<game::TaskWorldComponent> worldComponent_;
  game::TaskWorldLookup lookup_;
  bool isHidden_ = false;
  bool tasksLoaded_ = false;
};

}  // namespace Vevidu::Game
