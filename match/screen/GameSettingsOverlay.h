#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;

// The settings of a running match: music, sound effects and haptics, each
// full or off, written to the device's preferences at once. `Show` completes
// when the overlay is closed.
class GameSettingsOverlay : public Engine::Component {
  ENGINE_COMPONENT(GameSettingsOverlay)
  ENGINE_REFS(Engine::Component, container, MusicSwitch, SfxSwitch, HapticsSwitch)
 public:
  static constexpr const char* On = "on";
  static constexpr const char* Off = "off";

  Engine::Ref<Engine::Node> container;
  Engine::Ref<StateSwitch> MusicSwitch;
  Engine::Ref<StateSwitch> SfxSwitch;
  Engine::Ref<StateSwitch> HapticsSwitch;

  Engine::Task<void> Show();
  void Close();
  void OnMusicToggled();
  void OnSfxToggled();
  void OnHapticsToggled();

  bool IsOpen() const { return closePromise_.has_value(); }

 private:
  std::optional<Engine::Promise<bool>> closePromise_;
};

}  // namespace Vevidu::Game
