/*
 * Pins down how a message is parsed, when it counts as live, expired or relevant, and how the
 * manager orders and flags what it holds. Most tests are tables of small JSON messages read
 * through MOTD::Parse against a fixed game clock and install date. The last one leaves parsing
 * aside and runs the two player commands twice each, to show that repeating them changes nothing.
 */
#include "features/motd/MOTDManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/GameState.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "features/motd/MOTDCommands.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t kNow = 1'780'000'000;  // the game clock, in Unix seconds

// The second template exists but is no resource, which separates the error for an unknown template
// from the one for a template that cannot be granted.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  pack.Add(160010, "NotAResource");
  return pack;
}

// Parsing looks up grant templates and the date checks read the clock and the install date, so the
// player bed must be set up before a message is tested.
class MOTDTest : public ::testing::Test {
 protected:
  MOTDTest() : bed_(Content()) {
    MOTDCommands::Register(bed_.Registry);
    // The install lies 1000 seconds before now; messages meant to be shown have to go live after
    // that.
    bed_.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNow));
    *bed_.Record().mutable_install_date() = game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(kNow - 1000));
  }

  // Takes text rather than a JSON value, so a case can be written just as a message would arrive.
  static std::optional<MOTD> Parse(const std::string& json) { return MOTD::Parse(Common::Json::Deserialize(json)); }
  // The coins' template name, built from their id, as grants name their template by text.
  static std::string CoinsName() { return "e_resource_" + std::to_string(KnownETs::Coins); }

  PlayerTestBed bed_;
  // Collects the log lines, through which the parser tells why it dropped a message.
  Engine::TestLogSink log_;
};

// Each dropped message must leave exactly one line, worded as listed. The live date of 100 lies
// long before the install, yet such messages are kept: parsing does not judge dates.
TEST_F(MOTDTest, ParsingKeepsOrDropsAMessageWithItsErrorLine) {
  struct Case {
    const char* name;
    std::string json;
    std::string error;  // empty: the message is kept
  };
  const std::string coins = CoinsName();
  // A valid grant, reused so that a case fails for the reason in its name and not for its grant.
  const std::string grant = R"({"entity_template_id": ")" + coins + R"(", "amount": 5})";
  // Some cases fix the order of the checks: with both live date and id missing, the live date is
  // reported. Others fix the rule for grants: they need a way to be claimed, which may be a Claim
  // action, a link or the reward on opening, and a single bad grant drops the whole message, even
  // beside a good one.
  const std::vector<Case> cases = {
      {"payload beside", R"({"Id": 3, "LiveDate": 100, "Template": "Body", "Header": "Hi"})", ""},
      {"payload inside", R"({"Id": 3, "LiveDate": 100, "JsonPayload": "{\"Template\": \"Body\", \"Header\": \"Hi\"}"})",
       ""},
      {"payload an array", R"({"Id": 3, "LiveDate": 100, "JsonPayload": "[1]"})", "payload was messed up 3 - [1]"},
      {"payload broken", R"({"Id": 3, "LiveDate": 100, "JsonPayload": "{nope"})", "payload was messed up 3 - {nope"},
      {"no live date", R"({"Id": 3, "Template": "Body"})", "Failed to parse MOTD, missing live date"},
      {"live date a string", R"({"Id": 3, "LiveDate": "100", "Template": "Body"})",
       "Failed to parse MOTD, missing live date"},
      {"live date zero, id missing too", R"({"LiveDate": 0})", "Failed to parse MOTD, missing live date"},
      {"no id", R"({"LiveDate": 100, "Template": "Body"})", "Failed to parse MOTD, missing id"},
      {"id negative", R"({"Id": -2, "LiveDate": 100, "Template": "Body"})", "Failed to parse MOTD, missing id"},
      {"no template", R"({"Id": 3, "LiveDate": 100})", "Motd 3 was missing a template"},
      {"lower-case template", R"({"Id": 3, "LiveDate": 100, "Template": "body"})", "Unknown template type body"},
      {"unknown action", R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "Jump"})",
       "Unknown action type Jump"},
      {"url without link", R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "URL"})",
       "Action type was url, but no url was present"},
      {"image without picture", R"({"Id": 3, "LiveDate": 100, "Template": "Image"})",
       "Template time was image, but no image url was present"},
      {"one bad grant drops all",
       R"({"Id": 3, "LiveDate": 100, "Template": "RewardedBody", "ActionType": "Claim", "Grants": [)" + grant +
           R"(, {"entity_template_id": ")" + coins + R"(", "amount": 0}]})",
       "Amount was missing or zero 3"},
      {"grant not an object", R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "Claim", "Grants": [7]})",
       "Grant was not a dictionary 3"},
      {"grant of an unknown template",
       R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "Claim", "Grants": [{"entity_template_id": "Nope", "amount": 1}]})",
       "Failed to find entity template by id Nope"},
      {"grant of no resource",
       R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "Claim", "Grants": [{"entity_template_id": "NotAResource", "amount": 1}]})",
       "Failed to find a resource to grant NotAResource"},
      {"grants no way to claim", R"({"Id": 3, "LiveDate": 100, "Template": "Body", "Grants": [)" + grant + "]}",
       "MOTD had grants but no way to claim it 3"},
      {"grants claimed by a link",
       R"({"Id": 3, "LiveDate": 100, "Template": "Body", "ActionType": "URL", "ActionUrl": "https://x", "Grants": [)" +
           grant + "]}",
       ""},
      {"grants on open",
       R"({"Id": 3, "LiveDate": 100, "Template": "Body", "RewardOnOpen": true, "Grants": [)" + grant + "]}", ""},
      {"rewarded without grants", R"({"Id": 3, "LiveDate": 100, "Template": "RewardedBody"})",
       "MOTD was rewarded, but no grants were present"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the lines of earlier cases would add to the count below.
    log_.Clear();
    const std::optional<MOTD> motd = Parse(c.json);
    // Kept exactly when no error is expected.
    EXPECT_EQ(motd.has_value(), c.error.empty());
    if (!c.error.empty()) {
      // An assertion that stops the test, since the next line reads the first entry.
      ASSERT_EQ(log_.Lines().size(), 1U);
      EXPECT_EQ(log_.Lines()[0].message, c.error);
    }
  }
}

