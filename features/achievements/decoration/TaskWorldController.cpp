/*
 * Puts the scene objects and task markers of one decoration world into the scene and takes them
 * out again. Init creates a placeholder node per object id in drawing order; objects are later
 * instantiated under their placeholder, markers directly under the container. Init therefore has
 * to run before an object is added. Both kinds go through AddWorldObject and RemoveWorldObject,
 * which keep the maps and wait for the transitions: an entry is in its map before it fades in and
 * stays there until it has faded out.
 */
#include "features/achievements/decoration/TaskWorldController.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/achievements/decoration/TaskWorldMarkerObject.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TaskWorldController"); }

// The installed manager is looked up on each call, so one installed later takes over from the
// fallback.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

// Instantiates the asset under `parent`, keeping its own layout, and shows it.
template <class T>
T* Instantiate(const std::string& path, Engine::Node& parent) {
  Engine::Node* node = Assets().CreateAsset(path, "", true);
  if (node == nullptr) return nullptr;
  node->SetParent(&parent, false);
  node->SetActive(true);
  T* component = node->GetComponent<T>();
  // An asset without the wanted component is destroyed again, so that it does not stay under the
  // parent with nothing tracking it. The caller gets null, as it does when the asset cannot be
  // created.
  if (component == nullptr) {
    Log().Error("The asset " + path + " has no world object");
    Engine::Object::Destroy(node);
  }
  return component;
}

}  // namespace

Engine::Node* TaskWorldController::ObjectContainer() const { return container ? container.Get() : nullptr; }

void TaskWorldController::Init(const game::TaskWorldComponent& worldComponent) {
  Interactable = true;
  worldTaskMarkers_.clear();
  worldTaskObjects_.clear();
  worldTaskObjectPlaceholders_.clear();
  Engine::Node* parent = ObjectContainer();
  if (parent == nullptr) return;
  for (const auto& params : worldComponent.task_object_params()) {
    // A repeated object id is a content error: the first placeholder serves.
    if (worldTaskObjectPlaceholders_.contains(params.id())) continue;
    Engine::Node& placeholder = Engine::Node::Create("placeholder_" + std::to_string(params.id()), parent);
    Common::UIUtils::SetParent(placeholder, *parent, true);
    worldTaskObjectPlaceholders_[params.id()] = placeholder;
  }
  // A second pass, because a sibling index can only hold once all the siblings exist: index 2
  // means nothing while there is one child. The first pass has handled every id, so the lookup
  // adds no entry.
  for (const auto& params : worldComponent.task_object_params()) {
    if (auto& placeholder = worldTaskObjectPlaceholders_[params.id()])
      placeholder->SetSiblingIndex(params.sibling_index());
  }
}

// Switches the whole world at once, without a fade; the returned task is already complete.
Engine::Task<void> TaskWorldController::Show() {
  GetNode().SetActive(true);
  return Engine::CompletedTask();
}

Engine::Task<void> TaskWorldController::Hide() {
  GetNode().SetActive(false);
  return Engine::CompletedTask();
}

template <class T>
Engine::Task<void> TaskWorldController::AddWorldObject(std::map<std::int32_t, Engine::Ref<T>>& map, std::int32_t id,
                                                       T& object, bool animateIn, float animDelay) {
  // An object with id 0 stays in the scene as it was instantiated: it plays no transition, and
  // later calls by id do not reach it.
  if (id == 0) co_return;
  // Registered before the wait, so a second add of the same id during the fade finds it and does
  // nothing.
  map[id] = object;
  if (animateIn) co_await object.Show(animDelay);
}

template <class T>
Engine::Task<void> TaskWorldController::RemoveWorldObject(std::map<std::int32_t, Engine::Ref<T>>& map, std::int32_t id,
                                                          bool animateOut, float animDelay) {
  const auto found = map.find(id);
  if (found == map.end()) co_return;
  // The map may change while the hide is awaited. The reference is therefore copied, tested again
  // before the destroy, and the entry erased by id rather than through the iterator.
  Engine::Ref<T> object = found->second;
  if (animateOut && object) co_await object->Hide(animDelay);
  if (object) Engine::Object::Destroy(&object->GetNode());
  map.erase(id);
}

Engine::Task<void> TaskWorldController::AddTaskToWorld(const game::TaskWorldMarkerObjectParams& params, bool animateIn,
                                                       float animDelay) {
  Engine::Node* parent = ObjectContainer();
  if (params.task_prefab().empty() || parent == nullptr || worldTaskMarkers_.contains(params.task_etid())) co_return;
  auto* marker = Instantiate<TaskWorldMarkerObject>(params.task_prefab(), *parent);
  if (marker == nullptr) co_return;
  // Sets the indicator before the fade starts, so the marker appears in its right state.
  marker->Setup(params.task_etid());
  co_await AddWorldObject(worldTaskMarkers_, params.task_etid(), *marker, animateIn, animDelay);
}

Engine::Task<void> TaskWorldController::RemoveTaskFromWorld(std::int32_t taskEtid, bool animateOut, float animDelay) {
  return RemoveWorldObject(worldTaskMarkers_, taskEtid, animateOut, animDelay);
}

Engine::Task<void> TaskWorldController::AddItemToWorld(const game::TaskWorldObjectParams& params, bool animateIn,
                                                       float animDelay) {
  if (params.id() != 0 && worldTaskObjects_.contains(params.id())) co_return;
  const auto placeholder = worldTaskObjectPlaceholders_.find(params.id());
  // An object without its placeholder is a content error: it is left out.
  if (placeholder == worldTaskObjectPlaceholders_.end() || !placeholder->second) co_return;
  // The placeholder fixes the drawing position, so objects may be added in whatever order tasks
  // are completed.
  auto* object = Instantiate<TaskWorldObject>(params.prefab(), *placeholder->second);
  if (object == nullptr) co_return;
  co_await AddWorldObject(worldTaskObjects_, params.id(), *object, animateIn, animDelay);
}

Engine::Task<void> TaskWorldController::RemoveItemFromWorld(std::int32_t id, bool animateOut, float animDelay) {
  return RemoveWorldObject(worldTaskObjects_, id, animateOut, animDelay);
}

void TaskWorldController::UpdateWorldTasks() {
  for (auto& [id, marker] : worldTaskMarkers_) {
    if (marker) marker->UpdateUI();
  }
}

// Reaches the objects registered at the time of the call, so add the objects first.
void TaskWorldController::SetGrayscaleEnabled(bool enabled) {
  for (auto& [id, object] : worldTaskObjects_) {
    if (object) object->SetGrayscaleEnabled(enabled);
  }
}

}  // namespace Vevidu::Game
