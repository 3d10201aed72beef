/*
 * Fills one player record field by field from constants and loop indexes. No clock or random
 * source is read, so two calls with the same id give equal records and measurements stay
 * comparable. Related fields are kept in step by hand: totals, dates and ids that appear twice
 * have to be changed together.
 */
#include "player/testing/SamplePlayerRecords.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Vevidu::Game {

namespace {

constexpr std::int64_t kInstalled = 1'717'200'000;  // 2024-06-01 00:00 UTC

// Makes an id in the 8-4-4-4-12 layout of a version 4 UUID, distinct for each index used here
// because the first group is 0x1000 + i. For i = 1 the result is
// 00001001-0001-4001-8007-000000000083. The buffer holds exactly 36 characters and the terminator;
// the masks keep the middle groups at their width, where a larger number would lengthen the text
// and cut off its end.
std::string MatchId(int i) {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-8%03x-%012x", 0x1000 + i, i & 0xFFFF, i & 0xFFF, (i * 7) & 0xFFF,
                i * 131);
  return text;
}

}  // namespace

game::Player SamplePlayerRecords::Typical(std::int64_t id) {
  game::Player record;
  record.set_id(id);
  record.mutable_install_date()->set_seconds(kInstalled);
  // Thirty days after the install, 1'719'792'000 in seconds; the last save follows one minute
  // later.
  record.mutable_last_seen_date()->set_seconds(kInstalled + std::int64_t{30} * 86'400);
  record.set_save_version(412);
  record.mutable_last_save_date()->set_seconds(kInstalled + std::int64_t{30} * 86'400 + 60);
  record.set_last_entity_id(1012);
  record.set_utc_offset_seconds(7200);
  record.set_login_count(57);
  record.set_global_rng_seed(918'273'645);
  record.set_streak_count(3);
  // The last-seen time in whole days: 1'719'792'000 / 86'400 = 19'905.
  record.set_dau_date(19'905);
  record.set_dau_count(30);
  record.set_turns_completed(1'830);
  record.set_lifetime_spend_cents(1'998);
  record.set_lifetime_ads_rev_dollars(0.8125);
  record.set_invite_link("https://links.example.invalid/invite/4f1c2e");

  // Ids 111960 to 111971 hold 5, 15, 25 and so on up to 115.
  for (int i = 0; i < 12; ++i) (*record.mutable_wallet())[111960 + i] = 10 * i + 5;
  (*record.mutable_wallet())[105191] = 1'250;
  for (int i = 0; i < 40; ++i) (*record.mutable_counters())["counter_" + std::to_string(i)] = i * 3;
  (*record.mutable_counters())["matches_started"] = 212;
  for (int i = 0; i < 60; ++i) (*record.mutable_flags())["UXScript_" + std::to_string(120000 + i)] = 1;
  (*record.mutable_flags())["tutorial_complete"] = 1;
  (*record.mutable_flags())["main_tutorial"] = -1;
  for (int i = 0; i < 10; ++i)
    (*record.mutable_client_timers())["timer_" + std::to_string(i)] = kInstalled + std::int64_t{i} * 3'600;
  for (int i = 0; i < 6; ++i) (*record.mutable_rng_state())["stream_" + std::to_string(i)] = 1'000'003u * (i + 1);

  auto* history = record.mutable_player_history();
  // The same number as the login count above.
  history->set_session_count(57);
  history->set_total_levels_completed(40);
  auto* stats = record.mutable_player_stats();
  // Wins and losses add up to the games played, 117 + 95 = 212, which is also the matches_started
  // counter.
  stats->set_games_played(212);
  stats->set_games_won(117);
  stats->set_games_lost(95);
  stats->set_highest_score(1'460);
  stats->set_seconds_played(48'200);
  for (int i = 0; i < 13; ++i) stats->add_total_rounds_by_index(200 + i);
  // Wins cycle through 0, 1, 2 and 3, so some opponents have an entry whose value is zero.
  for (int i = 0; i < 25; ++i) (*stats->mutable_opponent_wins())[5'000'000 + i] = i % 4;

  for (int i = 0; i < 300; ++i) record.add_resolved_matches(MatchId(i));
  for (int i = 0; i < 30; ++i) record.add_recent_days_turns_played(40 + i % 17);
  for (int i = 0; i < 20; ++i) record.add_seen_motds(9'000 + i);
  for (int i = 0; i < 40; ++i) {
    auto& achievement = (*record.mutable_achievement_states())[130000 + i];
    // The template id stands both as the map key and inside the entry, and the two must match.
    achievement.set_entity_template_id(130000 + i);
    achievement.set_score(i * 11);
    achievement.set_tier_index(i % 5);
    achievement.mutable_created_at()->set_seconds(kInstalled + std::int64_t{i} * 600);
  }
  for (int i = 0; i < 2; ++i) {
    auto& level = (*record.mutable_level_state())[105241 + i];
    level.set_level_index(17 + i);
    level.set_xp_in_level(340);
    // Equal to the level index, so neither level is ahead of what the player has seen.
    level.set_seen_level_index(17 + i);
  }
  for (int i = 0; i < 10; ++i) {
    auto& experiment = (*record.mutable_experiment_states())["experiment_" + std::to_string(i)];
    experiment.set_experiment_name("experiment_" + std::to_string(i));
    // Rolls run from 0 to 112.5 in steps of 12.5, while the treatments cycle through 0, 1 and 2.
    experiment.set_hash_roll(12.5f * i);
    experiment.set_assigned_treatment(i % 3);
    experiment.set_has_assigned_treatment(true);
  }
  auto* token = record.add_device_tokens();
  token->set_idfa("device-7a1b");
  token->set_token("push-token-5c9d");
  token->set_platform("android");
  (*record.mutable_foreign_game_state()->mutable_map())["testkey"] = "testvalue";
  return record;
}

}  // namespace Vevidu::Game
