/*
 * Shows a day's or a week's standings and, once that event is over, turns the closing of the
 * dialog into the claim of its result. Display packs both events into the parameters, which Setup
 * and Claim read back; the daily event wins when both are given. Setup fills the view first, then
 * asks the manager for the board to find the player's row and tier, and leaves them in members.
 * Claim works from these members, so what a close does depends on how far Setup got. Each way
 * through Claim completes the parameters, or the caller of Display would wait on.
 */
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDialogParams.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardView.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "match/play/IAchievementsManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventRewardStructure.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventType;

EventType ScopeOf(const Services::Social::EventInstance& event) {
  // An event without a configuration counts as None, which Setup words as a day while leaving the
  // date label alone.
  return event.Configuration != nullptr ? event.Configuration->Scope.Type : EventType::None;
}

}  // namespace

Engine::Task<bool> RankingChallengeLeaderboardDialog::Display(const EventInstance* weeklyEvent,
                                                              const EventInstance* dailyEvent) {
  auto parameters = std::make_shared<RankingChallengeDialogParams>(Asset);
  parameters->weeklyEvent = weeklyEvent;
  parameters->dailyEvent = dailyEvent;
  return RankingChallengeDialogParams::Show(std::move(parameters));
}

void RankingChallengeLeaderboardDialog::Show() {
  BaseDialog::Show();
  // Kept in a member so that Loaded can wait for this run rather than start another.
  setup_.emplace(Setup());
  Common::TaskExtensions::WrapErrors(*setup_);
}

Engine::Task<void> RankingChallengeLeaderboardDialog::Loaded() const {
  if (!setup_) co_return;
  // The local copy holds the task through the wait even if the dialog, and setup_ with it, goes
  // away meanwhile.
  const Engine::Task<void> setup = *setup_;
  co_await setup;
}

Engine::Task<void> RankingChallengeLeaderboardDialog::Setup() {
  // The dialog may be gone after any wait; this reference tells, and members are touched only once
  // it has been tested.
  const Engine::Ref<RankingChallengeLeaderboardDialog> self = *this;
  const RankingChallengeDialogParams* parameters = RankingChallengeDialogParams::Of(BaseParameters());
  if (parameters == nullptr) co_return;
  const EventInstance* weekly = parameters->WeeklyEvent();
  const EventInstance* daily = parameters->DailyEvent();
  const EventInstance* target = daily != nullptr ? daily : weekly;
  if (target == nullptr) co_return;
  if (ScopeOf(*target) == EventType::RankingChallengeDaily) {
    if (RankingChallengeDateLabel* label = dayLabel.Get()) label->Set(target->StartsOn);
  }
  // Read before the board is asked for. Together with the span it makes one of four state names:
  // an ended week gives "reward-week", a running day "view-day".
  const bool ended = target->EndsOn <= GameTime::Now();
  const std::string span = ScopeOf(*target) == EventType::RankingChallengeWeekly ? "week" : "day";
  Common::SafeSetExtensions::SafeSetState(stateSwitch, std::string(ended ? "reward" : "view") + "-" + span);
  // An ended result offers no button until its board is in: a close before then claims nothing.
  if (ended) ShowButtons(false);
  if (RankingChallengeLeaderboardView* view = leaderboardView.Get()) co_await view->Setup(weekly, daily);
  if (!self) co_return;
  RankingChallengeManager* manager = RankingChallengeManager::Installed();
  std::optional<RankingChallengeManager::Leaderboard> board;
  if (manager != nullptr) board = co_await manager->GetLeaderboard(weekly, daily);
  if (!self) co_return;
  ShowButtons(true);
  if (!board || !board->playerMember) co_return;
  // An ended event's board comes only from a load after its end; one asked for while it ran is not its result.
  self->showsFinalResult_ = ended;
  self->playerMember = board->playerMember;
  // Rank counts from 0, as the tiers' thresholds do, so first place is looked up as 0. Outside all
  // tiers the result is null and the button reads as "continue".
  self->rewardTier = RankingChallengeManager::GetRewardTier(board->playerMember->Rank, target);
  Common::SafeSetExtensions::SafeSetState(buttonStateSwitch, self->rewardTier != nullptr ? "claim" : "continue");
}

