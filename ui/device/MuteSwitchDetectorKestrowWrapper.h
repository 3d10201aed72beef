#pragma once

#include "engine/device/MuteSwitchDetector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

// The main scene's relay of the device's mute switch: the detector's change
// event is bound to OnMuteSwitchChanged in the scene template, and every
// report goes out again on OnDeviceMuteStateChanged for the sound manager.
class MuteSwitchDetectorKestrowWrapper : public Engine::Component {
  ENGINE_COMPONENT(MuteSwitchDetectorKestrowWrapper)
  ENGINE_REFS(Engine::Component, detector, OnDeviceMuteStateChanged)
 public:
  // Set in the scene, or the detector on the same node when the wrapper starts.
  Engine::Ref<Engine::MuteSwitchDetector> detector;
  // True when muted.
  Engine::Event<bool> OnDeviceMuteStateChanged;

  void OnMuteSwitchChanged(bool isMuted);
  // The switch is only relayed, never answered: always false.
  bool IsMuted() const { return false; }

 protected:
  void OnStart() override;
};

}  // namespace Vevidu::Game
