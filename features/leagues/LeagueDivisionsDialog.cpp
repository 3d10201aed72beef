/*
 * Opens the divisions dialog and reports its closing through a promise kept in the dialog
 * parameters. Display hands out the task, Show draws the pyramid and starts the banner
 * suppression, and Close ends the suppression before it completes the promise.
 */
#include "features/leagues/LeagueDivisionsDialog.h"

#include <memory>

#include "common/hub/ServiceLocator.h"
#include "features/analytics/Stats.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueDivisionPyramidView.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> LeagueDivisionsDialog::Display() {
  auto parameters = std::make_shared<LeagueDivisionDialogParams>();
  // Taken before the parameters go to the manager, so the caller's task exists before the dialog
  // can close.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void LeagueDivisionsDialog::Show() {
  banner_.Begin();
  GetNode().SetActive(true);
  auto* leagues = dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues());
  const Services::Social::LeagueTier* tier = leagues != nullptr ? leagues->CurrentTier() : nullptr;
  // Without a tier the lowest one is marked as the player's.
  if (LeagueDivisionPyramidView* view = divisionsView.Get()) view->RenderDivisions(tier != nullptr ? tier->Id : "");
  Stats::Count(StatsAction::leagues_view_divisions);
}

void LeagueDivisionsDialog::Close() {
  // Fetched before the base class closes, so the promise stays reachable afterwards.
  auto parameters = std::dynamic_pointer_cast<LeagueDivisionDialogParams>(BaseParameters());
  BaseDialog::Close();
  banner_.End();
  if (parameters != nullptr) parameters->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
