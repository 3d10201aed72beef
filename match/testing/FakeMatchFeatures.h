#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "match/play/IDuelJourneyManager.h"
#include "match/play/IScoreEventManager.h"
#include "player/ports/IGameLeagueManager.h"

namespace Vevidu::Game {
class PlayerCommandRegistry;
}

namespace Vevidu::Game::Testing {

// Recording doubles of the features a match reports to (achievements, both
// score events, the daily leaderboards, the duel journey, the leagues) and of the events
// feature's commands, installed into the service locator for their lifetime
// (a test empties a slot there to make a feature absent). Use it where a test
// checks what a match reports, and in what order: every report and every
// executed command becomes one line of `Journal`, in the order they happen:
//   TryScore SubmitTurn [Points=1926, UpperBonus=350] x1
//   TryScore ScorePoints none x2276
//   HighScoreEvent 1500          TotalScoreEvent 1500
//   Daily HighScore 1500         DuelJourney won=1 draw=0
//   Command EventHighScoreFinishCommand {event_id: 9 score: 1500}
//   League WinHardMatch x1
// A report's own key shows in a command as "{matchId}#*": the guid after the match id differs at each run.
class FakeMatchFeatures : public IAchievementsManager, public IDailyLeaderboardManager, public IDuelJourneyManager {
 public:
  // `registry` gets recording executions of the score events' finish
  // commands and of the weekly-wins command, for each of them that has no
  // execution yet: register the features' own commands first to run them.
  explicit FakeMatchFeatures(PlayerCommandRegistry& registry);
  ~FakeMatchFeatures() override;
  FakeMatchFeatures(const FakeMatchFeatures&) = delete;
  FakeMatchFeatures& operator=(const FakeMatchFeatures&) = delete;

  Engine::Task<void> TryScore(game::AchievementScoreActionType scoreActionType,
                              std::optional<game::AchievementScoreValues> scoreRequirementValues,
                              std::int32_t scoreInc) override;
  // TryScore's line; then lists the step done, as the real scoring's own write does.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep step, game::AchievementScoreActionType scoreActionType,
                                        std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                        std::int32_t scoreInc) override;
  // Owed once reported, or `DailySubmission` when set.
  Engine::Task<ScoreSubmission> SubmitLeaderboardScore(game::DailyLeaderboardType type, std::int32_t newScore,
                                                       const std::string& requestKey = {}) override;
  bool IsFeatureUnlocked() const override { return DailyUnlocked; }
  Engine::Task<void> HandleMatchComplete(bool playerWon, bool draw) override;

  std::vector<std::string> Journal;
  // The request key of each board, score-event and league report owed, in order.
  std::vector<std::string> RequestKeys;
  bool DailyUnlocked = true;
  // What the daily boards make of a score; unset: owed.
  std::optional<ScoreSubmission> DailySubmission;
  // What both score events make of a score; unset: owed.
  std::optional<ScoreSubmission> EventSubmission;
  // While set, every report waits until it is released, oldest first.
  bool Hold = false;
  // A report of this action faults instead.
  std::optional<game::AchievementScoreActionType> FailOn;
  // The league points of each action; an action not listed earns none.
  std::map<std::string, std::int32_t> LeaguePoints;

  void ReleaseNext();
  std::size_t Held() const { return held_.size(); }

 private:
  class ScoreEvent : public IScoreEventManager {
   public:
    ScoreEvent(FakeMatchFeatures& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    Engine::Task<ScoreSubmission> SubmitLeaderboardScore(std::int32_t newScore,
                                                         const std::string& requestKey = {}) override;

   private:
    FakeMatchFeatures& owner_;
    std::string name_;
  };

  class League : public IGameLeagueManager {
   public:
    explicit League(FakeMatchFeatures& owner) : owner_(owner) {}
    bool IsEnabled() const override { return true; }
    Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                  const std::string& logAction) override;
    Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                       const std::string& requestKey = {}) override;
    std::int32_t GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                          bool includeBooster) const override;

   private:
    FakeMatchFeatures& owner_;
  };

  Engine::Task<void> Report(std::string line);

  ScoreEvent highScore_{*this, "HighScoreEvent"};
  ScoreEvent totalScore_{*this, "TotalScoreEvent"};
  League league_{*this};
  std::deque<Engine::Promise<void>> held_;
};

// "[Points=1926, ScoreTypeStr=\"Sum\"]", or "none" without a list.
std::string RenderValues(const std::optional<game::AchievementScoreValues>& values);

}  // namespace Vevidu::Game::Testing
