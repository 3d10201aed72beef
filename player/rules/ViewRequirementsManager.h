#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "content/requirements/IHasRequirements.h"
#include "game/templates/content_requirements.pb.h"
#include "schema/game/templates/RequirementResult.h"

namespace Vevidu::Game {

class Player;

// A second, narrower evaluator for what the player record cannot answer: the
// social event schedule, for the view requirements of tutorial scripts. It
// knows only EventActiveRequirement (the number of running events of the
// subject's template, or of all events for an empty subject); every other
// type reads 0 with an error, there are no combining types and no version
// check, and NotEqualTo is refused. The player and the time are not read.
// Keeps no state. Main thread only.
class ViewRequirementsManager {
 public:
  using RequirementList = google::protobuf::RepeatedPtrField<game::Requirement>;

  RequirementResult CheckRequirements(const RequirementList& requirements, Player& player,
                                      const Common::DateTime& currentTime);
  bool CheckRequirement(const game::Requirement& requirement, Player& player, const Common::DateTime& currentTime);

  // The set checks as the requirement manager's, except that an empty skip
  // list passes here (only an absent set fails skipping).
  RequirementResult CheckVisibility(const game::RequirementSet* set, Player& player,
                                    const Common::DateTime& currentTime);
  RequirementResult CheckUnlock(const game::RequirementSet* set, Player& player, const Common::DateTime& currentTime);
  RequirementResult CheckCost(const game::RequirementSet* set, Player& player, const Common::DateTime& currentTime);
  RequirementResult CheckSkip(const game::RequirementSet* set, Player& player, const Common::DateTime& currentTime);
  RequirementResult CheckVisibleAndUnlocked(const game::RequirementSet* set, Player& player,
                                            const Common::DateTime& currentTime);

  template <IHasRequirements Record>
  RequirementResult CheckVisibility(const Record& record, Player& player, const Common::DateTime& currentTime) {
    return CheckVisibility(GetRequirements(record), player, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckUnlock(const Record& record, Player& player, const Common::DateTime& currentTime) {
    return CheckUnlock(GetRequirements(record), player, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckCost(const Record& record, Player& player, const Common::DateTime& currentTime) {
    return CheckCost(GetRequirements(record), player, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckSkip(const Record& record, Player& player, const Common::DateTime& currentTime) {
    return CheckSkip(GetRequirements(record), player, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckVisibleAndUnlocked(const Record& record, Player& player, const Common::DateTime& currentTime) {
    return CheckVisibleAndUnlocked(GetRequirements(record), player, currentTime);
  }

  // The same for the current player at the game time; without a current
  // player it is a logic error.
  template <IHasRequirements Record>
  RequirementResult CheckVisibility(const Record& record) {
    return CheckVisibility(GetRequirements(record), CurrentPlayer(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckUnlock(const Record& record) {
    return CheckUnlock(GetRequirements(record), CurrentPlayer(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckCost(const Record& record) {
    return CheckCost(GetRequirements(record), CurrentPlayer(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckSkip(const Record& record) {
    return CheckSkip(GetRequirements(record), CurrentPlayer(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckVisibleAndUnlocked(const Record& record) {
    return CheckVisibleAndUnlocked(GetRequirements(record), CurrentPlayer(), CurrentTime());
  }

  // The feature of the template, found through the current player, judged
  // here with that player at the game time; a template without a feature
  // component, or no current player, is logged and locked.
  RequirementResult CheckFeature(std::int32_t entityTemplateId);

 private:
  std::int32_t GetCurrentValue(const game::Requirement& requirement, Player& player,
                               const Common::DateTime& currentTime);
  static Player& CurrentPlayer();
  static Common::DateTime CurrentTime();
};

}  // namespace Vevidu::Game
