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

void RankingChallengeEventTabItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView::Setup(std::move(cellData));
  dailyEvent_ = dailyEventSource ? dailyEventSource() : nullptr;
  if (dailyEvent_ != nullptr && dayLabel) dayLabel->Set(dailyEvent_->StartsOn);
  OnUpdate();
}

void RankingChallengeEventTabItem::OnUpdate() {
  if (dailyEvent_ != nullptr && timerLabel)
    timerLabel->SetText(Common::StringUtils::FormatTime(dailyEvent_->TimeRemainingToEnd(), 2));
}

void RankingChallengeEventTabItem::OnPlayClicked() {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  Common::TaskExtensions::WrapErrors(
      scene->BeginShowScreenAsync(ScreenId, {}, false, false, ScreenView::TransitionType::Swipe, ""));
}

}  // namespace Vevidu::Game
