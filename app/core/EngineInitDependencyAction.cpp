/*
 * Logs an error when the device reports no network and completes either way, so the connection
 * never decides the outcome of this step.
 */
#include "app/core/EngineInitDependencyAction.h"

#include "app/core/BootstrapDependencyAction.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

Engine::Task<void> EngineInitDependencyAction::Execute() {
  // A single reading at this moment: a connection that drops later goes unnoticed here.
  if (Engine::App::Reachability() == Engine::NetworkReachability::NotReachable) {
    Engine::Logger::Get("Vevidu.Game.EngineInitDependencyAction")
        .Error("Failed to reach internet during init NotReachable");
  }
  OnComplete();
  co_return;
}

std::vector<StepClass> EngineInitDependencyAction::GetDependencies() const {
  // Bootstrap configures logging, so the error above is written with the configuration in place.
  return {StepClassOf<BootstrapDependencyAction>()};
}

std::string EngineInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_engine");
}

}  // namespace Vevidu::Game
