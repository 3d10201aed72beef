/*
 * Feeds JSON objects through EventConfiguration::BaseParse and checks the result it returns, the
 * records it fills and the lines it logs. The fixture owns the templates, the captured log and one
 * event instance, and its Parse helper refills a shared configuration. Many tests take the
 * complete object from EventObjects::Configuration(), change one part and walk a table of such
 * cases. Tables that match a message per row clear the log first, because lines pile up otherwise.
 * Some tests skip the configuration and drive the reward records, the journey configuration or the
 * enum name lookups directly.
 */
#include "services/social/events/EventConfiguration.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/testing/FakeEngagementModifier.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/testing/EventObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;
using Game::KnownETs;

// The two ids must differ: the journey test expects one from its first bot entry and the other
// from its second, so equal values would hide a mix-up.
constexpr std::int32_t EasyBotId = 910001;
constexpr std::int32_t BossBotId = 910002;

// The failure cases depend on what is absent here as much as on what is present. No template may
// be added for "e_no_such_thing" or "bot_mystery", since their rows expect the lookup to fail.
Game::TestContentPack Pack() {
  Game::TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_coins", {game::Resource});
  pack.Add(EasyBotId, "e_bot_easy");
  pack.Add(BossBotId, "e_bot_boss");
  return pack;
}

// Templates for the names that rewards and journeys resolve, and the log.
class EventConfigurationTest : public ::testing::Test {
 protected:
  // The id and the template name appear in the expected messages as "Event 42 - weekly_points", so
  // changing either means changing those texts too.
  EventConfigurationTest() {
    instance.UniqueId = 42;
    instance.TemplateName = "weekly_points";
    // Members are built before the constructor body runs, so the manager exists by now. gtest
    // makes a new fixture for each test, which points the global locator at that test's own
    // templates.
    Game::ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  }

  // Starts from a fresh configuration so that nothing from an earlier parse, such as a team record
  // or a list of actions, can satisfy a later check. A failed parse keeps what it had filled, and
  // the scope test reads that. Pointers to elements of the old lists must not be used after the
  // next call.
  bool Parse(const JsonValue& raw) {
    configuration = EventConfiguration();
    return configuration.BaseParse(raw, &instance);
  }
  // Callers may pass just part of a line, such as the prefix "Caught exception parsing event
  // registration ". One match anywhere since the last Clear is enough, so a table has to clear
  // between rows to tie a message to its row.
  bool Logged(const std::string& text) const { return !log.Matching(text).empty(); }

  // Declared first, therefore built first and destroyed last: the templates outlive the other
  // members.
  Game::TestContentManager content{Pack()};
  Game::HubScope hubs;
  Engine::TestLogSink log;
  // BaseParse is handed the address of this object and the configuration keeps it. Being declared
  // ahead of the configuration, the instance is destroyed after it.
  EventInstance instance;
  EventConfiguration configuration;
};

// Removes one required part at a time and expects a failure with a line naming the event.
// "TeamConfig" is not in the table because an event may go without it.
TEST_F(EventConfigurationTest, EveryRequiredPartFailsTheConfigurationWhenMissing) {
  struct Case {
    const char* key;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Registration", "Event 42 - weekly_points had no registration configuration"},
      {"Scope", "Event 42 - weekly_points had no scope configuration"},
      {"Scoring", "Event 42 - weekly_points had no scoring configuration"},
      {"Presentation", "Event 42 - weekly_points had no presentation configuration"},
      {"RewardStructure", "Event 42 - weekly_points had no rewards!"},
  };
  for (const Case& c : cases) {
    // A new object for each row, so that exactly one part is missing; erasing from a shared one
    // would add up the gaps.
    JsonValue raw = EventObjects::Configuration();
    raw.erase(c.key);
    log.Clear();
    EXPECT_FALSE(Parse(raw)) << c.key;
    EXPECT_TRUE(Logged(c.message)) << c.key;
    // A part of the wrong kind counts as missing.
    raw[c.key] = "not an object";
    // Just the result is checked this time. The log still holds the line from the first parse, so
    // looking for the message again would prove nothing.
    EXPECT_FALSE(Parse(raw)) << c.key;
  }
  // The unchanged object has to parse, which shows that the failures above came from the removed
  // part and not from the base object.
  ASSERT_TRUE(Parse(EventObjects::Configuration()));
  EXPECT_EQ(configuration.ContainingInstance, &instance);
  EXPECT_EQ(configuration.TeamConfiguration, nullptr);
  EXPECT_TRUE(configuration.Scope.IsSolo());
}

