#pragma once

namespace Vevidu::Game {

// Analytics property names, as far as the content model and the player model
// use them: the keys of a grant context's property map and of the pipeline's
// counts. The analytics subsystem owns the full list and adds its members here.
enum class StatsProp {
  entity_template_name,
  source,
  quantity,
  new_value,
  message,
  command_type,
  command_name,
  experiment_name,
  tier_name,
  system_memory,
  graphics_memory,
  processor_count,
  processor_frequency,
  os_version,
  android_version,
  ios_version,
  device_model,
  msrp,
  duration_days,
  trial_duration_days,
  currency,
  value,
  additional_source,
  exchanged_entity_template_name,
  exchanged_quantity,
  collection_level,
  reward,
  discount_percentage,
  duration_seconds,
  num_tile_parts,
  tile_owned,
  points,
  id,
  step,
  skip,
  average,
  min,
  action,
  load_time,
  name,
  suspended_seconds,
  error,
  error_details,
  type,
  photo,
  accepted,
  current_streak,
  chest_type,
};

}  // namespace Vevidu::Game
