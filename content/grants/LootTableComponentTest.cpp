/*
 * Feeds JSON texts to the loot table readers and checks the records they fill, the defaults they
 * choose and the exact errors they log. The fixture publishes a template manager that holds one
 * resource, then captures the log for each test. A table is read from the outside in, through
 * rolls and outcomes down to grants, so a failure deep inside logs the innermost reason first and
 * then one line for each enclosing level.
 */
#include "content/grants/LootTableComponent.h"

#include <gtest/gtest.h>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Common::Json;
using Vevidu::Game::HubScope;
using Vevidu::Game::KnownETs;
using Vevidu::Game::ServiceLocator;

// The string id matches the grantSubjectId used in the grant JSON of the tests.
Vevidu::Game::TestContentPack Pack() {
  Vevidu::Game::TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_coins", {Resource});
  return pack;
}

class LootTableJsonTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the manager it publishes already exists. Members are
  // destroyed in reverse order, so the hub scope and the log go before the content they may refer
  // to.
  LootTableJsonTest() { ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager()); }

  std::vector<std::string> Errors() const { return log.MessagesAt(Engine::LogLevel::Error); }

  Vevidu::Game::TestContentManager content{Pack()};
  HubScope hubs;
  Engine::TestLogSink log;
};

TEST_F(LootTableJsonTest, ATableWithoutRollsParses) {
  for (const char* json : {R"({"Rolls": []})", R"({})"}) {
    LootTableComponent table;
    EXPECT_TRUE(Parse(table, Json::Deserialize(json))) << json;
    EXPECT_EQ(table.rolls_size(), 0) << json;
  }
}

// A count below 1 is raised to 1, so both 0 and -4 give 1, while 3 stays as it is. An absent type
// reads as Weighted.
TEST_F(LootTableJsonTest, RollsTakeTheirDefaultsFromTheStricterPayloadForm) {
  struct Case {
    const char* json;
    std::int32_t count;
    LootTableRollType type;
  };
  const std::vector<Case> cases = {
      {R"({"Outcomes": [{"Weight": 1}]})", 1, Weighted},
      {R"({"RollCount": 0, "Outcomes": [{"Weight": 1}]})", 1, Weighted},
      {R"({"RollCount": 3, "RollType": "Uniform", "Outcomes": [{"Weight": 1}]})", 3, Uniform},
      {R"({"RollCount": -4, "RollType": "All", "Outcomes": [{"Weight": 2}]})", 1, All},
  };
  for (const Case& c : cases) {
    LootTableRoll roll;
    ASSERT_TRUE(Parse(roll, Json::Deserialize(c.json))) << c.json;
    EXPECT_EQ(roll.roll_count(), c.count) << c.json;
    EXPECT_EQ(roll.roll_type(), c.type) << c.json;
    EXPECT_EQ(roll.outcomes_size(), 1) << c.json;
  }
}

