#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/testing/FixedSystemRandom.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "services/accounts/AttachCredentialsCommand.h"
#include "services/accounts/ChangePasswordWithTokenCommand.h"
#include "services/accounts/CreateGameAccountCommand.h"
#include "services/accounts/CreateUserAccountCommand.h"
#include "services/accounts/DeleteUserAccountCommand.h"
#include "services/accounts/LoginToAccountCommand.h"
#include "services/accounts/RefreshAccountCommand.h"
#include "services/accounts/ResetPasswordCommand.h"

namespace Vevidu::Services::Accounts {
namespace {

constexpr std::int64_t kAppId = 7001;
const std::string kDevice = R"("deviceId":"dev-1","platform":"Android","deviceModel":"Pixel 9")";

class IdentityCommandsTest : public ::testing::Test {
 protected:
  IdentityCommandsTest() {
    Engine::App::SetDeviceUniqueId("dev-1");
    Engine::App::SetPlatformName("Android");
    Engine::DeviceInfo device;
    device.model = "Pixel 9";
    Engine::App::SetDevice(device);
  }
  ~IdentityCommandsTest() override { Engine::App::Reset(); }
};

TEST_F(IdentityCommandsTest, EveryActionWritesItsKeysInTheirCaseAndOrder) {
  struct Case {
    std::string action;
    std::function<std::unique_ptr<BaseAccountCommand>()> make;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"Login", [] { return std::make_unique<LoginToAccountCommand>(kAppId, "a@b.co", "pw", ""); },
       "{" + kDevice +
           R"(,"credentials":{"credentialType":2,"credentialKey":"a@b.co","credentialValue":"pw"},"appId":7001})"},
      {"Login", [] { return std::make_unique<LoginToAccountCommand>(kAppId, "a@b.co", "pw", "u-tok"); },
       "{" + kDevice +
           R"(,"sessionToken":"u-tok","credentials":{"credentialType":2,"credentialKey":"a@b.co","credentialValue":"pw"},"appId":7001})"},
      {"Login", [] { return std::make_unique<LoginToAccountCommand>(kAppId, std::string("dev-key")); },
       "{" + kDevice + R"(,"credentials":{"credentialType":1,"credentialKey":"dev-key"},"appId":7001})"},
      {"CreateGameAccount",
       [] { return std::make_unique<CreateGameAccountCommand>(kAppId, "u-tok", "1.2.3", R"({"x":1})"); },
       "{" + kDevice + R"(,"sessionToken":"u-tok","appVersion":"1.2.3","appId":7001,"experimentState":"{\"x\":1}"})"},
      {"CreateGameAccount",
       [] { return std::make_unique<CreateGameAccountCommand>(kAppId, std::nullopt, "1.2.3", "{}"); },
       "{" + kDevice + R"(,"sessionToken":null,"appVersion":"1.2.3","appId":7001,"experimentState":"{}"})"},
      {"RefreshAccount", [] { return std::make_unique<RefreshAccountCommand>(kAppId, "u-tok", "{}"); },
       R"({"sessionToken":"u-tok","appId":7001,"experimentState":"{}"})"},
      {"RefreshAccount",
       [] {
         auto command = std::make_unique<RefreshAccountCommand>(kAppId, "u-tok", "{}");
         command->_ImpersonateId = 42;
         return command;
       },
       R"({"sessionToken":"u-tok","appId":7001,"experimentState":"{}","impersonateId":42})"},
      {"AttachCredentials",
       [] {
         auto command = std::make_unique<AttachCredentialsCommand>();
         command->AppId = kAppId;
         command->CredentialType = UserAccountCredentialType::EmailCredentials;
         command->CredentialKey = "a@b.co";
         command->CredentialValue = "pw";
         command->SessionToken = "u-tok";
         return command;
       },
       "{" + kDevice +
           R"(,"appId":7001,"sessionToken":"u-tok","credentials":{"credentialType":2,"credentialKey":"a@b.co","credentialValue":"pw"}})"},
      {"ChangePasswordWithToken",
       [] {
         auto command = std::make_unique<ChangePasswordWithTokenCommand>();
         command->Token = "t";
         command->Hash = "h";
         command->NewPassword = "new";
         command->AppId = kAppId;
         return command;
       },
       "{" + kDevice + R"(,"token":"t","hash":"h","password":"new","appId":7001})"},
      {"ResetPassword",
       [] {
         auto command = std::make_unique<ResetPasswordCommand>();
         command->AppId = kAppId;
         command->Email = "a@b.co";
         return command;
       },
       "{" + kDevice + R"(,"appId":7001,"email":"a@b.co","deepLink":true})"},
      {"DeleteAccount",
       [] {
         auto command = std::make_unique<DeleteUserAccountCommand>();
         command->AppId = kAppId;
         command->AppVersion = "1.2.3";
         command->GameSessionToken = "g-tok";
         command->UserSessionToken = "u-tok";
         return command;
       },
       R"({"DeviceId":"dev-1","Platform":"Android","DeviceModel":"Pixel 9","AppVersion":"1.2.3","AppId":7001,)"
       R"("GameSessionToken":"g-tok","UserSessionToken":"u-tok"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto command = c.make();
    EXPECT_EQ(command->ActionName(), c.action);
    EXPECT_EQ(command->PostBody(), c.body);
  }
}

TEST_F(IdentityCommandsTest, CreateAccountEndsItsCredentialsWithANewDeviceCredential) {
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  const CreateUserAccountCommand anonymous(kAppId, "{}", "1.2.3", std::nullopt, std::nullopt);
  EXPECT_TRUE(std::regex_match(anonymous.DeviceCredentialKey(), guid));
  EXPECT_EQ(anonymous.PostBody(), "{" + kDevice + R"(,"appVersion":"1.2.3","experimentState":"{}",)" +
                                      R"("credentials":[{"credentialType":1,"credentialKey":")" +
                                      anonymous.DeviceCredentialKey() + R"("}],"appId":7001})");
  const CreateUserAccountCommand withEmail(kAppId, "{}", "1.2.3", "a@b.co", "pw");
  EXPECT_NE(withEmail.DeviceCredentialKey(), anonymous.DeviceCredentialKey());
  EXPECT_EQ(withEmail.PostBody(),
            "{" + kDevice + R"(,"appVersion":"1.2.3","experimentState":"{}","confirmEmailTemplateId":1,)" +
                R"("credentials":[{"credentialType":2,"credentialKey":"a@b.co","credentialValue":"pw"},)" +
                R"({"credentialType":1,"credentialKey":")" + withEmail.DeviceCredentialKey() + R"("}],"appId":7001})");
}

