/*
 * Turns the player's recorded activity into a multiplier in three steps: the requirements gate,
 * the measure, then the range search. Both functions look up their data anew and keep no state.
 */
#include "content/EngagementModComponent.h"

#include "common/hub/GameState.h"
#include "content/IPlayer.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "schema/game/player/EngagementCalcMethodDailyTurnsAvg.h"
#include "schema/game/player/EngagementModValue.h"

namespace game {
namespace {

using Vevidu::Game::RequirementChecks;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EngagementModComponent"); }

}  // namespace

float CalcDailyTurnsAvg(const EngagementModComponent& modifier) {
  Vevidu::Game::IPlayer* player = Vevidu::Game::GameState::PlayerAsIPlayer();
  if (player == nullptr) {
    Log().Error("Cannot measure engagement without a current player");
    return 0;
  }
  // This picks the overload that takes the settings and the recorded days, so it is not a
  // recursive call.
  return CalcDailyTurnsAvg(modifier.daily_turns_avg(), player->Record().recent_days_turns_played());
}

bool TryGetValue(const EngagementModComponent& modifier, float& value) {
  value = 0;
  if (!RequirementChecks::CheckRequirements(modifier.requirements(), RequirementChecks::At::GameTime)) return false;
  // Without a calculation method the measure is 0, and the ranges are still searched, so one that
  // holds 0 can match.
  const float measure = modifier.has_daily_turns_avg() ? CalcDailyTurnsAvg(modifier) : 0;
  const EngagementModValue* range = FindEngagementModValue(modifier.mod_values(), measure);
  if (range == nullptr) return false;
  value = range->value();
  return true;
}

}  // namespace game
