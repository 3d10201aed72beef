/*
 * Answers whether the day's chest chain is expired or capped, and puts the chest reminders on the
 * notification schedule. State comes from the player's record and goals from the feature template;
 * the day index and chest rules are computed by shared `game::` functions that receive both. The
 * caller passes in the local time, so a single reading serves the day index, midnight and the
 * expiry check. The short overload of `ScheduleLocalNotifications` finds the notification manager
 * and a random source, then hands over to the long one, which does the scheduling.
 */
#include "match/play/TurnProgressChestManager.h"

#include <random>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/time/TimeZoneInfo.h"
#include "content/ET.h"
#include "engine/core/Random.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/Feature.h"
#include "schema/game/match/TurnProgressChestComponent.h"
#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr int ExpiryHour = 20;
constexpr int NewChestHour = 9;
constexpr int NewChestSpreadMinutes = 30;
constexpr int NewChestDays = 7;

// Null means no chain yet, which callers must tell apart from a chain whose fields are all zero.
const game::TurnProgressChestState* StateOf(const Player& player) {
  const game::Player& record = player.Record();
  return record.has_turn_progress_chest_state() ? &record.turn_progress_chest_state() : nullptr;
}

std::string Num(std::int32_t value) {
  return Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(value));
}

// The manager takes UTC, so the local reading is converted here: in a UTC+2 zone, 20:00 goes out
// as 18:00.
void Schedule(ILocalNotifManager& notifications, Common::DateTime local, const char* key, std::int32_t num) {
  const std::string body = Common::Loc::alize(game::Notifications, key, {{"num", Num(num)}});
  notifications.ScheduleLocalNotification(Common::TimeZoneInfo::Local().ConvertTimeToUtc(local), body, "", "", "", "",
                                          "");
}

}  // namespace

const game::TurnProgressChestComponent* TurnProgressChestManager::TurnProgressChestComponent() {
  const game::EntityTemplate* feature = ET::Get(KnownETs::FeatureTurnsProgressChest);
  if (feature == nullptr || !feature->components().has_turn_progress_chest()) return nullptr;
  return &feature->components().turn_progress_chest();
}

bool TurnProgressChestManager::IsFeatureUnlocked() { return Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest); }

std::int32_t TurnProgressChestManager::GetCurrentDailyIndex(Common::DateTime nowLocal) {
  return game::GetTurnProgressDayIndex(nowLocal);
}

// Any other day counts, not just an earlier one, so a clock set back also expires the chain.
bool TurnProgressChestManager::IsStateProgressExpired(const Player& player, Common::DateTime nowLocal) {
  const game::TurnProgressChestState* state = StateOf(player);
  return state != nullptr && state->current_day_index() != GetCurrentDailyIndex(nowLocal);
}

// A missing chain or tuning reads as not capped.
bool TurnProgressChestManager::IsStateCapped(const Player& player, Common::DateTime nowLocal) {
  const game::TurnProgressChestState* state = StateOf(player);
  const game::TurnProgressChestComponent* chests = TurnProgressChestComponent();
  if (state == nullptr || chests == nullptr) return false;
  return game::IsTurnProgressCapped(*state, *chests, GetCurrentDailyIndex(nowLocal));
}

void TurnProgressChestManager::ScheduleLocalNotifications(const Player& player, Common::DateTime nowLocal,
                                                          ILocalNotifManager& notifications,
                                                          const game::RollInclusive& minutes) {
  const game::TurnProgressChestComponent* chests = TurnProgressChestComponent();
  // The check for an empty tuning also covers `tuning(0)` in the loop below.
  if (!IsFeatureUnlocked() || chests == nullptr || chests->tuning().empty()) return;
  // Every reminder time is built from this midnight, marked as local whatever kind `nowLocal`
  // carries.
  const Common::DateTime midnight = Common::DateTime::SpecifyKind(nowLocal.Date(), Common::DateTimeKind::Local);
  // Points still missing from the chest the player works on; none once the day is capped.
  const auto missing = game::GetPointsToNextChest(*chests, StateOf(player), GetCurrentDailyIndex(nowLocal));
  const Common::DateTime expiry = midnight.AddHours(ExpiryHour);
  // At exactly 20:00 the reminder is already left out.
  if (missing && expiry > nowLocal) Schedule(notifications, expiry, "turn_progress_chest_expiry", *missing);
  // One offset for the whole week, so the reminder keeps its minute.
  const int offset = minutes(0, NewChestSpreadMinutes);
  // Day 1 is tomorrow, so a call at 08:00 schedules nothing for 09:00 today.
  for (int day = 1; day <= NewChestDays; ++day) {
    Schedule(notifications, midnight.AddDays(day).AddHours(NewChestHour).AddMinutes(offset), "turn_progress_chest_new",
             chests->tuning(0).goal());
  }
}

void TurnProgressChestManager::ScheduleLocalNotifications(const Player& player, Common::DateTime nowLocal) {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr) return;
  std::mt19937 draw(Engine::Random::NextSeed());
  ScheduleLocalNotifications(player, nowLocal, *notifications, [&draw](std::int32_t min, std::int32_t max) {
    // The distribution includes both ends, as `RollInclusive` asks, so offsets 0 and 30 can both
    // come up.
    return std::uniform_int_distribution<std::int32_t>(min, max)(draw);
  });
}

}  // namespace Vevidu::Game
