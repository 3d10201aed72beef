// The share-link client over a loopback server: the request it sends and its
// tag, the reading of the structured link, and the tag shared with the social
// transport.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BodyIntegrityTag.h"
#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/App.h"
#include "engine/net/TestHttpServer.h"
#include "services/links/CreateLinkCommand.h"
#include "services/links/LinkErrorCodes.h"
#include "services/links/LinkManager.h"
#include "services/social/SocialManager.h"

namespace Vevidu::Services::Links {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Given to the client and used again by the tests to compute the expected tag.
constexpr const char* kSalt = "0123456789abcdef0123456789abcdef";

// A link object with every part in range; a case changes or removes one.
Common::JsonValue GoodLink() {
  // The two times lie 2,592,000 seconds apart, which is 30 days. The values are repeated in the
  // expectations of the create test, so a change here has to be made there too.
  return {{"AppId", 31},
          {"CreatedByPlayer", 77},
          {"CreatedOn", 1'700'000'000},
          {"ExpiresOn", 1'702'592'000},
          {"URL", "https://example.test/invite?from=77"},
          {"IsAppLink", true},
          {"UniqueID", "a1b2c3"}};
}

// Wraps a link in a successful reply, so that whatever fails afterwards fails because of the link.
std::string Reply(const Common::JsonValue& link) {
  return Common::JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"StructuredLink", link}}.dump();
}

// Joins one client to a loopback server that answers with whatever RespondWith was last given. The
// client is declared after the server and the request manager because it is built from both and
// must be destroyed before them.
class LinkManagerTest : public ::testing::Test {
 protected:
  // Init runs here because a client without it would send empty tokens. The tests expect these
  // same values in the bodies; no clock is needed, hence the null.
  LinkManagerTest() { links.Init(31, "game-token", "user-token", "2.0.1", "device-9", "FR", nullptr); }

  // Runs the loop frame by frame until the task is done, then returns its result. A plain wait
  // would block the thread that has to run the frames.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
  LinkManager links{requests, server.BaseUrl(), kSalt};
};

TEST_F(LinkManagerTest, ACreateSendsTheSessionItsKeysAndTheTagOfItsBody) {
  server.RespondWith(200, Reply(GoodLink()), "application/json");
  const auto link = Await(links.CreateLink("https://example.test/invite?from=77", true));
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->AppId, 31);
  EXPECT_EQ(link->CreatedByPlayer, 77);
  // 1,700,000,000 seconds after the start of 1970 is 22:13:20 UTC on 14 November 2023, so this
  // checks both the conversion and the UTC kind.
  EXPECT_EQ(link->CreatedOn, Common::DateTime(2023, 11, 14, 22, 13, 20, Common::DateTimeKind::Utc));
  EXPECT_EQ(link->URL, "https://example.test/invite?from=77");
  EXPECT_TRUE(link->IsAppLink);
  EXPECT_EQ(link->UniqueID, "a1b2c3");

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1U);
  // The whole target is matched, so an extra or reordered query key fails. The number after __cb
  // is left open, as any digits will do.
  EXPECT_THAT(received[0].target, MatchesRegex("/Links\\?Action=Link&LinkAction=Create&__cb=[0-9]+"));
  // The expected tag is computed from the body the server received, which shows that the tagged
  // text and the sent text are the same.
  EXPECT_EQ(received[0].Header("Session-Id"), Common::BodyIntegrityTag::Compute(received[0].body, kSalt));
  // Compared as text rather than as parsed JSON, because the tag covers the exact characters of
  // the body.
  EXPECT_EQ(received[0].body, Common::JsonValue({{"DeviceId", "device-9"},
                                                 {"Platform", Engine::App::PlatformName()},
                                                 {"AppId", 31},
                                                 {"GameSessionToken", "game-token"},
                                                 {"UserSessionToken", "user-token"},
                                                 {"AppVersion", "2.0.1"},
                                                 {"Language", "FR"},
                                                 {"URL", "https://example.test/invite?from=77"},
                                                 {"IsAppLink", true}})
                                  .dump());
}

// Changes one part of a good link at a time, so each logged reason can be tied to a single cause.
// Both refused and accepted variations are in the table.
TEST_F(LinkManagerTest, AStructuredLinkWithAPartMissingOrOutOfRangeIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    const char* key;
    Common::JsonValue value;  // null: the key is removed
    const char* reason;       // none: the link is taken
  };
  // The times mark the border: -1 is refused while 0, the first second of 1970, is taken. A
  // creator of 0 is refused because ids start at 1. A missing app-link flag is no error, as it is
  // read as false.
  const std::vector<Case> cases = {
      {"no expiry", "ExpiresOn", nullptr, "No expires time for structured link"},
      {"no app id", "AppId", nullptr, "Failed to parse structured link, was missing app id"},
      {"no creator", "CreatedByPlayer", 0, "Failed to parse structured link, was missing created by player"},
      {"created before 1970", "CreatedOn", -1, "No create time for structured link"},
      {"created at 1970", "CreatedOn", 0, nullptr},
      {"empty address", "URL", "", "Failed to parse structured link, url was empty"},
      {"no id", "UniqueID", nullptr, "Failed to parse structured link, unique id"},
      {"app link flag missing", "IsAppLink", nullptr, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Common::JsonValue link = GoodLink();
    // Null stands for removal here, so this table cannot express a key that is present with a null
    // value.
    if (test.value.is_null()) {
      link.erase(test.key);
    } else {
      link[test.key] = test.value;
    }
    server.RespondWith(200, Reply(link), "application/json");
    // A new sink for each case keeps the messages of earlier cases out of the exact comparison
    // below.
    const Engine::TestLogSink log;
    const auto created = Await(links.CreateLink("https://example.test/a", false));
    // An accepted link must also leave the error log empty, so a message logged on the way to
    // success would fail the case.
    if (test.reason == nullptr) {
      EXPECT_TRUE(created.has_value());
      EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error), IsEmpty());
      continue;
    }
    EXPECT_FALSE(created.has_value());
    // The order is fixed: the link's parser logs the part that was bad, then the reply reader logs
    // that the command failed.
    EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error),
                ElementsAre(test.reason, "Failed to create a link, structured link failed parse"));
  }
}

