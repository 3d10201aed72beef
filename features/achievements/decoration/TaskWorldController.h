#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/tuning_tasks.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TaskWorldMarkerObject;
class TaskWorldObject;

// The root of a world asset: it owns the placeholders (one per object id, at
// its drawing position), the scene objects and the task markers currently in
// the world, and adds and removes them. Id 0 is never registered.
class TaskWorldController : public Engine::Component {
  ENGINE_COMPONENT(TaskWorldController)
  ENGINE_REFS(Engine::Component, container)
 public:
  // Receives the placeholders and the markers.
  Engine::Ref<Engine::Node> container;
  bool Interactable = false;

  Engine::Node* ObjectContainer() const;
  void Init(const game::TaskWorldComponent& worldComponent);
  Engine::Task<void> Show();
  Engine::Task<void> Hide();
  Engine::Task<void> AddTaskToWorld(const game::TaskWorldMarkerObjectParams& params, bool animateIn, float animDelay);
  Engine::Task<void> RemoveTaskFromWorld(std::int32_t taskEtid, bool animateOut, float animDelay);
  Engine::Task<void> AddItemToWorld(const game::TaskWorldObjectParams& params, bool animateIn, float animDelay);
  Engine::Task<void> RemoveItemFromWorld(std::int32_t id, bool animateOut, float animDelay);
  // Each marker's indicator shows exactly when its task can be completed.
  void UpdateWorldTasks();
  // The scene objects only, not the markers.
  void SetGrayscaleEnabled(bool enabled);

  const std::map<std::int32_t, Engine::Ref<TaskWorldMarkerObject>>& Markers() const { return worldTaskMarkers_; }
  const std::map<std::int32_t, Engine::Ref<TaskWorldObject>>& Objects() const { return worldTaskObjects_; }

 private:
  template <class T>
  Engine::Task<void> AddWorldObject(std::map<std::int32_t, Engine::Ref<T>>& map, std::int32_t id, T& object,
                                    bool animateIn, float animDelay);
  template <class T>
  Engine::Task<void> RemoveWorldObject(std::map<std::int32_t, Engine::Ref<T>>& map, std::int32_t id, bool animateOut,
                                       float animDelay);

  std::map<std::int32_t, Engine::Ref<TaskWorldMarkerObject>> worldTaskMarkers_;
  std::map<std::int32_t, Engine::Ref<TaskWorldObject>> worldTaskObjects_;
  std::map<std::int32_t, Engine::Ref<Engine::Node>> worldTaskObjectPlaceholders_;
};

}  // namespace Vevidu::Game
