#pragma once

namespace Vevidu::Game {

// Analytics action names, as far as the player model and the match play count them. The
// analytics subsystem owns the full list and adds its members here; the
// numbers are those the analytics records carry.
enum class StatsAction {
  panic = 0,
  install = 1,
  load_step_complete = 2,
  load_step_failed = 3,
  load_complete = 4,
  command_failed = 5,
  version_update_required = 6,
  forced_restart = 7,
  ad_rev_milestone = 45,
  ftue_complete = 58,
  ftue_skipped = 59,
  ftue_start = 60,
  ftue_step = 61,
  ftue_skip_popup = 70,
  profile_updated = 103,
  application_start = 104,
  application_suspend = 105,
  application_resume = 106,
  subscription_estimated_spend = 55,
  econ_resource_earned = 72,
  popup_opened = 107,
  popup_closed = 108,
  pn_prompt = 142,
  pn_prompt_result = 143,
  save_state_failed = 146,
  experiment_device_restricted = 147,
  fps = 149,
  discount_granted = 150,
  auth_login_succeeded = 151,
  auth_login_failed = 152,
  game_started = 168,
  game_finished = 169,
  turn_finished = 170,
  turn_started = 171,
  view_pay_to_keep_streak = 179,
  turn_chest_opened = 189,
  collection_level_increase = 221,
  powerup_used = 271,
  scored = 272,
  ftue_scored = 273,
  chat_send_message = 138,
  chat_receive_message = 139,
  chat_send_canned_message = 140,
  chat_receive_canned_message = 141,
};

}  // namespace Vevidu::Game
