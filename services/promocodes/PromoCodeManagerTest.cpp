// The promotion-code client over a loopback server: the requests it sends
// and how it reads the replies of a check and a claim.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/App.h"
#include "engine/net/TestHttpServer.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/promocodes/PromoErrorCodes.h"

namespace Vevidu::Services::PromoCodes {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

class PromoCodeManagerTest : public ::testing::Test {
 protected:
  PromoCodeManagerTest() { promos.Init(31, "game-token", "user-token", "2.0.1", "device-9"); }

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
  PromoCodeManager promos{requests, server.BaseUrl()};
};

TEST_F(PromoCodeManagerTest, ACheckSendsTheNormalisedCodeAndOnlyAClaimSendsClaim) {
  server.RespondWith(200, R"({"Successful":false,"ErrorCode":5001})", "application/json");
  (void)Await(promos.CheckPromotion(" \tspring-Bloom \n"));
  (void)Await(promos.ClaimPromotion({"voucher-payload", "voucher-signature"}));

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 2U);
  for (const auto& exchange : received) {
    EXPECT_THAT(exchange.target, MatchesRegex("/PromoCodes\\?Action=PromoCode&__cb=[0-9]+"));
    EXPECT_FALSE(exchange.HasHeader("Session-Id"));
  }
  const Common::JsonValue common = {{"DeviceId", "device-9"},
                                    {"Platform", Engine::App::PlatformName()},
                                    {"AppId", 31},
                                    {"GameSessionToken", "game-token"},
                                    {"UserSessionToken", "user-token"},
                                    {"AppVersion", "2.0.1"},
                                    {"DeviceModel", Engine::App::Device().model}};
  Common::JsonValue check = common;
  check["PromoCode"] = "SPRING-BLOOM";
  EXPECT_EQ(received[0].body, check.dump());
  Common::JsonValue claim = common;
  claim["PromoCodePayload"] = "voucher-payload";
  claim["PromoCodeSignature"] = "voucher-signature";
  claim["Claim"] = true;
  EXPECT_EQ(received[1].body, claim.dump());
}

TEST_F(PromoCodeManagerTest, ACheckReplyIsReadWithItsCompletenessChecks) {
  struct Case {
    const char* name;
    std::string reply;
    bool successful;
    std::int32_t code;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"complete without a code",
       R"({"Successful":true,"Contents":"[]","Payload":"p","PayloadSignature":"s"})",
       true,
       PromoErrorCodes::UnknownErrorCode,
       {}},
      {"no contents",
       R"({"Successful":true,"ErrorCode":0,"Contents":"","Payload":"p","PayloadSignature":"s"})",
       false,
       PromoErrorCodes::ResponseParseError,
       {"Response had no promo contents"}},
      {"nothing but the flag",
       R"({"Successful":true,"ErrorCode":0})",
       false,
       PromoErrorCodes::ResponseParseError,
       {"Response had no promo contents", "Response had no payload", "Response had no payload signature"}},
      {"refused: no content checks",
       R"({"Successful":false,"ErrorCode":5002})",
       false,
       PromoErrorCodes::ExpiredPromoCode,
       {}},
      {"an array", "[]", false, PromoErrorCodes::ResponseParseError, {"Failed to parse json correctly"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    server.RespondWith(200, test.reply, "application/json");
    const Engine::TestLogSink log;
    const CheckPromoCommandResult result = Await(promos.CheckPromotion("CODE"));
    EXPECT_EQ(result.Successful, test.successful);
    EXPECT_EQ(result.ErrorCode, test.code);
    EXPECT_EQ(result.PromotionToClaim.has_value(), test.successful);
    EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error), ElementsAreArray(test.errors));
  }
}

TEST_F(PromoCodeManagerTest, AClaimAnsweredWithAnArrayIsAnUnreadableReply) {
  server.RespondWith(200, "[]", "application/json");
  const Engine::TestLogSink log;
  const PromoCodeCommandResult result = Await(promos.ClaimPromotion({"p", "s"}));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, PromoErrorCodes::ResponseParseError);
  EXPECT_EQ(result.Response, nullptr);
  EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error), ElementsAre("Failed to parse json correctly"));
}

}  // namespace
}  // namespace Vevidu::Services::PromoCodes
