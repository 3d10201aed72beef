/*
 * Creates the feature bar on the installed UI manager and connects its leaderboard and achievement
 * callbacks to their dialogs. The step keeps no pointer to the bar; it is used just long enough to
 * set the callbacks, and the dialogs are started later from them.
 */
#include "app/core/FeatureBarInitDependencyAction.h"

#include <string>

#include "app/core/GameConstants.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/environment/Environment.h"
#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/leaderboards/LeaderboardDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/FeatureBar.h"

namespace Vevidu::Game {
namespace {

// The dialog's task is handed to WrapErrors instead of being awaited, so a plain callback can
// start it and return. The services are gathered on each call, so the dialog gets what the locator
// holds at that moment, not what it held during the boot.
void OpenLeaderboard(const std::string& leaderboardName) {
  Common::TaskExtensions::WrapErrors(LeaderboardDialog::Display(
      leaderboardName, LeaderboardDialogServices::FromLocator(Shell::Environment::FacebookTokenPermissions(),
                                                              Shell::Environment::AutoConfirmSocialNetworkConflict)));
}

}  // namespace

Engine::Task<void> FeatureBarInitDependencyAction::Execute() {
  UIManager* ui = UIManager::Installed();
  // A missing UI manager and a failed creation both end as a null bar, and the step completes
  // without one.
  FeatureBar* bar = ui != nullptr ? FeatureBar::Create(*ui, GameConstants::IsSimulatorBuild) : nullptr;
  // Without its asset the bar logs why and the game goes on without it.
  if (bar != nullptr) {
    bar->OpenLeaderboard = OpenLeaderboard;
    bar->OpenAchievements = AchievementsDialog::Display;
  }
  OnComplete();
  co_return;
}

std::vector<StepClass> FeatureBarInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<SocialInitDependencyAction>()};
}

std::string FeatureBarInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_feature_bar");
}

}  // namespace Vevidu::Game
