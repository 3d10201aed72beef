/*
 * Builds a list and a buy-in lookup of table templates from the ids in the global tuning. Load
 * must run before the accessors return anything, and again after the tuning or the templates
 * change, because both containers keep plain pointers.
 */
#include "schema/game/match/StakesTableComponent.h"

#include <string>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.StakesTableIndex"); }

}  // namespace

void StakesTableIndex::Load(const GlobalTuningComponent& tuning, Vevidu::Game::IEntityTemplateProvider& templates) {
  allTables_.clear();
  tablesByStakes_.clear();
  for (const std::int32_t etid : tuning.available_table_stakes()) {
    const EntityTemplate* et = templates.GetEntityTemplateById(etid);
    // Without the presence check, a template of another kind would be entered under the default
    // buy-in 0.
    if (et == nullptr || !et->components().has_table_stakes()) {
      Log().Error("Global tuning listed something that wasn't a table stakes " + std::to_string(etid));
      continue;
    }
    allTables_.push_back(et);
    // Assignment replaces an earlier table with the same buy-in here, while the list above keeps
    // both.
    tablesByStakes_[et->components().table_stakes().buy_in()] = et;
  }
}

const EntityTemplate* StakesTableIndex::GetTableByStakesLevel(std::int32_t stakesAmount) const {
  const auto found = tablesByStakes_.find(stakesAmount);
  return found == tablesByStakes_.end() ? nullptr : found->second;
}

}  // namespace game
