#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Common {

class ViewObjectPool;

// How a pool hides and shows its members.
enum class PoolBehaviour {
  ActiveFlag = 0,  // hidden: deactivated
  AlphaGroup = 1,  // hidden: alpha 0, not interactable, not blocking pointer hits
};

// Marks a view object as a member of a pool.
class ViewObjectPoolItem : public Engine::Component {
  ENGINE_COMPONENT(ViewObjectPoolItem)
  ENGINE_REFS(Engine::Component, alphaGroup)
 public:
  bool isInPool = false;
  // The owning pool; cleared when the pool goes first.
  ViewObjectPool* pool = nullptr;
  // Only under the AlphaGroup behaviour.
  Engine::Ref<Engine::CanvasGroup> alphaGroup;
};

}  // namespace Vevidu::Common