// The ruleset is a string inside the JSON and is decoded in a second step, so it can fail by
// itself. Plain names under "Actions" and objects under "EventActions" fill one list, names first,
// and the two together must give at least one action.
TEST_F(EventConfigurationTest, RulesetsAreHeldAsJsonText) {
  struct Case {
    std::string ruleset;
    bool parses;
    std::vector<EventActionType> actions;
    // How many requirements the first parsed action carries; later actions are not checked. Rows
    // that fail never reach this check.
    std::size_t requirementsOfFirst;
    // An empty message means the log is not examined for that row, not that nothing was logged.
    const char* message;
  };
  const std::string requirement =
      R"({"requirementType":"CounterRequirement","checkType":"GreaterThan","checkSubject":"games","checkAmount":2})";
  // Bad entries are treated differently by place. In "EventActions" the 5 is logged and skipped,
  // so the PlayWord object after it still yields one action with one requirement. An unknown name
  // such as "Dance" fails the parse in either list, and a number under "Actions" ends in the
  // exception message.
  const std::vector<Case> cases = {
      {R"({"Actions":["HighScoreEvent"]})", true, {EventActionType::HighScoreEvent}, 0, ""},
      {R"({"Actions":[],"EventActions":[]})", false, {}, 0, "Failed to parse any registration actions"},
      {R"({"EventActions":[5,{"ActionType":"PlayWord","Requirements":[)" + requirement + "]}]}",
       true,
       {EventActionType::PlayWord},
       1,
       "Non object in event actions"},
      {R"({"EventActions":[{"ActionType":"Dance"}]})", false, {}, 0, "Unknown event action type Dance"},
      {R"({"Actions":["Dance"]})", false, {}, 0, "Unknown registration action Dance"},
      {R"({"Actions":[7]})", false, {}, 0, "Caught exception parsing event registration "},
      {R"({"Actions":["TotalScoreEvent"],"EventActions":[{"ActionType":"JourneyCompleted"}]})",
       true,
       {EventActionType::TotalScoreEvent, EventActionType::JourneyCompleted},
       0,
       ""},
      {"[1, 2]", false, {}, 0, "Null result from decoding json [1, 2]"},
      {"{not json", false, {}, 0, "Caught exception parsing event registration "},
      {"", false, {}, 0, "No ruleset provided"},
  };
  for (const Case& c : cases) {
    JsonValue raw = EventObjects::Configuration();
    raw["Registration"]["Ruleset"] = c.ruleset;
    log.Clear();
    ASSERT_EQ(Parse(raw), c.parses) << c.ruleset;
    if (*c.message != '\0') {
      EXPECT_TRUE(Logged(c.message)) << c.ruleset;
    }
    if (!c.parses) {
      // A failure leaves two lines: the specific reason from the row, and this one, which tells
      // which event it was.
      EXPECT_TRUE(Logged("Failed to parse event 42 - weekly_points's registration configuration")) << c.ruleset;
      continue;
    }
    // The kept text must equal the input character for character, so storing a decoded and
    // rewritten ruleset would not do.
    EXPECT_EQ(configuration.Registration.RulesetRaw, c.ruleset);
    const auto& actions = configuration.Registration.RegistrationActions;
    ASSERT_EQ(actions.size(), c.actions.size()) << c.ruleset;
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].ActionType, c.actions[i]);
    // Reading element 0 needs a non-empty list. The size assertion above ensures it as long as
    // each row that parses expects at least one action.
    EXPECT_EQ(actions[0].Requirements.size(), c.requirementsOfFirst) << c.ruleset;
  }
}

