#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/player/tuning_global.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// The high-stakes tables that the global tuning lists, in list order, and the
// same tables by buy-in, the stakes amount by which a match finds its table.
// Holds the templates by reference: they belong to the template lookup.
class StakesTableIndex {
 public:
  // Rebuilds both from `available_table_stakes`: an id whose template carries
  // a table joins them (a later table with the same buy-in replaces an earlier
  // one in the lookup); any other id is logged and skipped.
  void Load(const GlobalTuningComponent& tuning, Vevidu::Game::IEntityTemplateProvider& templates);

  const std::vector<const EntityTemplate*>& AllTables() const { return allTables_; }
  // The table whose buy-in equals a match's stakes amount, or null.
  const EntityTemplate* GetTableByStakesLevel(std::int32_t stakesAmount) const;

 private:
  std::vector<const EntityTemplate*> allTables_;
  std::unordered_map<std::int32_t, const EntityTemplate*> tablesByStakes_;
};

}  // namespace game
