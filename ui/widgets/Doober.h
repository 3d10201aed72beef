#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/fx/Trail.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vevidu::Game {

// A reward icon that pops where a reward was earned and flies to the counter
// it feeds. It is a view only: the caller grants the reward itself. One
// instance per flight, placed on the dialog canvas; it destroys its own
// object when the flight ends.
class Doober : public Engine::Component {
  ENGINE_COMPONENT(Doober)
  ENGINE_REFS(Engine::Component, Trail, IconGroup, Icon, clone_)
 public:
  static constexpr const char* Asset = "UI/Doober";

  // Each yields the doober right after its set-up, or once Play has
  // completed with `autoPlay`. A null `from` starts at the screen centre.
  static Engine::Task<Doober*> Spawn(Engine::Node* from, Engine::Node* to, bool autoPlay, std::int32_t iconEtid);
  static Engine::Task<Doober*> Spawn(Engine::Node* from, Engine::Node* to, bool autoPlay, std::string assetPath,
                                     std::int32_t iconEtid);
  // Faults when the asset cannot be created or carries no doober.
  static Engine::Task<Doober*> Spawn(Engine::Vec2 fromScreenPos, Engine::Vec2 toScreenPos, bool autoPlay,
                                     Engine::Node* clone, std::string assetPath, std::int32_t iconEtid);
  // Flies an inactive copy of `source` in place of the icon.
  static Engine::Task<Doober*> SpawnClone(Engine::Node& source, Engine::Node* to, bool autoPlay);

  // The screen point (pixels) of a node, as its canvas draws it.
  static Engine::Vec2 ScreenPointOf(const Engine::Node& node);

  void Init(Engine::Vec2 startScreenPos, Engine::Vec2 endScreenPos, Engine::Node* clone, std::int32_t iconEtid);
  // The pop and the flight; completes when 90 % of the flight has passed.
  Engine::Task<void> Play();
  // The flight alone; completes once the doober has been destroyed.
  Engine::Task<void> JustPlayFly();

  Engine::Vec3 StartWorldPos() const { return startWorld_; }
  Engine::Vec3 EndWorldPos() const { return endWorld_; }

  Engine::Ref<Engine::Trail> Trail;
  Engine::Ref<Engine::CanvasGroup> IconGroup;
  Engine::Ref<Engine::Image> Icon;
  float ScaleDuration = 0.2F;
  float HoldDelay = 0.3F;
  float FlyDuration = 0.5F;

 private:
  void DefaultPlay();
  void ClonePlay();
  // Starts the curved flight from where the doober stands.
  Engine::Tween StartFlight(bool destroyAtEnd);
  void SetTrail(bool on);
  void AlmostComplete();

  Engine::Ref<Engine::Node> clone_;
  Engine::Vec2 startScreen_;
  Engine::Vec2 endScreen_;
  Engine::Vec3 startWorld_;
  Engine::Vec3 endWorld_;
  Engine::Promise<void> playPromise_;
};

}  // namespace Vevidu::Game
