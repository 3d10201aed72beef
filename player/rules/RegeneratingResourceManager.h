#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "game/events/events_model.pb.h"
#include "game/events/events_view.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
class ViewEventBus;

// Watches the game clock for the current player's regenerating resources
// (templates tagged RegeneratingResource) and enqueues a regeneration command
// whenever a step falls due; the command catches up whole intervals, so time
// spent offline is granted at the next start. The per-frame check runs while
// some regenerating resource is below its maximum and rests while all are
// full; a change of such a resource (after 500 ms), a shift of the developer
// clock and a resume wake it. On pause and quit it schedules the notifications
// that a resource is full again. Made once per run by the start-up step that
// identifies the player; works on the game state's current player. Main
// thread only.
class RegeneratingResourceManager {
 public:
  static constexpr int ResourceChangedDelayMilliseconds = 500;

  RegeneratingResourceManager();
  ~RegeneratingResourceManager();
  RegeneratingResourceManager(const RegeneratingResourceManager&) = delete;
  RegeneratingResourceManager& operator=(const RegeneratingResourceManager&) = delete;

  // Reads the regenerating templates, runs the check once and subscribes.
  void Init();
  // Enqueues one command for the resources whose step is due (or whose clock
  // has not started) and paces the next check; waits for nothing.
  void ProcessRegenerateResources();
  // Every frame; nothing before the server time sync, before Init or before
  // the start-up load sequence has ended.
  void Update();
  void OnResume();
  // While the shell rebuilds every local notification on pause and quit.
  void ScheduleLocalNotifications();
  // -1 at or above the maximum, 0 without a clock, else the whole seconds to
  // the next step (negative when overdue).
  std::int32_t GetSecondsUntilNextResource(std::int32_t resourceId);
  // Units per step; 0 for a template that is no resource.
  std::int32_t GetRegenerateAmount(std::int32_t resourceId);

  const std::vector<const game::EntityTemplate*>& RegeneratingResources() const { return regeneratingResources_; }
  Common::DateTime NextUpdate() const { return nextUpdate_; }

 private:
  Common::DateTime GetResourceReachesMaxTime(const game::EntityTemplate& resourceEt);
  void Subscribe();
  void Unsubscribe();
  void OnResourceChanged(game::ModelEvent& obj);
  void OnTimeOffset(const game::ViewEvent& obj);
  Engine::Task<void> DelayResume(int delayMs);

  std::vector<const game::EntityTemplate*> regeneratingResources_;
  Common::DateTime nextUpdate_ = Common::DateTime::MinValue();
  // Whether the last check found some resource below its maximum.
  bool regenerating_ = false;
  std::vector<std::int32_t> scratchEtids_;
  Player* subscribedPlayer_ = nullptr;
  ViewEventBus* subscribedBus_ = nullptr;
  // Ends when the manager goes, so that a delayed check finds nothing to run.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
