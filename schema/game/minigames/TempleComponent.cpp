/*
 * Answers questions about the temple's tuning without changing it: whether it can be played now,
 * which door comes next, and what a pickaxe costs or a match yields. The window arithmetic is left
 * to GetTempleWindow. Price and match count both pick their tier through GetTemplePickaxeConfig,
 * so they agree as long as the requirements answer alike.
 */
#include "schema/game/minigames/TempleComponent.h"

#include "schema/game/minigames/TempleState.h"
#include "schema/game/templates/KnownETs.h"

namespace game {

using Vevidu::Game::KnownETs;

namespace {

constexpr std::int32_t DefaultPickaxeCost = 20;

}  // namespace

bool IsTempleActive(const TempleComponent& temple, Vevidu::Common::DateTime now, bool featureUnlocked,
                    std::int32_t doorsCompleted) {
  // Without the has_schedule test protobuf would hand back a default schedule, and a window would
  // be worked out from that.
  if (!featureUnlocked || doorsCompleted >= TempleDoorCount || !temple.has_schedule()) return false;
  return GetTempleWindow(temple.schedule(), now).IsActive;
}

const TempleDoorConfig* GetTempleDoorConfig(const TempleComponent& temple, std::int32_t doorsCompleted) {
  // The list may be longer or shorter than the door count, so both bounds are needed: with three
  // doors configured, 3 already gives null.
  if (doorsCompleted < 0 || doorsCompleted >= TempleDoorCount || doorsCompleted >= temple.temple_configs_size()) {
    return nullptr;
  }
  return &temple.temple_configs(doorsCompleted);
}

const TemplePickaxeConfig* GetTemplePickaxeConfig(const TempleComponent& temple, const RequirementCheck& requirements) {
  return FindFirstPassing(temple.pickaxe_configs(), requirements);
}

std::int32_t GetTemplePickaxeCost(const TempleComponent& temple, const RequirementCheck& requirements) {
  const TemplePickaxeConfig* config = GetTemplePickaxeConfig(temple, requirements);
  return config != nullptr ? config->pickaxe_cost() : DefaultPickaxeCost;
}

std::int32_t GetTempleMatchPickaxeCount(const TempleComponent& temple, const RequirementCheck& requirements,
                                        const IEngagementModifier* engagement) {
  const TemplePickaxeConfig* config = GetTemplePickaxeConfig(temple, requirements);
  if (config == nullptr) return 0;
  if (engagement == nullptr) return config->num_pickaxes_per_turn();
  return engagement->GetValueModifiedByEngagement(config->num_pickaxes_per_turn(), KnownETs::EngagementModTemplePickaxe,
                                                  "temple");
}

}  // namespace game
