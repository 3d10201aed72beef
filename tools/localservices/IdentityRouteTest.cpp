#include "tools/localservices/IdentityRoute.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr std::int64_t kAppId = 7001;
const std::string kPassword = "correct horse 42";

// The route over a store of its own, called directly with a clock the test moves.
class IdentityRouteTest : public ::testing::Test {
 protected:
  Json Call(const std::string& action, const Json& body) {
    const auto reply = route.Handle({"POST", "/Identity", {{"Action", action}}, body.dump()}, now);
    EXPECT_EQ(reply.Status, 200) << action;
    return Json::parse(reply.Body);
  }

  Json CreateWithEmail(const std::string& email, const std::string& password = kPassword) {
    return Call("CreateAccount", {{"appId", kAppId},
                                  {"confirmEmailTemplateId", 1},
                                  {"credentials",
                                   {{{"credentialType", 2}, {"credentialKey", email}, {"credentialValue", password}},
                                    {{"credentialType", 1}, {"credentialKey", "device-" + email}}}}});
  }

  Json LoginByEmail(const std::string& email, const std::string& password) {
    return Call("Login",
                {{"appId", kAppId},
                 {"credentials", {{"credentialType", 2}, {"credentialKey", email}, {"credentialValue", password}}}});
  }

  static int Code(const Json& reply) { return reply.value("ErrorCode", -1); }
  static std::string Token(const Json& reply) { return reply["Account"]["sessionToken"].get<std::string>(); }

  // Every byte SQLite keeps, the write-ahead log included.
  std::string StoreBytes() const {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      bytes += text.str();
    }
    return bytes;
  }

  Common::TempDirectory directory;
  ServiceStore store{directory / "services.sqlite"};
  IdentityRoute route{store};
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

