#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "schema/game/templates/IGetRequirementsValue.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Use where a record's member judges requirements and a test wants to choose
// which pass: a requirement passes unless its `check_subject` has been marked
// failing; the provider and the time are not read. Converts to a check bound to
// itself, so a test passes the fake where a member takes a check. Records the
// provider and the time of every list it was asked about (an empty list is
// never asked).
class FakeRequirementManager : public Vevidu::Game::IRequirementManager, private Vevidu::Game::IGetRequirementsValue {
 public:
  using Requirements = RequirementCheck::Requirements;

  void Fail(const std::string& subject) { failing_.insert(subject); }
  void Pass(const std::string& subject) { failing_.erase(subject); }
  int ListsChecked() const { return static_cast<int>(Times.size()); }

  // A list of one requirement per subject.
  static Requirements With(std::initializer_list<std::string> subjects) {
    Requirements requirements;
    for (const std::string& subject : subjects) requirements.Add()->set_check_subject(subject);
    return requirements;
  }

  operator RequirementCheck() { return RequirementCheck(this, *this, Vevidu::Common::DateTime()); }

  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const Requirement&, const Vevidu::Common::DateTime&,
                                                                 Vevidu::Game::IGetRequirementsValue&) override {
    return std::nullopt;
  }
  Vevidu::Game::RequirementResult CheckRequirements(const RequirementList& requirements,
                                                    Vevidu::Game::IGetRequirementsValue& provider,
                                                    const Vevidu::Common::DateTime& currentTime) override {
    Providers.push_back(&provider);
    Times.push_back(currentTime);
    for (const Requirement& requirement : requirements) {
      if (failing_.count(requirement.check_subject()) != 0)
        return Vevidu::Game::RequirementResult::Failure(&requirement);
    }
    return Vevidu::Game::RequirementResult::Success();
  }

  std::vector<Vevidu::Game::IGetRequirementsValue*> Providers;
  std::vector<Vevidu::Common::DateTime> Times;

 private:
  std::int32_t GetCurrentRequirementsValue(const Requirement&, const Vevidu::Common::DateTime&) override { return 0; }

  std::set<std::string> failing_;
};

}  // namespace game
