/*
 * Start-up step that brings Firebase up after service discovery. It switches off automatic push
 * token registration, waits for the SDK's dependency check, then publishes the app in the context
 * and hands the analytics back end to the installed manager. It ends in OnComplete or OnFailed, or
 * in neither when the run was torn down during the wait.
 */
#include "app/remoteconfig/FirebaseInitDependencyAction.h"

#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "features/analytics/AnalyticsManager.h"
#include "game/templates/content_localization.pb.h"
#include "platform/appplatform/FirebaseAnalyticsProvider.h"
#include "platform/appplatform/FirebaseApp.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FirebaseInitDependencyAction"); }

}  // namespace

FirebaseInitDependencyAction::FirebaseInitDependencyAction(StartupContext& context,
                                                           Platform::AppPlatform::FirebaseApp& app,
                                                           Platform::AppPlatform::FirebaseAnalyticsProvider& analytics)
    : context_(context), app_(app), analytics_(analytics) {}

// The shorter constructors delegate, so a default instance is fetched just for the part the caller
// left out.
FirebaseInitDependencyAction::FirebaseInitDependencyAction(StartupContext& context,
                                                           Platform::AppPlatform::FirebaseApp& app)
    : FirebaseInitDependencyAction(context, app, Platform::AppPlatform::FirebaseAnalyticsProvider::DefaultInstance()) {}

FirebaseInitDependencyAction::FirebaseInitDependencyAction(StartupContext& context)
    : FirebaseInitDependencyAction(context, Platform::AppPlatform::FirebaseApp::DefaultInstance()) {}

Engine::Task<void> FirebaseInitDependencyAction::Execute() {
  // The push token is registered by the push step, not by the SDK on its own.
  app_.SetTokenRegistrationOnInitEnabled(false);
  // Taken before the wait and held as a local of the coroutine, because neither context_ nor any
  // other member may be touched afterwards until this has been checked.
  const auto alive = context_.Lifetime.Watch();
  const auto status = co_await app_.CheckAndFixDependenciesAsync();
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (status != Platform::AppPlatform::DependencyStatus::Available) {
    const std::string message =
        "Could not resolve all Firebase dependencies: " + Platform::AppPlatform::DependencyStatusName(status);
    Log().Error(message);
    OnFailed(message, PanicSolution::Restart);
    co_return;
  }
  // The context and the analytics are filled in before OnComplete, so whatever completion sets off
  // already finds them.
  context_.Firebase = &app_;
  // Without an installed analytics manager the provider goes unregistered and the step still
  // completes.
  if (auto* analytics = AnalyticsManager::Installed()) analytics->AddAppPlatformProvider(analytics_);
  OnComplete();
}

std::vector<StepClass> FirebaseInitDependencyAction::GetDependencies() const {
  return {StepClassOf<ServiceDiscoveryDependencyAction>()};
}

std::string FirebaseInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_firebase");
}

}  // namespace Vevidu::Game
