#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <utility>
#include "common/Json.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "engine/core/TestLogSink.h"
#include "services/accounts/LocalUserAccountState.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/UserAccount.h"

namespace Vevidu::Services::Accounts {
namespace {

using Common::Json;
using Type = UserAccountCredentialType;

UserAccount Read(const std::string& text) { return UserAccount::Parse(Json::Deserialize(text)); }

TEST(UserAccountTest, AnAccountWrittenAndReadBackKeepsAllButTheCredentialValues) {
  const auto account = Read(R"({"AccountId":9000000001,"sessionToken":"u-1","sessionTokenExpires":1893456000,
      "gameAccounts":[{"GameAccountId":5,"sessionToken":"g-5","AppId":7001},{"GameAccountId":6,"AppId":8}],
      "credentials":[{"credentialId":3,"credentialKey":"k","credentialValue":"secret","verified":true,"credentialType":1}]})");
  EXPECT_EQ(account.AccountCredentials[0].CredentialValue, "secret");
  EXPECT_EQ(account.GameAccounts[0].UserAccountId, 9000000001);
  const std::string written = account.Serialize().dump();
  EXPECT_EQ(written.find("secret"), std::string::npos);
  EXPECT_EQ(written, R"({"AccountId":9000000001,"sessionToken":"u-1","sessionTokenExpires":1893456000,)"
                     R"("gameAccounts":[{"GameAccountId":5,"sessionToken":"g-5","AppId":7001},)"
                     R"({"GameAccountId":6,"sessionToken":"","AppId":8}],)"
                     R"("credentials":[{"credentialId":3,"credentialKey":"k","verified":true,"credentialType":1}]})");
  const auto again = UserAccount::Parse(account.Serialize());
  EXPECT_EQ(again.SessionTokenExpires.Ticks(), account.SessionTokenExpires.Ticks());
  EXPECT_EQ(again.GameAccounts, account.GameAccounts);
  EXPECT_EQ(again.AccountCredentials[0].CredentialValue, "");
  EXPECT_FALSE(again.TokenExpired());
}

TEST(UserAccountTest, ReadingIsLenientAndSkipsElementsThatAreNotObjects) {
  Engine::TestLogSink sink;
  const auto account = Read(R"({"AccountId":"7","sessionToken":5,"gameAccounts":[1,{"GameAccountId":2,"AppId":1},
      {"GameAccountId":2,"AppId":3}],"credentials":"none"})");
  EXPECT_EQ(account.UserAccountId, 0);
  EXPECT_EQ(account.SessionToken, "");
  // Without an expiry the token counts as expired.
  EXPECT_TRUE(account.TokenExpired());
  ASSERT_EQ(account.GameAccounts.size(), 1U);
  EXPECT_EQ(account.GameAccounts[0].AppId, 3);
  EXPECT_TRUE(account.AccountCredentials.empty());
  EXPECT_EQ(sink.Matching("Incorrect game account format").size(), 1U);
  EXPECT_EQ(Read(R"({"sessionTokenExpires":"2030-01-01T00:00:00Z"})").TokenExpired(), false);
  EXPECT_EQ(Read(R"({"sessionTokenExpires":"soon"})").TokenExpired(), true);
}

TEST(UserAccountTest, QueriesOverCredentialsAndGameAccounts) {
  struct Case {
    std::string name;
    std::vector<Type> types;
    std::string stats;
    bool nonDevice;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"a guest", {Type::DeviceCredentials}, "guest", false, "unknown account"},
      {"device and unknown", {Type::DeviceCredentials, Type::UnknownCredentialType}, "guest", true, "unknown account"},
      {"e-mail and Facebook",
       {Type::EmailCredentials, Type::FacebookCredentials},
       "facebook",
       true,
       "e-mail key0 (EmailCredentials 1,000)"},
      {"Google and Apple",
       {Type::GoogleCredentials, Type::AppleCredentials},
       "google",
       true,
       "Apple key1 (AppleCredentials 1,001)"},
  };
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(Common::Loc::GeneralSheet, "account_login_info_unknown", "unknown account");
  for (const auto& [key, kind] :
       {std::pair{"account_login_info_email", "e-mail"}, {"account_login_info_apple", "Apple"}}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, key,
                        std::string(kind) + " {credentialKey} ({credentialType} {credentialId})");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserAccount account;
    for (std::size_t i = 0; i < c.types.size(); ++i) {
      UserAccountCredentials credential;
      credential.CredentialType = c.types[i];
      credential.CredentialKey = "key" + std::to_string(i);
      credential.CredentialId = 1000 + static_cast<std::int64_t>(i);
      account.PutCredential(credential);
    }
    EXPECT_EQ(account.GetAccountCredentialsTypeForStats(), c.stats);
    EXPECT_EQ(account.HasActiveNonDeviceCredential(), c.nonDevice);
    EXPECT_EQ(account.GetActiveAccountDescriptionText(), c.description);
    EXPECT_EQ(account.Email(), c.types[0] == Type::EmailCredentials ? "key0" : "None");
  }

  const auto twoOfOneApp = Read(R"({"gameAccounts":[{"GameAccountId":8,"AppId":1},{"GameAccountId":4,"AppId":1},
      {"GameAccountId":5,"AppId":2}]})");
  EXPECT_EQ(twoOfOneApp.GetMostRecentAccountForGameId(1)->GameAccountId, 8);
  EXPECT_EQ(twoOfOneApp.GetAccountsByAppId(1).size(), 2U);
  EXPECT_FALSE(twoOfOneApp.GetMostRecentAccountForGameId(3).has_value());
}

TEST(LocalUserAccountStateTest, WhatMakesAnIdentityUnreadable) {
  struct Case {
    std::string name;
    std::string text;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"whole", R"({"KnownUserAccounts":[{"AccountId":4}],"ActiveUserAccount":4,"ActiveGameAccounts":{"7001":12}})",
       true},
      {"a number among the accounts", R"({"KnownUserAccounts":[{"AccountId":4},3],"ActiveGameAccounts":{}})", false},
      {"no active game accounts", R"({"KnownUserAccounts":[]})", false},
      {"known accounts not a list", R"({"KnownUserAccounts":{},"ActiveGameAccounts":{}})", false},
      {"an app id that is not a number", R"({"KnownUserAccounts":[],"ActiveGameAccounts":{"app":1}})", false},
      {"an app id with a tail", R"({"KnownUserAccounts":[],"ActiveGameAccounts":{"12x":1}})", false},
      {"a game account id as text", R"({"KnownUserAccounts":[],"ActiveGameAccounts":{"12":"1"}})", false},
      {"a list", "[]", false},
      {"not JSON", "\x01\x02", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool loaded = true;
    try {
      PersistentDataPathStorageDriver::ParseIdentityText(c.text);
    } catch (const std::exception&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, c.loads);
  }
  const auto state = PersistentDataPathStorageDriver::ParseIdentityText(
      R"({"KnownUserAccounts":[{"AccountId":4,"sessionToken":"a"},{"AccountId":4,"sessionToken":"b"}],
          "ActiveGameAccounts":{"7001":12,"-3":5}})");
  EXPECT_EQ(state.ActiveUserAccount, -1);
  ASSERT_EQ(state.KnownUserAccounts.size(), 1U);
  EXPECT_EQ(state.KnownUserAccounts[0].SessionToken, "b");
  EXPECT_EQ(*state.ActiveGameAccountFor(7001), 12);
  EXPECT_EQ(*state.ActiveGameAccountFor(-3), 5);
  EXPECT_EQ(PersistentDataPathStorageDriver::ParseIdentityText(state.Serialize()).Serialize(), state.Serialize());
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
