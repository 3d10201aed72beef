/*
 * Decides whether the challenge's welcome is due, shows it and counts down to the end of today's
 * event. Show looks the day's event up once and OnUpdate reads that same one, so the countdown
 * keeps to the event found at opening. Closing releases whoever awaits Display and leads on to the
 * challenge's screen.
 */
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDialogParams.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> RankingChallengeIntroDialog::Display() {
  return RankingChallengeDialogParams::Show(std::make_shared<RankingChallengeDialogParams>(Asset));
}

bool RankingChallengeIntroDialog::ShouldAutoShow() {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  Player* player = GameState::Player();
  // Without an installed manager, a player, or a running week and day the answer is false.
  return manager != nullptr && manager->IsActive() && player != nullptr && !player->CheckFlag(SeenFlag, false, 0);
}

void RankingChallengeIntroDialog::Show() {
  BaseDialog::Show();
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  dailyEvent = manager != nullptr ? manager->GetCurrentDailyEvent() : nullptr;
  if (dailyEvent != nullptr && dayLabel) dayLabel->Set(dailyEvent->StartsOn);
  OnUpdate();
}

void RankingChallengeIntroDialog::OnUpdate() {
  if (dailyEvent == nullptr) return;
  Common::SafeSetExtensions::SafeSetText(timerLabel,
                                         Common::StringUtils::FormatTimeDigital(dailyEvent->EndsOn - GameTime::Now()));
}

void RankingChallengeIntroDialog::Close() {
  // A second close would complete the parameters and open the screen again.
  if (closed_) return;
  closed_ = true;
  // Fetched before the base class closes and completed after it, so the code awaiting Display goes
  // on only once the base close has run.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  RankingChallengeDialogParams::Complete(parameters, true);
  if (!RankingChallengeView::IsActiveScreen()) RankingChallengeView::Open();
}

}  // namespace Vevidu::Game
