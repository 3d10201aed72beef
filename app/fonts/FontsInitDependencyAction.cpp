/*
 * Boot step that loads the fonts for the player's locale and reports the outcome to the loading
 * graph, through OnComplete or OnFailed.
 */
#include "app/fonts/FontsInitDependencyAction.h"

#include "app/core/BootstrapDependencyAction.h"
#include "app/fonts/FontManager.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IPlayerPreferencesManager.h"

namespace Vevidu::Game {

Engine::Task<void> FontsInitDependencyAction::Execute() {
  const auto* preferences = ServiceLocator::Preferences();
  // Without a preferences service the step still runs, with "en-US".
  std::string locale = preferences != nullptr ? preferences->Locale() : std::string("en-US");
  FontManager* fonts = source_();
  // The null test comes first, so a missing manager takes the same restart branch as an Init that
  // answers false.
  if (fonts != nullptr && co_await fonts->Init(std::move(locale))) {
    OnComplete();
  } else {
    OnFailed(InitFailedMessage, PanicSolution::Restart);
  }
}

std::vector<StepClass> FontsInitDependencyAction::GetDependencies() const {
  return {StepClassOf<BootstrapDependencyAction>(), StepClassOf<LocalizationInitDependencyAction>()};
}

std::string FontsInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_fonts");
}

}  // namespace Vevidu::Game
