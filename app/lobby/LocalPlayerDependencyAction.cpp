#include "app/lobby/LocalPlayerDependencyAction.h"

#include <exception>
#include <string>

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/environment/Environment.h"
#include "app/lobby/LocalPlay.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "common/text/Loc.h"
#include "engine/device/Files.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {
namespace {

// "1.2.5", the version the record was last saved by.
std::string AppVersionText() {
  const auto* environment = Shell::Environment::Current();
  if (environment == nullptr || !environment->GetAppVersion()) return "0.0.0";
  const auto& version = *environment->GetAppVersion();
  return std::to_string(version.major_version()) + "." + std::to_string(version.minor_version()) + "." +
         std::to_string(version.build_version());
}

}  // namespace

Engine::Task<void> LocalPlayerDependencyAction::Execute() {
  LocalPlay* play = services_.StartLocalPlay(Engine::Files::PersistentDataPath());
  if (play == nullptr) {
    OnFailed("The local player needs the app's services", PanicSolution::Restart);
    co_return;
  }
  std::string failure;
  try {
    const SimulationInitializationResult result = co_await play->Start(AppVersionText());
    if (!result.Successful)
      failure = result.ErrorMessage.empty() ? "The local player was not loaded" : result.ErrorMessage;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    OnFailed(failure, PanicSolution::Restart);
    co_return;
  }
  OnComplete();
}

std::vector<StepClass> LocalPlayerDependencyAction::GetDependencies() const {
  return {StepClassOf<BootstrapDependencyAction>(), StepClassOf<EntityTemplateInitDependencyAction>(),
          StepClassOf<RemoteConfigurationInitDependencyAction>()};
}

std::string LocalPlayerDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_entity_template");
}

}  // namespace Vevidu::Game
