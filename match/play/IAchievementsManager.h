#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "schema/game/progression/AchievementScoreAction.h"

namespace Vevidu::Game {

// The achievements, as far as a match reports to them. The achievements
// feature implements it.
class IAchievementsManager {
 public:
  virtual ~IAchievementsManager() = default;
  // Adds `scoreInc` to every active, unfinished achievement of the action
  // whose score requirements the values meet; none (no list at all) fails
  // every non-empty requirement list. Does nothing before the manager is ready.
  virtual Engine::Task<void> TryScore(game::AchievementScoreActionType scoreActionType,
                                      std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                      std::int32_t scoreInc) = 0;
  // TryScore as the step of a match end's report that `step` names: its scores and the step's mark are one write,
  // and a step the report lists done (or of a report the record no longer keeps) scores nothing. False before the
  // manager is ready, scoring nothing: the step is left for a later run; with the achievements locked the step is
  // listed done, scoring nothing.
  virtual Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep step,
                                                game::AchievementScoreActionType scoreActionType,
                                                std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                                std::int32_t scoreInc) = 0;
};

}  // namespace Vevidu::Game
