/*
 * Exercises the requirement readers with JSON texts and compares both the parsed fields and the
 * exact error lines. The fixture supplies template content and a log sink; tests that expect
 * subject ids also open a HubScope and register the template manager, while the rest do without
 * the lookup. Nested and Depth build and measure deep chains for the depth limit, and the last
 * test covers GetRequirements on a record.
 */
#include "content/requirements/Requirement.h"

#include <gtest/gtest.h>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "content/requirements/IHasRequirements.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "game/player/content_features.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Common::Json;
using Vevidu::Game::HubScope;
using Vevidu::Game::KnownETs;
using Vevidu::Game::ServiceLocator;

// The id lookups must find these two names; "e_nothing" is absent, which the failing lookup relies
// on.
Vevidu::Game::TestContentPack Pack() {
  Vevidu::Game::TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_coins");
  pack.Add(KnownETs::FeatureTeams, "e_feature_teams");
  return pack;
}

class RequirementTest : public ::testing::Test {
 protected:
  Vevidu::Game::TestContentManager content{Pack()};
  Engine::TestLogSink log;
};

// Comparing the whole vector fixes the number and order of the errors as well as their text.
std::vector<std::string> Errors(const Engine::TestLogSink& log) { return log.MessagesAt(Engine::LogLevel::Error); }

TEST_F(RequirementTest, AGoodRequirementReadsEveryField) {
  HubScope player;
  // FillSubjectId reads the manager from the service locator, so it has to be registered before
  // the parse.
  ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  const auto requirement = ParseRequirement(Json::Deserialize(R"({
    "requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo",
    "checkSubject": "e_coins", "checkAmount": 250})"));
  ASSERT_TRUE(requirement.has_value());
  EXPECT_EQ(requirement->requirement_type(), ResourceRequirement);
  EXPECT_EQ(requirement->check_type(), GreaterThanOrEqualTo);
  EXPECT_EQ(requirement->check_subject(), "e_coins");
  EXPECT_EQ(requirement->check_subject_id(), KnownETs::Coins);
  EXPECT_EQ(requirement->check_amount(), 250);
  EXPECT_TRUE(Errors(log).empty());
}

// Each case fails at a single step. The type is examined before the check type, so the cases for
// the check type carry a valid requirement type; both are matched with case, and a bare 8 is not
// text and counts as missing.
TEST_F(RequirementTest, RejectedRequirementsLogWhy) {
  struct Case {
    const char* json;
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"({"checkType": "EqualTo"})", "Failed to parse requirement - missing requirement type"},
      {R"({"requirementType": 8, "checkType": "EqualTo"})", "Failed to parse requirement - missing requirement type"},
      {R"({"requirementType": "resourcerequirement", "checkType": "EqualTo"})",
       "Failed to parse req type - unknown resourcerequirement"},
      {R"({"requirementType": "-1", "checkType": "EqualTo"})", "Failed to parse req type - unknown -1"},
      {R"({"requirementType": "TrueRequirement"})", "Failed to parse requirement - missing check type"},
      {R"({"requirementType": "TrueRequirement", "checkType": "equalTo"})",
       "Failed to parse check type - unknown equalTo"},
  };
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_FALSE(ParseRequirement(Json::Deserialize(c.json)).has_value()) << c.json;
    EXPECT_EQ(Errors(log), std::vector<std::string>{c.error}) << c.json;
  }
}

// A wrong kind is no ground for rejection outside the two type fields: 2.5 and "7" both give
// amount 0, and a subject of 12 gives empty text. The numeric texts "1" and "303" are accepted as
// types.
TEST_F(RequirementTest, FieldsOfTheWrongKindReadAsTheirDefaults) {
  struct Case {
    const char* json;
    RequirementType type;
    std::int32_t amount;
  };
  const std::vector<Case> cases = {
      {R"({"requirementType": "1", "checkType": "EqualTo", "checkAmount": 3})", ResourceRequirement, 3},
      {R"({"requirementType": "303", "checkType": "EqualTo"})", SessionCountRequirement, 0},
      {R"({"requirementType": "CounterRequirement", "checkType": "EqualTo", "checkAmount": 2.5})", CounterRequirement,
       0},
      {R"({"requirementType": "CounterRequirement", "checkType": "EqualTo", "checkAmount": "7"})", CounterRequirement,
       0},
      {R"({"requirementType": "CounterRequirement", "checkType": "EqualTo", "checkSubject": 12})", CounterRequirement,
       0},
  };
  for (const Case& c : cases) {
    const auto requirement = ParseRequirement(Json::Deserialize(c.json));
    ASSERT_TRUE(requirement.has_value()) << c.json;
    EXPECT_EQ(requirement->requirement_type(), c.type) << c.json;
    EXPECT_EQ(requirement->check_amount(), c.amount) << c.json;
    EXPECT_EQ(requirement->check_subject(), "") << c.json;
  }
}

