#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class SkipItsShopDialog;

// The buy button of one position of the skip-its shop.
class SkipItsPackButton : public Engine::Component {
  ENGINE_COMPONENT(SkipItsPackButton)
  ENGINE_REFS(Engine::Component, dialog)
 public:
  void OnClicked();

  int index = 0;
  Engine::Ref<SkipItsShopDialog> dialog;
};

}  // namespace Vevidu::Game
