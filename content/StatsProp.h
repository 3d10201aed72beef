#pragma once

namespace Vevidu::Game {

// Analytics property names, as far as the content model uses them: the keys
// of a grant context's property map. The analytics subsystem owns the full
// list and adds its members here.
enum class StatsProp {
  entity_template_name,
  source,
  quantity,
  new_value,
};

}  // namespace Vevidu::Game