TEST_F(RequirementTest, TemplateNamesBecomeIdsOnlyWhileAPlayerExists) {
  const char* const json = R"({"requirementType": "FeatureUnlockedRequirement", "checkType": "EqualTo",
                               "checkSubject": "e_feature_teams", "checkAmount": 1})";
  // The name stays unresolved here without an error: the empty log asserted after the second parse
  // covers this one too.
  EXPECT_EQ(ParseRequirement(Json::Deserialize(json))->check_subject_id(), 0);

  HubScope player;
  ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  EXPECT_EQ(ParseRequirement(Json::Deserialize(json))->check_subject_id(), KnownETs::FeatureTeams);
  EXPECT_TRUE(Errors(log).empty());

  const auto missing = ParseRequirement(Json::Deserialize(
      R"({"requirementType": "FeatureUnlockedRequirement", "checkType": "EqualTo", "checkSubject": "e_nothing"})"));
  // An unknown template costs only the id; the requirement itself is still returned.
  EXPECT_EQ(missing->check_subject_id(), 0);
  EXPECT_EQ(Errors(log), std::vector<std::string>{"Failed to find entity template by name e_nothing"});

  log.Clear();
  const auto counter = ParseRequirement(Json::Deserialize(
      R"({"requirementType": "CounterRequirement", "checkType": "EqualTo", "checkSubject": "coins"})"));
  // "coins" lacks the "e_" prefix, so no lookup is tried and no error arises.
  EXPECT_EQ(counter->check_subject_id(), 0);
  EXPECT_TRUE(Errors(log).empty());
}

TEST_F(RequirementTest, AListKeepsTheRequirementsThatParse) {
  // Three elements go in, a number, a good requirement and one without a type, and only the second
  // comes out.
  const auto requirements = ParseRequirementList(Json::Deserialize(R"({"list": [
    5,
    {"requirementType": "TrueRequirement", "checkType": "EqualTo"},
    {"checkType": "EqualTo"}
  ]})")["list"]);
  ASSERT_EQ(requirements.size(), 1u);
  EXPECT_EQ(requirements[0].requirement_type(), TrueRequirement);
  EXPECT_EQ(Errors(log), (std::vector<std::string>{"Requirement was not an object",
                                                   "Failed to parse requirement - missing requirement type"}));
  // An object is not a list, so it yields nothing and, unlike a bad element, is not logged.
  EXPECT_TRUE(ParseRequirementList(Json::Deserialize(R"({"a": 1})")).empty());
}

TEST_F(RequirementTest, SubRequirementsAreReadTheSameWay) {
  const auto either = ParseRequirement(Json::Deserialize(R"({
    "requirementType": "OrRequirement", "checkType": "EqualTo", "checkAmount": 1,
    "subRequirements": [
      {"requirementType": "FlagRequirement", "checkType": "EqualTo", "checkSubject": "tutorial_complete", "checkAmount": 1},
      "not an object",
      {"requirementType": "NotRequirement", "checkType": "EqualTo",
       "subRequirements": [{"requirementType": "Unachieveable", "checkType": "EqualTo"}]}
    ]})"));
  ASSERT_TRUE(either.has_value());
  ASSERT_EQ(either->sub_requirements_size(), 2);
  EXPECT_EQ(either->sub_requirements(0).check_subject(), "tutorial_complete");
  EXPECT_EQ(either->sub_requirements(1).requirement_type(), NotRequirement);
  ASSERT_EQ(either->sub_requirements(1).sub_requirements_size(), 1);
  EXPECT_EQ(either->sub_requirements(1).sub_requirements(0).requirement_type(), Unachieveable);
  EXPECT_EQ(Errors(log), std::vector<std::string>{"Requirement was not an object"});
}

