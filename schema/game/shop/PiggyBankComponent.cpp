/*
 * Picks the piggy bank a player gets and judges a saved amount against that bank's tuning: full,
 * purchasable, payout, fills left, reminder due. The functions keep no state of their own and
 * change none of their inputs; the next reminder time is returned, not stored. Purchase and
 * capacity are separate thresholds, so a bank may be purchasable before it is full.
 */
#include "schema/game/shop/PiggyBankComponent.h"

#include <algorithm>

#include <google/protobuf/util/time_util.h>

namespace game {

const EntityTemplate* ChoosePiggyBank(const std::vector<const EntityTemplate*>& piggyBanks,
                                      const RequirementCheck& requirements) {
  // List order decides between several passing banks, so one with loose requirements placed early
  // hides those after it.
  for (const EntityTemplate* et : piggyBanks) {
    if (et == nullptr || !et->components().has_piggy_bank()) continue;
    if (requirements.Passes(et->components().piggy_bank().requirements())) return et;
  }
  return nullptr;
}

bool IsPiggyBankFull(const PiggyBankComponent& bank, std::int32_t savedAmount) {
  return savedAmount >= bank.fill_amount();
}

bool CanPurchasePiggyBank(const PiggyBankComponent& bank, std::int32_t savedAmount) {
  return savedAmount >= bank.purchase_amount();
}

std::int32_t GetPiggyBankPayout(const PiggyBankComponent& bank, std::int32_t savedAmount) {
  // FillPiggyBank lets savings run past the capacity, so the cap is applied here: 120 saved with a
  // `fill_amount` of 100 pays 100.
  return std::min(savedAmount, bank.fill_amount());
}

Grant MakePiggyBankPurchaseGrant(const PiggyBankComponent& bank, std::int32_t savedAmount) {
  Grant grant;
  grant.set_grant_type(ResourceGrant);
  grant.set_grant_subject_id(bank.resource_etid());
  grant.set_grant_amount(GetPiggyBankPayout(bank, savedAmount));
  return grant;
}

std::optional<std::int32_t> GetPiggyBankFillsNeeded(const PiggyBankComponent& bank, std::int32_t savedAmount) {
  const std::int64_t perFill = bank.amount_per_fill();
  if (perFill <= 0) return std::nullopt;
  // Widened to 64 bits because a negative saved amount could push the difference past int32.
  const std::int64_t missing = static_cast<std::int64_t>(bank.fill_amount()) - savedAmount;
  if (missing <= 0) return 0;
  // Adding perFill - 1 rounds up: 55 missing at 20 per fill gives 74 / 20 = 3.
  return static_cast<std::int32_t>((missing + perFill - 1) / perFill);
}

bool ShouldShowPiggyBankReminder(const PiggyBankComponent& bank, const PiggyBankState& state,
                                 const google::protobuf::Timestamp& now) {
  if (!CanPurchasePiggyBank(bank, state.amount())) return false;
  return !state.has_next_purchase_reminder_at() || now >= state.next_purchase_reminder_at();
}

google::protobuf::Timestamp GetNextPiggyBankReminderAt(const PiggyBankComponent& bank,
                                                       const google::protobuf::Timestamp& now) {
  // The cooldown is in seconds and runs from `now`, not from the previous reminder time.
  return now + google::protobuf::util::TimeUtil::SecondsToDuration(bank.purchase_reminder_cooldown());
}

}  // namespace game
