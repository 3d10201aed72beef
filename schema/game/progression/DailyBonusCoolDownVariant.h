#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "game/progression/tuning_daily_bonus.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The cooldown variant in force: unlike other requirement-gated lists, the
// last variant whose requirement set's unlock list passes (no set, or an
// empty list, passes; the other lists of the set do not count), else the
// first whatever its requirements. Null for an empty list.
const DailyBonusCoolDownVariant* ChooseCoolDownVariant(
    const google::protobuf::RepeatedPtrField<DailyBonusCoolDownVariant>& variants,
    const RequirementCheck& requirements);

}  // namespace game
