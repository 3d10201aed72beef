/*
 * Loading step, run after the bootstrap, that starts local play over the persistent data
 * directory; a null result is reported as a failure and returns early, so OnComplete never follows
 * OnFailed.
 */
#include "app/lobby/LocalPlayerDependencyAction.h"

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "engine/device/Files.h"

namespace Vevidu::Game {

Engine::Task<void> LocalPlayerDependencyAction::Execute() {
  if (services_.StartLocalPlay(Engine::Files::PersistentDataPath()) == nullptr) {
    OnFailed("The local player needs the app's services", PanicSolution::Restart);
    co_return;
  }
  OnComplete();
}

std::vector<StepClass> LocalPlayerDependencyAction::GetDependencies() const {
  return {StepClassOf<BootstrapDependencyAction>()};
}

}  // namespace Vevidu::Game
