#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {

// A requirement manager for record tests: a requirement passes unless its
// `check_subject` has been marked failing. Records who was asked and when.
// Use it where a test only decides which requirements fail, not their values.
class FakeSubjectRequirementManager : public IRequirementManager {
 public:
  void Fail(const std::string& subject) { failing_.insert(subject); }

  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&,
                                                                 IGetRequirementsValue&) override {
    return std::nullopt;
  }
  RequirementResult CheckRequirements(const RequirementList& requirements, IGetRequirementsValue& provider,
                                      const Common::DateTime& currentTime) override {
    Providers.push_back(&provider);
    Times.push_back(currentTime);
    for (const game::Requirement& requirement : requirements) {
      if (failing_.count(requirement.check_subject()) != 0) return RequirementResult::Failure(&requirement);
    }
    return RequirementResult::Success();
  }

  // A list of one requirement per subject.
  static RequirementList With(std::initializer_list<std::string> subjects) {
    RequirementList requirements;
    for (const std::string& subject : subjects) requirements.Add()->set_check_subject(subject);
    return requirements;
  }

  std::vector<IGetRequirementsValue*> Providers;
  std::vector<Common::DateTime> Times;

 private:
  std::set<std::string> failing_;
};

}  // namespace Vevidu::Game
