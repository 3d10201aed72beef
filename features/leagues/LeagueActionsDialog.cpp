/*
 * Opens the list of ways to earn league points, fills it and keeps its rows current. Display hands
 * the UI manager a parameters object holding a promise, and Show later picks that object up and
 * turns the league configuration into one cell data per visible action. Each row draws itself from
 * its cell data and redraws from OnUpdate. A click travels back through the dialog reference in
 * the cell data to OnLeagueActionItemClicked, which calls Close and so resolves the promise.
 */
#include "features/leagues/LeagueActionsDialog.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/analytics/Stats.h"
#include "features/leagues/GameLeagueManager.h"
#include "match/play/PellmoraGameManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueActionsDialog"); }

// Null when no league service is registered or it is of another type, so callers must check the
// result.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

std::string ActionText(const std::string& action) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, "LeagueActionDesc_" + action);
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeagueActionsDialog::Display() {
  auto parameters = std::make_shared<LeagueActionsDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the parameters are moved into ShowDialog, after which the local pointer is empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void LeagueActionsDialog::Show() {
  GetNode().SetActive(true);
  parameters_ = std::dynamic_pointer_cast<LeagueActionsDialogParams>(BaseParameters());
  banner_.Begin();
  Stats::Count(StatsAction::leagues_view_how_to_earn_points);
  if (!ActionList) return;
  ActionList->Init();
  std::vector<std::shared_ptr<ListCellData>> rows;
  GameLeagueManager* leagues = Leagues();
  // The two branches meet in a temporary optional, which the const reference keeps alive until the
  // function returns.
  const auto& configuration = leagues != nullptr ? leagues->Service().Configuration() : std::nullopt;
  if (configuration) {
    for (const Services::Social::LeagueScoringAction& action : configuration->ScoringActions) {
      if (action.HideInActionList) continue;
      auto row = std::make_shared<LeagueActionCellData>();
      row->ScoringAction = action;
      // Gives the row its way back to this dialog when it is clicked.
      row->ContainingDialog = *this;
      row->Action = action.ScoringName;
      row->Points = action.ScoringAmount;
      row->Icon = action.IconName;
      rows.push_back(std::move(row));
    }
  }
  // Runs even without a configuration, so the list is then populated with no rows.
  ActionList->Populate(rows);
}

void LeagueActionsDialog::Close() {
  BaseDialog::Close();
  banner_.End();
  // The result is true however the dialog was closed: it reports the end, not which action was
  // chosen.
  if (parameters_ != nullptr && parameters_->Promise) parameters_->Promise->TrySetResult(true);
}

void LeagueActionsDialog::OnLeagueActionItemClicked(const Services::Social::LeagueScoringAction& action) {
  Log().Error("Action clicked - " + action.ScoringName);
  // Closing comes first, so the promise is resolved before a match or tab switch starts. An action
  // matched by neither name below only closes the dialog.
  Close();
  ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active();
  if (action.ScoringName == "WinMatch") {
    if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) {
      Common::TaskExtensions::WrapErrors(pellmora->BeginPlayAnyMatch(PlaySource));
    }
  } else if (action.ScoringName == "WinMatchDJ" && lobby != nullptr) {
    lobby->OnEventsButtonClicked();
  }
}

std::string LeagueActionLineItem::IconPath(const LeagueActionCellData& data) {
  // With no icon, action "WinMatch" gives "UI/Leagues/Actions/Action_WinMatch"; a named icon is
  // appended to the folder unchanged.
  return IconFolder + (data.Icon.empty() ? "Action_" + data.Action : data.Icon);
}

std::string LeagueActionLineItem::BonusAmountText(double multiplier) {
  // Counted in hundredths: the sum of single-precision excesses (1.1 is 1.10000002) stays off the written digits.
  const std::int64_t hundredths = std::llround(multiplier * 100);
  // Picks the fewest decimals that keep the value: 1.25 is 125 hundredths and needs two,
  // 1.10000002 rounds to 110 and needs one.
  const int decimals = hundredths % 100 == 0 ? 0 : (hundredths % 10 == 0 ? 1 : 2);
  return Common::CultureInfo::CurrentCulture().FormatFixed(static_cast<double>(hundredths) / 100, decimals) + "x";
}

void LeagueActionLineItem::OnNewDataReceived() {
  currData_ = std::dynamic_pointer_cast<LeagueActionCellData>(Data);
  // Data of another type leaves the row without cell data, which also turns its clicks and
  // refreshes into no-ops.
  if (currData_ == nullptr) return;
  const std::string text = ActionText(currData_->Action);
  SafeSetExtensions::SafeSetText(TitleLabel, text);
  SafeSetExtensions::SafeSetText(DescriptionLabel, text);
  if (ActionImage)
    Common::TaskExtensions::WrapErrors(Common::UIUtils::SetSprite(ActionImage.Get(), IconPath(*currData_)));
  RenderPointsWithBonus();
}

void LeagueActionLineItem::RenderPointsWithBonus() {
  // Stamped on every render, so new data also restarts the refresh interval.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  if (currData_ == nullptr) return;
  GameLeagueManager* leagues = Leagues();
  const GameLeagueManager::ActionBonus bonus =
      leagues != nullptr ? leagues->GetBonusForAction(currData_->Action) : GameLeagueManager::ActionBonus{};
  // An end time is what marks a bonus. Both branches set the point labels and the bonus state,
  // because a row can pass from one to the other between refreshes.
  if (!bonus.EndsOn) {
    SafeSetExtensions::SafeSetText(PointLabel, std::to_string(currData_->Points));
    SafeSetExtensions::SafeSetText(BonusPointLabel, "");
    SafeSetExtensions::SafeSetActive(BonusState.Get(), false);
    return;
  }
  SafeSetExtensions::SafeSetText(PointLabel, "");
  SafeSetExtensions::SafeSetActive(BonusState.Get(), true);
  SafeSetExtensions::SafeSetText(BonusAmount, BonusAmountText(bonus.Multiplier));
  // Scaled afresh from the unchanged base points, so repeated refreshes never compound the bonus.
  SafeSetExtensions::SafeSetText(BonusPointLabel, std::to_string(GameLeagueManager::ScalePoints(
                                                      static_cast<float>(bonus.Multiplier), currData_->Points)));
  SafeSetExtensions::SafeSetText(BonusTimeRemaining,
                                 Common::StringUtils::FormatTime(*bonus.EndsOn - GameTime::Now(), 1));
}

void LeagueActionLineItem::OnDeepLinkClicked() {
  if (currData_ != nullptr && currData_->ContainingDialog) {
    currData_->ContainingDialog->OnLeagueActionItemClicked(currData_->ScoringAction);
  }
}

void LeagueActionLineItem::OnUpdate() {
  if (currData_ == nullptr) return;
  // A row drawn at 10.0 seconds is redrawn on the first update after 10.5.
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > RefreshSeconds) RenderPointsWithBonus();
}

}  // namespace Vevidu::Game
