/*
 * Puts a new feature manager into the startup context and initialises it with the loaded player.
 * Depending on the identify step places the player lookup after identification.
 */
#include "app/core/ContentPrepareDependencyAction.h"

#include <memory>
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/StartupContext.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "content/FeatureManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"

namespace Vevidu::Game {

Engine::Task<void> ContentPrepareDependencyAction::Execute() {
  // Replaces a manager left by an earlier run, which is destroyed here.
  context_.Features = std::make_unique<FeatureManager>();
  // Without a player the manager stays uninitialised and the step still completes.
  if (Player* player = GameState::Player()) context_.Features->Init(*player);
  OnComplete();
  co_return;
}

std::vector<StepClass> ContentPrepareDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>()};
}

std::string ContentPrepareDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_content_prepare");
}

}  // namespace Vevidu::Game
