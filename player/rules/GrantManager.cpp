/*
 * Applies grants to a player and reports what was given. A list first passes RequireManagersFor,
 * then each grant goes through ProcessGrant, which checks its requirements and dispatches on its
 * type; the loot types roll first and apply the rolled outcome. All grants of a list write to one
 * GrantResult, which is flattened after the last of them. The accessors at the top turn a service
 * that is not installed into an exception.
 */
#include "player/rules/GrantManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/grants/ICollectionLevelManager.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/LootTableResult.h"
#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/ports/ILeagueBoosterActivation.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GrantManager"); }

// Not part of RequireManagersFor: a missing manager throws at the first grant's check, which is
// still before anything is applied.
IRequirementManager& Requirements() {
  IRequirementManager* requirements = ServiceLocator::Requirements();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to check grant requirements with");
  return *requirements;
}

ICollectionLevelManager& CollectionLevels() {
  ICollectionLevelManager* collection = ServiceLocator::CollectionLevelManager();
  // Dropping a tile reward silently would lose it; the command fails instead.
  if (collection == nullptr) throw std::logic_error("No collection level manager to apply a tile grant");
  return *collection;
}

// League rewards likewise: refused while the league features are not installed.
IGameLeagueManager& Leagues() {
  IGameLeagueManager* leagues = ServiceLocator::Leagues();
  if (leagues == nullptr) throw std::logic_error("No league manager to give league points to");
  return *leagues;
}

ILeagueBoosterActivation& LeagueBoosters() {
  ILeagueBoosterActivation* boosters = ServiceLocator::LeagueBoosters();
  if (boosters == nullptr) throw std::logic_error("No league booster activation for a league booster grant");
  return *boosters;
}

// Fails before the first grant is applied when one of them needs a manager
// that is missing, so a failed list pays nothing.
template <class Grants>
void RequireManagersFor(const Grants& grants) {
  // Looks at the type alone and not at the requirements, so a league grant the player would not
  // qualify for still needs its manager. The accessors are called only for their exception.
  for (const game::Grant& grant : grants) {
    switch (grant.grant_type()) {
      case game::TileSetCurrencyGrant:
      case game::TilePartGrant: CollectionLevels(); break;
      case game::LeagueScoreGrant: Leagues(); break;
      case game::LeagueBoosterGrant: LeagueBoosters(); break;
      default: break;
    }
  }
}

}  // namespace

// A grant whose requirements fail is skipped without a log line or an entry in the report. In a
// list, each grant is checked when its turn comes, against a player the earlier grants may already
// have changed.
void GrantManager::ProcessGrant(const game::Grant& gr, Player& player, const Common::DateTime& currTime,
                                GrantResult* res, const GrantContext& grantContext) {
  if (!Requirements().CheckRequirements(gr.requirements(), player, currTime)) return;
  // Callers may pass null when they want no report; the branches then write to this local one,
  // which is dropped on return.
  GrantResult unreported;
  GrantResult& result = res != nullptr ? *res : unreported;
  switch (gr.grant_type()) {
    case game::ResourceGrant:
      player.GrantResource(gr.grant_subject_id(), gr.grant_amount(), currTime, grantContext);
      result.AllGrants.push_back(gr);
      break;
    case game::CounterGrant:
      player.IncrementCounter(gr.grant_subject(), gr.grant_amount());
      result.AllGrants.push_back(gr);
      break;
    case game::LootTableGrant:
    case game::LootGrant: ProcessLootRolls(gr, player, currTime, result, grantContext); break;
    case game::RandomResourceGrant: ProcessRandomResourceGrant(gr, player, currTime, result, grantContext); break;
    case game::ExtendAdFreeGrant:
      ExtendAdFree(gr, player, currTime);
      result.AllGrants.push_back(gr);
      break;
    case game::ExpiringResourceGrant:
      // Without a positive lifetime nothing is credited or reported, but the rest of the list
      // still runs.
      if (gr.expiring_seconds() <= 0) {
        Log().Error("tried to grant expiring resource with non-positive expiration timer");
        break;
      }
      player.GrantExpiringResource(gr.grant_subject_id(), gr.grant_amount(), currTime, gr.expiring_seconds(),
                                   grantContext);
      result.AllGrants.push_back(gr);
      break;
    case game::DiscountedResourceGrant:
      if (gr.expiring_seconds() <= 0) {
        Log().Error("tried to grant discount resource with non-positive expiration timer");
        break;
      }
      player.GrantResourceDiscount(gr.grant_subject_id(), gr.grant_amount(), currTime, gr.expiring_seconds(),
                                   &grantContext);
      result.AllGrants.push_back(gr);
      break;
    case game::TileSetCurrencyGrant:
      // The report is handed on here, and nothing is appended to it in this branch; adding a
      // push_back could list the grant twice.
      CollectionLevels().ProcessTileSetCurrencyGrant(player, gr, currTime, nullptr, &result, &grantContext);
      break;
    case game::TileStyleGrant: ProcessTileStyleGrant(gr, player); break;
    case game::TilePartGrant:
      CollectionLevels().ProcessTilePartGrant(player, gr, currTime, nullptr, &result, &grantContext);
      break;
    case game::LeagueScoreGrant: ProcessLeagueScoreGrant(gr, player, result); break;
    case game::LeagueBoosterGrant: ProcessLeagueBoosterGrant(gr, player, result); break;
    // Types without a case change neither the player nor the report.
    default: break;
  }
}

