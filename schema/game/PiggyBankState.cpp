/*
 * Fills a piggy bank, judges when it is full or can be bought, and schedules its purchase
 * reminder. The stored amount may exceed the fill amount; GetPiggyBankPayout applies that cap, so
 * 620 stored with a fill amount of 500 pays 500.
 */
#include "schema/game/PiggyBankState.h"

#include <algorithm>
#include <limits>

#include "schema/game/Timestamp.h"

namespace game {

using Vevidu::Common::DateTime;

void FillPiggyBank(PiggyBankState& bank, const PiggyBankComponent& tuning, std::int32_t amount) {
  // An amount of 0 means the tuned standard fill. The 64-bit type keeps the sum from overflowing
  // before it is clamped.
  const std::int64_t fill = amount == 0 ? tuning.amount_per_fill() : amount;
  bank.set_amount(static_cast<std::int32_t>(std::clamp<std::int64_t>(
      bank.amount() + fill, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

bool IsPiggyBankFull(const PiggyBankState& bank, const PiggyBankComponent& tuning) {
  return bank.amount() >= tuning.fill_amount();
}

bool CanPurchasePiggyBank(const PiggyBankState& bank, const PiggyBankComponent& tuning) {
  return bank.amount() >= tuning.purchase_amount();
}

std::int32_t GetPiggyBankPayout(const PiggyBankState& bank, const PiggyBankComponent& tuning) {
  return std::min(bank.amount(), tuning.fill_amount());
}

bool IsPiggyBankReminderDue(const PiggyBankState& bank, DateTime gameTime) {
  // A bank that has no reminder time yet counts as due.
  return !bank.has_next_purchase_reminder_at() || ToDateTime(bank.next_purchase_reminder_at()) <= gameTime;
}

void ResetPiggyBankReminder(PiggyBankState& bank, const PiggyBankComponent& tuning, DateTime gameTime) {
  *bank.mutable_next_purchase_reminder_at() = ToTimestamp(gameTime.AddSeconds(tuning.purchase_reminder_cooldown()));
}

}  // namespace game
