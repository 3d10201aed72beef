/*
 * Fills the ranking challenge row from the daily event, which it fetches anew through
 * dailyEventSource for each use, and opens the challenge screen on a click. Setup binds the cell,
 * sets the date once and then runs OnUpdate, which rewrites the remaining time on each call.
 */
#include "features/lobby/RankingChallengeEventTabItem.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/StringUtils.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

const EventsTabSources::EventInstance* RankingChallengeEventTabItem::DailyEvent() const {
  return dailyEventSource ? dailyEventSource() : nullptr;
}

void RankingChallengeEventTabItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView::Setup(std::move(cellData));
  const EventsTabSources::EventInstance* daily = DailyEvent();
  if (daily != nullptr && dayLabel) dayLabel->Set(daily->StartsOn);
  // Shows the time at once instead of with the next frame.
  OnUpdate();
}

void RankingChallengeEventTabItem::OnUpdate() {
  // Without a label the event isn't even looked up.
  const EventsTabSources::EventInstance* daily = timerLabel ? DailyEvent() : nullptr;
  if (daily != nullptr) timerLabel->SetText(Common::StringUtils::FormatTime(daily->TimeRemainingToEnd(), 2));
}

void RankingChallengeEventTabItem::OnPlayClicked() {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  Common::TaskExtensions::WrapErrors(
      scene->BeginShowScreenAsync(ScreenId, {}, false, false, ScreenView::TransitionType::Swipe, ""));
}

}  // namespace Vevidu::Game
