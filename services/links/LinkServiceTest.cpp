// The share-link client against the local services: a link made, clicked
// back and sent, and the service's check of the "Session-Id" tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/links/CreateLinkCommand.h"
#include "services/links/LinkErrorCodes.h"
#include "services/links/LinkManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Links {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// Used both to create the accounts and in Init, so the session tokens and the link commands speak
// of the same app.
constexpr std::int64_t kAppId = 7001;

// Runs the link client against a service host of its own for each test, with real accounts made
// through the identity route.
class LinkServiceTest : public ::testing::Test {
 protected:
  LinkServiceTest() {
    Engine::HttpClientSettings settings;
    // Lets the client accept the certificate of the local host; it has to be set before the first
    // request, which NewClient makes.
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
  }
  // The HTTP client is shared by the whole process, so the settings are put back to their defaults
  // for the tests that follow.
  ~LinkServiceTest() override { Engine::HttpClient::Main().SetSettings({}); }
  LinkServiceTest(const LinkServiceTest&) = delete;
  LinkServiceTest& operator=(const LinkServiceTest&) = delete;

  // Drives the loop until the task completes; the request cannot finish unless frames keep
  // running.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // The client of a new account of its own, with the salt the game's settings would hold.
  std::unique_ptr<LinkManager> NewClient(std::int64_t* playerId = nullptr, std::string salt = {}) {
    // The counter goes up before use, giving "device-1", "device-2" and so on, so two clients in
    // one test get different accounts.
    const std::string device = "device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", kAppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    // A reply without text is read as an empty object instead of reading an absent value.
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    if (playerId != nullptr) *playerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    // An empty salt means the host's own, so a test passes one only when it wants the tags to
    // disagree.
    auto client = std::make_unique<LinkManager>(requests, services.Host().BaseUrl(),
                                                salt.empty() ? services.Host().Social().IntegritySalt() : salt);
    // The game account's token comes first and the account's own token second. Both are strings,
    // so the compiler would not notice a swap.
    client->Init(kAppId, account["gameAccounts"][0]["sessionToken"].get<std::string>(),
                 account["sessionToken"].get<std::string>(), "1.0.0", device, "EN", nullptr);
    return client;
  }

  LocalServicesTestBed services;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;

 private:
  int devices_ = 0;
};

// One account creates the link and another clicks it, which shows that the link still names its
// creator and not the player who opened it.
TEST_F(LinkServiceTest, ACreatedLinkIsClickedBackIntoTheSameLink) {
  std::int64_t creator = 0;
  const auto sharer = NewClient(&creator);
  const auto created = Await(sharer->CreateLink("https://example.test/invite?from=me", true));
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ(created->AppId, kAppId);
  EXPECT_EQ(created->CreatedByPlayer, creator);
  EXPECT_LT(created->CreatedOn, created->ExpiresOn);
  EXPECT_FALSE(created->UniqueID.empty());

  // The temporary client lives until the end of the full statement, and therefore through the
  // whole wait.
  const auto clicked = Await(NewClient()->ClickLink(created->UniqueID));
  ASSERT_TRUE(clicked.has_value());
  EXPECT_EQ(clicked->UniqueID, created->UniqueID);
  EXPECT_EQ(clicked->URL, "https://example.test/invite?from=me");
  EXPECT_TRUE(clicked->IsAppLink);
  EXPECT_EQ(clicked->CreatedByPlayer, creator);
  EXPECT_EQ(clicked->CreatedOn, created->CreatedOn);
  EXPECT_EQ(clicked->ExpiresOn, created->ExpiresOn);
  // The count is read from the service's side: one click was made, and creating the link did not
  // add to it.
  EXPECT_EQ(services.Host().Links().Clicks(created->UniqueID), 1);

  EXPECT_TRUE(Await(sharer->LogSend(created->UniqueID, "sms")));
  EXPECT_THAT(services.Host().Links().SendSources(created->UniqueID), ElementsAre("sms"));
}

// Covers an id that never existed and one that ran out, and checks that refused calls leave no
// trace in the service's records.
TEST_F(LinkServiceTest, AnUnknownOrExpiredLinkIsNeitherClickedNorSent) {
  const auto client = NewClient();
  EXPECT_FALSE(Await(client->ClickLink("no-such-link")).has_value());
  EXPECT_FALSE(Await(client->LogSend("no-such-link", "sms")));

  const auto created = Await(client->CreateLink("https://example.test/a", false));
  ASSERT_TRUE(created.has_value());
  // Moves the host's clock one second past the lifetime, so the link expires without the test
  // having to wait.
  services.Host().SetClockOffset(Tools::LocalServices::LinkRoute::LinkLifetime + std::chrono::seconds(1));
  EXPECT_FALSE(Await(client->ClickLink(created->UniqueID)).has_value());
  EXPECT_FALSE(Await(client->LogSend(created->UniqueID, "sms")));
  EXPECT_EQ(services.Host().Links().Clicks(created->UniqueID), 0);
  EXPECT_THAT(services.Host().Links().SendSources(created->UniqueID), IsEmpty());
  // The session itself still serves: only the link ran out.
  EXPECT_TRUE(Await(client->CreateLink("https://example.test/b", false)).has_value());
}

// Uses the host's own salt, so the tag matches and the refusal comes from the tokens.
TEST_F(LinkServiceTest, ARequestWithTokensTheIdentityServiceDoesNotKnowIsRefused) {
  LinkManager stranger(requests, services.Host().BaseUrl(), services.Host().Social().IntegritySalt());
  stranger.Init(kAppId, "unknown-game-token", "unknown-user-token", "1.0.0", "device-x", "EN", nullptr);
  CreateLinkCommand command("https://example.test/a", false);
  const LinkCommandResult result = Await(stranger.PostCommand(command));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, 1004);
}

// Breaks the match from each side: the client tags with a different salt, or the body is altered
// after it was tagged.
TEST_F(LinkServiceTest, TheServiceRefusesARequestWhoseTagDoesNotMatch) {
  struct Case {
    const char* name;
    bool otherSalt;
    bool bodyChangedOnTheWay;
  };
  // The altered-body case stands last because its fault rule is not removed, and would also hit
  // the cases after it.
  const std::vector<Case> cases = {
      {"another salt", true, false},
      {"body changed on the way", false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto client = NewClient(nullptr, test.otherSalt ? "ffeeddccbbaa99887766554433221100" : "");
    // Added after NewClient and limited to the link path, so creating the account is not
    // disturbed.
    if (test.bodyChangedOnTheWay) {
      FaultRule rule;
      rule.Path = "/Links";
      rule.Kind = FaultKind::AlterRequestBody;
      services.Host().Faults().Add(rule);
    }
    CreateLinkCommand command("https://example.test/a", false);
    // Posted directly to see the error code, which CreateLink does not pass on.
    const LinkCommandResult result = Await(client->PostCommand(command));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, LinkErrorCodes::RequestParseError);
  }
}

}  // namespace
}  // namespace Vevidu::Services::Links
