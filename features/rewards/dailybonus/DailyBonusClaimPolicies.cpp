/*
 * Works out when a daily bonus may next be claimed and which date counts as today's claim, under
 * one of three rules. MakeClaimPolicy picks the rule from the component; callers then ask it
 * through the shared interface. The fixed-hour rule needs only the tuning, the player's UTC offset
 * and the device clock, while the two cooldown rules look up the bonus's state in the player's
 * record and add the seconds of the variant in force. Nothing here changes the record.
 */
#include "features/rewards/dailybonus/DailyBonusClaimPolicies.h"

#include <variant>

#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "schema/game/progression/DailyBonusCoolDownVariant.h"
#include "schema/game/progression/DailyBonusSystemComponent.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

using Common::DateTime;

namespace {

const game::DailyBonusState* StateOf(const game::EntityTemplate& et, Player& player) {
  const auto& states = player.Record().daily_bonus();
  const auto found = states.find(et.entity_template_id());
  return found == states.end() ? nullptr : &found->second;
}

}  // namespace

// Shifts the UTC time into the player's local frame, picks the day there, sets the hour and shifts
// back. With hour 10, frequency 24 and offset 3600, 09:30 UTC on the 10th is 10:30 local, so the
// day moves to the 11th and the result is 10:00 local, 09:00 UTC.
DateTime FixedTimeOfDayClaimPolicy::NextClaimDateAt(const game::DailyBonusClaimFrequencyFixedTimeOfDay& tuning,
                                                    std::int32_t utcOffsetSeconds, DateTime deviceUtcNow) {
  DateTime local = deviceUtcNow.AddSeconds(utcOffsetSeconds);
  if (local.Hour() >= tuning.local_hour()) local = local.AddHours(tuning.reward_frequency_hours());
  // Marked Utc although the fields are local, because the offset is taken off by hand below.
  const DateTime atHour(local.Year(), local.Month(), local.Day(), tuning.local_hour(), 0, 0, Common::DateTimeKind::Utc);
  return atHour.AddSeconds(-utcOffsetSeconds);
}

DateTime FixedTimeOfDayClaimPolicy::NextClaimDate(const game::EntityTemplate&, Player& player, DateTime) const {
  return NextClaimDateAt(tuning_, player.Record().utc_offset_seconds(), DateTime::UtcNow());
}

// Always one day before the next date, not one tuned frequency before it.
DateTime FixedTimeOfDayClaimPolicy::TodaysClaimDate(const game::EntityTemplate& et, Player& player,
                                                    DateTime currTime) const {
  return NextClaimDate(et, player, currTime).AddDays(-1);
}

std::int32_t CoolDownSeconds(const google::protobuf::RepeatedPtrField<game::DailyBonusCoolDownVariant>& variants,
                             Player& player) {
  const game::DailyBonusCoolDownVariant* variant =
      game::ChooseCoolDownVariant(variants, game::RequirementCheck::For(player, GameTime::Now()));
  return variant == nullptr ? 0 : variant->reward_frequency_seconds();
}

DateTime LastClaimCooldownPolicy::NextClaimDate(const game::EntityTemplate& et, Player& player,
                                                DateTime currTime) const {
  const game::DailyBonusState* state = StateOf(et, player);
  // A state can exist before its first free claim; both that and no state at all make the reward
  // due at the time asked about.
  if (state == nullptr || !state->has_last_claim_date()) return currTime;
  return game::ToDateTime(state->last_claim_date()).AddSeconds(SecondsBetweenClaims(player));
}

DateTime LastClaimCooldownPolicy::TodaysClaimDate(const game::EntityTemplate&, Player&, DateTime currTime) const {
  return currTime;
}

std::int32_t LastClaimCooldownPolicy::SecondsBetweenClaims(Player& player) const {
  return CoolDownSeconds(tuning_.variants(), player);
}

DateTime ExperimentalCooldownPolicy::NextClaimDate(const game::EntityTemplate& et, Player& player,
                                                   DateTime currTime) const {
  const game::DailyBonusState* state = StateOf(et, player);
  if (state == nullptr) return currTime;
  return game::ToDateTime(state->state_generation_date()).AddSeconds(SecondsBetweenClaims(player));
}

DateTime ExperimentalCooldownPolicy::TodaysClaimDate(const game::EntityTemplate& et, Player& player,
                                                     DateTime currTime) const {
  const game::DailyBonusState* state = StateOf(et, player);
  if (state == nullptr) return currTime;
  const DateTime generated = game::ToDateTime(state->state_generation_date());
  // The generation date holds through the very end of the cooldown. With one day from midnight on
  // the 1st, midnight on the 2nd still gives the 1st, and a second later gives the time passed in.
  return generated.AddSeconds(SecondsBetweenClaims(player)) >= currTime ? generated : currTime;
}

std::int32_t ExperimentalCooldownPolicy::SecondsBetweenClaims(Player& player) const {
  return CoolDownSeconds(tuning_.variants(), player);
}

std::unique_ptr<IDailyBonusClaimPolicy> MakeClaimPolicy(const game::DailyBonusSystemComponent& component) {
  // One overload for each alternative, so a new claim policy case without one fails to compile.
  struct Make {
    std::unique_ptr<IDailyBonusClaimPolicy> operator()(std::monostate) const { return nullptr; }
    std::unique_ptr<IDailyBonusClaimPolicy> operator()(const game::DailyBonusClaimFrequencyFixedTimeOfDay* t) const {
      return std::make_unique<FixedTimeOfDayClaimPolicy>(*t);
    }
    std::unique_ptr<IDailyBonusClaimPolicy> operator()(const game::DailyBonusExperimentalClaimCoolDown* t) const {
      return std::make_unique<ExperimentalCooldownPolicy>(*t);
    }
    std::unique_ptr<IDailyBonusClaimPolicy> operator()(const game::DailyBonusLastClaimCooldown* t) const {
      return std::make_unique<LastClaimCooldownPolicy>(*t);
    }
  };
  return std::visit(Make{}, game::GetClaimPolicy(component));
}

}  // namespace Vevidu::Game