// `levels` requirements, each the only sub-requirement of the one before.
std::string Nested(int levels) {
  // Opens every level first and closes them afterwards; the innermost list is left empty.
  // Nested(2) is an AndRequirement whose list holds another with an empty list.
  std::string json;
  for (int i = 0; i < levels; ++i)
    json += R"({"requirementType": "AndRequirement", "checkType": "EqualTo", "subRequirements": [)";
  for (int i = 0; i < levels; ++i) json += "]}";
  return json;
}

int Depth(const Requirement& requirement) {
  // Follows the first sub-requirement only, which suffices for chains; a requirement without any
  // counts 1.
  return 1 + (requirement.sub_requirements().empty() ? 0 : Depth(requirement.sub_requirements(0)));
}

TEST_F(RequirementTest, NestingStopsAtTheDepthTheBinaryFormCanCarry) {
  const auto deepest = ParseRequirement(Json::Deserialize(Nested(100)));
  ASSERT_TRUE(deepest.has_value());
  EXPECT_EQ(Depth(*deepest), 100);
  EXPECT_TRUE(Errors(log).empty());

  // The 101st level is rejected and logged once, while the outer 100 survive, the last of them
  // with an empty list.
  const auto tooDeep = ParseRequirement(Json::Deserialize(Nested(101)));
  ASSERT_TRUE(tooDeep.has_value());
  EXPECT_EQ(Depth(*tooDeep), 100);
  EXPECT_EQ(Errors(log), std::vector<std::string>{"Failed to parse requirement - nested more than 100 deep"});
}

// "Skip" holds text instead of a list and "advance" has a lower-case key, so both fields stay
// empty by different routes.
TEST_F(RequirementTest, ASetReadsItsFiveCapitalisedLists) {
  const RequirementSet set = ParseRequirementSet(Json::Deserialize(R"({
    "Visible": [{"requirementType": "TrueRequirement", "checkType": "EqualTo"}],
    "Unlock": [{"requirementType": "CounterRequirement", "checkType": "GreaterThan", "checkSubject": "wins"}],
    "Cost": [{"requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 50},
             {"requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 5}],
    "Skip": "not a list",
    "advance": [{"requirementType": "TrueRequirement", "checkType": "EqualTo"}]
  })"));
  EXPECT_EQ(set.visible_size(), 1);
  ASSERT_EQ(set.unlock_size(), 1);
  EXPECT_EQ(set.unlock(0).check_subject(), "wins");
  ASSERT_EQ(set.cost_size(), 2);
  EXPECT_EQ(set.cost(1).check_amount(), 5);
  EXPECT_EQ(set.skip_size(), 0);
  EXPECT_EQ(set.advance_size(), 0);  // keys are case-sensitive

  const RequirementSet empty = ParseRequirementSet(Json::Deserialize("{}"));
  // Zero bytes shows that taking the five mutable lists leaves no trace in the message.
  EXPECT_EQ(empty.ByteSizeLong(), 0u);
}

TEST_F(RequirementTest, ParseRequirementsReplacesAListOnlyWhenTheKeyHoldsOne) {
  RequirementSet set;
  set.add_unlock()->set_check_subject("kept");
  // A number is not a list, so the reader returns before clearing and the entry survives.
  ParseRequirements(Json::Deserialize(R"({"Unlock": 3})"), *set.mutable_unlock(), "Unlock");
  ASSERT_EQ(set.unlock_size(), 1);
  EXPECT_EQ(set.unlock(0).check_subject(), "kept");
  // An empty list does count as one: the field is cleared and nothing is added.
  ParseRequirements(Json::Deserialize(R"({"Unlock": []})"), *set.mutable_unlock(), "Unlock");
  EXPECT_EQ(set.unlock_size(), 0);
}

TEST_F(RequirementTest, RecordsHandOutTheirRequirementSetWhenTheyHaveOne) {
  FeatureComponent feature;
  // A field never set counts as absent, which gives null and not an empty set.
  EXPECT_EQ(Vevidu::Game::GetRequirements(feature), nullptr);
  feature.mutable_requirements()->add_visible();
  // Compares addresses: the pointer leads to the record's own set and not to a copy, so it is good
  // only while the record lives.
  EXPECT_EQ(Vevidu::Game::GetRequirements(feature), &feature.requirements());
}

}  // namespace
}  // namespace game
