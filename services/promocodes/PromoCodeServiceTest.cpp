// The promotion-code client against the local services' seeded codes: every
// refusal of a check, a typed code's normalising, the completeness checks,
// and vouchers claimed once, twice or after a change on the way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/promocodes/PromoErrorCodes.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::PromoCodes {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;

class PromoCodeServiceTest : public ::testing::Test {
 protected:
  PromoCodeServiceTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
  }
  ~PromoCodeServiceTest() override { Engine::HttpClient::Main().SetSettings({}); }
  PromoCodeServiceTest(const PromoCodeServiceTest&) = delete;
  PromoCodeServiceTest& operator=(const PromoCodeServiceTest&) = delete;

  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // The client of a new account of its own.
  std::unique_ptr<PromoCodeManager> NewClient() {
    const std::string device = "device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", kAppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    auto client = std::make_unique<PromoCodeManager>(requests, services.Host().BaseUrl());
    client->Init(kAppId, account["gameAccounts"][0]["sessionToken"].get<std::string>(),
                 account["sessionToken"].get<std::string>(), "1.0.0", device);
    return client;
  }

  // Checks and claims a code, which must succeed both times.
  PendingPromotion Redeem(PromoCodeManager& client, const std::string& code) {
    const CheckPromoCommandResult checked = Await(client.CheckPromotion(code));
    EXPECT_TRUE(checked.Successful) << checked.ErrorCode;
    PendingPromotion voucher = checked.PromotionToClaim.value_or(PendingPromotion{});
    const PromoCodeCommandResult claimed = Await(client.ClaimPromotion(voucher));
    EXPECT_TRUE(claimed.Successful) << claimed.ErrorCode;
    return voucher;
  }

  LocalServicesTestBed services;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;

 private:
  int devices_ = 0;
};

TEST_F(PromoCodeServiceTest, ACheckOfEachSeededCodeAnswersItsOutcome) {
  enum class Before { Nothing, ThisAccountClaimed, AnotherAccountClaimed };
  struct Case {
    const char* typed;
    Before before;
    bool successful;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {"LANTERN500", Before::Nothing, true, PromoErrorCodes::OK},
      // Sent upper-cased and trimmed: the seeds hold upper-case codes only.
      {"  lantern500\t ", Before::Nothing, true, PromoErrorCodes::OK},
      {"NOSUCHCODE", Before::Nothing, false, PromoErrorCodes::UnknownPromoCode},
      {"WINTERTHAW", Before::Nothing, false, PromoErrorCodes::ExpiredPromoCode},
      {"HARVEST2099", Before::Nothing, false, PromoErrorCodes::PrematurePromoCode},
      {"FIRSTCOMER", Before::AnotherAccountClaimed, false, PromoErrorCodes::ClaimsExhaustedPromoCode},
      {"LANTERN500", Before::ThisAccountClaimed, false, PromoErrorCodes::UserAlreadyClaimedPromoCode},
      {"STUDIOVISIT", Before::Nothing, false, PromoErrorCodes::IPRestrictedPromoCode},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    const auto client = NewClient();
    if (test.before == Before::ThisAccountClaimed) Redeem(*client, test.typed);
    if (test.before == Before::AnotherAccountClaimed) Redeem(*NewClient(), test.typed);
    const Engine::TestLogSink log;
    const CheckPromoCommandResult result = Await(client->CheckPromotion(test.typed));
    EXPECT_EQ(result.Successful, test.successful);
    EXPECT_EQ(result.ErrorCode, test.code);
    EXPECT_EQ(result.Contents.has_value(), test.successful);
    EXPECT_EQ(result.PromotionToClaim.has_value(), test.successful);
    const auto info = log.MessagesAt(Engine::LogLevel::Info);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.front(), std::string("Beginning check of promotion code ") + test.typed);
    if (test.successful) {
      EXPECT_THAT(*result.Contents, HasSubstr("e_Coins"));
      EXPECT_FALSE(result.PromotionToClaim->Payload.empty());
      EXPECT_FALSE(result.PromotionToClaim->Signature.empty());
    }
  }
}

