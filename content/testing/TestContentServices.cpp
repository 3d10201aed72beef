/*
 * Supplies test doubles for the requirement, grant and collection-level services that content code
 * finds through the service locator. Building the bundle registers its three doubles, so a lookup
 * by the code under test ends in the methods here. They record their input first and then produce
 * a simple, predictable result, which the test compares with the record. The records hold
 * addresses of players, results and contexts, which are good for dereferencing only while the
 * caller's objects live.
 */
#include "content/testing/TestContentServices.h"

#include "content/grants/GrantContext.h"
#include "content/grants/LootTableResult.h"
#include "schema/game/templates/IGetRequirementsValue.h"

namespace Vevidu::Game {
namespace {

// The provider's value stands on the left: value 5 with GreaterThan and amount 5 fails, with
// GreaterThanOrEqualTo it passes. An unlisted check type counts as not met.
bool Compare(std::int32_t value, game::RequirementCheckType check, std::int32_t amount) {
  switch (check) {
    case game::EqualTo: return value == amount;
    case game::LessThan: return value < amount;
    case game::LessThanOrEqualTo: return value <= amount;
    case game::GreaterThan: return value > amount;
    case game::GreaterThanOrEqualTo: return value >= amount;
    case game::NotEqualTo: return value != amount;
    default: return false;
  }
}

}  // namespace

RequirementResult TestRequirementManager::CheckRequirements(const RequirementList& requirements,
                                                            IGetRequirementsValue& provider,
                                                            const Common::DateTime& currentTime) {
  if (requirements.empty()) return RequirementResult::Success();
  CheckTimes.push_back(currentTime);
  for (const game::Requirement& requirement : requirements) {
    const game::RequirementType type = requirement.requirement_type();
    // The short circuit keeps the provider from being asked about TrueRequirement or
    // Unachieveable.
    const bool passes =
        type == game::TrueRequirement ||
        (type != game::Unachieveable && Compare(provider.GetCurrentRequirementsValue(requirement, currentTime),
                                                requirement.check_type(), requirement.check_amount()));
    // The first failure ends the check. Iterating by reference makes this the address of the
    // caller's own element, not of a loop copy that dies with the iteration.
    if (!passes) return RequirementResult::Failure(&requirement);
  }
  return RequirementResult::Success();
}

GrantResult TestGrantManager::ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player,
                                            const Common::DateTime& currTime, const GrantContext& grantContext) {
  Calls.push_back({grants, &player, currTime, grantContext.grantContextType()});
  GrantResult result;
  result.AllGrants = grants;
  return result;
}

void TestCollectionLevelManager::ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant,
                                                             const Common::DateTime&, LootTableResult* lootTableResult,
                                                             GrantResult* grantResult,
                                                             const GrantContext* grantContext) {
  Calls.push_back({grant, &player, lootTableResult, grantResult, grantContext});
  game::Grant concrete;
  concrete.set_grant_type(game::ResourceGrant);
  concrete.set_grant_subject_id(CurrencyEtid);
  concrete.set_grant_amount(grant.grant_amount());
  // Either result may be null; each is tested on its own.
  if (grantResult != nullptr) grantResult->AllGrants.push_back(concrete);
  if (lootTableResult != nullptr) lootTableResult->ResourceGrants.push_back(concrete);
}

void TestCollectionLevelManager::ProcessTilePartGrant(IPlayer& player, const game::Grant& grant,
                                                      const Common::DateTime&, LootTableResult* lootTableResult,
                                                      GrantResult* grantResult, const GrantContext* grantContext) {
  Calls.push_back({grant, &player, lootTableResult, grantResult, grantContext});
  // The call is already recorded, so a grant that names its tile still shows up in `Calls`.
  if (grant.grant_subject_id() != 0) return;
  // Amount 3 gives three grants of amount 1; zero or less gives none.
  for (std::int32_t i = 0; i < grant.grant_amount(); ++i) {
    game::Grant part;
    part.set_grant_type(game::TilePartGrant);
    part.set_grant_subject_id(TileEtid);
    part.set_grant_amount(1);
    if (grantResult != nullptr) grantResult->AllGrants.push_back(part);
    if (lootTableResult != nullptr) lootTableResult->OtherGrants.push_back(part);
  }
}

void TestCollectionLevelManager::OnResourceChanged(IPlayer&, std::int32_t currencyEtid, std::int32_t oldAmount,
                                                   std::int32_t newAmount) {
  ResourceChanges.push_back({currencyEtid, oldAmount, newAmount});
}

// `hubs_` is built before this body runs, so the registrations happen within its scope. Being
// declared last, it is destroyed first, while the doubles still exist.
TestContentServices::TestContentServices(EntityTemplateManager* templates) {
  ServiceLocator::SetGlobalEntityTemplateManager(templates);
  ServiceLocator::SetRequirements(&Requirements);
  ServiceLocator::SetGrants(&Grants);
  ServiceLocator::SetCollectionLevelManager(&CollectionLevels);
}

}  // namespace Vevidu::Game
