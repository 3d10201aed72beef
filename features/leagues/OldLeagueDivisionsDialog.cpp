/*
 * Shows the configured league tiers in a dialog and lets the caller await its closing. Display
 * creates the parameters that hold the promise, Show fills the list, and Close completes the
 * promise.
 */
#include "features/leagues/OldLeagueDivisionsDialog.h"

#include <memory>

#include "common/hub/ServiceLocator.h"
#include "features/analytics/Stats.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueDivisionView.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

// The task is taken before the dialog is shown, so even an immediate close reaches the caller.
Engine::Task<bool> OldLeagueDivisionsDialog::Display() {
  auto parameters = std::make_shared<OldLeagueDivisionDialogParams>();
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void OldLeagueDivisionsDialog::Show() {
  banner_.Begin();
  GetNode().SetActive(true);
  if (LeagueDivisionView* list = LeagueDivisionList.Get()) {
    list->Init();
    auto* leagues = dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues());
    const auto* configuration = leagues != nullptr && leagues->Service().Configuration().has_value()
                                    ? &*leagues->Service().Configuration()
                                    : nullptr;
    // Without a league manager or configuration the list is rendered empty. The fallback is static
    // so that the reference stays valid after Show returns.
    static const std::vector<Services::Social::LeagueTier> kNone;
    list->RenderDivisions(configuration != nullptr ? configuration->Tiers : kNone);
  }
  Stats::Count(StatsAction::leagues_view_divisions);
}

void OldLeagueDivisionsDialog::Close() {
  // Held locally so that the promise outlives the base close. The answer comes last, once the
  // banner suppression has ended.
  auto parameters = std::dynamic_pointer_cast<OldLeagueDivisionDialogParams>(BaseParameters());
  BaseDialog::Close();
  banner_.End();
  if (parameters != nullptr) parameters->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
