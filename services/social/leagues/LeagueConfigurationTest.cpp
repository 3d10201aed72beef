/*
 * Checks parsing and writing of the league block by starting from one valid JSON block and
 * breaking it in one place at a time. The helper functions build that block from the inside out:
 * rewards, tiers, actions, then the whole. The first test compares the block's own last error, the
 * second the detailed reasons of tiers and actions, and the third reads the parsed values and
 * writes them back. Each log sink is created ahead of the parse calls whose messages it is asked
 * for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/leagues/LeagueConfiguration.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// A structure with one prize row, so that a case can damage that row and see the failure travel up
// to the tier.
JsonValue Rewards() {
  return JsonValue::parse(
      R"({"Tiers":[{"ThresholdType":0,"StartThreshold":0,"EndThreshold":0,"Rewards":{"ChestType":"gold","Grants":[]}}]})");
}

// The counts are plain signed integers, which lets cases pass zero, negative and very large values
// to probe the sum check.
JsonValue Tier(const std::string& id, int stay, int promote, int demote) {
  JsonValue tier = JsonValue::object();
  tier["Id"] = id;
  tier["StayCount"] = stay;
  tier["PromotionCount"] = promote;
  tier["DemotionCount"] = demote;
  tier["BonusRewardPercentage"] = 0.25;
  tier["TintColor"] = "#C08040";
  tier["Rewards"] = Rewards();
  return tier;
}

// The amount is taken as JSON rather than as an integer so that a case can pass 5.0. That stays a
// fractional number type and is refused, although its value is whole.
JsonValue Action(const std::string& name, const JsonValue& amount) {
  JsonValue action = JsonValue::object();
  action["ScoringName"] = name;
  action["ScoringAmount"] = amount;
  action["IconName"] = "icon_" + name;
  // True for just one of the two actions in the valid block, so both values of the flag pass
  // through the parser.
  action["HideInActionList"] = name == "CompleteLeagueTutorial";
  return action;
}

// Holds two tiers and two actions, so a case can break the second element and show that a good
// first one does not save the block.
JsonValue Valid() {
  JsonValue data = JsonValue::object();
  data["Enabled"] = true;
  data["RecurSeconds"] = 604800;
  data["RecurBaseTime"] = 1700000000;
  data["Tiers"] = JsonValue::array({Tier("bronze", 6, 2, 2), Tier("silver", 5, 3, 2)});
  data["Actions"] = JsonValue::array({Action("WinMatch", 10), Action("CompleteLeagueTutorial", 5)});
  return data;
}

// One row of the table: the edit made to a freshly built valid block and the end of the message
// expected from it.
struct Case {
  const char* name;
  std::function<void(JsonValue&)> change;
  // Empty for a block that parses.
  std::string reason;
};

// Covers both sides of each limit. Counts of 3, -1 and 0 sum to 2 and parse, while 2, -1 and -1
// sum to 0 and fail. The 32-bit case sums to -4294967292, which would wrap to 4 and pass if
// TotalSize added in 32 bits.
TEST(LeagueConfigurationTest, EachFaultRejectsTheBlockWithItsReason) {
  const std::vector<Case> cases = {
      {"valid", [](JsonValue&) {}, ""},
      {"disabled still parses", [](JsonValue& d) { d["Enabled"] = false; }, ""},
      {"no recur seconds", [](JsonValue& d) { d.erase("RecurSeconds"); }, "no recur seconds"},
      {"zero recur seconds", [](JsonValue& d) { d["RecurSeconds"] = 0; }, "no recur seconds"},
      {"negative recur seconds, broken rest",
       [](JsonValue& d) {
         // Two faults at once: the expected reason names the clock, which pins that it is checked
         // before the tiers.
         d["RecurSeconds"] = -5;
         d["Tiers"] = 3;
       },
       "no recur seconds"},
      {"recur base as digits", [](JsonValue& d) { d["RecurBaseTime"] = "1700000000"; }, "no recur base"},
      {"no tiers", [](JsonValue& d) { d.erase("Tiers"); }, "empty or no tiers"},
      {"empty tiers", [](JsonValue& d) { d["Tiers"] = JsonValue::array(); }, "empty or no tiers"},
      {"tiers not a list", [](JsonValue& d) { d["Tiers"] = Tier("bronze", 1, 1, 1); }, "empty or no tiers"},
      {"null second tier", [](JsonValue& d) { d["Tiers"][1] = nullptr; }, "non dictionary tier"},
      {"tier without id", [](JsonValue& d) { d["Tiers"][1].erase("Id"); }, "league tier failed to parse"},
      {"zero-movement tier", [](JsonValue& d) { d["Tiers"][0] = Tier("bronze", 0, 0, 0); },
       "league tier failed to parse"},
      {"negative counts summing to zero", [](JsonValue& d) { d["Tiers"][0] = Tier("bronze", 2, -1, -1); },
       "league tier failed to parse"},
      {"only a demotion place", [](JsonValue& d) { d["Tiers"][0] = Tier("bronze", 0, 0, 1); }, ""},
      {"negative count with a positive sum", [](JsonValue& d) { d["Tiers"][0] = Tier("bronze", 3, -1, 0); }, ""},
      {"counts that would wrap 32 bits",
       [](JsonValue& d) { d["Tiers"][0] = Tier("bronze", -2147483647, -2147483647, 2); },
       "league tier failed to parse"},
      {"tier without rewards", [](JsonValue& d) { d["Tiers"][0].erase("Rewards"); }, "league tier failed to parse"},
      {"tier with rewards as text", [](JsonValue& d) { d["Tiers"][0]["Rewards"] = "{}"; },
       "league tier failed to parse"},
      {"tier with a broken reward structure", [](JsonValue& d) { d["Tiers"][0]["Rewards"]["Tiers"][0] = 3; },
       "league tier failed to parse"},
      {"actions under the field's name",
       [](JsonValue& d) {
         // The list is copied before the original key is erased. The block then carries a full
         // list under the name of the C++ field, which the parser does not read.
         d["ScoringActions"] = d["Actions"];
         d.erase("Actions");
       },
       "empty or no actions"},
      {"empty actions", [](JsonValue& d) { d["Actions"] = JsonValue::array(); }, "empty or no actions"},
      {"action not an object", [](JsonValue& d) { d["Actions"][1] = "WinMatch"; },
       "scoring action wasn't a dictionary"},
      {"action without name", [](JsonValue& d) { d["Actions"][0]["ScoringName"] = ""; },
       "scoring action couldn't be parsed"},
      {"amount with a fraction", [](JsonValue& d) { d["Actions"][0] = Action("WinMatch", 5.0); },
       "scoring action couldn't be parsed"},
      {"zero amount", [](JsonValue& d) { d["Actions"][0] = Action("WinMatch", 0); },
       "scoring action couldn't be parsed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sink for each case keeps the errors of earlier cases out of the comparison below.
    Engine::TestLogSink log;
    JsonValue data = Valid();
    c.change(data);
    // A fresh object per case is needed because BaseParse appends to its lists.
    LeagueConfiguration configuration;
    const bool parsed = configuration.BaseParse(data);
    EXPECT_EQ(parsed, c.reason.empty());
    const auto errors = log.MessagesAt(Engine::LogLevel::Error);
    if (c.reason.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // An assertion that stops the test, since calling back() on an empty vector is undefined.
      ASSERT_FALSE(errors.empty());
      // The block logs after the tier or action that failed inside it, so its own message is the
      // last one. Earlier entries hold the detailed reason, which the next test looks at.
      EXPECT_EQ(errors.back(), "Failed to parse league configuration, " + c.reason);
    }
  }
}

// Calls the tier and action parsers directly, so the reasons are checked without the block's
// message around them.
TEST(LeagueConfigurationTest, TierAndActionFaultsNameTheirReason) {
  struct TierCase {
    const char* name;
    JsonValue tier;
    std::string reason;
  };
  JsonValue noId = Tier("", 1, 1, 1);
  JsonValue noRewards = Tier("gold", 1, 1, 1);
  noRewards.erase("Rewards");
  JsonValue badRewards = Tier("gold", 1, 1, 1);
  // Damages a row deep inside the rewards. The "Rewards" key is still an object, so the tier gets
  // past the presence check and fails in the nested parse.
  badRewards["Rewards"]["Tiers"][0].erase("ThresholdType");
  const std::vector<TierCase> tiers = {
      {"no id", noId, "no tier ID was provided"},
      {"zero movement", Tier("gold", 0, 0, 0), "zero movement"},
      {"no rewards", noRewards, "no rewards structure present"},
      {"broken rewards", badRewards, "reward structure failed to parse"},
  };
  for (const TierCase& c : tiers) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    LeagueTier tier;
    EXPECT_FALSE(tier.BaseParse(c.tier));
    // Exactly one match shows that the reason was logged and not repeated on the way out.
    EXPECT_EQ(log.Matching("Failed to parse league tier, " + c.reason).size(), 1U);
  }
  // One sink serves both action calls below; their reasons differ, so each count of one still
  // belongs to a single call.
  Engine::TestLogSink log;
  LeagueScoringAction action;
  EXPECT_FALSE(action.Parse(Action("", 3)));
  EXPECT_EQ(log.Matching("Failed to parse league scoring action, no name present").size(), 1U);
  // The same object is parsed again. That works because Parse overwrites every field before it
  // checks them.
  EXPECT_FALSE(action.Parse(Action("WinMatch", -3)));
  EXPECT_EQ(log.Matching("Failed to parse league scoring action, no score was set").size(), 1U);
}

// Follows a block through parse, write and parse again, then writes a tier that has no rewards.
TEST(LeagueConfigurationTest, AValidBlockKeepsTheLadderInOrderAndWritesItBack) {
  LeagueConfiguration configuration;
  ASSERT_TRUE(configuration.BaseParse(Valid()));
  EXPECT_TRUE(configuration.Enabled);
  EXPECT_EQ(configuration.RecurSeconds, 604800);
  EXPECT_EQ(configuration.RecurBaseTime, 1700000000);
  ASSERT_EQ(configuration.Tiers.size(), 2U);
  const LeagueTier& bronze = configuration.Tiers[0];
  EXPECT_EQ(bronze.Id, "bronze");
  // 6 stay, 2 promotion and 2 demotion places make 10.
  EXPECT_EQ(bronze.TotalSize(), 10);
  EXPECT_FLOAT_EQ(bronze.BonusRewardPercentage, 0.25F);
  EXPECT_EQ(bronze.TintColor, "#C08040");
  // Stops the test when the optional is empty, because the next lines dereference it.
  ASSERT_TRUE(bronze.RewardStructure);
  ASSERT_EQ(bronze.RewardStructure->PrizeTiers.size(), 1U);
  EXPECT_EQ(bronze.RewardStructure->PrizeTiers[0].ChestType, "gold");
  EXPECT_EQ(configuration.Tiers[1].Id, "silver");
  ASSERT_EQ(configuration.ScoringActions.size(), 2U);
  EXPECT_EQ(configuration.ScoringActions[0].ScoringName, "WinMatch");
  EXPECT_EQ(configuration.ScoringActions[0].ScoringAmount, 10);
  EXPECT_EQ(configuration.ScoringActions[0].IconName, "icon_WinMatch");
  EXPECT_TRUE(configuration.ScoringActions[1].HideInActionList);

  const JsonValue written = configuration.ToJsonDictionary();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  // A vector comparison checks the order as well as the set of keys, and that the actions go under
  // "Actions".
  EXPECT_EQ(keys, (std::vector<std::string>{"Enabled", "RecurSeconds", "RecurBaseTime", "Tiers", "Actions"}));
  LeagueConfiguration again;
  ASSERT_TRUE(again.BaseParse(written));
  // Comparing the two written forms covers the fields of the tiers and actions too, without
  // listing them one by one.
  EXPECT_EQ(again.ToJsonDictionary(), written);

  // A copy, so that dropping its rewards leaves the parsed configuration as it was.
  LeagueTier bare = configuration.Tiers[1];
  bare.RewardStructure.reset();
  const JsonValue bareWritten = bare.ToJsonDictionary();
  // The key has to be absent altogether, not present with a null value.
  EXPECT_FALSE(bareWritten.contains("Rewards"));
  keys.clear();
  for (const auto& [key, value] : bareWritten.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"StayCount", "PromotionCount", "DemotionCount", "Id",
                                            "BonusRewardPercentage", "TintColor"}));
}

}  // namespace
}  // namespace Vevidu::Services::Social