// For these types grant_amount is the number of rolls, not a quantity: 3 rolls three times, and
// zero or less does not roll at all. Each roll is applied before the next one is drawn.
void GrantManager::ProcessLootRolls(const game::Grant& gr, Player& player, const Common::DateTime& currTime,
                                    GrantResult& res, const GrantContext& grantContext) {
  // An unset protobuf message reads as an empty default, so its absence has to be tested before
  // gr.loot() is used.
  if (gr.grant_type() == game::LootGrant && !gr.has_loot()) return;
  for (std::int32_t roll = 0; roll < gr.grant_amount(); ++roll) {
    std::optional<LootTableResult> rolled;
    if (gr.grant_type() == game::LootTableGrant) {
      // The cast gives the null argument a definite type for overload resolution.
      rolled = player.Loot().Process(gr.grant_subject_id(), static_cast<const LootTableManager::GrantList*>(nullptr));
    } else {
      rolled = player.Loot().Process(gr.loot(), nullptr, 1, false, game::All);
      rolled->Flatten();
    }
    // A table that yields no result costs only this roll; the remaining ones still take place.
    if (!rolled) continue;
    // Each rolled resource is credited once, summed; the report lists the outcomes as rolled.
    rolled->Execute(player, currTime, grantContext);
    AppendRoll(*rolled, res);
  }
}

// Resource grants come before the others within a roll, and the rolls follow one another in the
// order drawn.
void GrantManager::AppendRoll(const LootTableResult& roll, GrantResult& res) {
  res.AllGrants.insert(res.AllGrants.end(), roll.ResourceGrants.begin(), roll.ResourceGrants.end());
  res.AllGrants.insert(res.AllGrants.end(), roll.OtherGrants.begin(), roll.OtherGrants.end());
}

void GrantManager::ProcessRandomResourceGrant(const game::Grant& gr, Player& player, const Common::DateTime& currTime,
                                              GrantResult& res, const GrantContext& grantContext) {
  std::int32_t amount = gr.grant_amount();
  // The bounds must differ: 5 to 10 draws any amount from 5 through 10, both included, while 5 to
  // 5 counts as misconfigured, is logged and pays grant_amount.
  if (gr.min_amount() < gr.max_amount()) {
    amount = player.Random().RollInclusive(LootTableManager::LootTableRNGState, gr.min_amount(), gr.max_amount());
  } else {
    Log().Error(fmt::format("Grant had misconfigured min/max amounts - defaulting to grant amount - min={0} max={1}",
                            gr.min_amount(), gr.max_amount()));
  }
  // The report gets a plain resource grant with the amount actually drawn, since the original
  // grant only tells the range.
  game::Grant drawn;
  drawn.set_grant_type(game::ResourceGrant);
  drawn.set_grant_subject_id(gr.grant_subject_id());
  drawn.set_grant_amount(amount);
  player.GrantResource(gr.grant_subject_id(), amount, currTime, grantContext);
  res.AllGrants.push_back(drawn);
}

void GrantManager::ExtendAdFree(const game::Grant& gr, Player& player, const Common::DateTime& currTime) {
  auto& record = player.Record();
  // Time still left is extended, time already over is not counted. With 30 minutes granted at
  // 10:00, a stored end of 12:00 becomes 12:30, while a stored 09:00, or none, becomes 10:30.
  const Common::DateTime stored = record.has_ad_free_date() ? game::ToDateTime(record.ad_free_date()) : currTime;
  *record.mutable_ad_free_date() = game::ToTimestamp(std::max(stored, currTime).AddMinutes(gr.grant_amount()));
}

// An unknown id, or a template that has no tile style, is passed over silently. The report is not
// a parameter, so a style that was granted does not appear in it either.
void GrantManager::ProcessTileStyleGrant(const game::Grant& gr, Player& player) {
  // Taking the mutable state creates it in the record if it was absent, even when no style is
  // granted afterwards.
  game::CosmeticsState& cosmetics = *player.Record().mutable_cosmetics_state();
  const game::EntityTemplate* style = player.GetEntityTemplateById(gr.grant_subject_id());
  if (style != nullptr && style->components().has_tile_style()) game::GrantTileStyle(cosmetics, gr.grant_subject_id());
}

