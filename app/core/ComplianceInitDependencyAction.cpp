/*
 * Builds the consent SDK and the compliance manager, then awaits the manager's initialisation and
 * reports the outcome. Both objects belong to the startup context, not to the step, so a later run
 * on the same context finds them and skips the construction.
 */
#include "app/core/ComplianceInitDependencyAction.h"

#include <memory>
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/StartupContext.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/device/Prefs.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/ComplianceManager.h"
#include "features/devtools/DevToolsReach.h"
#include "game/templates/content_localization.pb.h"
#include "platform/consent/ConsentSdk.h"

namespace Vevidu::Game {

Engine::Task<void> ComplianceInitDependencyAction::Execute() {
  if (context_.Compliance == nullptr) {
    context_.ConsentSdk = std::make_unique<Platform::Consent::ConsentSdk>(context_.ConsentSettings);
    // The SDK is made first because the manager's constructor is given it. Settings without prefs
    // of their own fall back to the platform's shared ones. The cast yields null when the
    // registered analytics is absent or of another class.
    context_.Compliance = std::make_unique<ComplianceManager>(
        *context_.ConsentSdk,
        context_.ConsentSettings.prefs != nullptr ? *context_.ConsentSettings.prefs : Engine::Prefs::PlatformShared(),
        dynamic_cast<AnalyticsManager*>(ServiceLocator::Analytics()));
  }
  // Set before the await, so the developer tools have the manager while the consent flow is still
  // running.
  DevToolsReach::Get().Compliance = context_.Compliance.get();
  // Taken before the await and kept in the coroutine frame, so the check afterwards reads no
  // member of a step that may be gone.
  const auto alive = context_.Lifetime.Watch();
  const bool initialized = co_await context_.Compliance->Init();
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (!initialized) OnFailed("Compliance Init Failed", PanicSolution::Restart);
  // After a failure this completion no longer changes the run.
  OnComplete();
}

std::vector<StepClass> ComplianceInitDependencyAction::GetDependencies() const {
  return {StepClassOf<BootstrapDependencyAction>(), StepClassOf<IdentifyPlayerDependencyAction>()};
}

std::string ComplianceInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_compliance");
}

}  // namespace Vevidu::Game
