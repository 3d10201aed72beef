/*
 * Checks the provider with a dictionary of two keys and a fake manager that evaluates nothing but
 * OrRequirement. Each test measures requirements built by Make and compares the number, and where
 * the provider falls back to 0 also the logged error. The fake calls the provider back for a
 * sub-requirement, so the test of combining types goes through the provider twice: once for the
 * outer requirement and once for the inner one.
 */
#include "content/requirements/DictionaryRequirementsValueProvider.h"

#include <gtest/gtest.h>

#include "engine/core/TestLogSink.h"
#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {
namespace {

// Answers OrRequirement with the value of its first sub-requirement, measured
// by whichever provider it is handed, and declines everything else.
class FakeRequirementManager : public IRequirementManager {
 public:
  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                 const Common::DateTime& time,
                                                                 IGetRequirementsValue& provider) override {
    if (requirement.requirement_type() != game::OrRequirement) return std::nullopt;
    // Has to come before the access to element 0, which an empty list lacks; the 1 also differs
    // from the provider's fallback of 0.
    if (requirement.sub_requirements().empty()) return 1;
    return provider.GetCurrentRequirementsValue(requirement.sub_requirements(0), time);
  }
  // The provider under test never calls this, so the result has no bearing on the tests.
  RequirementResult CheckRequirements(const RequirementList&, IGetRequirementsValue&,
                                      const Common::DateTime&) override {
    return RequirementResult::Success();
  }
};

game::Requirement Make(game::RequirementType type, const std::string& subject) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  requirement.set_check_subject(subject);
  return requirement;
}

class DictionaryRequirementsValueProviderTest : public ::testing::Test {
 protected:
  FakeRequirementManager requirements;
  // Takes a reference to `requirements`, which is declared first and so is built before it and
  // destroyed after it.
  DictionaryRequirementsValueProvider provider{{{"score", 42}, {"turns", -3}}, requirements};
  Common::DateTime now{2024, 5, 10, 12, 0, 0, Common::DateTimeKind::Utc};
};

TEST_F(DictionaryRequirementsValueProviderTest, DictionaryChecksReadTheirKey) {
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(game::DictionaryCheckRequirement, "score"), now), 42);
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(game::DictionaryCheckRequirement, "turns"), now), -3);
}

TEST_F(DictionaryRequirementsValueProviderTest, AMissingKeyMeasuresZeroWithAnError) {
  Engine::TestLogSink log;
  // Keys are compared exactly: the capital S finds nothing although "score" is present.
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(game::DictionaryCheckRequirement, "Score"), now), 0);
  ASSERT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error)[0].message, "Dictionary missing requirement check subject Score");
}

TEST_F(DictionaryRequirementsValueProviderTest, OtherTypesMeasureZeroWithAnError) {
  Engine::TestLogSink log;
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(game::ResourceRequirement, "score"), now), 0);
  // No member has the value 99, so the log line carries the number.
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(static_cast<game::RequirementType>(99), "score"), now), 0);
  EXPECT_EQ(log.Matching("Unknown requirement type ResourceRequirement").size(), 1u);
  EXPECT_EQ(log.Matching("Unknown requirement type 99").size(), 1u);
}

TEST_F(DictionaryRequirementsValueProviderTest, CombiningTypesAreEvaluatedAgainstTheSameDictionary) {
  game::Requirement either = Make(game::OrRequirement, "");
  *either.add_sub_requirements() = Make(game::DictionaryCheckRequirement, "score");
  EXPECT_EQ(provider.GetCurrentRequirementsValue(either, now), 42);
  EXPECT_EQ(provider.GetCurrentRequirementsValue(Make(game::OrRequirement, ""), now), 1);
}

}  // namespace
}  // namespace Vevidu::Game
