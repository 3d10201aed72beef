#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <google/protobuf/timestamp.pb.h>

#include "game/player/player_resources.pb.h"
#include "game/shop/tuning_offers.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The bank a new piggy-bank record takes: the first template, in the order
// given (the index's order of the piggy-bank tag), whose piggy bank's
// requirements pass; templates without a piggy bank are passed over. Null when none passes.
const EntityTemplate* ChoosePiggyBank(const std::vector<const EntityTemplate*>& piggyBanks,
                                      const RequirementCheck& requirements);

// The bank is full once the saved amount reaches its capacity.
bool IsPiggyBankFull(const PiggyBankComponent& bank, std::int32_t savedAmount);
// The bank can be bought once the saved amount reaches `purchase_amount`.
bool CanPurchasePiggyBank(const PiggyBankComponent& bank, std::int32_t savedAmount);
// The amount shown and granted by a purchase: the saved amount capped at the capacity.
std::int32_t GetPiggyBankPayout(const PiggyBankComponent& bank, std::int32_t savedAmount);
// The purchase's only grant: the payout of the bank's resource.
Grant MakePiggyBankPurchaseGrant(const PiggyBankComponent& bank, std::int32_t savedAmount);
// Fills still needed until full, the division taken upwards (0 once full);
// none when `amount_per_fill` is not positive, which leaves the count undefined.
std::optional<std::int32_t> GetPiggyBankFillsNeeded(const PiggyBankComponent& bank, std::int32_t savedAmount);

// A purchase reminder shows only while the bank can be bought, and not before
// the state's reminder time (at once without one).
bool ShouldShowPiggyBankReminder(const PiggyBankComponent& bank, const PiggyBankState& state,
                                 const google::protobuf::Timestamp& now);
// The reminder time a shown purchase prompt sets: now plus the reminder cooldown.
google::protobuf::Timestamp GetNextPiggyBankReminderAt(const PiggyBankComponent& bank,
                                                       const google::protobuf::Timestamp& now);

}  // namespace game
