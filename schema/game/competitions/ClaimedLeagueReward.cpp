/*
 * Builds the record of a claimed reward in two passes: the first splits the grants and sums
 * resources in 64 bits, the second writes each sum into its merged grant, limited to 32 bits.
 */
#include "schema/game/competitions/ClaimedLeagueReward.h"

#include <unordered_map>

#include "common/SaturateInt32.h"

namespace game {

ClaimedLeagueReward MakeClaimedLeagueReward(std::int32_t season, std::int32_t position, const std::string& note,
                                            std::span<const Grant> appliedGrants) {
  ClaimedLeagueReward reward;
  reward.set_season(season);
  reward.set_position(position);
  reward.set_note(note);
  std::unordered_map<std::int32_t, int> resourceIndex;
  std::vector<std::int64_t> sums;
  for (const Grant& grant : appliedGrants) {
    if (grant.grant_type() != ResourceGrant) {
      *reward.add_other_grants() = grant;
      continue;
    }
    // The size is stored just for a new resource, so the map value, the slot in `resource_grants`
    // and the slot in `sums` stay the same number. Subjects 7, 9, 7 with amounts 5, 2, 6 use slots
    // 0, 1, 0 and end as sums 11 and 2.
    const auto [entry, added] = resourceIndex.try_emplace(grant.grant_subject_id(), reward.resource_grants_size());
    if (added) {
      Grant& merged = *reward.add_resource_grants();
      merged.set_grant_type(ResourceGrant);
      merged.set_grant_subject_id(grant.grant_subject_id());
      sums.push_back(0);
    }
    sums[entry->second] += grant.grant_amount();
  }
  for (int i = 0; i < reward.resource_grants_size(); ++i) {
    reward.mutable_resource_grants(i)->set_grant_amount(Vevidu::Common::SaturateInt32(sums[i]));
  }
  return reward;
}

}  // namespace game
