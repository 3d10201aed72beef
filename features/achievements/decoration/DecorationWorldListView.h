#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class DecorationWorldListItemView;

// The gallery's list: one row per world of the sequence, filled once when shown.
class DecorationWorldListView : public Engine::Component {
  ENGINE_COMPONENT(DecorationWorldListView)
  ENGINE_REFS(Engine::Component, listItemViewTemplate)
 public:
  Engine::Ref<DecorationWorldListItemView> listItemViewTemplate;

  void Setup();
};

}  // namespace Vevidu::Game