// Text where an object belongs and no key at all give the same message, and the link's parser is
// not reached, so a single error line is expected.
TEST_F(LinkManagerTest, AReplyWithoutALinkObjectIsReportedAsMissing) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"text in its place", R"({"Successful":true,"ErrorCode":0,"StructuredLink":"a1b2c3"})"},
      {"absent", R"({"Successful":true,"ErrorCode":0})"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    server.RespondWith(200, test.reply, "application/json");
    const Engine::TestLogSink log;
    EXPECT_FALSE(Await(links.ClickLink("a1b2c3")).has_value());
    EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error),
                ElementsAre("Failed to click a link, structured link missing from response"));
  }
}

// The refusal has no StructuredLink. Had the reader gone on to look for one, the code would have
// become a parse error and an error line would have been logged.
TEST_F(LinkManagerTest, ARefusedReplyKeepsTheServiceCodeWithoutReadingTheLink) {
  server.RespondWith(200, R"({"Successful":false,"ErrorCode":1004})", "application/json");
  CreateLinkCommand command("https://example.test/a", false);
  const Engine::TestLogSink log;
  // Posted directly, because CreateLink would reduce the result to an empty optional and lose the
  // code checked below.
  const LinkCommandResult result = Await(links.PostCommand(command));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, 1004);
  EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error), IsEmpty());
}

TEST_F(LinkManagerTest, LogSendIsTrueOnlyWhenTheServiceAccepted) {
  struct Case {
    int status;
    const char* reply;
    bool accepted;
  };
  // Acceptance, a refusal by the service, valid JSON that is not an object, and an HTTP failure
  // with an empty body: only the first may count as accepted.
  const std::vector<Case> cases = {
      {200, R"({"Successful":true,"ErrorCode":0})", true},
      {200, R"({"Successful":false,"ErrorCode":1000})", false},
      {200, "[]", false},
      {500, "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.reply);
    server.RespondWith(test.status, test.reply, "application/json");
    EXPECT_EQ(Await(links.LogSend("a1b2c3", "sms")), test.accepted);
  }
  const auto received = server.Received();
  ASSERT_FALSE(received.empty());
  // The request does not depend on the reply, so the first one received stands for all the cases.
  EXPECT_THAT(received[0].target, MatchesRegex("/Links\\?Action=Link&LinkAction=LogSend&__cb=[0-9]+"));
  const auto body = Common::Json::Deserialize(received[0].body);
  EXPECT_EQ(body["UniqueId"], "a1b2c3");
  EXPECT_EQ(body["Source"], "sms");
}

// Commands that send their session keys alone, so a social and a link body can be the same text.
class SessionOnlySocialCommand : public Social::BaseSocialCommand {
 public:
  // The action name travels outside the body, so it may differ from the link command's without
  // changing the tagged text.
  std::string ActionName() const override { return "SessionOnly"; }
  std::string PostBody() const override { return Write(BaseArgs()); }
};

class SessionOnlyLinkCommand : public BaseLinkCommand {
 public:
  std::string LinkAction() const override { return "SessionOnly"; }
  // Adds no keys of its own; one extra key would make the two bodies differ and the comparison of
  // tags meaningless.
  std::string PostBody() const override { return Write(BaseArgs()); }
};

// Sends the same session through both clients and compares what arrives, so a change to the keys,
// their order or the tag on one side alone shows up here.
TEST_F(LinkManagerTest, TheSameBodyGetsTheSameTagFromTheSocialAndTheLinkClients) {
  // The outcome of the two posts does not matter, so an empty object serves as the reply and both
  // results are dropped.
  server.RespondWith(200, "{}", "application/json");
  Social::SocialManager social(requests);
  // These values have to equal the ones the fixture passes to Init, including the salt, or the
  // bodies or tags differ for the wrong reason.
  social.SetSession({.ServiceUrl = Social::SocialManager::SocialUrl(server.BaseUrl()),
                     .AppId = 31,
                     .GameSessionToken = "game-token",
                     .UserSessionToken = "user-token",
                     .AppVersion = "2.0.1",
                     .DeviceId = "device-9",
                     .Language = "FR",
                     .IntegritySalt = kSalt});
  SessionOnlySocialCommand socialCommand;
  (void)Await(social.PostCommand(socialCommand));
  SessionOnlyLinkCommand linkCommand;
  (void)Await(links.PostCommand(linkCommand));

  // The posts are awaited one after the other, so index 0 is the social request and index 1 the
  // link request.
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 2U);
  // Checked before the tags: equal tags prove agreement only when the bodies are equal as well.
  EXPECT_EQ(received[0].body, received[1].body);
  EXPECT_EQ(received[0].Header("Session-Id"), received[1].Header("Session-Id"));
  // Rules out two missing headers passing as equal, and fixes the form as 32 upper-case hex
  // digits.
  EXPECT_THAT(received[1].Header("Session-Id"), MatchesRegex("[0-9A-F]{32}"));
}

}  // namespace
}  // namespace Vevidu::Services::Links
