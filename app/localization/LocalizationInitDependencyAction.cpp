/*
 * Runs the manager's Init as one step of the boot and reports a single outcome: complete, failed
 * with a restart, or whatever DiskFullReport makes of an exception. The manager is asked for when
 * the step executes, not when it is built.
 */
#include "app/localization/LocalizationInitDependencyAction.h"

#include <exception>

#include "app/core/DiskFullReport.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/localization/ILocalizationManager.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

Engine::Task<void> LocalizationInitDependencyAction::Execute() {
  ILocalizationManager* manager = source_();
  if (manager == nullptr) {
    OnFailed(InitFailedMessage, PanicSolution::Restart);
    co_return;
  }
  bool initialized = false;
  // Kept until after the liveness check, because reporting it uses this step.
  std::exception_ptr error;
  const auto alive = lifetime_.Watch();
  try {
    initialized = co_await manager->Init();
  } catch (...) {
    error = std::current_exception();
  }
  // The guard's flag is a local of the coroutine, so it can be read once the step is gone. No
  // member may be used between the wait and this check.
  if (!alive) co_return;
  if (error) {
    DiskFullReport::FailOrRethrow(*this, error);
    co_return;
  }
  if (!initialized) {
    OnFailed(InitFailedMessage, PanicSolution::Restart);
    co_return;
  }
  OnComplete();
}

std::vector<StepClass> LocalizationInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<ManifestLoadDependencyAction>(),
          StepClassOf<RemoteConfigurationInitDependencyAction>()};
}

std::string LocalizationInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_localization");
}

}  // namespace Vevidu::Game
