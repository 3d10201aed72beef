/*
 * Walks loot tables down through rolls, outcomes and grants, and gathers what they yield into one
 * result. The Process overloads narrow an id to a template and then to its table, which a Roller
 * made for that one call walks before the result is flattened. Fill borrows the Roller's grant
 * handling to list candidates without picking among outcomes, then shuffles and deals them. Draws
 * come from the owner's named stream in walking order, so reordering rolls or adding a draw
 * changes the loot that follows from a given seed.
 */
#include "content/grants/LootTableManager.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/IPlayer.h"
#include "content/ListExtensions.h"
#include "content/grants/ICollectionLevelManager.h"
#include "content/grants/RandomManager.h"
#include "content/requirements/IHasRequirements.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LootTableManager"); }

// Shared by the entry points' lookup and the nested lookup; tests match its exact text.
constexpr const char* InvalidLootTable = "Invalid loot table provided";
constexpr auto AtCommandTime = RequirementChecks::At::CommandTime;

// Serves tables, rolls and outcomes, which carry separate visible and unlock requirements. Grants
// hold one plain list and are checked in ProcessGrant instead.
template <IHasRequirements Record>
bool Passes(const Record& record) {
  return RequirementChecks::CheckVisibleAndUnlocked(GetRequirements(record), AtCommandTime);
}

// Requirements and min/max amounts are ignored, so a random grant is compared by its fixed
// grant_amount, not by what it would draw.
bool SameGrant(const game::Grant& a, const game::Grant& b) {
  return a.grant_type() == b.grant_type() && a.grant_amount() == b.grant_amount() &&
         a.grant_subject_id() == b.grant_subject_id();
}

// 50 of subject 100 gives "100-50". The separator keeps subject 1 with amount 23 apart from
// subject 12 with amount 3. The type is left out, so an avoided grant of another type blocks a
// resource grant with the same subject and amount.
std::string FillKey(const game::Grant& grant) {
  return std::to_string(grant.grant_subject_id()) + "-" + std::to_string(grant.grant_amount());
}

}  // namespace

// One call's walk through a table and the tables nested in it, into one result.
struct LootTableManager::Roller {
  IPlayer& owner;
  LootTableResult& result;
  // The tables being processed, outermost first: a table nested in itself is refused.
  std::vector<const game::LootTableComponent*> path;
  bool forDisplay = false;

  void ProcessTable(const game::LootTableComponent& ltc, std::int32_t count, const GrantList* exclude,
                    bool overrideRollType, game::LootTableRollType rollType) {
    // Checked before the table joins the path, so an early return leaves the path balanced.
    if (!Passes(ltc)) return;
    path.push_back(&ltc);
    for (std::int32_t i = 0; i < count; ++i) {
      // Every repetition walks all rolls in order: rolls A and B with a count of 2 run as A, B, A,
      // B.
      for (const game::LootTableRoll& roll : ltc.rolls()) ProcessRoll(roll, exclude, overrideRollType, rollType);
    }
    path.pop_back();
  }

  void ProcessRoll(const game::LootTableRoll& roll, const GrantList* exclude, bool overrideRollType,
                   game::LootTableRollType rollType) {
    // Checked once for all repetitions of the roll. A roll count of 0 or less then performs
    // nothing.
    if (!Passes(roll)) return;
    for (std::int32_t i = 0; i < roll.roll_count(); ++i) {
      PerformRoll(roll, exclude, overrideRollType ? rollType : roll.roll_type());
    }
  }

  void PerformRoll(const game::LootTableRoll& roll, const GrantList* exclude, game::LootTableRollType rollType) {
    // Fill mode beats both the roll's own type and an override. It matters for nested tables,
    // since Fill walks the rolls of its own table itself.
    switch (result.IsFillMode ? game::All : rollType) {
      case game::Uniform: PerformUniformRoll(roll, exclude); break;
      case game::All: PerformAllRoll(roll, exclude); break;
      case game::Weighted: PerformWeightedRoll(roll, exclude); break;
      default: break;  // an unknown roll type yields nothing and draws nothing
    }
  }

