/*
 * Checks the social transport against a bare test server that gives canned replies, so the status,
 * body and request text are fully under the test's control. The fixture opens a session on a
 * SocialManager, and Post sends one command and pumps the loop until its task is done. Some tests
 * judge the result the caller gets; the others read back what the server received and recompute
 * the integrity tag from it.
 */
#include "services/social/SocialManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BodyIntegrityTag.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/FindPlayersCommand.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ResolveProfilesCommand.h"
#include "services/social/UpdateClientMetaDataCommand.h"
#include "services/social/UpdateScreenNameCommand.h"

namespace Vevidu::Services::Social {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// The fixed digest in the first test was computed with this value, so the two change together.
constexpr const char* Salt = "0123456789abcdef0123456789abcdef";

// A fixed digest pins the colon and the letter case, which comparing two computed tags would not.
// The two inequalities show that the body and the salt both count.
TEST(BodyIntegrityTagTest, IsTheUpperCaseMd5OfTheBodyAColonAndTheSalt) {
  EXPECT_EQ(Common::BodyIntegrityTag::Compute(R"({"a":1})", Salt), "905FC57653A8E889227277E795AB5F37");
  EXPECT_NE(Common::BodyIntegrityTag::Compute(R"({"a":2})", Salt),
            Common::BodyIntegrityTag::Compute(R"({"a":1})", Salt));
  EXPECT_NE(Common::BodyIntegrityTag::Compute(R"({"a":1})", "other"),
            Common::BodyIntegrityTag::Compute(R"({"a":1})", Salt));
}

class SocialTransportTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the server already has an address to put in the session.
  SocialTransportTest() {
    social.SetSession({.ServiceUrl = SocialManager::SocialUrl(server.BaseUrl()),
                       .AppId = 31,
                       .GameSessionToken = "game-token",
                       .UserSessionToken = "user-token",
                       .AppVersion = "2.0.1",
                       .DeviceId = "device-9",
                       .Language = "FR",
                       .IntegritySalt = Salt});
  }

  SocialCommandResult Post(BaseSocialCommand& command) {
    const auto task = social.PostCommand(command);
    // Runs frames of 0.05 s while it waits, so pauses measured on the loop's clock pass too.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Engine::TestLogSink sink;
  Common::HttpRequestManager requests;
  // Declared after requests, which it is given, and so destroyed before it.
  SocialManager social{requests};
};

TEST_F(SocialTransportTest, RepliesAsTheCallerSeesThem) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    bool initial;
    bool hasResponse;
    bool successful;
    std::int32_t code;
  };
  // A status other than 200 gives 1001 and no response, whatever the body says. With status 200 a
  // response exists even for text that is not JSON. A missing code reads as 1000 both in the
  // failing empty object and in the success, so callers have to look at Successful; the initial
  // command turns the empty object into 9100.
  const std::vector<Case> cases = {
      {"500 with a JSON body is not read", 500, R"({"Successful":true,"ErrorCode":0})", false, false, false, 1001},
      {"201 is a failed exchange", 201, R"({"Successful":true,"ErrorCode":0})", false, false, false, 1001},
      {"204 is a failed exchange", 204, "", false, false, false, 1001},
      {"an empty object", 200, "{}", false, true, false, 1000},
      {"an empty object to the initial command", 200, "{}", true, true, false, 9100},
      {"not JSON", 200, "<html>", false, true, false, 1003},
      {"success without a code", 200, R"({"Successful":true})", false, true, true, 1000},
      {"a refusal", 200, R"({"Successful":false,"ErrorCode":1005})", false, true, false, 1005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.RespondWith(c.status, c.body, "application/json");
    UpdateClientMetaDataCommand meta;
    InitSocialCommand init;
    // Both commands are built, but the conditional posts just the chosen one.
    const auto result = c.initial ? Post(init) : Post(meta);
    EXPECT_EQ(result.Response != nullptr, c.hasResponse);
    EXPECT_EQ(result.Successful, c.successful);
    EXPECT_EQ(result.ErrorCode, c.code);
  }
}