// The device credential recovers the account: its key is a secret from the system's generator.
TEST_F(IdentityCommandsTest, TheDeviceCredentialKeyComesFromTheSystemsGenerator) {
  const Common::Testing::FixedSystemRandom fixed;
  const CreateUserAccountCommand command(kAppId, "{}", "1.2.3", std::nullopt, std::nullopt);
  EXPECT_EQ(command.DeviceCredentialKey(), Common::Testing::FixedSystemRandom::FilledGuid);
}

TEST_F(IdentityCommandsTest, TheAccountOfAReplyIsReadStrictlyOnlyByTheCreatingActions) {
  const std::string stringAccount = R"({"Successful":true,"ErrorCode":0,"Account":"x"})";
  const LoginToAccountCommand login(kAppId, std::string("dev-key"));
  const auto loginReply = std::dynamic_pointer_cast<LoginUserAccountResult>(login.ParseResponse(stringAccount));
  ASSERT_NE(loginReply, nullptr);
  EXPECT_TRUE(loginReply->Successful);
  EXPECT_FALSE(loginReply->UpdatedUserAccount.has_value());
  const CreateUserAccountCommand create(kAppId, "{}", "1", std::nullopt, std::nullopt);
  EXPECT_THROW(create.ParseResponse(stringAccount), std::exception);
  EXPECT_NO_THROW(create.ParseResponse(R"({"Successful":true,"Account":null})"));

  const std::string account =
      R"({"Successful":true,"ErrorCode":0,"Account":{"AccountId":3,"sessionToken":"u","gameAccounts":)"
      R"([{"GameAccountId":8,"AppId":9},{"GameAccountId":5,"AppId":7001},{"GameAccountId":6,"AppId":7001}]}})";
  const auto created = std::dynamic_pointer_cast<CreateUserAccountResult>(create.ParseResponse(account));
  ASSERT_TRUE(created->NewGameAccount.has_value());
  EXPECT_EQ(created->NewGameAccount->GameAccountId, 5);
  const CreateGameAccountCommand otherApp(12, "u", "1", "{}");
  EXPECT_FALSE(
      std::dynamic_pointer_cast<CreateGameAccountResult>(otherApp.ParseResponse(account))->NewGameAccount.has_value());

  const RefreshAccountCommand refresh(kAppId, "u", "{}");
  const auto refreshed = std::dynamic_pointer_cast<RefreshAccountResult>(refresh.ParseResponse(account));
  EXPECT_EQ(refreshed->PlayerOverrides, "");
  EXPECT_EQ(refreshed->UpdatedUserAccount->UserAccountId, 3);
  const auto reset = std::dynamic_pointer_cast<ResetPasswordResult>(
      ResetPasswordCommand().ParseResponse(R"({"Successful":true,"Hash":5,"Token":"t"})"));
  EXPECT_EQ(reset->Hash, "");
  EXPECT_EQ(reset->Token, "t");
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
