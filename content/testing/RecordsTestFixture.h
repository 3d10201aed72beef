#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "content/EntityTemplateManager.h"
#include "content/IPlayer.h"
#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {

// A requirement manager for record tests: a requirement passes unless its
// `check_subject` has been marked failing. Records who was asked and when.
class SubjectRequirementManager : public IRequirementManager {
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

// Content of a test pack, loaded and installed as the current player's, with
// that player, a requirement manager and a game clock at a fixed time.
class RecordsTestFixture {
 public:
  static Common::DateTime Now() { return Common::DateTime(2024, 5, 6, 7, 8, 9, Common::DateTimeKind::Utc); }

  // A pack of one template: a pack needs one to carry an index.
  static TestContentPack MinimalPack() {
    TestContentPack pack;
    pack.Add(1, "e_placeholder");
    return pack;
  }

  explicit RecordsTestFixture(const TestContentPack& pack = MinimalPack()) : content_(pack) {
    ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
    ServiceLocator::SetRequirements(&requirements_);
    ServiceLocator::SetTime(&clock_);
    HubScope::StandInPlayer(&player_, &player_.Record());
  }

  EntityTemplateManager& Templates() { return content_.Manager(); }
  FakePlayer& Player() { return player_; }
  SubjectRequirementManager& Requirements() { return requirements_; }
  Engine::TestLogSink& Log() { return log_; }

 private:
  TestContentManager content_;
  FakePlayer player_{content_.Manager()};
  SubjectRequirementManager requirements_;
  FakeTimeManager clock_{Now()};
  HubScope hubs_;
  Engine::TestLogSink log_;
};

}  // namespace Vevidu::Game