// Each list is compared whole, so a missing, extra or reordered line fails the test. The "uniform"
// case shows that type names are matched with their case.
TEST_F(LootTableJsonTest, BadTablesFailWithTheirReasons) {
  struct Case {
    const char* json;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {R"({"Rolls": [7]})", {"Failed to parse loot table component, roll was not an object"}},
      {R"({"Rolls": [{"RollType": "uniform", "Outcomes": [{"Weight": 1}]}]})",
       {"Failed to parse loot table roll type type uniform",
        "Failed to parse loot table component - failed to prase roll"}},
      {R"({"Rolls": [{"Outcomes": []}]})",
       {"Failed to parse loot table roll, no outcomes present",
        "Failed to parse loot table component - failed to prase roll"}},
      {R"({"Rolls": [{"Outcomes": ["x"]}]})",
       {"Failed to parse loot table roll, an outcome was not a dictionary",
        "Failed to parse loot table component - failed to prase roll"}},
      {R"({"Rolls": [{"Outcomes": [{"Weight": 0}]}]})",
       {"Failed to parse loot table outcome, invalid weight", "Failed to parse loot table roll, failed to parse ",
        "Failed to parse loot table component - failed to prase roll"}},
      {R"({"Rolls": [{"Outcomes": [{"Weight": 1, "Grants": [[]]}]}]})",
       {"Failed to parse grant in loot table outcome, was not a dictionary",
        "Failed to parse loot table roll, failed to parse ",
        "Failed to parse loot table component - failed to prase roll"}},
      {R"({"Rolls": [{"Outcomes": [{"Weight": 1, "Grants": [{"grantType": "Nope"}]}]}]})",
       {"Failed to parse grant type Nope", "Failed to parse grant in loot table outcome",
        "Failed to parse loot table roll, failed to parse ",
        "Failed to parse loot table component - failed to prase roll"}},
  };
  for (const Case& c : cases) {
    // Errors() returns what was logged since the last clear; without this, a case would also see
    // the lines of the cases before it.
    log.Clear();
    LootTableComponent table;
    EXPECT_FALSE(Parse(table, Json::Deserialize(c.json))) << c.json;
    EXPECT_EQ(Errors(), c.errors) << c.json;
    EXPECT_EQ(table.rolls_size(), 0) << c.json;  // a failed roll is never appended
  }
}

// `levels` loot tables, each holding the next in a loot grant.
std::string NestedTables(int levels) {
  std::string json;
  for (int i = 0; i < levels; ++i) {
    json += R"({"Rolls": [{"Outcomes": [{"Weight": 1, "Grants": [)";
    // The innermost table opens no loot grant, so its Grants list stays empty.
    if (i + 1 < levels) json += R"({"grantType": "LootGrant", "grantAmount": 1, "loot": )";
  }
  // The first closer ends the innermost table; each later one has an extra leading brace that ends
  // the loot grant around it. One level gives a single table with one outcome of weight 1 and no
  // grants.
  for (int i = 0; i < levels; ++i) json += i == 0 ? "]}]}]}" : "}]}]}]}";
  return json;
}

// Each further table adds four message levels: grant, table, roll and outcome. With 24 tables the
// records lie 23 * 4 + 2 = 94 levels below the outermost, within protobuf's default parsing limit
// of 100.
TEST_F(LootTableJsonTest, TablesNestOnlyAsDeepAsTheBinaryFormCanCarry) {
  LootTableComponent deepest;
  EXPECT_TRUE(Parse(deepest, Json::Deserialize(NestedTables(24))));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(deepest.ParseFromString(deepest.SerializeAsString()));

  LootTableComponent tooDeep;
  EXPECT_FALSE(Parse(tooDeep, Json::Deserialize(NestedTables(25))));
  // Counted by text rather than compared as a whole list, because the enclosing levels log their
  // own failures too.
  EXPECT_EQ(log.Matching("Failed to parse loot table component - nested too deeply").size(), 1u);
}

TEST_F(LootTableJsonTest, OutcomesHoldTheirGrantsInOrder) {
  LootTableOutcome outcome;
  ASSERT_TRUE(Parse(outcome, Json::Deserialize(R"({"Weight": 3, "Grants": [
      {"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 5},
      {"grantType": "CounterGrant", "grantSubjectId": "e_coins", "grantAmount": 1}]})")));
  EXPECT_EQ(outcome.weight(), 3);
  ASSERT_EQ(outcome.grants_size(), 2);
  EXPECT_EQ(outcome.grants(0).grant_amount(), 5);
  EXPECT_EQ(outcome.grants(1).grant_type(), UnknownGrant);  // unsupported, yet it parses

  LootTableOutcome bare;
  // Absent grants are accepted, unlike absent outcomes in a roll.
  EXPECT_TRUE(Parse(bare, Json::Deserialize(R"({"Weight": 1})")));
  EXPECT_EQ(bare.grants_size(), 0);
}

}  // namespace
}  // namespace game
