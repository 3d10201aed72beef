/*
 * Looks up or creates the player's record of one achievement, keyed by etid, and bundles what the
 * tier rules need to judge it. The lookup hands back a pointer into the player's own map, not a
 * copy, and that pointer goes on into the context.
 */
#include "features/achievements/AchievementRecords.h"

#include "content/ET.h"
#include "player/Player.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

const game::AchievementState* FindAchievementState(const game::Player& record, std::int32_t achievementEtid) {
  const auto found = record.achievement_states().find(achievementEtid);
  return found != record.achievement_states().end() ? &found->second : nullptr;
}

game::AchievementState& GetOrCreateAchievementState(Player& player, std::int32_t achievementEtid,
                                                    Common::DateTime now) {
  auto& states = *player.Record().mutable_achievement_states();
  const auto found = states.find(achievementEtid);
  // An existing record is returned untouched, so its score survives and `now` is ignored.
  if (found != states.end()) return found->second;
  game::AchievementState& state = states[achievementEtid];
  state = game::NewAchievementState(now);
  // Set after the assignment above, which replaces the whole message and would wipe an id set
  // earlier.
  state.set_entity_template_id(achievementEtid);
  return state;
}

game::AchievementContext MakeAchievementContext(Player& player, const game::EntityTemplate& achievementEt,
                                                const game::AchievementState* state, Common::DateTime now) {
  return game::MakeAchievementContext(achievementEt, ET::GetName(achievementEt.entity_template_id()), state,
                                      game::RequirementCheck::For(player, now), &player);
}

}  // namespace Vevidu::Game
