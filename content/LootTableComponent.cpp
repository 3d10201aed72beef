/*
 * Walks a loot table from rolls to outcomes to grants and collects the grants that match and are
 * open now. A roll or outcome that fails its check drops everything below it, so its grants are
 * not checked at all.
 */
#include "content/LootTableComponent.h"

#include "content/IHasRequirements.h"
#include "content/RequirementChecks.h"

namespace game {
namespace {

using Vevidu::Game::RequirementChecks;
constexpr auto AtGameTime = RequirementChecks::At::GameTime;

template <Vevidu::Game::IHasRequirements Record>
bool Passes(const Record& record) {
  return RequirementChecks::CheckVisibleAndUnlocked(Vevidu::Game::GetRequirements(record), AtGameTime);
}

// Subject 0 stands for any subject.
bool Matches(const Grant& grant, GrantType type, std::int32_t subjectId) {
  return grant.grant_type() == type && (subjectId == 0 || grant.grant_subject_id() == subjectId);
}

}  // namespace

std::vector<const Grant*> GetPossibleGrants(const LootTableComponent& table, GrantType type, std::int32_t subjectId) {
  std::vector<const Grant*> grants;
  for (const LootTableRoll& roll : table.rolls()) {
    if (!Passes(roll)) continue;
    for (const LootTableOutcome& outcome : roll.outcomes()) {
      if (!Passes(outcome)) continue;
      for (const Grant& grant : outcome.grants()) {
        if (Matches(grant, type, subjectId) && RequirementChecks::CheckRequirements(grant.requirements(), AtGameTime)) {
          // Points into the table passed in, so the result is usable only while that table lives
          // unchanged. Grants come in table order.
          grants.push_back(&grant);
        }
      }
    }
  }
  return grants;
}

}  // namespace game