TEST_F(SocialTransportTest, AFailedExchangeIsTriedFourTimes) {
  server.RespondWith(503, "{}", "application/json");
  UpdateClientMetaDataCommand command;
  const auto result = Post(command);
  EXPECT_EQ(result.ErrorCode, 1001);
  // One attempt and three repeats; the server is new for this test, so the count starts at zero.
  EXPECT_EQ(server.Count(), 4U);
}

TEST_F(SocialTransportTest, AReplyTheCommandCannotReadIs1003WithTheReplyMasked) {
  // Valid JSON that claims success, but a bot id is text. The command therefore cannot build its
  // response, and the caller gets none, unlike the "not JSON" case above.
  server.RespondWith(200, R"({"Successful":true,"Bots":["x"],"DeviceToken":"secret-token",
      "CurrentPlayer":{"PlayerId":3,"AppId":1,"ScreenName":"A","AvatarUrl":"x"}})",
                     "application/json");
  InitSocialCommand command;
  const auto result = Post(command);
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, 1003);
  EXPECT_EQ(result.Response, nullptr);
  const auto errors = sink.MessagesAt(Engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), StartsWith("Failed to parse response A bot id is not an integer raw text "));
  // The raw text is logged to help find the cause, so the token in it has to be masked first.
  EXPECT_THAT(errors.back(), ::testing::Not(HasSubstr("secret-token")));
}

TEST_F(SocialTransportTest, TheRequestCarriesTheSessionTheQueryAndTheTagOfItsExactBody) {
  server.RespondWith(200, "{}", "application/json");
  FindPlayersCommand find;
  find.SearchTerm = "Zoë";
  (void)Post(find);
  ResolveProfilesCommand resolve;
  resolve.PlayerIds = {5};
  (void)Post(resolve);

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[0].method, "POST");
  // Action comes first, then the command's own parameters, then __cb with digits that the pattern
  // leaves open.
  EXPECT_THAT(received[0].target,
              MatchesRegex("/SocialCompressed\\?Action=Search&SearchAction=FindPlayer&__cb=[0-9]+"));
  EXPECT_THAT(received[1].target, MatchesRegex("/SocialCompressed\\?Action=ResolveProfiles&__cb=[0-9]+"));
  for (const auto& exchange : received) {
    // Recomputed from the bytes that arrived, so a body rewritten after tagging would show here.
    EXPECT_EQ(exchange.Header("Session-Id"), Common::BodyIntegrityTag::Compute(exchange.body, Salt));
    EXPECT_THAT(exchange.Header("Content-Type"), StartsWith("application/json"));
  }
  // Pure ASCII on the wire: the tag covers the escaped text that was sent.
  EXPECT_THAT(received[0].body, HasSubstr(R"("SearchTerm":"Zo\u00eb")"));
  // The range also shuts out line breaks and tabs, so the body is one compact line.
  EXPECT_TRUE(
      std::all_of(received[0].body.begin(), received[0].body.end(), [](char c) { return c >= 32 && c <= 126; }));
  const auto body = Common::Json::Deserialize(received[0].body);
  EXPECT_EQ(body["DeviceId"], "device-9");
  EXPECT_EQ(body["Platform"], Engine::App::PlatformName());
  EXPECT_EQ(body["AppId"], 31);
  EXPECT_EQ(body["GameSessionToken"], "game-token");
  EXPECT_EQ(body["UserSessionToken"], "user-token");
  EXPECT_EQ(body["AppVersion"], "2.0.1");
  EXPECT_EQ(body["Language"], "FR");
}

TEST_F(SocialTransportTest, TheTagCoversTheBodyAloneAndChangesWithOneCharacter) {
  server.RespondWith(200, "{}", "application/json");
  // The first two bodies are equal and must give equal tags, although the requests are separate
  // and carry their own __cb; the third differs by one letter.
  for (const char* name : {"Ann", "Ann", "Anm"}) {
    UpdateScreenNameCommand command;
    command.NewScreenName = name;
    (void)Post(command);
  }
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 3U);
  EXPECT_EQ(received[0].Header("Session-Id"), received[1].Header("Session-Id"));
  EXPECT_NE(received[1].Header("Session-Id"), received[2].Header("Session-Id"));
  EXPECT_THAT(received[2].Header("Session-Id"), MatchesRegex("[0-9A-F]{32}"));
}

}  // namespace
}  // namespace Vevidu::Services::Social
