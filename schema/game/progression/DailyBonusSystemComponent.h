#pragma once

#include <variant>

#include "game/progression/content_daily_bonus.pb.h"

namespace game {

// The case message of whichever claim policy the component sets, without
// naming the case; monostate when none is set. The daily-bonus manager visits
// it to run that policy and passes it (possibly none) to every call of the
// implementation. Points into the component, which must outlive it.
using DailyBonusClaimPolicyRef =
    std::variant<std::monostate, const DailyBonusClaimFrequencyFixedTimeOfDay*,
                 const DailyBonusExperimentalClaimCoolDown*, const DailyBonusLastClaimCooldown*>;

// The case message of whichever implementation the component sets; monostate when none is set.
using DailyBonusImplementationRef =
    std::variant<std::monostate, const DailyBonusRandomCards*, const DailyBonusRvLadder*>;

DailyBonusClaimPolicyRef GetClaimPolicy(const DailyBonusSystemComponent& component);
DailyBonusImplementationRef GetDailyBonusImplementation(const DailyBonusSystemComponent& component);

}  // namespace game