// The payload fields may stand next to the id and the live date, or be packed as JSON text in
// JsonPayload. The id and the live date stay outside in both forms.
TEST_F(MOTDTest, APayloadBesideOrInsideReadsTheSame) {
  const auto beside = Parse(R"({"Id": 3, "LiveDate": 100, "Template": "Image", "ImageUrl": "http://p", "Duration": 2,
                                "ShowPostedOn": false, "ActionType": "Support", "Header": "H"})");
  const auto inside = Parse(R"({"Id": 3, "LiveDate": 100, "JsonPayload":
      "{\"Template\": \"Image\", \"ImageUrl\": \"http://p\", \"Duration\": 2, \"ShowPostedOn\": false, \"ActionType\": \"Support\", \"Header\": \"H\"}"})");
  ASSERT_TRUE(beside && inside);
  // The same expectations run over both results, so a field read in just one of the forms would
  // fail here.
  for (const MOTD* motd : {&*beside, &*inside}) {
    EXPECT_EQ(motd->Template, MOTDTemplateType::Image);
    EXPECT_EQ(motd->ActionType, MOTDActionType::Support);
    EXPECT_EQ(motd->ImageUrl, "http://p");
    EXPECT_EQ(motd->Duration, 2);
    EXPECT_FALSE(motd->ShowPostedOn);
    // Not given in either message, so this is the default.
    EXPECT_TRUE(motd->ShowRewardsSection);
    EXPECT_EQ(motd->Header, "H");
  }
}

// A message is live once its date is before now and expired once its end is before now, so at the
// exact second it is neither live nor expired.
TEST_F(MOTDTest, LiveAndExpiredAreStrictAgainstTheGameClock) {
  const auto at = [](std::int64_t seconds) { return std::to_string(seconds); };
  struct Case {
    const char* name;
    std::string json;
    bool live;
    bool expired;
  };
  // Without an end the message lasts seven days: live at now - 604,801, it ended at now - 1. A
  // duration of 1 adds 86,400 seconds, which ends exactly now and so has not expired, and 0 means
  // no end. An end date of 0 counts as none. An end beside the payload overrides the payload's
  // endless duration, but an end inside the payload beats the one beside it.
  const std::vector<Case> cases = {
      {"live exactly now", R"({"Id": 1, "Template": "Body", "LiveDate": )" + at(kNow) + "}", false, false},
      {"live a second ago", R"({"Id": 1, "Template": "Body", "LiveDate": )" + at(kNow - 1) + "}", true, false},
      {"ends exactly now",
       R"({"Id": 1, "Template": "Body", "LiveDate": )" + at(kNow - 10) + R"(, "ExpiresDate": )" + at(kNow) + "}", true,
       false},
      {"ended a second ago",
       R"({"Id": 1, "Template": "Body", "LiveDate": )" + at(kNow - 10) + R"(, "ExpiresDate": )" + at(kNow - 1) + "}",
       true, true},
      {"no end date: seven days",
       R"({"Id": 1, "Template": "Body", "ExpiresDate": 0, "LiveDate": )" + at(kNow - std::int64_t{7} * 86400 - 1) + "}",
       true, true},
      {"duration of a day exactly",
       R"({"Id": 1, "Template": "Body", "Duration": 1, "LiveDate": )" + at(kNow - 86400) + "}", true, false},
      {"never ends", R"({"Id": 1, "Template": "Body", "Duration": 0, "LiveDate": 5})", true, false},
      {"end beside a payload",
       R"({"Id": 1, "JsonPayload": "{\"Template\": \"Body\", \"Duration\": 0}", "LiveDate": )" + at(kNow - 10) +
           R"(, "ExpiresDate": )" + at(kNow - 1) + "}",
       true, true},
      {"the payload's own end wins",
       R"({"Id": 1, "JsonPayload": "{\"Template\": \"Body\", \"ExpiresDate\": )" + at(kNow + 60) +
           R"(}", "LiveDate": )" + at(kNow - 10) + R"(, "ExpiresDate": )" + at(kNow - 1) + "}",
       true, false},
  };
  for (const auto& c : cases) {
    // Names the case in a failure, as the two checks below look alike for all of them.
    SCOPED_TRACE(c.name);
    const auto motd = Parse(c.json);
    ASSERT_TRUE(motd);
    EXPECT_EQ(motd->IsLive(), c.live);
    EXPECT_EQ(motd->IsExpired(), c.expired);
  }
}

