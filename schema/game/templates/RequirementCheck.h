#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "common/time/DateTime.h"
#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Game {
class IGetRequirementsValue;
class IRequirementManager;
}  // namespace Vevidu::Game

namespace game {

// The requirement manager bound to one value provider (the player, or a
// caller's dictionary) and one time: the form in which the records' own
// members judge their requirement lists, so that they use the same evaluator
// as everything else. A small value, held and passed by value or reference;
// the manager and the provider must outlive it. An empty list passes without
// asking the manager; only a list that is not empty needs one, and judging
// it without one is a logic error.
class RequirementCheck {
 public:
  using Requirements = google::protobuf::RepeatedPtrField<Requirement>;

  RequirementCheck(Vevidu::Game::IRequirementManager* manager, Vevidu::Game::IGetRequirementsValue& provider,
                   Vevidu::Common::DateTime time)
      : manager_(manager), provider_(&provider), time_(time) {}

  // The service locator's manager with `provider` at `time`.
  static RequirementCheck For(Vevidu::Game::IGetRequirementsValue& provider, Vevidu::Common::DateTime time);

  bool Passes(const Requirements& requirements) const;
  // The set's visible list and then its unlock list; an absent set passes.
  bool PassesVisibleAndUnlocked(const RequirementSet* set) const {
    return set == nullptr || (Passes(set->visible()) && Passes(set->unlock()));
  }

 private:
  Vevidu::Game::IRequirementManager* manager_;
  Vevidu::Game::IGetRequirementsValue* provider_;
  Vevidu::Common::DateTime time_;
};

// The first entry, in list order, whose `requirements()` pass; null when none does.
template <class Entry>
const Entry* FindFirstPassing(const google::protobuf::RepeatedPtrField<Entry>& entries,
                              const RequirementCheck& requirements) {
  for (const Entry& entry : entries) {
    if (requirements.Passes(entry.requirements())) return &entry;
  }
  return nullptr;
}

// As FindFirstPassing, falling back to the first entry (whose own
// requirements then failed) when none passes; null only for an empty list.
template <class Entry>
const Entry* FindFirstPassingOrFirst(const google::protobuf::RepeatedPtrField<Entry>& entries,
                                     const RequirementCheck& requirements) {
  const Entry* passing = FindFirstPassing(entries, requirements);
  return passing != nullptr || entries.empty() ? passing : &entries[0];
}

}  // namespace game
