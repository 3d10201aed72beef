/*
 * Adds savings to a piggy bank, summing in 64 bits so that a result beyond int32 stops at the
 * limit instead of wrapping.
 */
#include "schema/game/shop/PiggyBankState.h"

#include <algorithm>
#include <limits>

namespace game {

void FillPiggyBank(PiggyBankState& bank, const PiggyBankComponent& tuning, std::int32_t amount) {
  // Only zero selects the tuned fill; a negative amount is added as given and lowers the savings.
  const std::int64_t fill = amount == 0 ? tuning.amount_per_fill() : amount;
  bank.set_amount(static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(bank.amount()) + fill,
                                                                     std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max())));
}

}  // namespace game
