#include "schema/game/match/TurnProgressChestComponent.h"

#include "common/time/TimeZoneInfo.h"
#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/progression/CosmeticsState.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

constexpr int ExpiryHour = 20;
constexpr int NewChestHour = 9;
constexpr int NewChestSpreadMinutes = 30;
constexpr int NewChestDays = 7;

bool IsTodays(const TurnProgressChestState* state, std::int32_t dayIndex) {
  return state != nullptr && state->current_day_index() == dayIndex;
}

bool IsCurrentChestOpen(const TurnProgressChestState& state) {
  return state.current_progress() >= state.current_threshold();
}

}  // namespace

AchievementScoreActionType GetChestOpenedAction(const std::string& chestType) {
  if (chestType == "gold") return OpenScoreChestGold;
  if (chestType == "silver") return OpenScoreChestSilver;
  return OpenScoreChestWood;
}

std::string GetChestOpenedCounterName(const std::string& chestType) { return "chest_opened_" + chestType; }

bool IsAttributedChestType(const std::string& chestType) {
  return chestType == "wood" || chestType == "silver" || chestType == "gold";
}

bool CanStillReachChest(const TurnProgressChestComponent& chests, const TurnProgressChestState* state,
                        std::int32_t dayIndex, std::int32_t chestIndex) {
  if (!IsTodays(state, dayIndex)) return true;
  if (IsTurnProgressCapped(*state, chests, dayIndex)) return false;
  const std::int32_t workingTowards = state->current_chest_index() + (IsCurrentChestOpen(*state) ? 1 : 0);
  return chestIndex >= workingTowards;
}

std::optional<std::int32_t> GetPointsToNextChest(const TurnProgressChestComponent& chests,
                                                 const TurnProgressChestState* state, std::int32_t dayIndex) {
  if (chests.tuning().empty()) return std::nullopt;
  if (!IsTodays(state, dayIndex)) return chests.tuning(0).goal();
  if (IsTurnProgressCapped(*state, chests, dayIndex)) return std::nullopt;
  if (!IsCurrentChestOpen(*state)) return state->current_threshold() - state->current_progress();
  const int next = state->current_chest_index() + 1;
  if (next >= chests.tuning_size()) return std::nullopt;
  return chests.tuning(next).goal();
}

std::vector<TurnChestNotification> GetTurnProgressChestNotifications(const TurnProgressChestComponent& chests,
                                                                     const TurnProgressChestState* state,
                                                                     DateTime nowUtc, const RollInclusive& minutes) {
  std::vector<TurnChestNotification> notifications;
  if (chests.tuning().empty()) return notifications;
  const TimeZoneInfo zone = TimeZoneInfo::Local();
  const DateTime nowLocal = zone.ConvertTimeFromUtc(nowUtc);
  const DateTime today = DateTime::SpecifyKind(nowLocal.Date(), DateTimeKind::Local);
  const auto toUtc = [&](DateTime local) { return zone.ConvertTimeToUtc(local); };

  const DateTime expiry = toUtc(today.AddHours(ExpiryHour));
  const auto needed = GetPointsToNextChest(chests, state, GetTurnProgressDayIndex(nowLocal));
  if (expiry > nowUtc && needed) notifications.push_back({"turn_progress_chest_expiry", expiry, *needed});
  for (int day = 1; day <= NewChestDays; ++day) {
    const DateTime at = today.AddDays(day).AddHours(NewChestHour).AddMinutes(minutes(0, NewChestSpreadMinutes));
    notifications.push_back({"turn_progress_chest_new", toUtc(at), chests.tuning(0).goal()});
  }
  return notifications;
}

std::string GetShopRvChestState(const TurnProgressChestComponent& chests, const CosmeticsState* cosmetics,
                                DateTime now) {
  return IsShopRvChestReady(cosmetics, chests.shop_rv_chest().shop_rv_cooldown_seconds(), now) ? "active" : "cooldown";
}

std::optional<std::string> CheckShopPaidChest(const TurnProgressChestComponent& chests, std::int32_t coinsHeld) {
  if (coinsHeld < chests.shop_paid_chest().shop_cost()) return "cant afford";
  return std::nullopt;
}

}  // namespace game