void RankingChallengeLeaderboardDialog::ShowButtons(bool shown) {
  if (StateSwitch* buttons = buttonStateSwitch.Get()) buttons->GetNode().SetActive(shown);
}

void RankingChallengeLeaderboardDialog::Close() {
  if (closing_) return;
  // Claim runs on after this call returns, with the dialog still open, so a second press must not
  // start a second claim.
  closing_ = true;
  Common::TaskExtensions::WrapErrors(Claim());
}

Engine::Task<void> RankingChallengeLeaderboardDialog::Claim() {
  const Engine::Ref<RankingChallengeLeaderboardDialog> self = *this;
  // Held as a shared pointer because the caller of Display has to be completed even when the
  // dialog itself is gone by then.
  const std::shared_ptr<BaseDialogParams> parameters = BaseParameters();
  const RankingChallengeDialogParams* own = RankingChallengeDialogParams::Of(parameters);
  const EventInstance* weekly = own != nullptr ? own->WeeklyEvent() : nullptr;
  const EventInstance* daily = own != nullptr ? own->DailyEvent() : nullptr;
  const EventInstance* event = daily != nullptr ? daily : weekly;
  RankingChallengeManager* manager = RankingChallengeManager::Installed();
  // Without the player's final row (the board still loading, its load failed, or read while the event ran) the
  // tier is not known: the result stays unclaimed, to be offered again, rather than resolved with nothing.
  const bool resultKnown = playerMember.has_value() && showsFinalResult_;
  // The week is needed even for a day's result, since the command is made with the week's id.
  if (event == nullptr || weekly == nullptr || !(event->EndsOn <= GameTime::Now()) || manager == nullptr ||
      !resultKnown) {
    // The base class is closed directly: this class's own Close returns at once while closing_ is
    // set.
    BaseDialog::Close();
    RankingChallengeDialogParams::Complete(parameters, true);
    co_return;
  }
  const bool weeklyScope = ScopeOf(*event) == EventType::RankingChallengeWeekly;
  // WeekIndex stands for the week as a whole. A day gives its place in the week counted from 0, so
  // outside debug mode the third day is 2.
  const std::int32_t dayIndex = weeklyScope || daily == nullptr ? RankingChallengeEventOverCommand::WeekIndex
                                                                : manager->GetDayIndex(*weekly, *daily);
  // Rewards and row are copied before the command goes out, since the members may be gone with the
  // dialog when the wait is over.
  const std::vector<game::Grant> rewards = rewardTier != nullptr ? rewardTier->Rewards : std::vector<game::Grant>{};
  const std::optional<Services::Social::EventLeaderboardMember> mine = playerMember;
  const bool dailyScope = ScopeOf(*event) == EventType::RankingChallengeDaily;
  // Sent even when no tier was reached, with null for the rewards, so that the result is settled
  // and not offered again.
  game::PlayerCommand over =
      RankingChallengeEventOverCommand::Create(weekly->UniqueId, dayIndex, rewards.empty() ? nullptr : &rewards);
  const game::PlayerCommandResult settled = co_await game::Enqueue(std::move(over));
  // A result settled meanwhile (another showing of it) pays nothing here: nothing to celebrate or count.
  if (!settled.successful()) {
    if (self) self->BaseDialog::Close();
    RankingChallengeDialogParams::Complete(parameters, true);
    co_return;
  }
  if (mine) {
    if (IStats* stats = ServiceLocator::Stats()) {
      // The row's rank counts from 0 and the reports from 1: a winner's 0 goes out as 1.
      stats->Count(StatsAction::ranking_challenge_result,
                   {{StatsProp::type, std::string(dayIndex == -1 ? "weekly" : "daily")},
                    {StatsProp::rank, mine->Rank + 1},
                    {StatsProp::score, mine->Score}});
    }
  }
  if (!rewards.empty()) co_await IAPCelebrationDialog::Display(rewards, false);
  if (mine) {
    if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
      game::AchievementScoreValues values = {{game::RankingChallengeType, std::string(dailyScope ? "daily" : "weekly")},
                                             {game::RankingChallengeRank, mine->Rank + 1}};
      co_await achievements->TryScore(game::RankingChallengeResult, std::move(values), 1);
    }
  }
  if (self) self->BaseDialog::Close();
  RankingChallengeDialogParams::Complete(parameters, true);
}

}  // namespace Vevidu::Game