void GrantManager::ProcessLeagueScoreGrant(const game::Grant& gr, Player& player, GrantResult& res) {
  // Owed in the record of this very command: a kill after its write loses nothing, and the league service counts
  // the owed points once. Their send is not awaited: grant processing never waits for the service.
  Leagues().OweGrantedPoints(player.Record(), gr);
  res.AllGrants.push_back(gr);
}

// The booster starts at GameTime::Now(), as the time of the grant list is not passed in. A refused
// activation is only left out of the report; it does not fail the list.
void GrantManager::ProcessLeagueBoosterGrant(const game::Grant& gr, Player& player, GrantResult& res) {
  const game::PlayerCommandResult activation =
      LeagueBoosters().ApplyBooster(player, false, true, GameTime::Now(), gr.expiring_seconds(), gr.grant_amount());
  if (activation.successful()) res.AllGrants.push_back(gr);
}

GrantResult GrantManager::ProcessGrants(const GrantList& grants, Player& player, const Common::DateTime& currTime,
                                        const GrantContext& grantContext) {
  // Has to come before the loop: once the first grant is applied, nothing here takes it back.
  RequireManagersFor(grants);
  GrantResult result;
  for (const game::Grant& grant : grants) ProcessGrant(grant, player, currTime, &result, grantContext);
  result.Flatten();
  return result;
}

GrantResult GrantManager::ProcessGrants(const std::vector<game::Grant>& grants, Player& player,
                                        const Common::DateTime& currTime, const GrantContext& grantContext) {
  RequireManagersFor(grants);
  GrantResult result;
  for (const game::Grant& grant : grants) ProcessGrant(grant, player, currTime, &result, grantContext);
  // Done once after the loop, when the entries of all grants are in.
  result.Flatten();
  return result;
}

// Null when no grant service is installed, and also when the installed one is of another type, so
// callers must check.
GrantManager* GrantManager::Installed() { return dynamic_cast<GrantManager*>(ServiceLocator::Grants()); }

GrantResult GrantManager::ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player,
                                        const Common::DateTime& currTime, const GrantContext& grantContext) {
  // Applying a grant needs the record and methods of the concrete Player; any other IPlayer is
  // refused before a grant is touched.
  auto* own = dynamic_cast<Player*>(&player);
  if (own == nullptr) throw std::invalid_argument("Grants can only be applied to the player model's players");
  return ProcessGrants(grants, *own, currTime, grantContext);
}

// An empty optional means that there was no list to process. A list whose grants all failed their
// requirements still returns a result, just one without entries.
std::optional<GrantResult> GrantManager::ProcessGrantList(std::int32_t entityTemplateId, Player& player,
                                                          const Common::DateTime& currTime,
                                                          const GrantContext& grantContext) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(entityTemplateId);
  if (et == nullptr) {
    Log().Error("Couldn't find a grant list by id " + std::to_string(entityTemplateId));
    return std::nullopt;
  }
  if (!et->components().has_grant_list()) {
    Log().Error("Entity template " + std::to_string(entityTemplateId) + " wasn't a grant list");
    return std::nullopt;
  }
  return ProcessGrants(et->components().grant_list().grants(), player, currTime, grantContext);
}

// Only asks and applies nothing, so all grants are judged at one time and against the same player.
// ProcessGrants can decide differently when an earlier grant changes what a later one requires.
std::vector<game::Grant> GrantManager::GetRequirementPassingGrants(const std::vector<game::Grant>& grants) {
  const Common::DateTime now = GameTime::Now();
  Player& player = GameState::RequirePlayer("GrantManager::GetRequirementPassingGrants");
  std::vector<game::Grant> passing;
  for (const game::Grant& grant : grants) {
    if (Requirements().CheckRequirements(grant.requirements(), player, now)) passing.push_back(grant);
  }
  return passing;
}

std::vector<game::Grant> GrantManager::GetFlattenedAndOtherGrants(const std::vector<game::Grant>& grants) {
  std::vector<game::Grant> flattened;
  std::vector<game::Grant> others;
  GetFlattenedGrants(grants, flattened, others);
  // The flattened grants lead and the others follow, so the input order is not kept across the two
  // groups.
  flattened.insert(flattened.end(), others.begin(), others.end());
  return flattened;
}

void GrantManager::GetFlattenedGrants(const std::vector<game::Grant>& grants, std::vector<game::Grant>& flattenedGrants,
                                      std::vector<game::Grant>& otherGrants) {
  FlattenGrants(grants, flattenedGrants, otherGrants);
}

}  // namespace Vevidu::Game
