#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "features/events/ScoreEventManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"

namespace game {
class BaseEventReward;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class InterstitialResult;

// What the home tab's chain of automatic prompts asks the features and which
// of their pop-ups it opens, one call each. The defaults are the game's own
// managers and dialogs; a missing manager answers "nothing due". The chain's
// order and rules stay in the home tab, so a test replaces only these answers.
class HomeTabPrompts {
 public:
  using EventInstance = Services::Social::EventInstance;

  virtual ~HomeTabPrompts() = default;
  // The game's own, shared by every home tab that was given none.
  static HomeTabPrompts& Game();

  virtual bool ShouldShowSkipItIntro();
  virtual void ShowSkipItIntro();
  virtual std::shared_ptr<InterstitialResult> GetPlannerPrompt();
  // Records the showing.
  virtual Engine::Task<bool> ShowPlannerPrompt(std::shared_ptr<InterstitialResult> result);

  // The event of the catalogue with that id; null when it is unknown.
  virtual const EventInstance* GetEvent(std::int64_t eventId);
  // Whether the ended event's final board (one loaded after its end) could be had, fetched when needed.
  virtual Engine::Task<bool> HasLeaderboard(const EventInstance& event);
  virtual ScoreEventReward GetHighScoreReward(const EventInstance& event);
  virtual ScoreEventReward GetTotalScoreReward(const EventInstance& event);
  virtual DailyLeaderboardReward GetDailyLeaderboardReward(const EventInstance& event, bool isDaily);
  virtual Engine::Task<void> TriggerHighScoreReward(const EventInstance& event, std::int32_t rank,
                                                    const game::BaseEventReward* tier);
  virtual Engine::Task<void> TriggerTotalScoreReward(const EventInstance& event, std::int32_t rank,
                                                     const game::BaseEventReward* tier);
  virtual Engine::Task<void> TriggerDailyLeaderboardReward(const EventInstance& event, std::int32_t rank,
                                                           const game::BaseEventReward* tier, bool isDaily,
                                                           std::int32_t score);

  virtual bool ShouldShowRankingChallengeIntro();
  virtual Engine::Task<bool> ShowRankingChallengeIntro();
  // Shows every due result, one after the other; true when it showed any.
  virtual Engine::Task<bool> CheckRankingChallengeRewards();
  virtual bool TryShowFeatureUnlockedDialog();
  virtual bool ShouldShowSeasonalStart();
  // True when the season had a dialog to show.
  virtual bool ShowSeasonalStart();
  virtual bool ShouldShowSeasonalReminder();
  virtual bool ShowSeasonalReminder();

  virtual bool IsDailyLeaderboardUnlocked();
  // Both the daily and the weekly board are running, each with its event.
  virtual bool HasActiveDailyAndWeeklyBoards();
  virtual Engine::Task<bool> ShowDailyLeaderboard(std::string source, bool defaultDailyTab);

  virtual bool ShouldShowPickPrize();
  virtual Engine::Task<void> BeginPickPrize(std::string source);
  // True once a due reminder was shown and closed; false at once when none is due.
  virtual Engine::Task<bool> TryShowTempleReminder();
  virtual Engine::Task<void> BeginTemple(std::string source, bool back);
  virtual bool ShouldShowPiggyBank();
  virtual void ShowPiggyBank(std::string source);
};

}  // namespace Vevidu::Game
