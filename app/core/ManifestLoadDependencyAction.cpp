/*
 * Creates the manifest manager, hands its ownership to the startup context, and waits for it to
 * load. The step ends in one of three ways: complete, failed with an offer to restart, or silent
 * because a restart ended the run during the wait. It needs the configuration and version map that
 * earlier steps left behind.
 */
#include "app/core/ManifestLoadDependencyAction.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/DiskFullReport.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/manifest/ManifestManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/device/Files.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

Engine::Task<void> ManifestLoadDependencyAction::Execute() {
  auto* environment = Shell::Environment::Current();
  if (environment == nullptr || environment->Configuration() == nullptr)
    throw std::logic_error("The manifest needs the environment's configuration from discovery");
  context_.Manifest = std::make_unique<Shell::ManifestManager>(
      context_.Requests(), Engine::Files::PersistentDataPath().string(), environment->EnvironmentName(),
      std::string(Shell::Environment::PlatformAndroid));
  // The slot gets a plain pointer while the context keeps ownership. It is filled before the load,
  // so the manager can be found while still loading.
  ServiceLocator::SetManifest(context_.Manifest.get());
  bool loaded = false;
  std::exception_ptr error;
  // Taken before the wait, because afterwards `context_` itself may no longer be readable.
  const auto alive = context_.Lifetime.Watch();
  try {
    loaded = co_await context_.Manifest->Init(*environment->Configuration(),
                                              environment->GetAppVersion().value_or(game::ApplicationVersion()),
                                              context_.Discovery.ManifestVersionMapInOrder);
  } catch (...) {
    // Only stored here: handling it uses this step, which must first be known to be alive.
    error = std::current_exception();
  }
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (error) {
    DiskFullReport::FailOrRethrow(*this, error);
    co_return;
  }
  // Init can also fail without throwing, by returning false.
  if (!loaded) {
    OnFailed(LoadFailedMessage, PanicSolution::Restart);
    co_return;
  }
  OnComplete();
}

std::vector<StepClass> ManifestLoadDependencyAction::GetDependencies() const {
  return {StepClassOf<EngineInitDependencyAction>(), StepClassOf<BootstrapDependencyAction>(),
          StepClassOf<ServiceDiscoveryDependencyAction>()};
}

std::string ManifestLoadDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_load_manifest");
}

}  // namespace Vevidu::Game
