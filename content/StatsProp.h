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
  additional_source,
  exchanged_entity_template_name,
  collection_level,
  reward,
  discount_percentage,
  duration_seconds,
  num_tile_parts,
  tile_owned,
};

}  // namespace Vevidu::Game
