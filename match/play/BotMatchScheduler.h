#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "match/play/GameMatchManager.h"
#include "services/social/matches/ScheduledBotMatch.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

// The bot scheduling pass of the match manager: asks the service for more
// scheduled bot matches in its windows (early, day, second day) and for
// top-ups due at once when too few matches wait on the player, then turns
// the due scheduled matches into started matches and counts each on the
// player record. A failed activation panics the scheduler: no further
// activations until the manager is initialised again. Main thread only.
class BotMatchScheduler {
 public:
  // An integer in [min, maxExclusive).
  using RandomRange = std::function<std::int32_t(std::int32_t, std::int32_t)>;
  using StartMatchResult = GameMatchManager::StartMatchResult;

  static constexpr std::size_t MaxScheduledBots = 25;
  // A top-up match, due at once.
  static constexpr std::int32_t TopUpDelay = -10;
  // Ten years: a first or second bot match that only comes due when activated directly.
  static constexpr std::int32_t FarAwayDelay = 315'360'000;
  static constexpr std::int64_t EarlyWindow = 14'400;
  static constexpr std::int64_t DayWindow = 86'400;
  static constexpr std::int64_t SecondDayWindow = 172'800;
  static constexpr const char* EarlyMatchScheduleFlag = "early_match_schedule";
  static constexpr const char* MatchesStartedCounter = "matches_started";

  // `random` defaults to the engine's random range.
  explicit BotMatchScheduler(GameMatchManager& matches, RandomRange random = {});

  bool IsScheduling() const { return isScheduling_; }
  bool IsPanicked() const { return isPanicked_; }
  void ClearPanic() { isPanicked_ = false; }

  // Always 0. Called while a pass runs, it is that pass.
  Engine::Task<std::int32_t> ScheduleAndActivateBotGames();
  // None, with an error line, when the service or the start refused it.
  Engine::Task<std::optional<StartMatchResult>> ActivateBotMatch(Services::Social::ScheduledBotMatch match);

  Engine::Task<bool> ScheduleFirstBotMatchIfRequired();
  Engine::Task<bool> ScheduleSecondBotMatchIfRequired();
  Engine::Task<std::optional<StartMatchResult>> ActivateFirstBotMatch();
  Engine::Task<std::optional<StartMatchResult>> ActivateSecondBotMatch();

 private:
  // The delays to ask for, in order; sets the early flag when it asks for an early match.
  std::vector<std::int64_t> Delays(const std::vector<Services::Social::ScheduledBotMatch>& scheduled, std::int64_t now);
  bool AtMatchLimit() const;
  Engine::Task<std::int32_t> RunPass();
  Engine::Task<std::optional<StartMatchResult>> ActivateEntry(std::size_t index);
  const std::vector<Services::Social::ScheduledBotMatch>& Scheduled() const;

  GameMatchManager& matches_;
  RandomRange random_;
  Engine::Logger& log_;
  bool isScheduling_ = false;
  // The pass begun last.
  std::optional<Engine::Task<std::int32_t>> pass_;
  bool isPanicked_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
