/*
 * Fills the challenge's screen from the installed manager and turns its buttons into matches and
 * dialogs. Each showing runs Setup, which caches the week's and days' events, sets the switches
 * and price, and lets SetDaySelected show today. Day taps reuse that selection path against the
 * cached events, so it depends on an earlier Setup. A further play is paid by a rewarded video or
 * by coins and runs as a coroutine, whose task is kept so that a second tap can be told from a
 * first.
 */
#include "features/ladders/rankingchallenge/RankingChallengeView.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDayItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardView.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/shop/ShopDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

void CountPlay(const char* type, std::int32_t playCount) {
  if (IStats* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::ranking_challenge_play,
                 {{StatsProp::type, std::string(type)}, {StatsProp::play_count, playCount}});
  }
}

// Null when no UIManager is installed, so callers have to test the result before using it.
BaseScene* ActiveScene() {
  UIManager* ui = UIManager::Installed();
  return ui != nullptr ? ui->ActiveScene() : nullptr;
}

}  // namespace

// Completion is tested first, so the play count matters only after it: with a limit of 3, a
// completed day at 2 plays gives "complete" and at 3 gives "view".
std::string RankingChallengeView::MainState(bool todayComplete, std::int32_t plays, std::int32_t maxPlaysPerDay) {
  if (!todayComplete) return "active";
  return plays < maxPlaysPerDay ? "complete" : "view";
}

// An open match wins over any count. Without one, 1 play gives "rv", while 0, 2 or more give
// "no-rv".
std::string RankingChallengeView::ButtonState(bool activeMatch, std::int32_t plays) {
  if (activeMatch) return "continue";
  return plays == 1 ? "rv" : "no-rv";
}

std::int32_t RankingChallengeView::PlayCost(const google::protobuf::RepeatedField<std::int32_t>& playCosts,
                                            std::int32_t plays) {
  // Content without prices makes further plays free.
  if (playCosts.empty()) return 0;
  // The last price repeats once the list runs out: with prices {0, 50, 100}, 1 play gives 50 and 5
  // plays give 100. The empty test above has to stay ahead of this, since std::clamp is undefined
  // when its upper bound, here -1, lies below its lower one.
  return playCosts.Get(std::clamp(plays, 0, playCosts.size() - 1));
}

bool RankingChallengeView::IsActiveScreen() {
  BaseScene* scene = ActiveScene();
  // The cast yields null for another kind of screen and for no screen at all, so both read as
  // false.
  return scene != nullptr && dynamic_cast<RankingChallengeView*>(scene->GetActiveScreenView()) != nullptr;
}

void RankingChallengeView::Open() {
  BaseScene* scene = ActiveScene();
  if (scene == nullptr) return;
  Common::TaskExtensions::WrapErrors(
      scene->BeginShowScreenAsync(ScreenId, std::any(), false, false, ScreenView::TransitionType::Swipe, ""));
}

void RankingChallengeView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  Setup();
}

void RankingChallengeView::OnShown(bool back) {
  ScreenView::OnShown(back);
  // One or the other: a showing that brings up the intro leaves the reward check to a later
  // showing.
  if (RankingChallengeIntroDialog::ShouldAutoShow()) {
    Common::TaskExtensions::WrapErrors(RankingChallengeIntroDialog::Display());
  } else if (RankingChallengeManager* manager = RankingChallengeManager::Installed()) {
    Common::TaskExtensions::WrapErrors(manager->CheckEventRewards());
  }
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(StatsAction::ranking_challenge_view, {});
}

