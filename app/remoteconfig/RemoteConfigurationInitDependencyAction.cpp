/*
 * Creates the remote configuration and global experiment managers in the context, starts their
 * loading and completes without waiting for it. InitAsync then loads the remote configuration
 * first and the experiments second, and a false answer from either is reported through OnFailed.
 * Since it outlasts Execute, it checks after each wait that the run still exists before it touches
 * the step.
 */
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"

#include <memory>
#include <utility>

#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/GlobalExperimentManager.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "game/templates/content_localization.pb.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RemoteConfigurationInitDependencyAction"); }

}  // namespace

RemoteConfigurationInitDependencyAction::RemoteConfigurationInitDependencyAction(
    StartupContext& context, Platform::AppPlatform::FirebaseRemoteConfig& sdk, InitRemote initRemote)
    : context_(context), sdk_(sdk), initRemote_(std::move(initRemote)) {}

RemoteConfigurationInitDependencyAction::RemoteConfigurationInitDependencyAction(StartupContext& context)
    : RemoteConfigurationInitDependencyAction(context, Platform::AppPlatform::FirebaseRemoteConfig::DefaultInstance()) {
}

Engine::Task<void> RemoteConfigurationInitDependencyAction::Execute() {
  context_.RemoteConfiguration = std::make_unique<RemoteConfigurationManager>(&context_.Discovery, sdk_);
  // Made second because it keeps a raw pointer to the manager above; both must exist before
  // InitAsync reads them from the context.
  context_.GlobalExperiments = std::make_unique<GlobalExperimentManager>(context_.RemoteConfiguration.get());
  loading_ = InitAsync();
  // Nothing in this step awaits the load, so its task is handed to WrapErrors and also kept in
  // loading_ for Loading().
  Common::TaskExtensions::WrapErrors(loading_);
  OnComplete();
  co_return;
}

Engine::Task<void> RemoteConfigurationInitDependencyAction::InitAsync() {
  // The managers belong to the context; a restart ends them, this step and its executor while a load is out.
  RemoteConfigurationManager* remote = context_.RemoteConfiguration.get();
  // Both pointers and the watch are fetched before the first wait, while the context is certain to
  // exist.
  GlobalExperimentManager* global = context_.GlobalExperiments.get();
  const auto alive = context_.Lifetime.Watch();
  auto remoteInit = initRemote_ ? initRemote_(*remote) : remote->Init();
  const bool remoteLoaded = co_await remoteInit;
  // Tested before the result, because OnFailed would otherwise run on a step that may be gone. The
  // second wait below needs the same test again.
  if (!alive) co_return;
  if (!remoteLoaded) {
    OnFailed(RemoteConfigurationFailedMessage, PanicSolution::Restart);
    co_return;
  }
  auto globalInit = global->Init();
  const bool globalLoaded = co_await globalInit;
  if (!alive) co_return;
  if (globalLoaded) {
    Log().Info("");
  } else {
    OnFailed(GlobalExperimentsFailedMessage, PanicSolution::Restart);
  }
}

std::vector<StepClass> RemoteConfigurationInitDependencyAction::GetDependencies() const {
  // Discovery comes first because Execute hands its results to the manager, whose Init reads them;
  // the Firebase step comes first because Init also fetches through that SDK.
  return {StepClassOf<ServiceDiscoveryDependencyAction>(), StepClassOf<FirebaseInitDependencyAction>(),
          StepClassOf<EntityTemplateInitDependencyAction>()};
}

std::string RemoteConfigurationInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_remote_configuration");
}

}  // namespace Vevidu::Game
