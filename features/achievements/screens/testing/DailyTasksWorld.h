#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/Task.h"
#include "features/achievements/AchievementsManager.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/core/IAdBanner.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/UiTestBed.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {
class DailyTasksDialog;
}

namespace Vevidu::Game::Testing {

// Stands in for the chest overlay: it stays until the test collects it.
class ChestStandIn : public BaseDialog {
  ENGINE_COMPONENT(ChestStandIn)
 public:
  void Collect();
  // The chest the overlay was asked for: "wood", "silver" or "gold".
  std::string Chest() const;
};

// An ad bar that only keeps its suppression.
class RecordingBanner : public IAdBanner {
 public:
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

// The daily tasks headless: the UI, a player whose daily-task set is five
// one-goal tasks of 10 points (10 gems each) in a group that pays 50 gems and
// refreshes in 3h 20m, a ready achievements manager, the achievements screens'
// templates and a chest stand-in. Use it for the daily tasks dialog, rows and pill.
class DailyTasksWorld {
 public:
  static constexpr std::int32_t FirstTask = 9300;
  static constexpr int TaskCount = 5;
  static constexpr std::int32_t TaskReward = 10;
  static constexpr std::int32_t GroupReward = 50;
  static constexpr std::int64_t RefreshIn = 3 * 3600 + 20 * 60;
  static const Common::DateTime Now;

  // Two plain achievements beside the tasks: one of 200 points paying 20 and
  // 5 gems, one of 1000 points.
  static constexpr std::int32_t FirstAchievement = 9320;

  // With `dailyTasksOpen` false the daily tasks feature stays locked.
  explicit DailyTasksWorld(bool dailyTasksOpen = true, Engine::HarnessConfig config = {});
  ~DailyTasksWorld();
  DailyTasksWorld(const DailyTasksWorld&) = delete;
  DailyTasksWorld& operator=(const DailyTasksWorld&) = delete;

  template <class T>
  void Drive(const Engine::Task<T>& task) {
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Frames(0.05);
  }
  // Frames of the harness and the player's loop for that many seconds at 30 a second.
  void Frames(double seconds);
  game::AchievementState& State(int task);
  // Claimed: the one tier taken. Reached: the goal's score, the tier not taken (claimable).
  void Done(int task) { State(task).set_tier_index(1); }
  void Reached(int task) { State(task).set_score(10); }
  void GroupClaimed(bool claimed);
  std::int32_t Gems();
  DailyTasksDialog& Open();
  // The tasks the dialog shows, top to bottom, by their template id.
  std::vector<std::int32_t> Shown() const;
  static bool Active(const Engine::Ref<Engine::Node>& node);
  bool Screenshot(const std::string& name);

  UiTestBed UI;
  PlayerTestBed Player;
  AchievementsManager manager{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  DailyTasksDialog* dialog = nullptr;
  std::optional<Engine::Task<bool>> closed;
};

}  // namespace Vevidu::Game::Testing
