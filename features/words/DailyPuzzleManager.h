#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/minigames/tuning_daily_puzzle.pb.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

class Player;

// Keeps the player's daily puzzle queue at ten entries from the daily-puzzle
// tuning and schedules one notification per queued puzzle, at 08:00 local
// time on the puzzle's day, carrying the puzzle's clue word. The daily
// puzzles are locked in this build; a manager made without a tuning cannot
// rebuild the queue.
class DailyPuzzleManager {
 public:
  static constexpr int DailyPuzzlePrefetchGoal = 10;
  static constexpr int MaxPrefetchAttempt = 10000;
  static constexpr const char* PuzzlesStartedCounter = "daily_puzzles_started";
  static constexpr const char* NotificationKey = "daily_puzzle";

  // Not owned; null leaves the manager without a tuning.
  explicit DailyPuzzleManager(const game::DailyPuzzleComponent* tuning = nullptr) : tuning_(tuning) {}

  void Init(Player& player);
  void RebuildQueueIfRequired();
  // The length of the rebuilt queue, which is only logged: nothing writes it to the player.
  Engine::Task<std::int32_t> RebuildQueueNow();
  void SchedulePuzzlePushNotifs();

  // The queue a rebuild makes: the current queue without the puzzle in play,
  // the starter first for a player who never started a puzzle, then random
  // valid puzzles up to ten. Throws without a tuning.
  std::vector<std::string> BuildQueue(const game::Player& record) const;
  // "abc" becomes "A B C".
  static std::string ToPuzzleClue(const std::string& clue);

  bool IsUnlocked() const { return false; }
  const game::DailyPuzzleComponent* Tuning() const { return tuning_; }

 private:
  const game::DailyPuzzleComponent& RequireTuning() const;

  const game::DailyPuzzleComponent* tuning_;
  Player* player_ = nullptr;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