  // Keeps the table's order, on which the meaning of a draw depends. The pointers refer into
  // `roll` and are valid only while it lives.
  std::vector<const game::LootTableOutcome*> Eligible(const game::LootTableRoll& roll, const GrantList* exclude) {
    std::vector<const game::LootTableOutcome*> eligible;
    for (const game::LootTableOutcome& outcome : roll.outcomes()) {
      if (Passes(outcome) && !ExclusionListIntersects(exclude, outcome.grants())) eligible.push_back(&outcome);
    }
    return eligible;
  }

  // One draw even when nothing is eligible: the total is then 0 and so is the draw.
  void PerformWeightedRoll(const game::LootTableRoll& roll, const GrantList* exclude) {
    const auto eligible = Eligible(roll, exclude);
    std::vector<std::int64_t> totals;
    std::int64_t total = 0;
    for (const game::LootTableOutcome* outcome : eligible) {
      // Weights below 1 count as 1, so weights 3, 0 and 5 give running totals 3, 4 and 9. The sum
      // is kept in 64 bits so that many large weights cannot overflow it.
      total += std::max<std::int32_t>(1, outcome->weight());
      totals.push_back(total);
    }
    // The draw takes a 32-bit bound; a larger total is capped instead of wrapping to a negative
    // number.
    const auto bound =
        static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    const std::int32_t r = owner.Random().RollExclusive(LootTableRNGState, 0, bound);
    for (std::size_t i = 0; i < eligible.size(); ++i) {
      // The first total above the draw wins: with totals 3, 4 and 9, a draw of 3 passes the first
      // outcome and takes the second.
      if (totals[i] > r) {
        ProcessGrants(*eligible[i]);
        return;
      }
    }
  }

  void PerformUniformRoll(const game::LootTableRoll& roll, const GrantList* exclude) {
    const auto eligible = Eligible(roll, exclude);
    const std::int32_t r =
        owner.Random().RollExclusive(LootTableRNGState, 0, static_cast<std::int32_t>(eligible.size()));
    // With nothing eligible the size is 0 and no index passes, so the draw is spent but nothing is
    // granted.
    if (static_cast<std::size_t>(r) < eligible.size()) ProcessGrants(*eligible[static_cast<std::size_t>(r)]);
  }

  void PerformAllRoll(const game::LootTableRoll& roll, const GrantList* exclude) {
    for (const game::LootTableOutcome* outcome : Eligible(roll, exclude)) ProcessGrants(*outcome);
  }

  void ProcessGrants(const game::LootTableOutcome& outcome) {
    for (const game::Grant& grant : outcome.grants()) ProcessGrant(grant);
  }

  void ProcessGrant(const game::Grant& grant) {
    // Only this grant is dropped; the others of the same outcome are still processed.
    if (!RequirementChecks::CheckRequirements(grant.requirements(), AtCommandTime)) return;
    switch (grant.grant_type()) {
      // A nested table arrives under this type, with its template id as the subject and its
      // repetitions as the amount.
      case game::UnknownGrant: ProcessNestedTable(grant); break;
      case game::ResourceGrant: result.ResourceGrants.push_back(grant); break;
      case game::CounterGrant:
      case game::ExpiringResourceGrant:
      case game::DiscountedResourceGrant:
      case game::LeagueScoreGrant: result.OtherGrants.push_back(grant); break;
      // Turned into a fixed amount before it is stored, so flattening can add it to the other
      // resource grants.
      case game::RandomResourceGrant: result.ResourceGrants.push_back(RandomAmount(grant)); break;
      case game::TileSetCurrencyGrant:
      case game::TilePartGrant: ProcessTileGrant(grant); break;
      default: break;  // loot-table, ad-free, loot, tile-style and booster grants yield nothing here
    }
  }

