#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "content/grants/GrantContextType.h"
#include "content/grants/ICollectionLevelManager.h"
#include "content/grants/IGrantManager.h"
#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {

class EntityTemplateManager;

// Checks requirements as the player model will, as far as content tests need:
// TrueRequirement passes, Unachieveable fails, every other type compares the
// provider's value with `check_amount` by the check type. Records the time of
// every non-empty check.
class TestRequirementManager : public IRequirementManager {
 public:
  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&,
                                                                 IGetRequirementsValue&) override {
    return std::nullopt;
  }
  RequirementResult CheckRequirements(const RequirementList& requirements, IGetRequirementsValue& provider,
                                      const Common::DateTime& currentTime) override;

  std::vector<Common::DateTime> CheckTimes;
};

// Records every ProcessGrants call and reports the grants as applied.
class TestGrantManager : public IGrantManager {
 public:
  struct Call {
    std::vector<game::Grant> grants;
    IPlayer* player;
    Common::DateTime time;
    GrantContextType context;
  };

  GrantResult ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player, const Common::DateTime& currTime,
                            const GrantContext& grantContext) override;

  std::vector<Call> Calls;
};

// Records every tile grant; a tile-set currency grant becomes a ResourceGrant
// of `CurrencyEtid` with the grant's amount, a tile-part grant without a tile
// one TilePartGrant of `TileEtid` per unit, and one that names its tile nothing.
// A grant result handed in receives the concrete grants instead of a loot
// result. Resource changes are recorded; the level rewards are `Unlocks`.
class TestCollectionLevelManager : public ICollectionLevelManager {
 public:
  struct Call {
    game::Grant grant;
    IPlayer* player;
    LootTableResult* lootTableResult;
    GrantResult* grantResult;
    const GrantContext* grantContext;
  };

  void ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                                   LootTableResult* lootTableResult, GrantResult* grantResult,
                                   const GrantContext* grantContext) override;
  void ProcessTilePartGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                            LootTableResult* lootTableResult, GrantResult* grantResult,
                            const GrantContext* grantContext) override;
  void OnResourceChanged(IPlayer& player, std::int32_t currencyEtid, std::int32_t oldAmount,
                         std::int32_t newAmount) override;
  const std::map<std::int32_t, game::CollectionLevelReward>& CollectionLevelUnlocksByLevel() const override {
    return Unlocks;
  }

  struct ResourceChange {
    std::int32_t currencyEtid;
    std::int32_t oldAmount;
    std::int32_t newAmount;
  };

  std::int32_t CurrencyEtid = 0;
  std::int32_t TileEtid = 0;
  std::vector<Call> Calls;
  std::vector<ResourceChange> ResourceChanges;
  std::map<std::int32_t, game::CollectionLevelReward> Unlocks;
};

// The three doubles above, installed in the service locator (with an
// optional template manager) for the object's lifetime.
class TestContentServices {
 public:
  explicit TestContentServices(EntityTemplateManager* templates = nullptr);

  TestRequirementManager Requirements;
  TestGrantManager Grants;
  TestCollectionLevelManager CollectionLevels;

 private:
  HubScope hubs_;
};

}  // namespace Vevidu::Game
