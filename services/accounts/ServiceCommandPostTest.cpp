#include "services/accounts/ServiceCommandPost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DictionaryExtensions.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"
#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct EchoResponse : BaseAccountResponse {
  std::string Name;
};

Engine::Logger& TestLog() { return Engine::Logger::Get("Vevidu.Services.Accounts.EchoCommand"); }

// A command with an action that needs escaping, reading one key of its own.
class EchoCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "Echo Me&You"; }
  std::string PostBody() const override { return Write(Common::JsonValue{{"name", "caf\xc3\xa9"}}); }
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override {
    auto response = std::make_shared<EchoResponse>();
    const auto reply = ReadReply(text, *response, TestLog());
    if (!reply) return response;
    if (reply->contains("Name") && !(*reply)["Name"].is_string()) throw std::runtime_error("Name is not text");
    response->Name = Common::DictionaryExtensions::SafeGetString(*reply, "Name");
    return response;
  }
};

// Reads no reply at all, as the bare base does.
class SilentCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "Silent"; }
  std::string PostBody() const override { return "{}"; }
};

class ServiceCommandPostTest : public ::testing::Test {
 protected:
  AccountCommandResult Post(const ServiceCommand& command) {
    const auto task = ServiceCommandPost::Post(requests, command, {server.Url("/Identity"), {}, {}}, TestLog());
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
};

TEST_F(ServiceCommandPostTest, RepliesAsTheCallerSeesThem) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    bool hasResponse;
    bool successful;
    int errorCode;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"a failed exchange", 500, "{}", false, false, 1001, ""},
      {"not JSON", 200, "<html>", true, false, 1003, "Caught parse exception "},
      {"a list", 200, "[]", true, false, 1003, "Failed to parse json correctly"},
      {"an empty object", 200, "{}", true, false, 1000, ""},
      {"success without a code", 200, R"({"Successful":true})", true, true, 1000, ""},
      {"success as text is no success", 200, R"({"Successful":"true","ErrorCode":0})", true, false, 0, ""},
      {"a refusal", 200, R"({"Successful":false,"ErrorCode":1108})", true, false, 1108, ""},
      {"a code as text", 200, R"({"Successful":true,"ErrorCode":"7"})", true, true, 1000, ""},
      {"an own key of the wrong kind", 200, R"({"Successful":true,"ErrorCode":0,"Name":5,"sessionToken":"s3cret"})",
       false, false, 1003, "Failed to parse response Name is not text raw text "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink.Clear();
    server.RespondWith(c.status, c.body, "application/json");
    const auto result = Post(EchoCommand());
    EXPECT_EQ(result.Response != nullptr, c.hasResponse);
    EXPECT_EQ(result.Successful, c.successful);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    if (result.Response) {
      EXPECT_EQ(result.Response->Successful, c.successful);
      EXPECT_NE(result.ResponseAs<EchoResponse>(), nullptr);
    }
    const auto errors = sink.MessagesAt(Engine::LogLevel::Error);
    if (!c.logged.empty()) {
      ASSERT_FALSE(errors.empty());
      EXPECT_THAT(errors.back(), StartsWith(c.logged));
      EXPECT_THAT(errors.back(), ::testing::Not(HasSubstr("s3cret")));
    }
  }
}

TEST_F(ServiceCommandPostTest, TheRequestIsAJsonPostWithTheActionFirstAndNoOtherPairButTheCacheBust) {
  server.RespondWith(200, R"({"Successful":true,"ErrorCode":0,"Name":"x"})", "application/json");
  const auto result = Post(EchoCommand());
  ASSERT_TRUE(result.Successful);
  EXPECT_EQ(result.ResponseAs<EchoResponse>()->Name, "x");
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_THAT(received[0].target, StartsWith("/Identity?Action=Echo%20Me%26You&__cb="));
  EXPECT_EQ(received[0].target.find('&', received[0].target.find("__cb")), std::string::npos);
  EXPECT_THAT(received[0].Header("Content-Type"), StartsWith("application/json"));
  EXPECT_EQ(received[0].body, R"({"name":"caf\u00e9"})");
}

TEST_F(ServiceCommandPostTest, ACommandThatReadsNoReplyGives1003AndNamesTheAction) {
  server.RespondWith(200, R"({"Successful":true,"ErrorCode":0,"Token":"abc"})", "application/json");
  const auto result = Post(SilentCommand());
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, 1003);
  EXPECT_EQ(result.Response, nullptr);
  const auto errors = sink.MessagesAt(Engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(
      errors.back(),
      R"(Failed to parse response for action Silent response {"Successful":true,"ErrorCode":0,"Token":"<masked>"})");
}

TEST(ServiceCommandPostMaskTest, SecretsAreMaskedAndTheRestIsKept) {
  EXPECT_EQ(
      ServiceCommandPost::Masked(
          R"({"sessionToken":"a\"b","Hash":"h","credentialValue":"pw","password":"p","Name":"n","AccountId":3})"),
      R"({"sessionToken":"<masked>","Hash":"<masked>","credentialValue":"<masked>","password":"<masked>","Name":"n","AccountId":3})");
  struct Case {
    std::string reply;
    std::string logged;
  };
  const Case cases[] = {
      {"not json at all", "not json at all"},
      {R"({"Name":"token","UserSessionToken" : "u1", "x":"hash"})",
       R"({"Name":"token","UserSessionToken" : "<masked>", "x":"hash"})"},
      {R"({"Account":{"sessionToken":"s","sessionTokenExpires":5}})",
       R"({"Account":{"sessionToken":"<masked>","sessionTokenExpires":5}})"},
      {R"({"Token":"cut sho)", R"({"Token":"<masked>")"},
      {R"({"Token)", R"({"Token)"},
      // A signed URL is a credential for its blob.
      {R"({"Urls":[{"RequestId":"r1","FullUrl":"https://h/Blob/p?sig=abc"}]})",
       R"({"Urls":[{"RequestId":"r1","FullUrl":"<masked>"}]})"},
      // A compressed reply is no text: logged by its size, never as its raw bytes.
      {std::string("\x1f\x8b\x08\x00\x8b\"Token\"", 10), "<10 bytes>"},
      {R"({"Name":"Équipe","Token":"t"})", R"({"Name":"Équipe","Token":"<masked>"})"},
      // A team's reply signs its chat room: whoever holds the signature joins the room.
      {R"({"Team":{"ChatRoom":{"RoomId":"r9","Signature":"c2ln"}}})",
       R"({"Team":{"ChatRoom":{"RoomId":"r9","Signature":"<masked>"}}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ServiceCommandPost::Masked(c.reply), c.logged) << c.reply;
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
