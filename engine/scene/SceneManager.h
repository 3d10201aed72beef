#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace Engine {

// Scenes by name, each a function that builds its roots. Loading one takes
// effect at the start of the next frame: every root not marked persistent is
// destroyed (with its hooks), then the scene builds.
class SceneManager {
 public:
  static SceneManager& Main();

  void Register(std::string name, std::function<void()> build);
  bool Has(std::string_view name) const;
  // False (and an error log) for a scene that is not registered.
  bool Load(std::string_view name);
  bool IsLoadPending() const { return !pending_.empty(); }
  const std::string& ActiveScene() const { return active_; }

  // The frame loop's scene step.
  void ApplyPendingLoad();
  Signal<const std::string&>& Loaded() { return loaded_; }

  void Reset();

 private:
  std::map<std::string, std::function<void()>, std::less<>> scenes_;
  std::string pending_;
  std::string active_;
  Signal<const std::string&> loaded_;
};

}  // namespace Engine
