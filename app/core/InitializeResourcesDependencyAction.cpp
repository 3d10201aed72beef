/*
 * Startup step that asks the current player to assert its resources' initial values, then reports
 * completion. With no player loaded the check is skipped and the step still completes.
 */
#include "app/core/InitializeResourcesDependencyAction.h"

#include "app/core/LogPlayerStateDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"

namespace Vevidu::Game {

Engine::Task<void> InitializeResourcesDependencyAction::Execute() {
  if (Player* player = GameState::Player()) player->AssertAllResourceInitialValues();
  OnComplete();
  co_return;
}

// Both steps are declared as prerequisites: the player-state log and the remote configuration
// init.
std::vector<StepClass> InitializeResourcesDependencyAction::GetDependencies() const {
  return {StepClassOf<LogPlayerStateDependencyAction>(), StepClassOf<RemoteConfigurationInitDependencyAction>()};
}

std::string InitializeResourcesDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_resources");
}

}  // namespace Vevidu::Game
