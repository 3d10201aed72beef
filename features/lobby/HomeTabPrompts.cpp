/*
 * Forwards the home tab's prompt questions and pop-up calls to the managers and dialogs that own
 * them, keeping no state of its own. Managers are looked up again on every call, through the
 * service locator or their own accessor, so a call sees whatever is registered at that moment.
 * Where a lookup can come back null, the method falls back to false, a null pointer, an empty
 * reward or an already finished task, and the caller needs no check. Many prompts come as a
 * question and a separate show call; the show call does not repeat the question, so the caller has
 * to ask first.
 */
#include "features/lobby/HomeTabPrompts.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"
#include "features/events/GameEventManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/rewards/temple/TempleReminderDialog.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "match/screen/IInterstitialPlanner.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Game {
namespace {

// The cast gives null both when nothing is registered and when the registered object is of another
// type, so one null test in the callers covers both cases. The three lookups below work the same
// way.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }
HighScoreEventManager* HighScore() {
  return dynamic_cast<HighScoreEventManager*>(ServiceLocator::HighScoreEventManager());
}
TotalScoreEventManager* TotalScore() {
  return dynamic_cast<TotalScoreEventManager*>(ServiceLocator::TotalScoreEventManager());
}
DailyLeaderboardManager* Daily() {
  return dynamic_cast<DailyLeaderboardManager*>(ServiceLocator::DailyLeaderboardManager());
}

bool HasEvent(const std::optional<ActiveDailyLeaderboard>& board) {
  // The optional is tested first because reading through an empty one is undefined. A board that
  // is present but carries a null event counts as no event.
  return board.has_value() && board->EventInstance != nullptr;
}

// A dialog's task that did not answer false at once opened its dialog; the chain does not wait for it to close.
bool Opened(Engine::Task<bool> closed) {
  // Completion is tested first so that the result is read only from a finished task. Finished with
  // false gives false; finished with true, or still pending, gives true. A pending task that later
  // ends in false has therefore already been reported as opened.
  if (closed.IsCompleted() && !closed.Result()) return false;
  // The caller gets a plain bool and never sees the task, so a later failure has to be dealt with
  // here.
  Common::TaskExtensions::WrapErrors(closed);
  return true;
}

}  // namespace

HomeTabPrompts& HomeTabPrompts::Game() {
  // Built on the first call and shared from then on; the language makes that first construction
  // safe across threads.
  static HomeTabPrompts game;
  return game;
}

bool HomeTabPrompts::ShouldShowSkipItIntro() { return SkipItIntroDialog::ShouldAutoShow(); }
void HomeTabPrompts::ShowSkipItIntro() { SkipItIntroDialog::Display(); }

std::shared_ptr<InterstitialResult> HomeTabPrompts::GetPlannerPrompt() {
  IInterstitialPlanner* planner = IInterstitialPlanner::Installed();
  return planner != nullptr ? planner->GetAutoHomeScenePrompt() : nullptr;
}

Engine::Task<bool> HomeTabPrompts::ShowPlannerPrompt(std::shared_ptr<InterstitialResult> result) {
  IInterstitialPlanner* planner = IInterstitialPlanner::Installed();
  // Not a coroutine: without a planner the caller gets a task that is already finished, so
  // awaiting it does not wait.
  if (planner == nullptr) return Engine::Task<bool>::FromResult(false);
  return planner->Display(std::move(result), true);
}

const HomeTabPrompts::EventInstance* HomeTabPrompts::GetEvent(std::int64_t eventId) {
  GameEventManager* events = Events();
  return events != nullptr ? events->GetEvent(eventId) : nullptr;
}

// A coroutine keeps only the reference to its event, so the caller must keep the event alive until
// the task ends.
Engine::Task<bool> HomeTabPrompts::HasLeaderboard(const EventInstance& event) {
  GameEventManager* events = Events();
  if (events == nullptr) co_return false;
  // The board itself is dropped; a null one, like a missing manager above, answers false.
  co_return (co_await events->Service().GetFinalLeaderboardForEvent(event)) != nullptr;
}

ScoreEventReward HomeTabPrompts::GetHighScoreReward(const EventInstance& event) {
  HighScoreEventManager* manager = HighScore();
  // Without a manager the reward is value-initialised, so callers always get an object and never a
  // null. The other two reward getters do the same.
  return manager != nullptr ? manager->GetRewardForEvent(event) : ScoreEventReward{};
}

ScoreEventReward HomeTabPrompts::GetTotalScoreReward(const EventInstance& event) {
  TotalScoreEventManager* manager = TotalScore();
  return manager != nullptr ? manager->GetRewardForEvent(event) : ScoreEventReward{};
}

DailyLeaderboardReward HomeTabPrompts::GetDailyLeaderboardReward(const EventInstance& event, bool isDaily) {
  DailyLeaderboardManager* manager = Daily();
  return manager != nullptr ? manager->GetRewardForEvent(event, isDaily) : DailyLeaderboardReward{};
}

