/*
 * Works out what a task costs this player. Both cost functions pass the same engagement modifier
 * to game::GetTaskCost, so the amount shown on a row and the amount charged are scaled by one
 * rule. Only the full cost is filtered to resources; GetScaledAmount leaves that test to its
 * caller.
 */
#include "features/achievements/decoration/TaskCost.h"

#include <algorithm>
#include <string>

#include "player/Player.h"
#include "schema/game/minigames/TaskComponent.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr const char* DecorationCostValueId = "decoration_cost";

// 1 when the player has no value: the amounts then stay as they are.
float DecorationCostModifier(Player& player) {
  return player.GetValueModifiedByEngagement(1.0f, KnownETs::EngagementModDeocrationCost, DecorationCostValueId);
}

}  // namespace

bool IsResourceItem(Player& player, std::int32_t itemEtid) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(itemEtid);
  // An id without a template counts as no resource, so GetScaledResourceCost drops it from the
  // cost.
  return et != nullptr && std::find(et->tags().begin(), et->tags().end(), game::Resource) != et->tags().end();
}

std::vector<game::TaskItemReq> GetScaledResourceCost(Player& player, const game::TaskComponent& task) {
  std::vector<game::TaskItemReq> cost = game::GetTaskCost(task, DecorationCostModifier(player));
  std::erase_if(cost, [&](const game::TaskItemReq& entry) { return !IsResourceItem(player, entry.item_etid()); });
  return cost;
}

std::int32_t GetScaledAmount(Player& player, const game::TaskItemReq& entry) {
  game::TaskComponent single;
  *single.add_required_items() = entry;
  // The entry is wrapped in a task of its own, so it passes through the same scaling as a full
  // cost.
  return game::GetTaskCost(single, DecorationCostModifier(player)).front().amount();
}

}  // namespace Vevidu::Game
