/*
 * Keeps the usable ad ladders by template id and uses them to tell whether the current rung is
 * free and to schedule a notification for the end of each period. Init has to run first, since the
 * other methods look only at the map it fills. Rungs and end times are worked out on each call
 * from the player's ladder state.
 */
#include "features/ads/AdLadderManager.h"

#include <string>

#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "features/ads/AdLadderPeriod.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdLadderManager"); }

}  // namespace

void AdLadderManager::Init(Player& player) {
  // Drops the earlier pointers, so a second Init keeps no ladder from the previous one.
  allAdLadders_.clear();
  for (const game::EntityTemplate* entity : player.GetEntityTemplatesByTag(game::EntityTag::AdLadder, true)) {
    const std::string id = std::to_string(entity->entity_template_id());
    if (!entity->components().has_ad_ladder())
      Log().Error(id + " had a AdLadder tag but was not an ad ladder");
    else if (!entity->components().has_feature())
      Log().Error(id + " had a AdLadder tag but was not a feature");
    else
      allAdLadders_[entity->entity_template_id()] = entity;
  }
}

bool AdLadderManager::IsFreeRewardAvailable(Player& player, std::int32_t entityTemplateId, Common::DateTime now) const {
  const auto found = allAdLadders_.find(entityTemplateId);
  if (found == allAdLadders_.end() || !Feature::IsUnlocked(entityTemplateId)) return false;
  const game::AdLadderComponent& ladder = found->second->components().ad_ladder();
  const int rung = AdLadderPeriod::CurrentTierForDisplay(player.GetAdLadderState(entityTemplateId), ladder, now);
  // The rung can lie past the last tier, which counts as no free reward; without a running period
  // it is 0, so the first tier decides.
  return rung < ladder.tiers_size() && ladder.tiers(rung).isfree();
}

void AdLadderManager::ScheduleLocalNotifs(Player& player, ILocalNotifManager& notifications) const {
  for (const auto& [id, entity] : allAdLadders_) {
    const game::AdLadderComponent& ladder = entity->components().ad_ladder();
    if (!ladder.has_period_reset_notif() || !Feature::IsUnlocked(id)) continue;
    const game::AdLadderState* state = player.GetAdLadderState(id);
    // Without a state there is no begin time to count from.
    if (state == nullptr) continue;
    // A period begun at 10:00 with a duration of 7200 seconds notifies at 12:00.
    const Common::DateTime end =
        game::ToDateTime(state->begin_claim_time()).AddSeconds(static_cast<double>(ladder.duration_seconds()));
    notifications.ScheduleLocalNotification(
        end, Common::Loc::alize(ladder.period_reset_notif().sheet(), ladder.period_reset_notif().key()), "", "", "", "",
        "");
  }
}

}  // namespace Vevidu::Game
