/*
 * Starts the store's initialisation without waiting for it and completes in the same call. Steps
 * that depend on this one may therefore rely on the start having been made, not on a store that is
 * ready.
 */
#include "app/core/IAPInitDependencyAction.h"

#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"

namespace Vevidu::Game {

Engine::Task<void> IAPInitDependencyAction::Execute() {
  if (IIAPManager* store = ServiceLocator::IapManager()) {
    // Awaiting the task here would tie the step's completion to the store's answer.
    Common::TaskExtensions::WrapErrors(store->Init());
  } else {
    // A missing manager is logged but does not fail the step.
    Engine::Logger::Get("Vevidu.Game.IAPInitDependencyAction").Error("There is no store manager to initialize");
  }
  OnComplete();
  co_return;
}

std::vector<StepClass> IAPInitDependencyAction::GetDependencies() const {
  return {StepClassOf<EntityTemplateInitDependencyAction>(), StepClassOf<IdentifyPlayerDependencyAction>()};
}

std::string IAPInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_iap");
}

}  // namespace Vevidu::Game
