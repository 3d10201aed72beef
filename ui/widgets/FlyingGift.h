#pragma once

#include "engine/core/Task.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vevidu::Game {

// A one-shot effect: a gift flies from a point to the centre of the view,
// swells and bursts, then fades out and destroys itself.
class FlyingGift : public Engine::Component {
  ENGINE_COMPONENT(FlyingGift)
  ENGINE_REFS(Engine::Component, GiftIcon, MainCanvasGroup)
 public:
  static constexpr const char* Asset = "UI/FlyingGift";

  // Faults when the asset cannot be created or carries no gift.
  static Engine::Task<bool> FlyToCenterScreen(Engine::Node& container, Engine::Vec3 position);
  // True once the burst has ended (the fade still runs on for a moment).
  Engine::Task<bool> Fly();

  Engine::Ref<Engine::Image> GiftIcon;
  Engine::Ref<Engine::CanvasGroup> MainCanvasGroup;

 private:
  void Burst();

  Engine::Promise<bool> promise_;
};

}  // namespace Vevidu::Game
