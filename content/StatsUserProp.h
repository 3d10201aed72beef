#pragma once

namespace Vevidu::Game {

// Analytics user-property keys, refreshed on every back end before each event.
// What travels is the member's name (StatsNames).
enum class StatsUserProp {
  global_sample = 0,
  is_globally_sampled = 1,
  customUserId = 2,
  ad_free = 3,
  ad_free_time = 4,
  ad_free_type = 5,
  ad_free_days_left = 6,
  gems_balance = 7,
  tw_version = 8,
  is_release_build = 9,
  days_since_install = 10,
  iap_spent = 11,
  subs_spent = 12,
  ads_spent = 13,
  ltv = 14,
  iap_count = 15,
  locale = 16,
  TIS = 17,
  TRVS = 18,
  actual_league = 19,
  push_notifs_on = 20,
  friends_quantity = 21,
  att_status = 22,
  cmp_can_request_ads = 23,
  cmp_consent_status = 24,
  cmp_privacy_options_requirement_status = 25,
  cmp_total_consent_count = 26,
  cmp_total_legitimate_interest_count = 27,
  login = 28,
  ad_campaign = 29,
  ad_creative = 30,
  ad_network = 31,
  team_type = 32,
  high_rv_loaded = 33,
  high_itt_loaded = 34,
  xp_level = 35,
  collection_level = 36,
  total_turns = 37,
};

}  // namespace Vevidu::Game
