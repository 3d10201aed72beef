#include "content/EngagementModComponent.h"

#include "content/CurrentPlayer.h"
#include "content/IPlayer.h"
#include "content/RequirementChecks.h"
#include "schema/game/EngagementCalcMethodDailyTurnsAvg.h"
#include "schema/game/EngagementModValue.h"

namespace game {

using Vevidu::Game::CurrentPlayer;
using Vevidu::Game::RequirementChecks;

bool TryGetValue(const EngagementModComponent& component, float& value) {
  value = 0;
  if (!RequirementChecks::CheckRequirements(component.requirements(), RequirementChecks::At::GameTime)) return false;
  const EngagementModValue* band = FindEngagementModValue(component.mod_values(), CalcDailyTurnsAvg(component));
  if (band == nullptr) return false;
  value = band->value();
  return true;
}

float CalcDailyTurnsAvg(const EngagementModComponent& component) {
  if (!component.has_daily_turns_avg()) return 0;
  Vevidu::Game::IPlayer* player = CurrentPlayer::Player();
  if (player == nullptr) return 0;
  return CalcDailyTurnsAvg(component.daily_turns_avg(), player->Record().recent_days_turns_played());
}

}  // namespace game
