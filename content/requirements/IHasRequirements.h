#pragma once

#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Game {

// A record that carries its requirements in a `requirements` field (feature,
// offer, loot table, roll and outcome, shop and its parts, daily bonus, UX
// script and its states and actions); the requirement manager's set checks
// take any of them.
template <class Record>
concept IHasRequirements = requires(const Record& record) {
  { record.has_requirements() } -> std::convertible_to<bool>;
  { record.requirements() } -> std::convertible_to<const game::RequirementSet&>;
};

// The record's requirement set, or null when the field is absent.
template <IHasRequirements Record>
const game::RequirementSet* GetRequirements(const Record& record) {
  return record.has_requirements() ? &record.requirements() : nullptr;
}

}  // namespace Vevidu::Game
