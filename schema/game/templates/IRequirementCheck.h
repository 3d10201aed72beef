#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "game/templates/content_requirements.pb.h"

namespace game {

// Whether requirement lists pass for one player at one time: the player
// model's requirement rules bound to a player and a clock. Content readers get
// one bound to the current player at the current game time. An empty list
// passes without being asked; an error raised while checking reaches the caller.
class IRequirementCheck {
 public:
  using Requirements = google::protobuf::RepeatedPtrField<Requirement>;

  virtual ~IRequirementCheck() = default;

  bool Passes(const Requirements& requirements) const {
    return requirements.empty() || CheckRequirements(requirements);
  }
  // The set's visible list and then its unlock list; an absent set passes.
  bool PassesVisibleAndUnlocked(const RequirementSet* set) const {
    return set == nullptr || (Passes(set->visible()) && Passes(set->unlock()));
  }

 protected:
  // Every entry of a non-empty list passes.
  virtual bool CheckRequirements(const Requirements& requirements) const = 0;
};

// The first entry, in list order, whose `requirements()` pass; null when none does.
template <class Entry>
const Entry* FindFirstPassing(const google::protobuf::RepeatedPtrField<Entry>& entries,
                              const IRequirementCheck& requirements) {
  for (const Entry& entry : entries) {
    if (requirements.Passes(entry.requirements())) return &entry;
  }
  return nullptr;
}

// As FindFirstPassing, falling back to the first entry (whose own
// requirements then failed) when none passes; null only for an empty list.
template <class Entry>
const Entry* FindFirstPassingOrFirst(const google::protobuf::RepeatedPtrField<Entry>& entries,
                                     const IRequirementCheck& requirements) {
  const Entry* passing = FindFirstPassing(entries, requirements);
  return passing != nullptr || entries.empty() ? passing : &entries[0];
}

}  // namespace game
