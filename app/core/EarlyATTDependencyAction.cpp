/*
 * Completes within the same call, yet keeps its place in the start-up graph behind five
 * prerequisite steps.
 */
#include "app/core/EarlyATTDependencyAction.h"

#include "app/core/ComplianceInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/fonts/FontsInitDependencyAction.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

// The planner's early prompt is none on this platform, so nothing is asked.
Engine::Task<void> EarlyATTDependencyAction::Execute() {
  OnComplete();
  // This is what makes the function a coroutine, since the body awaits nothing; without it no task
  // would be returned.
  co_return;
}

// The compliance step awaits the consent flow, so a step that depends on this one also comes after
// the consent form.
std::vector<StepClass> EarlyATTDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<SocialInitDependencyAction>(),
          StepClassOf<LocalizationInitDependencyAction>(), StepClassOf<FontsInitDependencyAction>(),
          StepClassOf<ComplianceInitDependencyAction>()};
}

std::string EarlyATTDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_early_att");
}

}  // namespace Vevidu::Game
