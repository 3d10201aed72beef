/*
 * Refills the queue of upcoming daily puzzles and turns it into local notifications. The queue
 * lives in the player's record: BuildQueue computes a new one without changing anything,
 * RebuildQueueNow stores it through a player command, and SchedulePuzzlePushNotifs reads the
 * stored queue. An entry's position is its day, so the order of the queue decides when a puzzle is
 * announced.
 */
#include "features/words/DailyPuzzleManager.h"

#include <algorithm>
#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringExtensions.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/words/ILevelDataManager.h"
#include "features/words/UpdateDailyPuzzleQueueCommand.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyPuzzleManager"); }

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void DailyPuzzleManager::Init(Player& player) {
  player_ = &player;
  RebuildQueueIfRequired();
}

// Does nothing without a player or with ten or more entries stored. The rebuild is not awaited, so
// its errors, such as a missing tuning, go to WrapErrors and do not reach the caller.
void DailyPuzzleManager::RebuildQueueIfRequired() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  if (player->Record().daily_puzzle_queue_revised_size() < DailyPuzzlePrefetchGoal) {
    Common::TaskExtensions::WrapErrors(RebuildQueueNow());
  }
}

const game::DailyPuzzleComponent& DailyPuzzleManager::RequireTuning() const {
  if (tuning_ == nullptr) throw std::logic_error("No daily puzzle tuning to rebuild the queue with");
  return *tuning_;
}

std::vector<std::string> DailyPuzzleManager::BuildQueue(const game::Player& record) const {
  const std::string inPlay = record.has_daily_puzzle() ? record.daily_puzzle().level_id_str() : "";
  std::vector<std::string> queue;
  for (const std::string& id : record.daily_puzzle_queue_revised()) {
    if (id != inPlay) queue.push_back(id);
  }
  // A counter that is absent means the same as zero: the player has not started a puzzle yet.
  const auto started = record.counters().find(PuzzlesStartedCounter);
  if (started == record.counters().end() || started->second <= 0) {
    const std::string& starter = RequireTuning().starter_puzzle();
    const auto found = std::find(queue.begin(), queue.end(), starter);
    if (found == queue.end()) {
      // A missing starter goes behind the entries already kept, so {b, c} becomes {b, c, starter}.
      queue.push_back(starter);
    } else {
      // Rotating moves the starter to the front and keeps the others in order: {b, starter, c}
      // becomes {starter, b, c}. A swap with the first entry could reorder them.
      std::rotate(queue.begin(), found, found + 1);
    }
  }
  const auto& valid = RequireTuning().valid_puzzles();
  // A draw that hits the puzzle in play or a queued one is used up without adding anything. The
  // draw limit therefore ends the loop when the pool has too few distinct puzzles, and the queue
  // stays short. The empty check keeps Range and Get from working on an empty pool. A queue
  // already above ten is not trimmed.
  for (int draws = 0;
       static_cast<int>(queue.size()) < DailyPuzzlePrefetchGoal && draws < MaxPrefetchAttempt && !valid.empty();
       ++draws) {
    const std::string& drawn = valid.Get(Engine::Random::Range(0, valid.size()));
    if (drawn != inPlay && !Contains(queue, drawn)) queue.push_back(drawn);
  }
  return queue;
}

// As a coroutine it delivers its exceptions, including those from BuildQueue, through the returned
// task and not at the call.
Engine::Task<std::int32_t> DailyPuzzleManager::RebuildQueueNow() {
  Player* player = GameState::Player();
  if (player == nullptr) throw std::logic_error("No player to rebuild the daily puzzle queue for");
  std::vector<std::string> queue = BuildQueue(player->Record());
  const auto length = static_cast<std::int32_t>(queue.size());
  Log().Info("Generated a daily queue of " + std::to_string(length) + " puzzles!");
  // Stored, so that the queue is refilled rather than counted and dropped.
  co_await game::Enqueue(UpdateDailyPuzzleQueueCommand::Create(queue));
  co_return length;
}

std::string DailyPuzzleManager::ToPuzzleClue(const std::string& clue) {
  std::string spaced;
  for (const std::string& character : Common::StringExtensions::GraphemeClusters(clue)) {
    // The space goes before each character except the first, so the clue has no trailing space.
    if (!spaced.empty()) spaced += ' ';
    spaced += Common::CultureInfo::CurrentCulture().ToUpper(character);
  }
  return spaced;
}

void DailyPuzzleManager::SchedulePuzzlePushNotifs() {
  Player* player = GameState::Player();
  ILevelDataManager* levels = ServiceLocator::LevelData();
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (player == nullptr || levels == nullptr || notifications == nullptr) return;
  // Entry i is announced i days after this date: with the first on 10 March, index 3 falls on 13
  // March. Skipped entries do not pull later ones forward, which keeps each notification on its
  // own puzzle's day.
  const Common::DateTime first = player->NextPuzzleDate();
  const auto& queue = player->Record().daily_puzzle_queue_revised();
  for (int i = 0; i < queue.size(); ++i) {
    const std::string& puzzle = queue.Get(i);
    // Tested before loading so that only puzzles already on the device are read here.
    if (!levels->HasLevelCached(puzzle)) continue;
    const auto level = levels->LoadLevelImmediate(puzzle);
    if (!level || level->clue_word().empty()) continue;
    const std::string body =
        Common::Loc::alize(game::Notifications, NotificationKey, {{"clueWord", ToPuzzleClue(level->clue_word())}});
    notifications->ScheduleLocalNotification(first.AddDays(i), body, "", "", "", "", "");
  }
}

}  // namespace Vevidu::Game