// Without a manager the screen keeps what it showed before. Otherwise the events are cached first,
// as SetDaySelected and OnUpdate, both called from here, read them from the members.
void RankingChallengeView::Setup() {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  if (manager == nullptr) return;
  weeklyEvent = manager->GetWeeklyEvent();
  curDailyEvent = manager->GetCurrentDailyEvent();
  dailyEvents = manager->GetDailyEvents(weeklyEvent);
  const bool today = manager->IsTodayComplete();
  const std::int32_t plays = manager->GetCurrentDayPlayCount();
  const game::RankingChallengeComponent& config = manager->GetConfig();
  // Has to come before the tile loop: selecting today there copies this switch's state into
  // playStateSwitch.
  SafeSetExtensions::SafeSetState(stateSwitch, MainState(today, plays, config.maxplaysperday()));
  SafeSetExtensions::SafeSetState(buttonStateSwitch, ButtonState(manager->ActiveMatchExists(), plays));
  SafeSetExtensions::SafeSetText(playAgainCostLabel, std::to_string(PlayCost(config.playcosts(), plays)));
  const bool debugMode = manager->IsDebugMode();
  for (std::size_t i = 0; i < dayItems.size(); ++i) {
    RankingChallengeDayItem* item = dayItems[i].Get();
    if (item == nullptr || weeklyEvent == nullptr) continue;
    const auto step = static_cast<std::int64_t>(i);
    // Tile i stands i days after the week's start, or i hours in debug mode: from a Monday 00:00,
    // tile 2 is Wednesday 00:00, or Monday 02:00 when debugging.
    const Common::DateTime date =
        weeklyEvent->StartsOn + (debugMode ? Common::TimeSpan::FromHours(step) : Common::TimeSpan::FromDays(step));
    // There may be more tiles than daily events. A tile without one still gets its date, but shows
    // as not registered.
    const EventInstance* slot = i < dailyEvents.size() ? dailyEvents[i] : nullptr;
    item->Setup(date, slot != nullptr && manager->IsRegistered(*slot));
    // Compared by address, so today is found only if the list holds the very instance that
    // GetCurrentDailyEvent returned.
    if (slot != nullptr && slot == curDailyEvent) SetDaySelected(static_cast<std::int32_t>(i));
  }
  if (curDailyEvent != nullptr) {
    const RankingChallengeDateLabel::MonthDay parts = RankingChallengeDateLabel::Parts(curDailyEvent->StartsOn);
    SafeSetExtensions::SafeSetText(prevDayBackButtonLabel,
                                   Common::Loc::alize(Common::Loc::GeneralSheet, "ranking_challenge_prev_day_button",
                                                      {{"month", parts.month}, {"day", parts.day}}));
  }
  // Fills the timer at once instead of leaving it until the next update.
  OnUpdate();
}

void RankingChallengeView::SetDaySelected(std::int32_t dayIndex) {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  // An index outside the list, negative ones included, is treated like a day without an event: the
  // earlier selection stays.
  const bool known = dayIndex >= 0 && static_cast<std::size_t>(dayIndex) < dailyEvents.size();
  const EventInstance* event = known ? dailyEvents[static_cast<std::size_t>(dayIndex)] : nullptr;
  // A day still to come has no event and nothing to show.
  if (event == nullptr || manager == nullptr) return;
  for (std::size_t i = 0; i < dayItems.size(); ++i) {
    if (RankingChallengeDayItem* item = dayItems[i].Get()) item->SetSelected(static_cast<std::int32_t>(i) == dayIndex);
  }
  // Today mirrors the main state, whereas another day depends only on whether the player
  // registered for its event. If the main switch has no state yet, playStateSwitch is left alone.
  if (event == curDailyEvent) {
    const auto& current = stateSwitch ? stateSwitch->State() : std::optional<std::string>();
    if (current) SafeSetExtensions::SafeSetState(playStateSwitch, *current);
  } else {
    SafeSetExtensions::SafeSetState(playStateSwitch,
                                    manager->IsRegistered(*event) ? "prev-complete" : "prev-incomplete");
  }
  if (RankingChallengeDateLabel* label = dayLabel.Get()) label->Set(event->StartsOn);
  if (RankingChallengeLeaderboardView* board = leaderboardView.Get())
    Common::TaskExtensions::WrapErrors(board->Setup(weeklyEvent, event));
}

void RankingChallengeView::OnUpdate() {
  if (curDailyEvent == nullptr) return;
  SafeSetExtensions::SafeSetText(timerLabel,
                                 Common::StringUtils::FormatTimeDigital(curDailyEvent->EndsOn - GameTime::Now()));
}

// The free play is counted before its match is begun, with a play count of 0; a further play is
// counted only after its match has begun.
void RankingChallengeView::OnPlayClicked() {
  CountPlay("free", 0);
  if (RankingChallengeManager* manager = RankingChallengeManager::Installed())
    Common::TaskExtensions::WrapErrors(manager->BeginRankingChallengeMatch());
}

