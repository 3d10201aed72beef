/*
 * Keeps scene builders by name and splits a load in two: Load checks the name and notes it, and
 * ApplyPendingLoad later swaps the roots. A second Load before that step replaces the first.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Logger.h"
#include "engine/scene/World.h"

namespace Engine {

SceneManager& SceneManager::Main() {
  static SceneManager manager;
  return manager;
}

void SceneManager::Register(std::string name, std::function<void()> build) {
  scenes_[std::move(name)] = std::move(build);
}

bool SceneManager::Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool SceneManager::Load(std::string_view name) {
  if (!Has(name)) {
    Logger::Get("Engine.SceneManager").Error("There is no scene named " + std::string(name));
    return false;
  }
  pending_ = std::string(name);
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pending_.empty()) return;
  // Emptied before any hook or builder runs, so a Load made by one of them stays pending for the
  // next step.
  const std::string name = std::exchange(pending_, std::string());
  World::Main().DestroyNonPersistentRoots();
  active_ = name;
  auto it = scenes_.find(name);
  if (it != scenes_.end()) it->second();
  loaded_.Raise(active_);
}

void SceneManager::Reset() {
  scenes_.clear();
  pending_.clear();
  active_.clear();
}

}  // namespace Engine