// Here "Requirements" sits beside the actions instead of inside one, and belongs to the scoring as
// a whole. It holds one object and the number 3; the number is skipped, so the count is 1 and the
// parse still succeeds.
TEST_F(EventConfigurationTest, ScoringNeedsItsPrimaryScoreAndReadsTopLevelRequirements) {
  JsonValue raw = EventObjects::Configuration();
  raw["Scoring"]["Ruleset"] =
      R"({"Actions":["PlayWord"],"Requirements":[{"requirementType":"CounterRequirement","checkType":"GreaterThan","checkSubject":"games","checkAmount":1}, 3]})";
  ASSERT_TRUE(Parse(raw));
  EXPECT_EQ(configuration.Scoring.PrimaryScoreName, "Points");
  EXPECT_EQ(configuration.Scoring.Requirements.size(), 1u);
  EXPECT_EQ(configuration.Scoring.ScoringActions.at(0).ActionType, EventActionType::PlayWord);

  // Replaces only the ruleset. Scoring obeys the same rule as registration: an empty action list
  // is a failure.
  raw["Scoring"]["Ruleset"] = R"({"Actions":[]})";
  EXPECT_FALSE(Parse(raw));
  EXPECT_TRUE(Logged("Failed to parse any scoring actions"));
  EXPECT_TRUE(Logged("Event 42 - weekly_points failed to parse scoring configuration"));

  // Rebuilt because the object still carries the empty action list, which would be a failure of
  // its own. With a good ruleset back in place, the empty score name is the one thing wrong: an
  // empty string counts as a missing name.
  raw = EventObjects::Configuration();
  raw["Scoring"]["PrimaryScoreName"] = "";
  EXPECT_FALSE(Parse(raw));
  EXPECT_TRUE(Logged("Couldn't find event score primary name"));
}

// The smallest journey text that parses. The three arrays must be present but may be empty, while
// "BossConfig" and "OverrideConfigs" may be left out. It returns text rather than an object
// because "GenerationConfig" holds a string.
std::string Generation() {
  return JsonValue{{"SeedSource", "EventId"},
                   {"Levels", JsonValue::array()},
                   {"Boards", JsonValue::array()},
                   {"ReviveCosts", JsonValue::array()}}
      .dump();
}

// An empty scope object is a League event. When several keys are present the later one in the
// parser's fixed order decides the type, so "Solo" with "Journey" gives Journey.
TEST_F(EventConfigurationTest, ScopeKeysOverrideInTheirFixedOrder) {
  const JsonValue journey = {{"GenerationConfig", Generation()}};
  struct Case {
    JsonValue scope;
    bool parses;
    EventType type;
    bool global;
  };
  // Under "Global", an unknown name ("Bogus") or a value that is no string (6) falls back to the
  // type Global. "None" is a known name, so a League with that type ends as None and fails. Adding
  // "RewardPass" to the same scope sets a type afterwards, and the parse succeeds.
  const std::vector<Case> cases = {
      {JsonValue::object(), true, EventType::League, false},
      {{{"Solo", JsonValue::object()}}, true, EventType::Solo, false},
      {{{"Solo", JsonValue::object()}, {"Journey", journey}}, true, EventType::Journey, false},
      {{{"Global", {{"Type", "Seasonal"}}}}, true, EventType::Seasonal, true},
      {{{"Global", {{"Type", "Bogus"}}}}, true, EventType::Global, true},
      {{{"Global", {{"Type", 6}}}}, true, EventType::Global, true},
      {{{"League", {{"Type", "TeamEventTotal"}}}}, true, EventType::TeamEventTotal, false},
      {{{"League", {{"Type", "None"}}}}, false, EventType::None, false},
      {{{"League", {{"Type", "None"}}}, {"RewardPass", JsonValue::object()}}, true, EventType::RewardPass, false},
      {{{"Journey", JsonValue::object()}}, false, EventType::Journey, false},
      {{{"Journey", {{"GenerationConfig", "{}"}}}}, false, EventType::Journey, false},
  };
  for (const Case& c : cases) {
    JsonValue raw = EventObjects::Configuration();
    raw["Scope"] = c.scope;
    ASSERT_EQ(Parse(raw), c.parses) << c.scope.dump();
    // Checked on failing rows too. A journey without usable generation text has already set the
    // type to Journey when it fails, so the expected type there is not None.
    EXPECT_EQ(configuration.Scope.Type, c.type) << c.scope.dump();
    EXPECT_EQ(configuration.Scope.IsGlobal, c.global) << c.scope.dump();
  }
  // The loop never clears the log, so the lines of its last two rows are both still there: the
  // first from an empty "Journey" object, the second from a generation text of "{}".
  EXPECT_TRUE(Logged("Journey event had no defined config"));
  EXPECT_TRUE(Logged("Failed to parse SeedSource"));

  // The predicates look at nothing but Type, so a bare record is enough. IsTeamEvent accepts two
  // types, TeamEventBest and TeamEventTotal.
  EventScopeConfiguration scope;
  scope.Type = EventType::TeamEventBest;
  EXPECT_TRUE(scope.IsTeamEvent());
  scope.Type = EventType::LexoraGlobalDaily;
  EXPECT_TRUE(scope.IsLexoraGlobal());
  EXPECT_FALSE(scope.IsTeamEvent());
}