void RankingChallengeView::OnPlayAgainClicked(bool rv) {
  // One paid play at a time: a second tap while the first pays or starts its match would pay twice for one match.
  if (!playAgain_.IsNull() && !playAgain_.IsCompleted()) return;
  // The task spans the video and the match's begin, which is what the test above relies on. The
  // shop and alert dialogs are not awaited in the run, so an open dialog does not hold back the
  // next tap.
  playAgain_ = RunPlayAgain(rv);
  Common::TaskExtensions::WrapErrors(playAgain_);
}

// Gets the payment settled, then begins the match. A video leaves the price at 0 and passes on its
// skip source; coins are only checked here, and the price is handed to the manager with the begin.
Engine::Task<void> RankingChallengeView::RunPlayAgain(bool rv) {
  RankingChallengeManager* manager = RankingChallengeManager::Installed();
  // A day that has ended has no match to pay for.
  if (manager == nullptr || manager->GetCurrentDailyEvent() == nullptr) co_return;
  std::int32_t price = 0;
  std::optional<std::string> skipItSource;
  if (rv) {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    if (ads == nullptr) co_return;
    // Named first: the compiler mishandles aggregate temporaries inside a co_await.
    AdPromptResult prompt{.ShouldShow = true, .Reason = PlayAgainSource};
    Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), PlayAgainSource, "", -1, true);
    const VideoAdDisplayResult result = co_await video;
    // The refusal is asked about only for a rewarded video; either outcome ends the run with no
    // match begun.
    if (!result.ShouldReward || AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return;
    skipItSource = result.SkipItSource;
  } else {
    price = PlayCost(manager->GetConfig().playcosts(), manager->GetCurrentDayPlayCount());
    if (!CanPay(price)) {
      Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, PlayAgainSource));
      co_return;
    }
  }
  // Looked up again because the wait for the video may have outlasted the manager found earlier.
  manager = RankingChallengeManager::Installed();
  if (manager == nullptr) co_return;
  // Read ahead of the begin, so the count reported at the end is the one from before this match.
  const std::int32_t plays = manager->GetCurrentDayPlayCount();
  // The coins go with the match's begin, once the match is made: a match that cannot start costs nothing.
  // Awaited, so that a second tap meanwhile finds this play still under way.
  if (!co_await manager->BeginRankingChallengeMatch(price, skipItSource)) {
    // The balance is tested again to tell why the begin failed: at a price of 50, a balance that
    // has meanwhile dropped to 30 opens the shop, while one of 80 brings the general error.
    if (!CanPay(price)) {
      Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, PlayAgainSource));
    } else {
      Common::TaskExtensions::WrapErrors(
          AlertDialog::Display(Common::Loc::alize(game::General, "create_match_error_generic_header"),
                               Common::Loc::alize(game::General, "create_match_error_generic_body"), "", false));
    }
    co_return;
  }
  // Reached only when the match has begun. Plays paid with coins are reported under the type
  // "gems".
  CountPlay(rv ? "rv" : "gems", plays);
}

// Without a player even a price of 0 cannot be paid; with one, a balance equal to the price is
// enough.
bool RankingChallengeView::CanPay(std::int32_t price) {
  Player* player = GameState::Player();
  return player != nullptr && player->GetCoins(GameTime::Now()) >= price;
}

void RankingChallengeView::OnWeeklyLeaderboardClicked() {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  if (manager == nullptr) return;
  // The null stands in the place of a daily event, so the dialog is given the week alone.
  Common::TaskExtensions::WrapErrors(RankingChallengeLeaderboardDialog::Display(manager->GetWeeklyEvent(), nullptr));
}

void RankingChallengeView::OnPrevDayBackButtonClicked() {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  // Goes back to today's tile through the normal selection, which also restores the play state,
  // date label and board.
  if (manager != nullptr) SetDaySelected(manager->GetDayIndex(curDailyEvent));
}

void RankingChallengeView::OnDayItemClicked(std::int32_t dayIndex) { SetDaySelected(dayIndex); }

}  // namespace Vevidu::Game
