/*
 * Finds or builds the content library, publishes it in the service locator and awaits its opening.
 * A library built here is owned by the startup context, while the locator is given a plain
 * pointer. After the await the paths part: a run torn down ends silently, a full disk or a false
 * answer fails the step with a restart, other exceptions leave the coroutine, and success
 * completes it.
 */
#include "app/core/EntityTemplateInitDependencyAction.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/DiskFullReport.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/EntityTemplateManager.h"
#include "engine/device/Files.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

Engine::Task<void> EntityTemplateInitDependencyAction::Execute() {
  // A library already in the slot is reused, but Init is still called on it.
  auto* templates = ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) {
    // The content host is known only once discovery has run, so the library is made here.
    auto* environment = Shell::Environment::Current();
    // Thrown before anything is built or published, so the context and the slot stay as they were.
    if (environment == nullptr) throw std::logic_error("The content library needs the current environment");
    context_.Templates = std::make_unique<EntityTemplateManager>(ServiceLocator::Manifest(), environment->AssetPath(),
                                                                 std::string(Shell::Environment::PlatformAndroid));
    templates = context_.Templates.get();
    // Published before Init has run, so a filled slot does not prove that the library is open.
    ServiceLocator::SetGlobalEntityTemplateManager(templates);
  }
  bool initialized = false;
  std::exception_ptr error;
  const auto alive = context_.Lifetime.Watch();
  try {
    initialized = co_await templates->Init(Engine::Files::PersistentDataPath().string());
  } catch (...) {
    // The error is only stored here, because handling it uses the step and the lifetime check has
    // to come first.
    error = std::current_exception();
  }
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (error) {
    DiskFullReport::FailOrRethrow(*this, error);
    // Reached after a full disk has been reported. Going on would fail the step a second time with
    // the general message, as the init flag is still false.
    co_return;
  }
  if (!initialized) {
    OnFailed(InitFailedMessage, PanicSolution::Restart);
    co_return;
  }
  templates->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  OnComplete();
}

std::vector<StepClass> EntityTemplateInitDependencyAction::GetDependencies() const {
  return {StepClassOf<EngineInitDependencyAction>(), StepClassOf<BootstrapDependencyAction>(),
          StepClassOf<ManifestLoadDependencyAction>()};
}

std::string EntityTemplateInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_entity_template");
}

}  // namespace Vevidu::Game
