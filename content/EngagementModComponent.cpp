#include "content/EngagementModComponent.h"

#include <algorithm>
#include <cstdint>

#include "content/CurrentPlayer.h"
#include "content/IPlayer.h"
#include "content/RequirementChecks.h"
#include "engine/core/Logger.h"

namespace game {
namespace {

using Vevidu::Game::CurrentPlayer;
using Vevidu::Game::RequirementChecks;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EngagementModComponent"); }

bool Matches(const EngagementModValue& range, float measure) {
  return measure >= range.min_threshold() && (range.max_threshold() <= 0 || measure <= range.max_threshold());
}

}  // namespace

float CalcDailyTurnsAvg(const EngagementModComponent& modifier) {
  Vevidu::Game::IPlayer* player = CurrentPlayer::Player();
  if (player == nullptr) {
    Log().Error("Cannot measure engagement without a current player");
    return 0;
  }
  const auto& days = player->Record().recent_days_turns_played();
  const std::int64_t recorded = days.size();
  if (recorded < modifier.daily_turns_avg().min_days()) return 0;
  const std::int64_t window = std::min<std::int64_t>(modifier.daily_turns_avg().avg_days(), recorded);
  // Averaging no days has no defined result; no engagement is the safe reading.
  if (window < 1) return 0;
  std::int64_t sum = 0;
  for (std::int64_t i = recorded - window; i < recorded; ++i) sum += days[static_cast<int>(i)];
  const std::int64_t average = sum / window;  // the fraction dropped: the measure is a whole number
  return static_cast<float>(average);
}

bool TryGetValue(const EngagementModComponent& modifier, float& value) {
  value = 0;
  if (!RequirementChecks::CheckRequirements(modifier.requirements(), RequirementChecks::At::GameTime)) return false;
  const float measure = modifier.has_daily_turns_avg() ? CalcDailyTurnsAvg(modifier) : 0;
  for (const EngagementModValue& range : modifier.mod_values()) {
    if (Matches(range, measure)) {
      value = range.value();
      return true;
    }
  }
  return false;
}

}  // namespace game
