#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

// A "new" marker that shows until a player flag says the item was seen.
class NewBadgeWidget : public Engine::Component {
  ENGINE_COMPONENT(NewBadgeWidget)
  ENGINE_REFS(Engine::Component, newBadgeObject)
 public:
  // Shows the marker while the flag is absent or not above 0.
  void Setup();
  // Sets the flag to 1, then shows the marker again from it.
  void SetSeen();
  // Sets the flag to 0, then shows the marker again from it.
  void ClearFlag();

  Engine::Ref<Engine::Node> newBadgeObject;
  std::string flag;

 protected:
  void OnStart() override { Setup(); }

 private:
  Engine::Task<void> SetFlag(std::int32_t value);
};

}  // namespace Vevidu::Game
