/*
 * Picks the daily-bonus cooldown by scanning the whole list, so a later pass overwrites an earlier
 * one: with entries 0 and 2 passing, entry 2 wins. The result points into `variants`.
 */
#include "schema/game/progression/DailyBonusCoolDownVariant.h"

namespace game {

const DailyBonusCoolDownVariant* ChooseCoolDownVariant(
    const google::protobuf::RepeatedPtrField<DailyBonusCoolDownVariant>& variants,
    const RequirementCheck& requirements) {
  const DailyBonusCoolDownVariant* chosen = nullptr;
  for (const DailyBonusCoolDownVariant& variant : variants) {
    if (requirements.Passes(variant.requirements().unlock())) chosen = &variant;
  }
  if (chosen == nullptr && !variants.empty()) chosen = &variants[0];
  return chosen;
}

}  // namespace game
