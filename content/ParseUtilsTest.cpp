/*
 * Tests how template names are found in JSON text and how both forms of grant list are parsed. The
 * first two tests work on plain strings; the others use a fixture whose pack holds just Coins and
 * Xp, so e_Nope serves as the unknown name. The log sink is searched for the exact reason of each
 * failure, and the grants vector shows what was or wasn't appended.
 */
#include "content/ParseUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/text/ReplaceAll.h"
#include "content/EntityTemplateReferences.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(EntityTemplateReferencesTest, QuotedTextsBeginningWithEAndUnderscoreAreReferences) {
  struct Case {
    std::string text;
    std::vector<std::string> references;
  };
  // A reference opens with a quote directly followed by e_ or E_ and runs to the closing quote,
  // with both quotes part of the result. So "see e_Inner" gives nothing, since its e_ doesn't
  // follow the quote, and e_Unclosed gives nothing for want of a closing one.
  const std::vector<Case> cases = {
      {R"({"a": "e_Coins", "b": "plain", "c": "e_Xp"})", {R"("e_Coins")", R"("e_Xp")"}},
      {R"(["e_A","e_B"])", {R"("e_A")", R"("e_B")"}},
      {R"({"E_Upper": "see e_Inner"})", {R"("E_Upper")"}},
      {R"({"k": "e_"})", {R"("e_")"}},
      {R"({"x": "ee_no", "y": "_e_no", "z": "e-no"})", {}},
      {R"({"open": "e_Unclosed)", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EntityTemplateReferences::Find(c.text), c.references);
  }
}

// The quotes are part of the searched text, which keeps "e_A" from matching the start of "e_AB".
// They are replaced too, so the 7 ends up as a JSON number and not as a string.
TEST(EntityTemplateReferencesTest, ReplacingAReferenceLeavesLongerNamesAlone) {
  const std::string text = R"(["e_A", "e_AB", "e_A"])";
  EXPECT_EQ(Common::ReplaceAll(text, R"("e_A")", "7"), R"([7, "e_AB", 7])");
}

TestContentPack CoinsAndXp() {
  TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_Coins", {game::Resource});
  pack.Add(KnownETs::Xp, "e_Xp", {game::Resource});
  return pack;
}

class ParseGrantListTest : public ::testing::Test {
 protected:
  // The lookups go through the global manager, so it must be set before a test body parses
  // anything.
  ParseGrantListTest() { ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager()); }

  Engine::TestLoop loop;
  Engine::TestLogSink sink;
  TestContentManager content{CoinsAndXp()};
  HubScope hubs;
};

TEST_F(ParseGrantListTest, TextListsTakeNamesForIds) {
  // Starts with one grant to show that parsing appends: the two parsed ones land at 1 and 2,
  // making three. The text route also takes a CounterGrant, which the dictionary route refuses.
  std::vector<game::Grant> grants(1);
  ASSERT_TRUE(ParseUtils::ParseGrantList(
      std::string(R"({"Grants": [{"grantType": "ResourceGrant", "grantSubjectId": "e_Coins", "grantAmount": 50},
                                 {"grantType": "CounterGrant", "grantSubjectId": "e_Xp", "grantAmount": 2}]})"),
      grants));
  ASSERT_EQ(grants.size(), 3u);
  EXPECT_EQ(grants[1].grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(grants[1].grant_amount(), 50);
  EXPECT_EQ(grants[2].grant_type(), game::CounterGrant);
  EXPECT_EQ(grants[2].grant_subject_id(), KnownETs::Xp);
}

TEST_F(ParseGrantListTest, TextThatDoesNotParseAddsNothing) {
  // The first text is cut off and isn't valid JSON; the second is well formed but names a template
  // that the pack lacks. Both end in the same parse error.
  for (const std::string& text :
       {std::string("{\"Grants\": ["), std::string(R"({"Grants": [{"grantSubjectId": "e_Nope"}]})")}) {
    SCOPED_TRACE(text);
    // The sink lives as long as the test, so without this the count of 1 below would include
    // earlier texts.
    sink.Clear();
    std::vector<game::Grant> grants;
    EXPECT_FALSE(ParseUtils::ParseGrantList(text, grants));
    EXPECT_THAT(grants, IsEmpty());
    EXPECT_EQ(sink.Matching("Failed to parse grant list: ").size(), 1u);
  }
}

TEST_F(ParseGrantListTest, DictionaryListsStopAtTheFirstBadGrant) {
  struct Case {
    std::string bad;
    std::string logged;
  };
  // Each bad element trips one check, and the cases follow the order in which the parser makes
  // them. A missing subject id and an empty one give the same message.
  const std::vector<Case> cases = {
      {R"("text")", "Failed to parse grant - object wasn't a dictionary"},
      {R"({"grantType": "ResourceGrant", "grantAmount": 1})",
       "Failed to parse grant - no grant subject id was provided"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "", "grantAmount": 1})",
       "Failed to parse grant - no grant subject id was provided"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_Xp"})",
       "Failed to parse grant, no grant amount was provided"},
      {R"({"grantSubjectId": "e_Xp", "grantAmount": 1})", "Failed to parse grant, no grant type was provided"},
      {R"({"grantType": "LootGrant", "grantSubjectId": "e_Xp", "grantAmount": 1})",
       "Unsupported grant type, currently only resource grants are supported"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_Nope", "grantAmount": 1})",
       "Failed to parse grant list - e_Nope could not be found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    sink.Clear();
    // The bad element sits between two good ones. The Coins grant before it must stay in the
    // vector and the Xp grant after it must not be reached, hence a size of 1.
    const Common::JsonValue list = Common::JsonValue::parse(
        R"([{"grantType": "ResourceGrant", "grantSubjectId": "e_Coins", "grantAmount": 25}, )" + c.bad +
        R"(, {"grantType": "ResourceGrant", "grantSubjectId": "e_Xp", "grantAmount": 3}])");
    std::vector<game::Grant> grants;
    EXPECT_FALSE(ParseUtils::ParseGrantList(list, grants));
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].grant_type(), game::ResourceGrant);
    EXPECT_EQ(grants[0].grant_subject_id(), KnownETs::Coins);
    EXPECT_EQ(grants[0].grant_amount(), 25);
    EXPECT_EQ(sink.Matching(c.logged).size(), 1u);
  }
}

// The amount key is present, so the list is accepted although its value is text.
TEST_F(ParseGrantListTest, AWholeDictionaryListParses) {
  std::vector<game::Grant> grants;
  EXPECT_TRUE(ParseUtils::ParseGrantList(
      Common::JsonValue::parse(R"([{"grantType": "ResourceGrant", "grantSubjectId": "e_Xp", "grantAmount": "7"}])"),
      grants));
  ASSERT_EQ(grants.size(), 1u);
  // A text amount is no integer: it reads as 0.
  EXPECT_EQ(grants[0].grant_amount(), 0);
}

}  // namespace
}  // namespace Vevidu::Game
