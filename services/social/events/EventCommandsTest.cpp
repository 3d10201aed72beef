/*
 * Checks both directions of the event commands: the action, query and body they send, and what
 * they make of a reply. The outgoing side is compared as one transcript with a golden file. The
 * reply side feeds text straight to `ParseResponse` through `Read`, then looks at the typed
 * response, the captured log lines and the boards cached in the `EventManager`. Several tests are
 * tables that pair a reply with its expected success and log message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/events/ClaimEventRewardCommand.h"
#include "services/social/events/ClaimEventThresholdRewardCommand.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/GlobalRegisterEventCommand.h"
#include "services/social/events/IncrementScoreEventCommand.h"
#include "services/social/events/RefreshleaderboardCommand.h"
#include "services/social/events/RegisterForEventCommand.h"
#include "services/social/events/testing/EventObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// The values are fixed, so the transcript is repeatable apart from the token. The order is that of
// the golden file, and the threshold claim must stay last: the golden test casts the last element
// to that type.
std::vector<std::unique_ptr<BaseEventCommand>> EveryCommand(EventManager& manager) {
  std::vector<std::unique_ptr<BaseEventCommand>> all;
  all.push_back(std::make_unique<GlobalRegisterEventCommand>());
  all.push_back(std::make_unique<RegisterForEventCommand>(manager, 42));
  auto increment = std::make_unique<IncrementScoreEventCommand>();
  increment->EventId = 42;
  increment->ScoreName = "Points";
  increment->Amount = 130;
  increment->IsTeamScoreLimitLeaderboard = true;
  all.push_back(std::move(increment));
  auto refresh = std::make_unique<RefreshleaderboardCommand>(manager, 42);
  refresh->ScoreName = "Points";
  refresh->Amount = 5;
  all.push_back(std::move(refresh));
  all.push_back(std::make_unique<ClaimEventRewardCommand>(manager, 42));
  all.push_back(std::make_unique<ClaimEventThresholdRewardCommand>(manager, 42, 3));
  return all;
}

// Lowercase hex digits grouped 8-4-4-4-12; `regex_match` needs the whole token to fit, so extra
// characters at either end fail.
const std::regex GuidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

// The action, its query and its body with one key a line; the fresh "AdToken" shows as its form only.
std::string Transcript(const std::vector<std::unique_ptr<BaseEventCommand>>& commands) {
  std::ostringstream out;
  for (const auto& command : commands) {
    Common::HttpFields query;
    command->AppendQueryArgs(query);
    out << "== " << command->ActionName();
    for (const auto& [key, value] : query) out << " " << key << "=" << value;
    out << "\n";
    JsonValue parsed = JsonValue::parse(command->PostBody());
    // The token differs on each call, so its text could never match a stored file. A malformed one
    // is written out in full, which makes the golden comparison fail and shows the value.
    if (parsed.contains("AdToken")) {
      const std::string token = parsed["AdToken"];
      parsed["AdToken"] = std::regex_match(token, GuidForm) ? "<guid>" : "<not a guid: " + token + ">";
    }
    for (const auto& [key, value] : parsed.items()) {
      out << "  " << key << ": " << Accounts::ServiceCommand::Write(value) << "\n";
    }
  }
  return out.str();
}

std::string GoldenPath() { return std::string(VEVIDU_EVENTS_TESTDATA_DIR) + "/event_command_bodies.txt"; }

// With the variable set, the file is first rewritten from the current output and then read back,
// so that run passes the comparison whatever the commands send.
TEST(EventCommandsTest, EveryBodyMatchesTheGoldenFile) {
  EventManager manager;
  const std::string transcript = Transcript(EveryCommand(manager));
  // Only presence counts: an empty value or "0" also rewrites the file.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr) {
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the file is opened for reading. Binary mode on both sides keeps line endings unchanged.
    std::ofstream(GoldenPath(), std::ios::binary) << transcript;
  }
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << GoldenPath() << " is missing; write it with VEVIDU_UPDATE_GOLDEN=1";
  const std::string golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(golden, transcript);

  // The check sees a change of one value.
  auto changed = EveryCommand(manager);
  // The cast relies on the last command being the threshold claim; raising its threshold from 3 to
  // 4 must show in the transcript.
  static_cast<ClaimEventThresholdRewardCommand&>(*changed.back()).ThresholdClaimed = 4;
  EXPECT_NE(golden, Transcript(changed));
}

// Both bodies come from the same command, so the token has to be made on each call to `PostBody`,
// not once per object.
TEST(EventCommandsTest, EachIncrementBodyCarriesAFreshToken) {
  IncrementScoreEventCommand increment;
  const std::string first = JsonValue::parse(increment.PostBody())["AdToken"];
  const std::string second = JsonValue::parse(increment.PostBody())["AdToken"];
  EXPECT_TRUE(std::regex_match(first, GuidForm));
  EXPECT_NE(first, second);
}

// Parses the text and casts the reply to the type the test expects. `EXPECT` is used because
// `ASSERT` cannot leave a function that returns a value; a null is handed back after the failure
// is recorded.
template <class Response = BaseEventCommandResponse>
std::shared_ptr<Response> Read(const BaseEventCommand& command, const std::string& text) {
  auto response = std::dynamic_pointer_cast<Response>(command.ParseResponse(text));
  EXPECT_NE(response, nullptr) << text;
  return response;
}

// Unreadable text or a value that is not an object gives 1003, a reply without a code gives 1000,
// and a code that is present is kept. "Successful" counts only as a JSON boolean, so "yes" reads
// as false while its code stays 0.
TEST(EventCommandsTest, CommonReplyRules) {
  EventManager manager;
  const GlobalRegisterEventCommand global;
  struct Case {
    const char* text;
    bool successful;
    std::int32_t errorCode;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"not json", false, 1003, "Caught parse exception "},
      {"[1]", false, 1003, "Failed to parse json correctly"},
      {R"({"Successful": true})", true, 1000, ""},
      {R"({"Successful": false, "ErrorCode": 1004})", false, 1004, ""},
      {R"({"Successful": "yes", "ErrorCode": 0})", false, 0, ""},
  };
  for (const Case& c : cases) {
    // A new sink for each case, so a line logged by an earlier one cannot satisfy the check.
    Engine::TestLogSink log;
    const auto response = Read(global, c.text);
    EXPECT_EQ(response->Successful, c.successful) << c.text;
    EXPECT_EQ(response->ErrorCode, c.errorCode) << c.text;
    // An empty message means there is no line to look for, not that the log must be empty.
    if (*c.message != '\0') {
      EXPECT_FALSE(log.Matching(c.message).empty()) << c.text;
    }
    EXPECT_FALSE(log.Matching("Got response ").empty());
  }
  Engine::TestLogSink log;
  const ClaimEventThresholdRewardCommand threshold(manager, 1, 1);
  EXPECT_EQ(Read(threshold, "7")->ErrorCode, 1003);
  EXPECT_FALSE(log.Matching("Failed to parse json correctly - 7").empty());
}

TEST(EventCommandsTest, ARegistrationReplyWithoutItsStateFailsEvenWhenSuccessful) {
  EventManager manager;
  const RegisterForEventCommand command(manager, 42);
  struct Case {
    JsonValue reply;
    bool successful;
    std::int32_t errorCode;
    const char* message;
  };
  JsonValue badState = EventObjects::Participant(3);
  badState.erase("PlayerId");
  // The failing rows all claim success, and the first even sends code 0; the missing or broken
  // state overrides both with false and 1003.
  const std::vector<Case> cases = {
      {{{"Successful", true}, {"ErrorCode", 0}}, false, 1003, "Failed to get updated state dictionary"},
      {{{"Successful", true}, {"UpdatedState", 5}}, false, 1003, "Failed to get updated state dictionary"},
      {{{"Successful", true}, {"UpdatedState", badState}}, false, 1003, "Failed to parse updated state dictionary"},
      {{{"Successful", true}, {"ErrorCode", 0}, {"UpdatedState", EventObjects::Participant(3)}}, true, 0, ""},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    const auto response = Read(command, c.reply.dump());
    EXPECT_EQ(response->Successful, c.successful) << c.reply.dump();
    EXPECT_EQ(response->ErrorCode, c.errorCode) << c.reply.dump();
    EXPECT_EQ(response->MyUpdatedState != nullptr, c.successful);
    if (*c.message != '\0') {
      EXPECT_FALSE(log.Matching(c.message).empty()) << c.reply.dump();
    }
  }
  // The board of a registration reply reaches the cache while the reply is read.
  EventInstance event;
  // Only the id is set, as that is enough to ask the cache for the board of event 42.
  event.UniqueId = 42;
  const JsonValue reply = {{"Successful", true},
                           {"UpdatedState", EventObjects::Participant(3, {EventObjects::State(42, 0)})},
                           {"UpdatedLeaderboard", EventObjects::Board(42, {{3, 0}})}};
  const auto response = Read(command, reply.dump());
  ASSERT_NE(response->MyUpdatedState, nullptr);
  EXPECT_NE(response->MyUpdatedState->GetEventState(42), nullptr);
  EXPECT_EQ(response->MyUpdatedState->GetEventManager(), &manager);
  ASSERT_NE(manager.GetLeaderboardForEventImmediate(event), nullptr);
  // The manager's own participant waits for the caller.
  EXPECT_EQ(manager.Me(), nullptr);
}

TEST(EventCommandsTest, ARefreshThatReportsFailureStillUpdatesTheCachedBoards) {
  EventManager manager;
  EventInstance event;
  event.UniqueId = 42;
  const RefreshleaderboardCommand command(manager, 42);
  // The code 1000 is also what a good reply without a code gets, so `Successful` has to be read on
  // its own.
  const JsonValue reply = {{"Successful", false},
                           {"ErrorCode", 1000},
                           {"UpdatedLeaderboard", EventObjects::Board(42, {{3, 10}, {4, 5}})},
                           {"UpdatedTeamLeaderboard", EventObjects::Board(42, {{500, 15}})}};
  Engine::TestLogSink log;
  const auto response = Read(command, reply.dump());
  EXPECT_FALSE(response->Successful);
  EXPECT_EQ(response->ErrorCode, 1000);
  ASSERT_NE(manager.GetLeaderboardForEventImmediate(event), nullptr);
  EXPECT_EQ(manager.GetLeaderboardForEventImmediate(event)->Members.size(), 2u);
  // The team board is cached apart from the players' board: its first member is 500, not player 3.
  EXPECT_EQ(manager.GetTeamLeaderboardForEventImmediate(event)->Members.at(0).PlayerId, 500);
  EXPECT_FALSE(log.Matching("Refreshed leaderboard for event id 42").empty());
  EXPECT_FALSE(log.Matching("Refreshed team leaderboard for event id 42").empty());
  // No board in the reply leaves the cache as it was.
  (void)Read(command, R"({"Successful": true})");
  EXPECT_EQ(manager.GetLeaderboardForEventImmediate(event)->Members.size(), 2u);
}

TEST(EventCommandsTest, AClaimNeedsAValidFullConfiguration) {
  EventManager manager;
  const ClaimEventRewardCommand command(manager, 42);
  JsonValue brokenEvent = EventObjects::Event(42, 0, 100);
  // An event needs a scoring section, so this configuration is present but does not parse.
  brokenEvent["Configuration"].erase("Scoring");
  JsonValue brokenTier = EventObjects::Tier(0, 0);
  brokenTier.erase("ThresholdType");
  struct Case {
    const char* name;
    JsonValue reply;
    bool successful;
    bool tier;
    const char* message;
  };
  // A prize tier is optional, but one that is present has to parse: rank 4 without a tier
  // succeeds, while a broken tier fails the whole claim.
  const std::vector<Case> cases = {
      {"no configuration",
       {{"Successful", true}, {"Rank", 0}},
       false,
       false,
       "Failed to retrieve configuration correctly"},
      {"broken configuration",
       {{"Successful", true}, {"FullConfiguration", brokenEvent}},
       false,
       false,
       "Failed to parse event instance correctly"},
      {"broken tier",
       {{"Successful", true}, {"FullConfiguration", EventObjects::Event(42, 0, 100)}, {"PrizeTier", brokenTier}},
       false,
       false,
       "Failed to parse event reward tier correctly"},
      {"no tier",
       {{"Successful", true}, {"Rank", 4}, {"FullConfiguration", EventObjects::Event(42, 0, 100)}},
       true,
       false,
       ""},
      {"with tier",
       {{"Successful", true},
        {"Rank", 0},
        {"FullConfiguration", EventObjects::Event(42, 0, 100)},
        {"PrizeTier", EventObjects::Tier(0, 0)}},
       true,
       true,
       ""},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    const auto response = Read<ClaimEventRewardResponse>(command, c.reply.dump());
    EXPECT_EQ(response->Successful, c.successful) << c.name;
    // The replies carry no code, so success shows the default 1000 and a failed parse 1003.
    EXPECT_EQ(response->ErrorCode, c.successful ? 1000 : 1003) << c.name;
    EXPECT_EQ(response->RewardTier.has_value(), c.tier) << c.name;
    if (*c.message != '\0') {
      EXPECT_FALSE(log.Matching(c.message).empty()) << c.name;
    }
    if (!c.successful) continue;
    ASSERT_NE(response->InstanceDetails, nullptr);
    EXPECT_EQ(response->InstanceDetails->UniqueId, 42);
    EXPECT_EQ(response->Rank, c.reply["Rank"].get<int>());
    if (c.tier) {
      EXPECT_EQ(response->RewardTier->TierNum, -1);
    }
  }
}

// A refusal names no event: it keeps the service's code, by which the caller tells a refusal for good.
TEST(EventCommandsTest, AClaimsRefusalKeepsTheServicesCode) {
  EventManager manager;
  const ClaimEventRewardCommand command(manager, 42);
  Engine::TestLogSink log;
  const auto refused = Read<ClaimEventRewardResponse>(command, R"({"Successful": false, "ErrorCode": 17001})");
  EXPECT_FALSE(refused->Successful);
  EXPECT_EQ(refused->ErrorCode, SocialErrorCodes::EventUnknown);
  // The refusal must be settled before a missing configuration is reported, or its code would
  // become 1003 as in the first row of the test above.
  EXPECT_TRUE(log.Matching("Failed to retrieve configuration correctly").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