// Uses no fixture, since name lookup needs neither templates nor an event. Different case, a
// trailing blank, an empty string and a number written as text ("4") all give no value. "None"
// does give a value, EventType::None, which is how a scope can tell it from an unknown name.
TEST(EventTypesTest, NamesAreExactAndCaseSensitive) {
  const std::vector<std::pair<std::string, std::optional<EventType>>> types = {
      {"None", EventType::None},
      {"Seasonal", EventType::Seasonal},
      {"LexoraGlobalDaily", EventType::LexoraGlobalDaily},
      {"TeamEventBest", EventType::TeamEventBest},
      {"RankingChallengeWeekly", EventType::RankingChallengeWeekly},
      {"solo", std::nullopt},
      {"Solo ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, type] : types) EXPECT_EQ(ParseEventType(name), type) << name;
  const std::vector<std::pair<std::string, std::optional<EventActionType>>> actions = {
      {"Auto", EventActionType::Auto},
      {"JourneyCompleted", EventActionType::JourneyCompleted},
      {"LexoraPointsEarned", EventActionType::LexoraPointsEarned},
      {"RankingChallengeWeekly", EventActionType::RankingChallengeWeekly},
      {"4", std::nullopt},
      {"playword", std::nullopt},
  };
  for (const auto& [name, action] : actions) EXPECT_EQ(ParseEventActionType(name), action) << name;
  // Pins the numbers behind the enumerators, so inserting one earlier in either enum shows up
  // here. RankingChallengeWeekly is 20 as an event type but 15 as an action type: a number from
  // one enum cannot be cast to the other.
  EXPECT_EQ(static_cast<int>(EventType::RankingChallengeWeekly), 20);
  EXPECT_EQ(static_cast<int>(EventActionType::RankingChallengeWeekly), 15);
  EXPECT_EQ(EventActionTypeName(EventActionType::TeamEventTotal), "TeamEventTotal");
}

// The team record exists exactly when its key holds an object, even an empty one. The option
// accepts only a JSON boolean: the number 1 leaves it false without failing the parse.
TEST_F(EventConfigurationTest, TeamOptionsAndPresentationDefaults) {
  struct Case {
    JsonValue team;
    bool present;
    bool interTeam;
  };
  const std::vector<Case> cases = {
      {nullptr, false, false},
      {JsonValue::object(), true, false},
      {{{"HasInterTeamLeaderboard", true}}, true, true},
      {{{"HasInterTeamLeaderboard", 1}}, true, false},
  };
  for (const Case& c : cases) {
    JsonValue raw = EventObjects::Configuration();
    // The null row stands for an absent key; no null value is written into the object.
    if (!c.team.is_null()) raw["TeamConfig"] = c.team;
    ASSERT_TRUE(Parse(raw));
    ASSERT_EQ(configuration.TeamConfiguration != nullptr, c.present) << c.team.dump();
    if (c.present) {
      EXPECT_EQ(configuration.TeamConfiguration->HasInterTeamLeaderboard, c.interTeam);
    }
  }

  JsonValue raw = EventObjects::Configuration();
  // Replaces the whole object, so keys not listed here are truly absent. The JSON key is
  // "RulesShortKey" although the field is ShortRulesKey. An empty icon path keeps the default,
  // while the non-empty doober path replaces it.
  raw["Presentation"] = {{"FullNameKey", "event_weekly_name"},
                         {"RulesShortKey", "event_weekly_rules"},
                         {"ScoreIconPrefab", ""},
                         {"ScoreDooberPrefab", "UI/MyDoober"}};
  ASSERT_TRUE(Parse(raw));
  EXPECT_EQ(configuration.Presentation.FullNameKey, "event_weekly_name");
  EXPECT_EQ(configuration.Presentation.ShortRulesKey, "event_weekly_rules");
  EXPECT_EQ(configuration.Presentation.ScoreIconPrefab, "UI/Events/ScoreIcons/WeeklyEventScoreIcon");
  EXPECT_EQ(configuration.Presentation.ScoreDooberPrefab, "UI/MyDoober");
}

// "Rewards" may be an object or a string holding such an object as JSON text. Each row puts one
// variant of a tier through the whole configuration.
TEST_F(EventConfigurationTest, RewardTiersReadBothFormsOfTheirRewards) {
  const JsonValue coins = {
      {"grantType", "ResourceGrant"}, {"grantSubjectId", "e_coins"}, {"grantAmount", 250}, {"maxAmount", 300}};
  struct Case {
    const char* name;
    JsonValue tier;
    bool parses;
    const char* message;
  };
  JsonValue stringForm = EventObjects::Tier(0, 0);
  stringForm["Rewards"] = R"({"Grants":[]})";
  JsonValue withCoins = EventObjects::Tier(0, 0);
  withCoins["Rewards"]["Grants"] = JsonValue::array({coins});
  // Copied from the tier with coins, so the subject name is the only difference between the row
  // that parses and the row that fails.
  JsonValue unknownSubject = withCoins;
  unknownSubject["Rewards"]["Grants"][0]["grantSubjectId"] = "e_no_such_thing";
  JsonValue noType = EventObjects::Tier(0, 0);
  noType.erase("ThresholdType");
  JsonValue noRewards = EventObjects::Tier(0, 0);
  noRewards.erase("Rewards");
  JsonValue noGrants = EventObjects::Tier(0, 0);
  noGrants["Rewards"].erase("Grants");
  JsonValue badType = EventObjects::Tier(0, 0);
  badType["Rewards"]["Grants"][0]["grantType"] = "HugGrant";
  JsonValue badText = EventObjects::Tier(0, 0);
  badText["Rewards"] = "{";
  const std::vector<Case> cases = {
      {"string form", stringForm, true, ""},
      {"subject name", withCoins, true, ""},
      {"unknown subject", unknownSubject, false, "Couldn't find a reward et by id e_no_such_thing"},
      {"no threshold type", noType, false, "Event reward tier missing threshold type"},
      {"no rewards", noRewards, false, "No rewards provided"},
      {"no grants", noGrants, false, "No grants found"},
      {"bad grant type", badType, false, "Failed to parse grant type HugGrant"},
      {"bad text", badText, false, "Caught exception parsing event reward tier "},
  };
  for (const Case& c : cases) {
    JsonValue raw = EventObjects::Configuration();
    // A good tier goes first, which shows that one bad tier further on fails the entire structure
    // instead of being skipped.
    raw["RewardStructure"]["Tiers"] = JsonValue::array({EventObjects::Tier(0, 0), c.tier});
    log.Clear();
    ASSERT_EQ(Parse(raw), c.parses) << c.name;
    if (!c.parses) {
      // The failure is reported at three levels, from the inside out: the reason within the tier,
      // the structure that held it, and the event.
      EXPECT_TRUE(Logged(c.message)) << c.name;
      EXPECT_TRUE(Logged("Failed to parse reward tier")) << c.name;
      EXPECT_TRUE(Logged("Event 42 - weekly_points failed to parse rewards")) << c.name;
    }
  }
  JsonValue raw = EventObjects::Configuration();
  // The string form now comes second, so its defaults can be told from the values of the first
  // tier. TierNum is the index in the array, 0 and 1 here. The string holds only "Grants", so the
  // second tier gets chest "wood" and HideQuantity false, while the first reads "gold".
  raw["RewardStructure"]["Tiers"] = JsonValue::array({withCoins, stringForm});
  ASSERT_TRUE(Parse(raw));
  const auto& tiers = configuration.Rewards.PrizeTiers;
  ASSERT_EQ(tiers.size(), 2u);
  EXPECT_EQ(tiers[0].TierNum, 0);
  EXPECT_EQ(tiers[0].ChestType, "gold");
  EXPECT_EQ(tiers[0].IconPrefab, "UI/Icons/Trophy");
  ASSERT_EQ(tiers[0].Rewards.size(), 1u);
  // The JSON names the subject as "e_coins"; the parsed grant holds the numeric template id that
  // the name resolved to.
  EXPECT_EQ(tiers[0].Rewards[0].grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(tiers[0].Rewards[0].grant_amount(), 250);
  EXPECT_EQ(tiers[0].Rewards[0].max_amount(), 300);
  EXPECT_EQ(tiers[1].TierNum, 1);
  EXPECT_TRUE(tiers[1].Rewards.empty());
  EXPECT_FALSE(tiers[1].HideQuantity);
  EXPECT_EQ(tiers[1].ChestType, "wood");
  EXPECT_EQ(tiers[1].RewardsRaw, R"({"Grants":[]})");

  // Strict where other lists are lenient: a non-object among the tiers fails the parse, whereas
  // one among event actions, requirements or journey overrides is passed over.
  raw["RewardStructure"]["Tiers"] = JsonValue::array({3});
  EXPECT_FALSE(Parse(raw));
  EXPECT_TRUE(Logged("Non object in tiers"));
  // A reward structure must be present but may have no "Tiers" at all; the list is then empty and
  // the parse succeeds.
  raw["RewardStructure"] = JsonValue::object();
  ASSERT_TRUE(Parse(raw));
  EXPECT_TRUE(configuration.Rewards.PrizeTiers.empty());
}

// Both lookups return pointers into PrizeTiers, so the checks compare addresses, and changing the
// list can invalidate a result held from before.
TEST_F(EventConfigurationTest, TiersAreFoundByPositionAndByScaledThreshold) {
  EventRewardStructure rewards;
  ASSERT_TRUE(rewards.BaseParse({{"Tiers", JsonValue::array({EventObjects::Tier(0, 0), EventObjects::Tier(1, 4)})}}));
  // Both ends of a tier count: position 0 lies in the tier from 0 to 0. Position 3 lies in the one
  // from 1 to 4, and 5 is past every tier, which gives null.
  EXPECT_EQ(rewards.GetRewardForPosition(0), &rewards.PrizeTiers[0]);
  EXPECT_EQ(rewards.GetRewardForPosition(3), &rewards.PrizeTiers[1]);
  EXPECT_EQ(rewards.GetRewardForPosition(5), nullptr);

  // Start thresholds 5, 10, 15 are doubled to 10, 20, 30 by the player's modifier.
  constexpr std::int32_t ModEtid = 777;
  game::FakeEngagementModifier engagement;
  engagement.Set(ModEtid, "dau", 2.0);
  EventRewardStructure thresholds;
  ASSERT_TRUE(thresholds.BaseParse({{"Tiers", JsonValue::array({EventObjects::Tier(5, 5), EventObjects::Tier(10, 10),
                                                                EventObjects::Tier(15, 15)})}}));
  // The next tier is the first whose scaled start is strictly above the score. A score of 20
  // equals the second start, so the third (30) is next; 9 is below 10, so the first is. 99 is
  // beyond all starts and gives the last tier, not null.
  EXPECT_EQ(thresholds.GetNextRewardTier(20, ModEtid, &engagement), &thresholds.PrizeTiers[2]);
  EXPECT_EQ(thresholds.GetNextRewardTier(9, ModEtid, &engagement), &thresholds.PrizeTiers[0]);
  EXPECT_EQ(thresholds.GetNextRewardTier(99, ModEtid, &engagement), &thresholds.PrizeTiers[2]);
  // Without a modifier source the starts stay 5, 10 and 15, so a score of 10 moves on to the third
  // tier. With doubling, the second tier (20) would have been next.
  EXPECT_EQ(thresholds.GetNextRewardTier(10, ModEtid, nullptr), &thresholds.PrizeTiers[2]);
  // Leaves the scaled starts 10 and 20. A score of 20 has nothing above it and gets the last
  // remaining tier. Null comes back only when there are no tiers, as the final check shows.
  thresholds.PrizeTiers.pop_back();
  EXPECT_EQ(thresholds.GetNextRewardTier(20, ModEtid, &engagement), &thresholds.PrizeTiers[1]);
  EXPECT_EQ(EventRewardStructure().GetNextRewardTier(0, ModEtid, &engagement), nullptr);
}

// Writing a tier and reading it back is not lossless, and this test fixes which parts survive.
TEST_F(EventConfigurationTest, TheWriterDropsTheChestTypeAndTheTierNumber) {
  EventRewardTier tier;
  JsonValue raw = EventObjects::Tier(2, 3);
  raw["Rewards"]["HideQuantity"] = true;
  // The 4 is the tier number. It comes from the caller and not from the JSON, so the written tier
  // has no key for it.
  ASSERT_TRUE(tier.BaseParse(4, raw));
  EventRewardStructure rewards;
  rewards.PrizeTiers.push_back(tier);
  const JsonValue written = rewards.ToJsonDictionary();
  // The keys are collected in the order they are written and compared as a list, so moving, adding
  // or renaming a key in the writer breaks the test.
  std::vector<std::string> keys;
  for (const auto& [key, value] : written["Tiers"][0].items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ThresholdType", "StartThreshold", "EndThreshold", "Presentation", "HideQuantity",
                                      "StartPercentThreshold", "EndPercentThreshold", "Rewards"}));
  EXPECT_EQ(written["Tiers"][0]["Rewards"]["IconPrefab"], "UI/Icons/Trophy");
  EventRewardTier back;
  ASSERT_TRUE(back.BaseParse(0, written["Tiers"][0]));
  // "wood" is the default chest type: no chest type was written, so the reader had none to find.
  // The thresholds, HideQuantity and the single grant come back intact.
  EXPECT_EQ(back.ChestType, "wood");
  EXPECT_TRUE(back.HideQuantity);
  EXPECT_EQ(back.StartThreshold, 2);
  EXPECT_EQ(back.EndThreshold, 3);
  EXPECT_EQ(back.Rewards.size(), 1u);
}

// The generation text of a journey with one level block of three duels.
JsonValue Journey() {
  // The second bot range has no "MaxLevel", so an upper bound may be omitted. The overrides start
  // with a stray 7, which puts the real override at index 1 of the JSON but index 0 of the parsed
  // list. Other tests edit this object by such paths, so moving an entry affects them too.
  return {{"SeedSource", "EventId"},
          {"BossConfig", {{"FirstEvent", 0}, {"RecurSeconds", 604800}, {"IndexOffset", 2}}},
          {"Levels",
           JsonValue::array({{{"PickChance", 100},
                              {"NumLevels", 3},
                              {"BotDifficulties",
                               JsonValue::array({{{"MinLevel", 1}, {"MaxLevel", 2}, {"BotDifficultyEtid", "bot_easy"}},
                                                 {{"MinLevel", 3}, {"BotDifficultyEtid", "e_bot_boss"}}})}}})},
          {"Boards", JsonValue::array(
                         {{{"MinLevel", 1},
                           {"BoardDifficulties", JsonValue::array({{{"PickChance", 100}, {"Difficulty", "Easy"}}})}}})},
          {"ReviveCosts", JsonValue::array({{{"MinLevelsLeft", 1}, {"MaxLevelsLeft", 2}, {"CoinCost", 40}}})},
          {"OverrideConfigs",
           JsonValue::array(
               {7,
                {{"Requirements", JsonValue::array()},
                 {"Levels",
                  JsonValue::array({{{"PickChance", 100}, {"NumLevels", 5}, {"BotDifficulties", JsonValue::array()}}})},
                 {"Boards", JsonValue::array()}}})}};
}

TEST_F(EventConfigurationTest, AJourneyReadsItsGenerationTextWithItsOverrides) {
  JsonValue raw = EventObjects::Configuration();
  // The generation rules are dumped to a string first, so this runs the full path from
  // configuration to scope to journey text.
  raw["Scope"] = {{"Journey", {{"GenerationConfig", Journey().dump()}}}};
  ASSERT_TRUE(Parse(raw));
  ASSERT_TRUE(configuration.Scope.IsJourney());
  ASSERT_NE(configuration.Scope.Journey, nullptr);
  // Refers into the shared configuration and stays usable only until Parse is called again.
  const DuelJourneyConfiguration& dj = configuration.Scope.Journey->djConfig;
  ASSERT_TRUE(dj.bossConfig.has_value());
  EXPECT_EQ(dj.bossConfig->firstEvent, Common::DateTimeExtensions::FromUnixTime(0));
  EXPECT_EQ(dj.bossConfig->recurSeconds, 604800);
  EXPECT_EQ(dj.bossConfig->indexOffset, 2);
  ASSERT_EQ(dj.levels.size(), 1u);
  EXPECT_EQ(dj.levels[0].numLevels, 3);
  ASSERT_EQ(dj.levels[0].botDifficulties.size(), 2u);
  // "bot_easy" is looked up as "e_bot_easy"; "e_bot_boss" as it is.
  EXPECT_EQ(dj.levels[0].botDifficulties[0].botDifficultyEtid, EasyBotId);
  EXPECT_EQ(dj.levels[0].botDifficulties[1].botDifficultyEtid, BossBotId);
  EXPECT_EQ(dj.boards.at(0).boardDifficulties.at(0).difficulty, "Easy");
  EXPECT_EQ(dj.reviveCosts.at(0).coinCost, 40);
  // The number among the overrides is skipped.
  ASSERT_EQ(dj.overrideConfigs.size(), 1u);
  // An override has levels of its own: 5 here, beside the 3 of the base levels checked above.
  EXPECT_EQ(dj.overrideConfigs[0].levels.at(0).numLevels, 5);
}

// Calls the journey parser directly, without an event around it. Faults in "BossConfig" are logged
// and cost only the boss rotation; the other faults in the table fail the parse.
TEST_F(EventConfigurationTest, JourneyGenerationRules) {
  struct Case {
    const char* name;
    // Receives a fresh copy of the full journey by reference, so it can edit one value or, as in
    // the "minimal" row, replace everything.
    std::function<void(JsonValue&)> change;
    bool parses;
    // All of these must be in the log, in whatever order. Nested faults log one line per level: an
    // empty difficulty is reported for itself, for its entry and for the board around it.
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"minimal", [](JsonValue& j) { j = JsonValue::parse(Generation()); }, true, {}},
      {"no seed source", [](JsonValue& j) { j.erase("SeedSource"); }, false, {"Failed to parse SeedSource"}},
      {"other seed source", [](JsonValue& j) { j["SeedSource"] = "Clock"; }, false, {"Failed to parse SeedSource"}},
      {"boss without period",
       [](JsonValue& j) { j["BossConfig"].erase("RecurSeconds"); },
       true,
       {"Failed to parse RecurSeconds for BossConfig"}},
      {"boss without first event",
       [](JsonValue& j) { j["BossConfig"].erase("FirstEvent"); },
       true,
       {"Failed to parse FirstEvent for BossConfig"}},
      {"boss without offset",
       [](JsonValue& j) { j["BossConfig"].erase("IndexOffset"); },
       true,
       {"Failed to parse Offset for BossConfig"}},
      {"negative pick chance",
       [](JsonValue& j) { j["Levels"][0]["PickChance"] = -1; },
       false,
       {"Failed to parse PickChance for Level", "Failed to parse Level at index 0"}},
      {"unknown bot",
       [](JsonValue& j) { j["Levels"][0]["BotDifficulties"][1]["BotDifficultyEtid"] = "bot_mystery"; },
       false,
       {"Failed to get BotDifficultyEtid: ", "Failed to parse BotDifficulty at index 1"}},
      {"no levels", [](JsonValue& j) { j.erase("Levels"); }, false, {"Failed to parse Levels"}},
      {"board without difficulty",
       [](JsonValue& j) { j["Boards"][0]["BoardDifficulties"][0]["Difficulty"] = ""; },
       false,
       {"Failed to parse Difficulty", "Failed to parse BoardDifficulty at index 0",
        "Failed to parse Board at index 0"}},
      {"revive without coins",
       [](JsonValue& j) { j["ReviveCosts"][0].erase("CoinCost"); },
       false,
       {"Failed to parse CoinCost", "Failed to parse ReviveCost at index 0"}},
      {"no revive costs", [](JsonValue& j) { j.erase("ReviveCosts"); }, false, {"Failed to parse ReviveCosts"}},
  };
  for (const Case& c : cases) {
    JsonValue generation = Journey();
    c.change(generation);
    log.Clear();
    DuelJourneyConfiguration dj;
    EXPECT_EQ(dj.Parse(generation), c.parses) << c.name;
    for (const std::string& message : c.messages) EXPECT_TRUE(Logged(message)) << c.name << ": " << message;
    // True when the name starts with "boss". The row's name therefore selects this extra check,
    // and a new row for a faulty boss rotation needs that prefix to get it.
    if (std::string(c.name).rfind("boss", 0) == 0) {
      EXPECT_FALSE(dj.bossConfig.has_value()) << c.name;
    }
  }
  // A boss rotation without its period is only worth a note.
  JsonValue generation = Journey();
  generation["BossConfig"].erase("RecurSeconds");
  log.Clear();
  ASSERT_TRUE(DuelJourneyConfiguration().Parse(generation));
  // Takes the lines themselves instead of asking Logged, because their number and level matter
  // here. The Clear before the parse keeps lines of earlier rows out of the count.
  const auto lines = log.Matching("Failed to parse RecurSeconds for BossConfig");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
}

// Inside an override a bad level is not fatal. The first level is read, the second has a chance of
// -3 and stops the reading, and the override stays with one level while the journey parses. A
// negative chance in the base levels fails the whole journey instead.
TEST_F(EventConfigurationTest, AnOverrideWhoseLevelsFailKeepsTheLevelsReadBefore) {
  JsonValue generation = Journey();
  // Index 1, because index 0 holds the stray number.
  generation["OverrideConfigs"][1]["Levels"].push_back({{"PickChance", -3}});
  DuelJourneyConfiguration dj;
  ASSERT_TRUE(dj.Parse(generation));
  ASSERT_EQ(dj.overrideConfigs.size(), 1u);
  EXPECT_EQ(dj.overrideConfigs[0].levels.size(), 1u);
  EXPECT_TRUE(dj.overrideConfigs[0].boards.empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
