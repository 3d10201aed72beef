/*
 * Checks the support facts directly and through the mail written from them. The fixture fills a
 * player's record, the build environment and the device with known values, and its reader has no
 * geo or token source. One test builds its own reader with both, to follow a late push token into
 * the mail. Device, culture and environment are set through static calls, so whatever a test
 * changes there is put back.
 */
#include "player/rules/SupportMailFactsReader.h"

#include <gtest/gtest.h>

#include "common/RecordingEmailComposer.h"
#include "common/SupportEmail.h"
#include "common/text/CultureInfo.h"
#include "engine/device/App.h"
#include "player/Environment.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

// Content of one resource: the player needs some.
TestContentPack SmallPack() {
  TestContentPack pack;
  TestResources::Add(pack, 9001, 0, 10);
  return pack;
}

class SupportMailFactsReaderTest : public ::testing::Test {
 protected:
  SupportMailFactsReaderTest() {
    // Set outside the fixture's own members, hence the reset in the destructor: later tests must
    // not see this device.
    Engine::App::SetDevice(Engine::DeviceInfo{"Bench Rig 7", "Debian 12"});
    bed.Environment.DeviceId = "device-42";
    game::Player& record = bed.Record();
    *record.mutable_install_date() = game::ToTimestamp(bed.Now().AddDays(-40));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the mail shows as 01:02:05.
    record.set_session_seconds(3725);
    record.set_lifetime_spend_cents(250);
  }
  ~SupportMailFactsReaderTest() override { Engine::App::Reset(); }

  PlayerRulesTestBed bed{SmallPack()};
  SupportMailFactsReader reader{"Pellmora", "4101", "support@pellmora.example"};
};

TEST_F(SupportMailFactsReaderTest, TheFactsComeFromTheRecordTheBuildAndTheDevice) {
  const Common::SupportMailFacts facts = reader.ReadNow();
  EXPECT_EQ(facts.PlayerId, PlayerRulesTestBed::PlayerId);
  EXPECT_EQ(facts.AppVersion, "1.10.000");
  EXPECT_EQ(facts.Platform, "android");
  EXPECT_EQ(facts.DeviceModel, "Bench Rig 7");
  EXPECT_EQ(facts.OperatingSystem, "Debian 12");
  EXPECT_EQ(facts.DeviceId, "device-42");
  EXPECT_EQ(facts.InstallDate, bed.Now().AddDays(-40));
  EXPECT_EQ(facts.GameNow, bed.Now());
  EXPECT_EQ(facts.SessionSeconds, 3725);
  EXPECT_EQ(facts.ForcedInterstitialsSeen, 0) << "no history yet";
  EXPECT_EQ(facts.RevenueCode, "(3-0)");
  EXPECT_EQ(facts.InstallNetwork, "Unknown");
  EXPECT_FALSE(facts.Geo.has_value());
  EXPECT_FALSE(facts.ScreenName.has_value()) << "no social service installed";
  EXPECT_EQ(Common::SupportEmail::SegmentCode(facts), "1.1.P");
}

TEST_F(SupportMailFactsReaderTest, ThePromptedMailDescribesTheCurrentPlayer) {
  // Fixes the culture so that the expected text does not depend on the machine's settings.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo::InvariantCulture());
  Common::RecordingEmailComposer composer;
  Common::SupportEmail email(reader, composer, nullptr);
  const auto prompted = email.Prompt(std::nullopt);
  // Reset ahead of the assertions, because a failing ASSERT leaves the test at once and would skip
  // it.
  Common::CultureInfo::ResetCurrentCulture();
  ASSERT_TRUE(prompted.IsCompletedSuccessfully());
  const std::string& body = composer.LastMail()->Body;
  EXPECT_NE(body.find("<br/>Player Id: 4242<br/>"), std::string::npos);
  EXPECT_NE(body.find("<br/>TPT: 01:02:05<br/>"), std::string::npos);
  EXPECT_EQ(composer.LastMail()->Subject, "Pellmora Support Request (Version: 1.10.000, Build: 1.1.P)");
}

TEST_F(SupportMailFactsReaderTest, TheBootsGeoDataAndAwaitedPushTokenReachTheMail) {
  // Keeps the token back until the test supplies it. Declared before the reader, whose source
  // refers to it.
  Engine::Promise<std::optional<std::string>> token;
  SupportMailFactsReader handed(
      "Pellmora", "4101", "support@pellmora.example",
      {.Geo = [] { return std::optional<Common::SupportMailGeo>({.Country = "France", .CountryIso = "FR"}); },
       .PushToken = [&token] { return token.GetTask(); }});
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo::InvariantCulture());
  Common::RecordingEmailComposer composer;
  Common::SupportEmail email(handed, composer, nullptr);
  const auto prompted = email.Prompt(std::nullopt);
  EXPECT_FALSE(prompted.IsCompleted()) << "the mail waits for the push token";
  // The waiting mail is completed within this call, as the check below shows, so the culture must
  // stay fixed until it returns.
  token.SetResult("push-token-9");
  Common::CultureInfo::ResetCurrentCulture();
  ASSERT_TRUE(prompted.IsCompletedSuccessfully());
  const std::string& body = composer.LastMail()->Body;
  EXPECT_NE(body.find("<br/>Country: France<br/>"), std::string::npos) << body;
  EXPECT_NE(body.find("<br/>Firebase Token: push-token-9<br/>"), std::string::npos) << body;
  EXPECT_EQ(composer.LastMail()->Subject, "Pellmora Support Request (Version: 1.10.000, Build: 1.1.PH)");
}

TEST_F(SupportMailFactsReaderTest, WithoutABuildEnvironmentTheReadFails) {
  Environment::SetCurrent(nullptr);
  // Read reports the missing environment through its task, where ReadNow would throw. EXPECT lets
  // the test go on and restore the environment even when the check fails.
  EXPECT_TRUE(reader.Read().IsFaulted());
  Environment::SetCurrent(&bed.Environment);
}

}  // namespace
}  // namespace Vevidu::Game
