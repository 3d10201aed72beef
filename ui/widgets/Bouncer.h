#pragma once

#include <optional>

#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// Moves an object to a target and back, endlessly. The origin it returns to
// is where the object stood in the world when the component was created.
class Bouncer : public Engine::Component {
  ENGINE_COMPONENT(Bouncer)
  ENGINE_REFS(Engine::Component, Target, Bouncee)
 public:
  bool AutoPlay = false;
  Engine::Ease ToEase = Engine::kDefaultEase;
  Engine::Ease BackEase = Engine::kDefaultEase;
  Engine::Ref<Engine::Node> Target;
  // Its own node when unset.
  Engine::Ref<Engine::Node> Bouncee;
  // Seconds of each way.
  float Duration = 1;

  Engine::Vec3 Origin();
  bool IsPlaying() const { return playing_; }
  // Ignored while playing; logged and ignored without a target.
  void Play();
  // Ends the bounce and puts the object back at the origin.
  void Stop();
  // Puts the object back at the origin and clears the playing flag, leaving a running bounce alone.
  void Reset();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Engine::Node& BounceeNode();
  void ReturnToOrigin();

  std::optional<Engine::Vec3> origin_;
  Engine::Sequence sequence_;
  bool playing_ = false;
};

}  // namespace Vevidu::Game