  void ProcessNestedTable(const game::Grant& grant) {
    IPlayer* current = Vevidu::Game::GameState::PlayerAsIPlayer();
    // Without a current player the table counts as missing and is reported like an unknown id.
    const game::EntityTemplate* et =
        current == nullptr ? nullptr : current->GetEntityTemplateById(grant.grant_subject_id());
    if (et == nullptr || !et->components().has_loot_table()) {
      Log().Error(InvalidLootTable);
      return;
    }
    const game::LootTableComponent& nested = et->components().loot_table();
    // Compared by address, which relies on the lookup returning the same object for the same id.
    // Only tables still being processed are on the path, so the same table may appear twice side
    // by side.
    if (std::find(path.begin(), path.end(), &nested) != path.end()) {
      Log().Error("Loot table " + std::to_string(grant.grant_subject_id()) +
                  " contains itself; the nested roll is skipped");
      return;
    }
    // The outer exclusions and roll type override stop here; the nested table rolls by its own
    // types.
    ProcessTable(nested, grant.grant_amount(), nullptr, false, game::UnknownRollType);
  }

  game::Grant RandomAmount(const game::Grant& grant) {
    game::Grant concrete;
    concrete.set_grant_type(game::ResourceGrant);
    concrete.set_grant_subject_id(grant.grant_subject_id());
    // The range must be strictly increasing. With min 4, max 4 and amount 9 the result is 9, the
    // error is logged and the stream does not advance.
    if (grant.min_amount() < grant.max_amount()) {
      concrete.set_grant_amount(
          owner.Random().RollInclusive(LootTableRNGState, grant.min_amount(), grant.max_amount()));
    } else {
      concrete.set_grant_amount(grant.grant_amount());
      Log().Error("Grant had misconfigured min/max amounts - defaulting to grant amount - min=" +
                  std::to_string(grant.min_amount()) + " max=" + std::to_string(grant.max_amount()));
    }
    return concrete;
  }

  void ProcessTileGrant(const game::Grant& grant) {
    // The collection levels would give the parts of a named tile at once.
    if (forDisplay && grant.grant_type() == game::TilePartGrant && grant.grant_subject_id() != 0) {
      result.OtherGrants.push_back(grant);
      return;
    }
    ICollectionLevelManager* collection = Vevidu::Game::ServiceLocator::CollectionLevelManager();
    // Dropped, the tile reward would be lost while the command succeeds: it fails instead.
    if (collection == nullptr) throw std::logic_error("No collection level manager for a tile grant in a loot table");
    const Common::DateTime now = Common::DateTime::Now();
    if (grant.grant_type() == game::TileSetCurrencyGrant) {
      // The service writes what the grant becomes into `result`, so nothing is appended here.
      collection->ProcessTileSetCurrencyGrant(owner, grant, now, &result, nullptr, nullptr);
    } else {
      collection->ProcessTilePartGrant(owner, grant, now, &result, nullptr, nullptr);
    }
  }
};

// Guards a default-constructed manager that is used before Init.
IPlayer& LootTableManager::Owner() const {
  if (player_ == nullptr) throw std::logic_error("LootTableManager used without a player");
  return *player_;
}

// The pointer refers into the template and is null, with the error already logged, when there is
// no table.
const game::LootTableComponent* LootTableManager::LootTableOf(const game::EntityTemplate* et) const {
  if (et == nullptr || !et->components().has_loot_table()) {
    Log().Error(InvalidLootTable);
    return nullptr;
  }
  return &et->components().loot_table();
}

std::optional<LootTableResult> LootTableManager::Process(std::int32_t entityTemplateId, const game::Grant& exclude) {
  const GrantList exclusions{exclude};
  return Process(entityTemplateId, &exclusions);
}

std::optional<LootTableResult> LootTableManager::Process(std::int32_t entityTemplateId, const GrantList* exclude) {
  return Process(Owner().GetEntityTemplateById(entityTemplateId), exclude);
}

std::optional<LootTableResult> LootTableManager::Process(const game::EntityTemplate* lootTable,
                                                         const GrantList* exclude) {
  const game::LootTableComponent* ltc = LootTableOf(lootTable);
  if (ltc == nullptr) return std::nullopt;
  return Process(*ltc, exclude, 1, false, game::UnknownRollType);
}