TEST_F(PromoCodeServiceTest, ASuccessfulCheckWithEmptyContentsIsAnUnreadableReply) {
  const auto client = NewClient();
  const Engine::TestLogSink log;
  const CheckPromoCommandResult result = Await(client->CheckPromotion("EMPTYBOX"));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, PromoErrorCodes::ResponseParseError);
  EXPECT_FALSE(result.PromotionToClaim.has_value());
  EXPECT_THAT(log.MessagesAt(Engine::LogLevel::Error), ElementsAre("Response had no promo contents"));
}

TEST_F(PromoCodeServiceTest, AClaimedVoucherCountsOncePerAccount) {
  const auto client = NewClient();
  const PendingPromotion voucher = Redeem(*client, "LANTERN500");
  const PromoCodeCommandResult again = Await(client->ClaimPromotion(voucher));
  EXPECT_FALSE(again.Successful);
  EXPECT_EQ(again.ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode);
  // Another account still may.
  Redeem(*NewClient(), "LANTERN500");
}

TEST_F(PromoCodeServiceTest, AVoucherChangedOnTheWayIsRefused) {
  struct Case {
    const char* name;
    void (*change)(PendingPromotion&);
  };
  const std::vector<Case> cases = {
      {"payload", [](PendingPromotion& v) { v.Payload.replace(v.Payload.find("LANTERN500"), 10, "FIRSTCOMER"); }},
      {"signature", [](PendingPromotion& v) { v.Signature[0] = v.Signature[0] == '0' ? '1' : '0'; }},
      {"both emptied", [](PendingPromotion& v) { v = {}; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto client = NewClient();
    const CheckPromoCommandResult checked = Await(client->CheckPromotion("LANTERN500"));
    ASSERT_TRUE(checked.PromotionToClaim.has_value());
    PendingPromotion voucher = *checked.PromotionToClaim;
    test.change(voucher);
    const PromoCodeCommandResult claimed = Await(client->ClaimPromotion(voucher));
    EXPECT_FALSE(claimed.Successful);
    EXPECT_EQ(claimed.ErrorCode, PromoErrorCodes::InvalidClaimPromoCode);
    // The untouched voucher still claims: nothing was counted.
    EXPECT_TRUE(Await(client->ClaimPromotion(*checked.PromotionToClaim)).Successful);
  }
}

TEST_F(PromoCodeServiceTest, AVoucherIssuedToAnotherAccountIsRefused) {
  const CheckPromoCommandResult checked = Await(NewClient()->CheckPromotion("LANTERN500"));
  ASSERT_TRUE(checked.PromotionToClaim.has_value());
  const PromoCodeCommandResult claimed = Await(NewClient()->ClaimPromotion(*checked.PromotionToClaim));
  EXPECT_EQ(claimed.ErrorCode, PromoErrorCodes::InvalidClaimPromoCode);
}

TEST_F(PromoCodeServiceTest, ACheckWithTokensTheIdentityServiceDoesNotKnowIsRefused) {
  PromoCodeManager stranger(requests, services.Host().BaseUrl());
  stranger.Init(kAppId, "unknown-game-token", "unknown-user-token", "1.0.0", "device-x");
  const CheckPromoCommandResult result = Await(stranger.CheckPromotion("LANTERN500"));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorCode, PromoErrorCodes::InvalidUserSessionToken);
}

TEST(PromoCodeSeedsTest, EveryTemplateTheContentsGrantIsPartOfOurContent) {
  const std::filesystem::path seeds(VEVIDU_SERVICE_SEEDS);
  std::set<std::string> registered;
  std::ifstream ids(seeds.parent_path() / "ContentIds.tsv");
  for (std::string line; std::getline(ids, line);) registered.insert(line.substr(0, line.find('\t')));
  ASSERT_TRUE(registered.contains("e_Coins"));

  std::ifstream in(seeds / "promocodes.json");
  const auto codes = Common::Json::Deserialize(std::string(std::istreambuf_iterator<char>(in), {}))["codes"];
  ASSERT_FALSE(codes.empty());
  for (const auto& code : codes) {
    const std::string contents = code["contents"];
    if (contents.empty()) continue;
    // One "name, amount" a line: the name is the template's.
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      const auto comma = line.find(',');
      ASSERT_NE(comma, std::string::npos) << code["code"];
      EXPECT_TRUE(registered.contains(line.substr(0, comma))) << code["code"];
    }
  }
}

}  // namespace
}  // namespace Vevidu::Services::PromoCodes