// The limit is inclusive: a message posted in the very second of the install is shown, and one a
// second older is not unless it is marked as always live.
TEST_F(MOTDTest, MessagesPostedBeforeTheInstallAreHiddenUnlessAlwaysLive) {
  // Must match the install date set in the fixture, 1,779,999,000.
  const std::int64_t install = kNow - 1000;
  struct Case {
    const char* name;
    std::int64_t liveDate;
    bool alwaysLive;
    bool relevant;
  };
  for (const Case& c :
       {Case{"at the install", install, false, true}, Case{"a second before", install - 1, false, false},
        Case{"before but always live", install - 1, true, true}}) {
    SCOPED_TRACE(c.name);
    // The flag is written out as a JSON boolean, not as text in quotes.
    const auto motd = Parse(R"({"Id": 1, "Template": "Body", "LiveDate": )" + std::to_string(c.liveDate) +
                            R"(, "AlwaysLive": )" + (c.alwaysLive ? "true" : "false") + "}");
    ASSERT_TRUE(motd);
    EXPECT_EQ(motd->IsRelevantToPlayer(), c.relevant);
  }
}

TEST_F(MOTDTest, TheManagerSortsStartUpMessagesNewestFirstAndKeepsAddedOnesInArrivalOrder) {
  MOTDManager manager;
  const auto message = [](int id, std::int64_t live) {
    return R"({"Id": )" + std::to_string(id) + R"(, "Template": "Body", "LiveDate": )" + std::to_string(live) + "}";
  };
  // Out of order on purpose, with a bare number in the middle that must be skipped without losing
  // message 3 after it. Message 3 goes live a minute from now.
  manager.Init("[" + message(1, kNow - 300) + "," + message(2, kNow - 100) + ", 5," + message(3, kNow + 60) + "]");
  EXPECT_TRUE(manager.AllMotds().empty()) << "parsing waits for the player";
  manager.OnPlayerLoaded();
  // Raised by messages 1 and 2, which are live and not yet seen.
  EXPECT_TRUE(manager.HasUnseenMOTD);
  EXPECT_EQ(log_.Matching("MOTD was not an object ").size(), 1U);
  // The oldest of all, but 100 seconds younger than the install, so it is relevant. It is added
  // after the sort and therefore stays last.
  manager.AddMOTD(*Parse(message(4, kNow - 900)));

  // Asks the manager anew on each call, so the same lambda shows the effect of moving the clock.
  const auto ids = [&] {
    std::vector<std::int64_t> found;
    for (const MOTD& motd : manager.GetRelevantMOTDs()) found.push_back(motd.Id);
    return found;
  };
  // The list holds 3, 2, 1, 4; message 3 is kept but left out until its time.
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 1, 4}));
  // One second past its live date, because at exactly now + 60 it would not be live yet.
  bed_.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNow + 61));
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 2, 1, 4})) << "the later message goes live without a reload";
}

TEST_F(MOTDTest, SeenMessagesDoNotRaiseTheUnseenFlag) {
  // Set before the message is added, since the flag is decided at that moment.
  bed_.Record().add_seen_motds(8);
  MOTDManager manager;
  manager.AddMOTD(*Parse(R"({"Id": 8, "Template": "Body", "LiveDate": )" + std::to_string(kNow - 5) + "}"));
  EXPECT_FALSE(manager.HasUnseenMOTD);
  // Seen messages lose the flag, not their place in the dialog.
  EXPECT_EQ(manager.GetRelevantMOTDs().size(), 1U) << "a seen message is still offered";
}

TEST_F(MOTDTest, RewardedTwiceGrantsOnceAndSeenTwiceStoresOnce) {
  game::Grant coins;
  // Built by hand instead of parsed, so this test depends on the commands alone.
  coins.set_grant_type(game::GrantType::ResourceGrant);
  coins.set_grant_subject_id(KnownETs::Coins);
  coins.set_grant_amount(40);
  const std::int32_t before = bed_.Player().GetCoins();
  // Both rounds must report success: a repeat is not an error, it just has no effect.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(bed_.Execute(MarkMOTDRewardedCommand::Create(9, {coins})).successful());
    EXPECT_TRUE(bed_.Execute(MarkMOTDSeenCommand::Create(9)).successful());
  }
  // 40 and not 80, so the second claim paid nothing.
  EXPECT_EQ(bed_.Player().GetCoins() - before, 40);
  // Holding each id once is also what lets the dialog treat the list as a simple yes or no.
  EXPECT_EQ(bed_.Record().rewarded_motds_size(), 1);
  EXPECT_EQ(bed_.Record().seen_motds_size(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
