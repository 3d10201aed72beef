#pragma once

#include <cstdint>

#include "game/templates/content_grants.pb.h"

// The grants the tests of a reward tier's goods build their tiers from: resources by the sample content's ids, and a
// chest that pays one of two amounts.
namespace Vevidu::Tools::Explorer::Testing {

inline constexpr std::int32_t kCoins = 101;
inline constexpr std::int32_t kGems = 102;
inline constexpr std::int32_t kHints = 105;

inline game::Grant Resources(std::int32_t etid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(etid);
  grant.set_grant_amount(amount);
  return grant;
}

// A chest of its own loot: one roll of 5 or 10 gems.
inline game::Grant GemChest() {
  game::Grant chest;
  chest.set_grant_type(game::LootGrant);
  chest.set_grant_amount(1);
  game::LootTableRoll& roll = *chest.mutable_loot()->add_rolls();
  roll.set_roll_count(1);
  roll.set_roll_type(game::Uniform);
  *roll.add_outcomes()->add_grants() = Resources(kGems, 5);
  *roll.add_outcomes()->add_grants() = Resources(kGems, 10);
  return chest;
}

}  // namespace Vevidu::Tools::Explorer::Testing
