#pragma once

#include <cstdint>

#include "common/DateTime.h"
#include "game/player_resources.pb.h"
#include "game/tuning_offers.pb.h"

namespace game {

// Adds the amount, or the bank's `amount_per_fill` when it is 0, without a
// cap (short of the int32 limit).
void FillPiggyBank(PiggyBankState& bank, const PiggyBankComponent& tuning, std::int32_t amount);

bool IsPiggyBankFull(const PiggyBankState& bank, const PiggyBankComponent& tuning);
bool CanPurchasePiggyBank(const PiggyBankState& bank, const PiggyBankComponent& tuning);

// What a purchase pays out: the savings, at most the full amount.
std::int32_t GetPiggyBankPayout(const PiggyBankState& bank, const PiggyBankComponent& tuning);

// The prompts may show by themselves again: no reminder was set, or its time has come.
bool IsPiggyBankReminderDue(const PiggyBankState& bank, Vevidu::Common::DateTime gameTime);

// The next reminder: `purchase_reminder_cooldown` seconds after `gameTime`.
void ResetPiggyBankReminder(PiggyBankState& bank, const PiggyBankComponent& tuning, Vevidu::Common::DateTime gameTime);

}  // namespace game
