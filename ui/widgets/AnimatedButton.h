#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Vevidu::Game {

// A clickable element that plays its "Pressed" animation before it clicks: a
// primary-button click sets the animator's trigger, and 0.1 s later plays the
// click sound and raises onClick. Input stays blocked for 0.5 s after a
// click, so a second tap within that time is dropped. Its timers run on real
// time.
class AnimatedButton : public Engine::Component, public Engine::PointerHandler {
  ENGINE_COMPONENT(AnimatedButton)
  ENGINE_REFS(Engine::Component, onClick, animator_)
 public:
  static constexpr float ClickDelaySeconds = 0.1f;
  static constexpr float InputBlockSeconds = 0.5f;

  bool interactable = true;
  Engine::Event<> onClick;

  bool IsInputBlocked() const { return inputBlocked_; }
  // The animation, the sound and the click, without blocking input; nothing while inactive.
  void Press();

  unsigned HandledEvents() const override;
  void OnPointerClick(Engine::PointerEvent& event) override;

 protected:
  void OnStart() override;

 private:
  void Click();

  Engine::Ref<Engine::Animator> animator_;
  bool inputBlocked_ = false;
};

}  // namespace Vevidu::Game
