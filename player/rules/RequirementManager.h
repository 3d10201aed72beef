#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "content/requirements/IHasRequirements.h"
#include "game/templates/content_requirements.pb.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/RequirementResult.h"

namespace Vevidu::Game {

class Player;

// Judges requirements, requirement lists and the lists of requirement sets
// against a value provider (a player, or a caller's dictionary) at a time, and
// charges cost lists. It keeps no state: every check asks the provider afresh,
// and a list stops at its first failing entry, so the entries behind it are
// never measured. One exists for the life of the process, in the service
// locator. Main thread only.
class RequirementManager : public IRequirementManager {
 public:
  // An absent or empty list passes; otherwise the first failing entry fails the list and is named.
  RequirementResult CheckRequirements(const RequirementList& requirements,
                                      IGetRequirementsValue& requirementsValueProvider,
                                      const Common::DateTime& currentTime) override;
  // An empty entry passes, Unachieveable fails, TrueRequirement passes and a
  // version requirement compares the build; any other type compares the
  // provider's value with `check_amount` by the check type.
  bool CheckRequirement(const game::Requirement& requirement, IGetRequirementsValue& requirementsValueProvider,
                        const Common::DateTime& currentTime);
  // The running build's version against the one in `check_subject`; a subject
  // that is no version fails whatever the check type.
  bool CheckVersionRequirement(const game::Requirement& requirement, IGetRequirementsValue& requirementsValueProvider,
                               const Common::DateTime& currentTime);

  // The values of the combining types: And (every operand passes), Or (one
  // does) and Not (none does) read 1 or 0, evaluation stopping as soon as the
  // outcome is known; without operands And and Or read 1, Not 0. No value for
  // any other type.
  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                 const Common::DateTime& time,
                                                                 IGetRequirementsValue& provider) override;

  // Charges the resource entries of a cost list from the current player at
  // the game time, all or nothing: the entries of each resource, summed, must
  // be covered by the whole amount held (expiring units included) before any
  // is charged. Other entries are neither tested nor charged.
  bool AssessCosts(const RequirementList& costs, const GrantContext::StatsProperties& additionalStatsProps);
  // Why AssessCosts would refuse the list for `player` at `now` (the first
  // resource short), or nothing: the check a screen makes before it sends the purchase.
  static std::optional<std::string> WhyCostsAreRefused(const RequirementList& costs, Player& player,
                                                       const Common::DateTime& now);

  // Whether the feature of the template is visible and unlocked for the
  // current player at the game time. A template without a feature component,
  // or no current player, is logged and locked.
  RequirementResult CheckFeature(std::int32_t entityTemplateId);

  // The set checks. No set passes, except for CheckSkip, which then fails; an
  // empty list passes, except a skip list, which fails.
  RequirementResult CheckVisibility(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                    const Common::DateTime& currentTime);
  RequirementResult CheckUnlock(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                const Common::DateTime& currentTime);
  RequirementResult CheckCost(const game::RequirementSet* set, IGetRequirementsValue& provider,
                              const Common::DateTime& currentTime);
  RequirementResult CheckSkip(const game::RequirementSet* set, IGetRequirementsValue& provider,
                              const Common::DateTime& currentTime);
  using IRequirementManager::CheckVisibleAndUnlocked;

  // The same on a record's own requirement set.
  template <IHasRequirements Record>
  RequirementResult CheckVisibility(const Record& record, IGetRequirementsValue& provider,
                                    const Common::DateTime& currentTime) {
    return CheckVisibility(GetRequirements(record), provider, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckUnlock(const Record& record, IGetRequirementsValue& provider,
                                const Common::DateTime& currentTime) {
    return CheckUnlock(GetRequirements(record), provider, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckCost(const Record& record, IGetRequirementsValue& provider,
                              const Common::DateTime& currentTime) {
    return CheckCost(GetRequirements(record), provider, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckSkip(const Record& record, IGetRequirementsValue& provider,
                              const Common::DateTime& currentTime) {
    return CheckSkip(GetRequirements(record), provider, currentTime);
  }
  template <IHasRequirements Record>
  RequirementResult CheckVisibleAndUnlocked(const Record& record, IGetRequirementsValue& provider,
                                            const Common::DateTime& currentTime) {
    return CheckVisibleAndUnlocked(GetRequirements(record), provider, currentTime);
  }

  // The same for the current player at the game time; without a current
  // player it is a logic error.
  template <IHasRequirements Record>
  RequirementResult CheckVisibility(const Record& record) {
    return CheckVisibility(GetRequirements(record), CurrentProvider(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckUnlock(const Record& record) {
    return CheckUnlock(GetRequirements(record), CurrentProvider(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckCost(const Record& record) {
    return CheckCost(GetRequirements(record), CurrentProvider(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckSkip(const Record& record) {
    return CheckSkip(GetRequirements(record), CurrentProvider(), CurrentTime());
  }
  template <IHasRequirements Record>
  RequirementResult CheckVisibleAndUnlocked(const Record& record) {
    return CheckVisibleAndUnlocked(GetRequirements(record), CurrentProvider(), CurrentTime());
  }

  // The service locator's requirement manager when it is this class, as every
  // process installs it; null while none is installed or a test's own
  // `IRequirementManager` stands in.
  static RequirementManager* Installed();

  // Compares by a check type from 0 to 5; none for any other.
  static std::optional<bool> Compare(std::int32_t value, game::RequirementCheckType checkType, std::int32_t amount);

 private:
  static IGetRequirementsValue& CurrentProvider();
  static Common::DateTime CurrentTime();
};

}  // namespace Vevidu::Game