Engine::Task<void> HomeTabPrompts::TriggerHighScoreReward(const EventInstance& event, std::int32_t rank,
                                                          const game::BaseEventReward* tier) {
  HighScoreEventManager* manager = HighScore();
  // The finished task lets a chain that awaits the reward sequence go straight on when there is no
  // manager. The two triggers below keep to this too.
  return manager != nullptr ? manager->TriggerRewardSequence(event, rank, tier) : Engine::CompletedTask();
}

Engine::Task<void> HomeTabPrompts::TriggerTotalScoreReward(const EventInstance& event, std::int32_t rank,
                                                           const game::BaseEventReward* tier) {
  TotalScoreEventManager* manager = TotalScore();
  return manager != nullptr ? manager->TriggerRewardSequence(event, rank, tier) : Engine::CompletedTask();
}

Engine::Task<void> HomeTabPrompts::TriggerDailyLeaderboardReward(const EventInstance& event, std::int32_t rank,
                                                                 const game::BaseEventReward* tier, bool isDaily,
                                                                 std::int32_t score) {
  DailyLeaderboardManager* manager = Daily();
  return manager != nullptr ? manager->TriggerRewardSequence(event, rank, tier, isDaily, score)
                            : Engine::CompletedTask();
}

bool HomeTabPrompts::ShouldShowRankingChallengeIntro() { return RankingChallengeIntroDialog::ShouldAutoShow(); }
Engine::Task<bool> HomeTabPrompts::ShowRankingChallengeIntro() { return RankingChallengeIntroDialog::Display(); }

Engine::Task<bool> HomeTabPrompts::CheckRankingChallengeRewards() {
  RankingChallengeManager* manager = RankingChallengeManager::Installed();
  return manager != nullptr ? manager->CheckEventRewards() : Engine::Task<bool>::FromResult(false);
}

bool HomeTabPrompts::TryShowFeatureUnlockedDialog() {
  FtueUnlockingFeaturesManager* manager = ServiceLocator::FtueUnlockingFeatures();
  // Asks and shows in one call, so true ends the question and the showing together; the null test
  // must stay on the left, since it guards the call.
  return manager != nullptr && manager->TryShowFeatureUnlockedDialog();
}

bool HomeTabPrompts::ShouldShowSeasonalStart() { return SeasonalAchievementStartingDialog::ShouldDisplay(); }
// Opened turns the dialog's task into an immediate answer, so this returns while the dialog may
// still be up, unlike the prompts that hand their task back to the caller.
bool HomeTabPrompts::ShowSeasonalStart() { return Opened(SeasonalAchievementStartingDialog::Display()); }
bool HomeTabPrompts::ShouldShowSeasonalReminder() { return SeasonalAchievementReminderDialog::ShouldDisplay(); }
bool HomeTabPrompts::ShowSeasonalReminder() { return Opened(SeasonalAchievementReminderDialog::Display()); }

bool HomeTabPrompts::IsDailyLeaderboardUnlocked() {
  const DailyLeaderboardManager* manager = Daily();
  return manager != nullptr && manager->IsFeatureUnlocked();
}

bool HomeTabPrompts::HasActiveDailyAndWeeklyBoards() {
  const DailyLeaderboardManager* manager = Daily();
  // With the daily board running and the weekly one absent or without its event, the answer is
  // false. The checks stop at the first that fails, so the weekly board is not asked for when the
  // daily one is missing.
  return manager != nullptr && HasEvent(manager->ActiveDaily()) && HasEvent(manager->ActiveWeekly());
}

Engine::Task<bool> HomeTabPrompts::ShowDailyLeaderboard(std::string source, bool defaultDailyTab) {
  return DailyLeaderboardDialog::Display(std::move(source), defaultDailyTab);
}

bool HomeTabPrompts::ShouldShowPickPrize() { return PickPrizeLandingDialog::ShouldDisplay(); }

Engine::Task<void> HomeTabPrompts::BeginPickPrize(std::string source) {
  // This accessor yields a reference rather than a pointer, so there is no fallback branch as in
  // the ranking challenge call.
  return PickPrizeManager::Installed().BeginPlay(std::move(source));
}

Engine::Task<bool> HomeTabPrompts::TryShowTempleReminder() { return TempleReminderDialog::TryDisplay(); }

Engine::Task<void> HomeTabPrompts::BeginTemple(std::string source, bool back) {
  const TempleManager temple;
  return temple.BeginPlay(std::move(source), back);
}

bool HomeTabPrompts::ShouldShowPiggyBank() { return PiggyBankDialog::ShouldAutoShow(); }
void HomeTabPrompts::ShowPiggyBank(std::string source) { PiggyBankDialog::Display(std::move(source)); }

}  // namespace Vevidu::Game
