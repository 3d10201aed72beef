/*
 * Fills the challenge's carousel page from the installed manager. Setup picks the look, keeps
 * today's event and calls OnUpdate once so the time is right immediately; later updates only
 * subtract the current time from that event's end.
 */
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"

#include <utility>

#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// With a limit of 3, a completed day gives "view" after 1 play and "complete" after 3; an
// uncompleted day is "active" whatever the count.
std::string RankingChallengeCarouselView::PageState(bool todayComplete, std::int32_t plays,
                                                    std::int32_t maxPlaysPerDay) {
  if (!todayComplete) return "active";
  return plays < maxPlaysPerDay ? "view" : "complete";
}

void RankingChallengeCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  // Null cell data skips only the base class's part; the page is still filled.
  if (cellData != nullptr) CarouselScrollerItem::Setup(std::move(cellData));
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  if (manager == nullptr) return;
  Common::SafeSetExtensions::SafeSetState(
      stateSwitch,
      PageState(manager->IsTodayComplete(), manager->GetCurrentDayPlayCount(), manager->GetConfig().maxplaysperday()));
  // A plain pointer that this page does not own; null leaves the timer text as it was.
  dailyEvent = manager->GetCurrentDailyEvent();
  if (dailyEvent != nullptr && dayLabel) dayLabel->Set(dailyEvent->StartsOn);
  OnUpdate();
}

void RankingChallengeCarouselView::OnUpdate() {
  if (dailyEvent == nullptr) return;
  Common::SafeSetExtensions::SafeSetText(timerLabel,
                                         Common::StringUtils::FormatTimeDigital(dailyEvent->EndsOn - GameTime::Now()));
}

void RankingChallengeCarouselView::OnPlayClicked() { RankingChallengeView::Open(); }

}  // namespace Vevidu::Game
