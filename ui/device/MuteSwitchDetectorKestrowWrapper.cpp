/*
 * Passes each mute report on through the wrapper's own event, and on start looks for a detector on
 * its own node when none is set, logging an error if that finds nothing.
 */
#include "ui/device/MuteSwitchDetectorKestrowWrapper.h"

#include "engine/core/Logger.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void MuteSwitchDetectorKestrowWrapper::OnMuteSwitchChanged(bool isMuted) { OnDeviceMuteStateChanged.Invoke(isMuted); }

void MuteSwitchDetectorKestrowWrapper::OnStart() {
  if (detector) return;
  detector = GetComponent<Engine::MuteSwitchDetector>();
  if (!detector) {
    Engine::Logger::Get("Vevidu.Game.MuteSwitchDetectorKestrowWrapper")
        .Error(
            "Mute switch detector is not linked to the kestrow wrapper - please link it or device mute "
            "functionality won't work");
  }
}

}  // namespace Vevidu::Game