TEST_F(IdentityRouteTest, PasswordsAreKeptOnlyAsSaltedHashesAndAWrongOneReadsAsAnUnknownAddress) {
  const auto created = CreateWithEmail("ada@example.com");
  ASSERT_TRUE(created["Successful"].get<bool>());
  const auto& credentials = created["Account"]["credentials"];
  ASSERT_EQ(credentials.size(), 2U);
  for (const auto& credential : credentials) EXPECT_FALSE(credential.contains("credentialValue"));
  // The same password twice gets two salts.
  ASSERT_TRUE(CreateWithEmail("bea@example.com")["Successful"].get<bool>());

  const std::string bytes = StoreBytes();
  EXPECT_EQ(bytes.find(kPassword), std::string::npos);
  const auto first = bytes.find("pbkdf2-sha256$");
  ASSERT_NE(first, std::string::npos);
  const auto second = bytes.find("pbkdf2-sha256$", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(bytes.substr(first, 60), bytes.substr(second, 60));

  const auto login = LoginByEmail("ada@example.com", kPassword);
  EXPECT_TRUE(login["Successful"].get<bool>());
  EXPECT_EQ(login["Account"]["AccountId"], created["Account"]["AccountId"]);
  EXPECT_NE(Token(login), Token(created));
  EXPECT_EQ(Code(LoginByEmail("ada@example.com", "wrong")), 1108);
  EXPECT_EQ(Code(LoginByEmail("nobody@example.com", kPassword)), 1108);
}

TEST_F(IdentityRouteTest, RefusalsCarryTheCodeOfTheirSituation) {
  ASSERT_TRUE(CreateWithEmail("ada@example.com")["Successful"].get<bool>());
  const auto device =
      Call("CreateAccount", {{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}});
  ASSERT_TRUE(device["Successful"].get<bool>());
  const std::string token = Token(device);
  EXPECT_EQ(Code(CreateWithEmail("ada@example.com")), 1100);
  EXPECT_EQ(Code(CreateWithEmail("not-an-address")), 1105);
  EXPECT_EQ(Code(CreateWithEmail("cy@example.com", "")), 1104);
  EXPECT_EQ(Code(Call("CreateAccount",
                      {{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}})),
            1101);
  EXPECT_EQ(Code(Call("CreateAccount",
                      {{"appId", kAppId},
                       {"credentials",
                        {{{"credentialType", 2}, {"credentialKey", "dee@example.com"}, {"credentialValue", "pw"}},
                         {{"credentialType", 1}, {"credentialKey", "d2"}}}}})),
            1103);
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", "made-up"}, {"appId", kAppId}})), 1004);
  EXPECT_EQ(Code(Call("Login", {{"appId", kAppId}, {"credentials", {{"credentialType", 1}, {"credentialKey", "?"}}}})),
            1112);
  const Json attach = {
      {"appId", kAppId},
      {"sessionToken", token},
      {"credentials", {{"credentialType", 2}, {"credentialKey", "eve@example.com"}, {"credentialValue", "pw"}}}};
  EXPECT_TRUE(Call("AttachCredentials", attach)["Successful"].get<bool>());
  EXPECT_EQ(Code(Call("AttachCredentials", attach)), 1106);
  // A refused creation leaves nothing behind: the device key of the refused one is still free.
  EXPECT_TRUE(
      Call("CreateAccount",
           {{"appId", kAppId},
            {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-not-an-address"}}}}})["Successful"]
          .get<bool>());

  now += IdentityRoute::UserTokenLifetime + 1h;
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", token}, {"appId", kAppId}})), 1005);
}

// The game takes its tokens at start-up and keeps them for the run: a session it goes on using, through its
// own refreshes or the other services' checks, lives on past its first lifetime, and one left unused for a whole
// lifetime ends.
TEST_F(IdentityRouteTest, ASessionLivesOnWhileItIsUsedAndEndsALifetimeAfterItsLastUse) {
  const auto created =
      Call("CreateAccount", {{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}});
  const std::string token = Token(created);
  const auto gameAccount = created["Account"]["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
  const auto seconds = [](std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
  };
  for (int use = 0; use < 4; ++use) {
    SCOPED_TRACE(use);
    now += IdentityRoute::UserTokenLifetime - 24h;
    if (use % 2 == 0) {
      const auto refreshed = Call("RefreshAccount", {{"sessionToken", token}, {"appId", kAppId}});
      ASSERT_TRUE(refreshed["Successful"].get<bool>());
      EXPECT_EQ(refreshed["Account"]["sessionTokenExpires"].get<std::int64_t>(),
                seconds(now + IdentityRoute::UserTokenLifetime));
    } else {
      EXPECT_EQ(route.UserSessionOf(token, gameAccount, now), IdentityRoute::UserSession::Valid);
    }
  }
  now += IdentityRoute::UserTokenLifetime + 1h;
  EXPECT_EQ(route.UserSessionOf(token, gameAccount, now), IdentityRoute::UserSession::Expired);
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", token}, {"appId", kAppId}})), 1005);
}

TEST_F(IdentityRouteTest, ADeletedAccountAnswersDeletedOnItsNextRefreshAndLogin) {
  const auto created =
      Call("CreateAccount", {{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}});
  const std::string token = Token(created);
  const std::string gameToken = created["Account"]["gameAccounts"][0]["sessionToken"].get<std::string>();
  route.SetOverrides(created["Account"]["AccountId"].get<std::int64_t>(), R"({"Coins":5})");
  const auto refreshed = Call("RefreshAccount", {{"sessionToken", token}, {"appId", kAppId}});
  EXPECT_EQ(refreshed["overrides"], R"({"Coins":5})");
  EXPECT_TRUE(route.GameAccountForToken(gameToken).has_value());

  EXPECT_EQ(Code(Call("DeleteAccount", {{"UserSessionToken", token}, {"GameSessionToken", "other"}})), 1004);
  EXPECT_TRUE(
      Call("DeleteAccount", {{"UserSessionToken", token}, {"GameSessionToken", gameToken}})["Successful"].get<bool>());
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", token}, {"appId", kAppId}})), 1114);
  EXPECT_EQ(Code(Call("Login", {{"appId", kAppId}, {"credentials", {{"credentialType", 1}, {"credentialKey", "d1"}}}})),
            1114);
  EXPECT_FALSE(route.GameAccountForToken(gameToken).has_value());
}

TEST_F(IdentityRouteTest, TheResetTokenTravelsOnlyInTheMailAndWorksOnce) {
  ASSERT_TRUE(CreateWithEmail("ada@example.com")["Successful"].get<bool>());
  EXPECT_EQ(Code(Call("ResetPassword", {{"appId", kAppId}, {"email", "nobody@example.com"}, {"deepLink", true}})),
            1108);
  const auto reset = Call("ResetPassword", {{"appId", kAppId}, {"email", "ada@example.com"}, {"deepLink", true}});
  ASSERT_TRUE(reset["Successful"].get<bool>());
  EXPECT_EQ(reset["Hash"], "");
  EXPECT_EQ(reset["Token"], "");

  const auto outbox = route.Outbox();
  ASSERT_EQ(outbox.size(), 2U);
  EXPECT_EQ(outbox[0].Kind, "confirm");
  EXPECT_EQ(outbox[1].Kind, "recover");
  EXPECT_EQ(outbox[1].Address, "ada@example.com");
  const auto link = outbox[1].Body.find(IdentityRoute::ResetLinkPrefix);
  ASSERT_NE(link, std::string::npos);
  const std::string query = outbox[1].Body.substr(link + std::string(IdentityRoute::ResetLinkPrefix).size());
  const std::string token = query.substr(6, query.find('&') - 6);
  const std::string hash = query.substr(query.find("&hash=") + 6);

  auto change = [&](const std::string& t, const std::string& h) {
    return Call("ChangePasswordWithToken", {{"token", t}, {"hash", h}, {"password", "new pw"}, {"appId", kAppId}});
  };
  EXPECT_EQ(Code(change(token, "wrong")), 1113);
  EXPECT_TRUE(change(token, hash)["Successful"].get<bool>());
  EXPECT_EQ(Code(change(token, hash)), 1113);
  EXPECT_EQ(Code(LoginByEmail("ada@example.com", kPassword)), 1108);
  EXPECT_TRUE(LoginByEmail("ada@example.com", "new pw")["Successful"].get<bool>());

  Call("ResetPassword", {{"appId", kAppId}, {"email", "ada@example.com"}, {"deepLink", true}});
  const auto late = route.Outbox().back().Body;
  const std::string lateQuery =
      late.substr(late.find(IdentityRoute::ResetLinkPrefix) + std::string(IdentityRoute::ResetLinkPrefix).size());
  now += IdentityRoute::ResetTokenLifetime + 1min;
  EXPECT_EQ(Code(change(lateQuery.substr(6, lateQuery.find('&') - 6), lateQuery.substr(lateQuery.find("&hash=") + 6))),
            1113);
}

TEST_F(IdentityRouteTest, EachSignInHasASessionOfItsOwnAndLeavesTheOthersSignedIn) {
  const auto created = CreateWithEmail("cy@example.com");
  const auto gameAccount = created["Account"]["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
  std::vector<std::string> tokens = {Token(created)};
  // Another device signs in by address, this one again by its device key, then a password change.
  tokens.push_back(Token(LoginByEmail("cy@example.com", kPassword)));
  tokens.push_back(
      Token(Call("Login", {{"appId", kAppId},
                           {"credentials", {{"credentialType", 1}, {"credentialKey", "device-cy@example.com"}}}})));
  Call("ResetPassword", {{"appId", kAppId}, {"email", "cy@example.com"}, {"deepLink", true}});
  const std::string mail = route.Outbox().back().Body;
  const std::string query = mail.substr(mail.find('?') + 1);
  tokens.push_back(Token(Call("ChangePasswordWithToken", {{"token", query.substr(6, query.find('&') - 6)},
                                                          {"hash", query.substr(query.find("&hash=") + 6)},
                                                          {"password", "new pw"},
                                                          {"appId", kAppId}})));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), tokens[i]), 1);
    const auto refreshed = Call("RefreshAccount", {{"sessionToken", tokens[i]}, {"appId", kAppId}});
    ASSERT_TRUE(refreshed["Successful"].get<bool>());
    EXPECT_EQ(Token(refreshed), tokens[i]);
    EXPECT_EQ(route.UserSessionOf(tokens[i], gameAccount, now), IdentityRoute::UserSession::Valid);
  }

  now += IdentityRoute::UserTokenLifetime + 1h;
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", tokens[0]}, {"appId", kAppId}})), 1005);
  const std::string fresh = Token(LoginByEmail("cy@example.com", "new pw"));
  EXPECT_TRUE(Call("RefreshAccount", {{"sessionToken", fresh}, {"appId", kAppId}})["Successful"].get<bool>());
  EXPECT_EQ(Code(Call("RefreshAccount", {{"sessionToken", tokens[0]}, {"appId", kAppId}})), 1004)
      << "a sign-in clears the sessions that ran out";
}

TEST_F(IdentityRouteTest, ABodyThatIsNotAnObjectIsARequestParseError) {
  for (const std::string body : {"", "[]", "{", "7"}) {
    const auto reply = route.Handle({"POST", "/Identity", {{"Action", "Login"}}, body}, now);
    EXPECT_EQ(Code(Json::parse(reply.Body)), 1002) << body;
  }
  EXPECT_EQ(route.Handle({"POST", "/Identity", {{"Action", "Nope"}}, "{}"}, now).Status, 404);
}

TEST(IdentityRouteStoreTest, AccountsSurviveAReopenOfTheStore) {
  Common::TempDirectory directory;
  std::string token;
  {
    ServiceStore store(directory / "services.sqlite");
    IdentityRoute route(store);
    const auto reply = route.Handle(
        {"POST",
         "/Identity",
         {{"Action", "CreateAccount"}},
         Json{{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}}.dump()},
        std::chrono::system_clock::now());
    token = Json::parse(reply.Body)["Account"]["sessionToken"].get<std::string>();
  }
  ServiceStore store(directory / "services.sqlite");
  IdentityRoute route(store);
  const auto refreshed = route.Handle(
      {"POST", "/Identity", {{"Action", "RefreshAccount"}}, Json{{"sessionToken", token}, {"appId", kAppId}}.dump()},
      std::chrono::system_clock::now());
  EXPECT_TRUE(Json::parse(refreshed.Body)["Successful"].get<bool>());
  EXPECT_EQ(store.SchemaVersion(), 2) << "the host's own migrations are counted apart";
}

TEST(IdentityRouteStoreTest, AUsersTokenFromBeforeSessionsStillSignsIn) {
  Common::TempDirectory directory;
  ServiceStore store(directory / "services.sqlite");
  // The identity tables as the first version of the service made them, with one signed-in user.
  store.MigrateSchema(
      "identity",
      {"CREATE TABLE identity_users (id INTEGER PRIMARY KEY AUTOINCREMENT, session_token TEXT NOT NULL UNIQUE,"
       " token_expires INTEGER NOT NULL, deleted INTEGER NOT NULL DEFAULT 0, overrides TEXT NOT NULL DEFAULT '');"
       "CREATE TABLE identity_credentials (id INTEGER PRIMARY KEY AUTOINCREMENT,"
       " user_id INTEGER NOT NULL REFERENCES identity_users(id), type INTEGER NOT NULL, key TEXT NOT NULL,"
       " password_hash TEXT, verified INTEGER NOT NULL DEFAULT 0, UNIQUE (type, key));"
       "CREATE TABLE identity_game_accounts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
       " user_id INTEGER NOT NULL REFERENCES identity_users(id), app_id INTEGER NOT NULL,"
       " session_token TEXT NOT NULL UNIQUE);"
       "CREATE TABLE identity_reset_tokens (token_digest TEXT PRIMARY KEY, hash TEXT NOT NULL,"
       " user_id INTEGER NOT NULL REFERENCES identity_users(id), expires INTEGER NOT NULL,"
       " used INTEGER NOT NULL DEFAULT 0);"
       "CREATE TABLE identity_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, address TEXT NOT NULL, kind TEXT NOT NULL,"
       " body TEXT NOT NULL)"});
  store.Transact([](sqlite3* db) {
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO identity_users (session_token, token_expires) VALUES ('old-token', 4102444800);"
                           "INSERT INTO identity_game_accounts (user_id, app_id, session_token) VALUES (1, 7001, 'g');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  });

  IdentityRoute route(store);
  const auto refreshed = route.Handle({"POST",
                                       "/Identity",
                                       {{"Action", "RefreshAccount"}},
                                       Json{{"sessionToken", "old-token"}, {"appId", kAppId}}.dump()},
                                      std::chrono::system_clock::now());
  const Json reply = Json::parse(refreshed.Body);
  ASSERT_TRUE(reply["Successful"].get<bool>());
  EXPECT_EQ(reply["Account"]["sessionToken"], "old-token");
  EXPECT_EQ(reply["Account"]["sessionTokenExpires"], 4102444800);
}

TEST(IdentityRouteStoreTest, AChildProcessTestSetsOverridesThroughTheControlPort) {
  Engine::TestLoop loop;
  LocalServicesTestBed bed(LocalServicesTestBed::Control::On);
  Engine::HttpClient client;
  Engine::HttpClientSettings settings;
  settings.CertificateAuthorityFile = bed.Host().CaFile().string();
  client.SetSettings(settings);
  auto post = [&](const std::string& url, const Json& body) {
    Engine::HttpRequest request;
    request.Method = "POST";
    request.Url = url;
    const std::string text = body.dump();
    request.Body.assign(text.begin(), text.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  };
  const auto created =
      Json::parse(post(bed.Host().BaseUrl() + "/Identity?Action=CreateAccount",
                       {{"appId", kAppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "d1"}}}}})
                      .Text());
  const std::string control = "https://127.0.0.1:" + std::to_string(bed.Host().ControlPort());
  EXPECT_EQ(
      post(control + "/Control/Overrides", {{"userAccountId", created["Account"]["AccountId"]}, {"overrides", "{}x"}})
          .StatusCode,
      200);
  EXPECT_EQ(post(control + "/Control/Overrides", {{"userAccountId", "1"}}).StatusCode, 400);
  const auto refreshed = Json::parse(post(bed.Host().BaseUrl() + "/Identity?Action=RefreshAccount",
                                          {{"sessionToken", created["Account"]["sessionToken"]}, {"appId", kAppId}})
                                         .Text());
  EXPECT_EQ(refreshed["overrides"], "{}x");
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