LootTableResult LootTableManager::Process(const game::LootTableComponent& ltc, const GrantList* exclude,
                                          std::int32_t count, bool overrideRollType, game::LootTableRollType rollType) {
  LootTableResult result;
  // A new Roller starts with an empty path, so nothing carries over between calls.
  Roller{Owner(), result, {}, forDisplay_}.ProcessTable(ltc, count, exclude, overrideRollType, rollType);
  // Must follow the whole walk, nested tables included, or later grants would be missing from the
  // sums.
  result.Flatten();
  return result;
}

std::optional<LootTableResult> LootTableManager::Fill(std::int32_t entityTemplateId, std::int32_t count,
                                                      const game::Grant& avoidGrant1, const game::Grant* avoidGrant2) {
  GrantList avoid{avoidGrant1};
  if (avoidGrant2 != nullptr) avoid.push_back(*avoidGrant2);
  return Fill(entityTemplateId, count, avoid);
}

std::optional<LootTableResult> LootTableManager::Fill(std::int32_t entityTemplateId, std::int32_t count,
                                                      const GrantList& avoid) {
  const game::LootTableComponent* ltc = LootTableOf(Owner().GetEntityTemplateById(entityTemplateId));
  if (ltc == nullptr) return std::nullopt;
  return Fill(*ltc, count, avoid);
}

LootTableResult LootTableManager::Fill(const game::LootTableComponent& ltc, std::int32_t count,
                                       const GrantList& avoid) {
  // Seeded with the avoided grants, so one insert test below rejects both avoided grants and
  // duplicates.
  std::set<std::string> keys;
  for (const game::Grant& grant : avoid) keys.insert(FillKey(grant));

  LootTableResult candidates;
  // ProcessTable is bypassed here, so the table's own requirements need this check.
  if (!Passes(ltc)) return candidates;
  candidates.IsFillMode = true;
  // The path already holds this table, because ProcessTable does not push it; a table nested in
  // itself is still refused.
  Roller roller{Owner(), candidates, {&ltc}, true};
  for (const game::LootTableRoll& roll : ltc.rolls()) {
    if (!Passes(roll)) continue;
    // Every passing outcome is taken once, whatever the roll's count, type and weights say.
    for (const game::LootTableOutcome& outcome : roll.outcomes()) {
      if (Passes(outcome)) roller.ProcessGrants(outcome);
    }
  }

  GrantList all;
  GrantList fresh;
  for (const game::Grant& grant : candidates.ResourceGrants) {
    all.push_back(grant);
    // With 100 coins avoided, candidates 100 coins, 50 coins, 5 gems and 50 coins leave 50 coins
    // and 5 gems in `fresh`, while `all` keeps the four.
    if (keys.insert(FillKey(grant)).second) fresh.push_back(grant);
  }
  // Both shuffles draw from the owner, so swapping them would change the deal for a given seed.
  ListExtensions::ShufflePRNG(fresh, Owner());
  ListExtensions::ShufflePRNG(all, Owner());

  LootTableResult dealt;
  // A negative count becomes 0; cast directly, it would turn into a huge size.
  const auto wanted = static_cast<std::size_t>(std::max<std::int32_t>(count, 0));
  for (const game::Grant& grant : fresh) {
    if (dealt.ResourceGrants.size() >= wanted) break;
    dealt.ResourceGrants.push_back(grant);
  }
  // Repeats; a table that yields no resource grant at all leaves the deal short.
  while (dealt.ResourceGrants.size() < wanted && !all.empty()) {
    // Each pass repeats the same shuffled order, and avoided grants can return here.
    for (const game::Grant& grant : all) {
      if (dealt.ResourceGrants.size() >= wanted) break;
      dealt.ResourceGrants.push_back(grant);
    }
  }
  return dealt;
}

// An empty list excludes nothing, just like a null one.
bool LootTableManager::ExclusionListIntersects(const GrantList* exclusionList,
                                               const google::protobuf::RepeatedPtrField<game::Grant>& contents) {
  if (exclusionList == nullptr) return false;
  for (const game::Grant& excluded : *exclusionList) {
    for (const game::Grant& grant : contents) {
      if (SameGrant(excluded, grant)) return true;
    }
  }
  return false;
}

}  // namespace Vevidu::Game
