#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/rewards/temple/TempleCountdown.h"

namespace Vevidu::Game {

class TextLabel;

// The home tab's way into the temple: a countdown to the window's end and
// the pickaxes held. At the window's end, or once the fifth door is open, it
// asks its owner to re-render (`OnRefreshNeeded`), which drops the button
// while the temple is inactive.
class TempleHudButton : public Engine::Component {
  ENGINE_COMPONENT(TempleHudButton)
  ENGINE_REFS(Engine::Component, timerLabel, pickaxeLabel)
 public:
  static constexpr const char* Asset = "UI/HUD/TempleHudButton";

  void Setup() { countdown_.Start(); }
  void OnPlayClicked();

  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> pickaxeLabel;
  std::function<void()> OnRefreshNeeded;

  bool IsCountingDown() const { return countdown_.IsCountingDown(); }

 protected:
  void OnEnable() override { TempleCountdown::CheckDoorsLeft(OnRefreshNeeded); }
  void OnUpdate() override;

 private:
  TempleCountdown countdown_;
};

}  // namespace Vevidu::Game
