#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "ui/device/HapticsExpression.h"

namespace Vevidu::Game {

// The game's button: the engine's button that, on each click, clears the
// event system's selection, plays its click sound and haptic, and raises the
// button-clicked view event with its id, which tutorials and scripts wait for.
class GameButton : public Engine::Button {
  ENGINE_COMPONENT(GameButton)
 public:
  // No view event when empty.
  std::string EventButtonID;
  bool PlayClickSound = true;
  std::string ClickSoundClip = "ButtonClick";
  bool PlayHaptic = false;
  Vevidu::Game::HapticsExpression HapticsExpression = Vevidu::Game::HapticsExpression::ImpactLight;

  bool IsMarkedSelected() const { return selected_; }

  void OnSelect() override;
  void OnPointerExit(Engine::PointerEvent& event) override;

 protected:
  void OnStart() override;

 private:
  void HandleClick();

  // Not copied with the component: a clone subscribes when it starts.
  struct ClickHook {
    Engine::Subscription subscription;
    ClickHook() = default;
    ClickHook(const ClickHook& /*other*/) {}
    ClickHook& operator=(const ClickHook& /*other*/) { return *this; }
  };

  ClickHook clickHook_;
  bool selected_ = false;
};

}  // namespace Vevidu::Game
