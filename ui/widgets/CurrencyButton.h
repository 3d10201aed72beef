#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace game {
class EntityTemplate;
class Requirement;
}  // namespace game

namespace Vevidu::Game {

class TextLabel;

// The price part of a buy button: the amount to pay and the icon of the
// resource paid with. It does not compare the price with the player's balance
// and does not colour it.
class CurrencyButton : public Engine::Component {
  ENGINE_COMPONENT(CurrencyButton)
  ENGINE_REFS(Component, CurrencyLabel, IconContainer)
 public:
  Engine::Ref<TextLabel> CurrencyLabel;
  // Receives the resource's icon.
  Engine::Ref<Engine::Node> IconContainer;

  std::int32_t AmountRequired() const { return amountRequired_; }
  // Owned by the template manager; null until set.
  const game::EntityTemplate* EntityTemplate() const { return entityTemplate_; }

  // A resource requirement's resource and amount; any other kind logs an
  // error and changes nothing.
  void SetCurrency(const game::Requirement& requirement);
  // Shows the amount ("N0") at once and starts loading the icon without
  // waiting; a template that is missing fails only that load.
  void SetCurrency(const game::EntityTemplate* entityTemplate, std::int32_t required);
  void UpdateColor() {}
  void Refresh() {}

 private:
  Engine::Task<void> LoadIcon(const game::EntityTemplate* entityTemplate);

  std::int32_t amountRequired_ = 0;
  const game::EntityTemplate* entityTemplate_ = nullptr;
};

}  // namespace Vevidu::Game
