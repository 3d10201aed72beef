/*
 * Feeds small JSON documents to AdSettings and checks whether each is accepted, which error lines
 * it leaves, and which placements, slots and providers come out. Parsing is tested on text passed
 * in directly. The last test goes through Load, which takes its text from GameState, so it sets
 * that shared text and puts it back at the end.
 */
#include "features/ads/AdSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "features/ads/BakedAdConfiguration.h"

namespace Vevidu::Game {
namespace {

// The default iOS entry has just a mediation key, the least that passes, so a case that varies the
// Android entry can fail on Android alone.
std::string Document(const std::string& android, const std::string& ios = R"({"MediationKey": "k-ios"})") {
  return R"({"applovin": {"iOS": )" + ios + R"(, "Android": )" + android + "}}";
}

// An absent list reads as no names, so a failed lookup shows up as a mismatch and not as a null
// dereference.
std::vector<std::string> Names(const AdPlacementList* list) {
  std::vector<std::string> names;
  if (list != nullptr)
    for (const auto& placement : *list) names.push_back(placement->PlacementName);
  return names;
}

TEST(AdSettingsTest, DocumentsParseOrFailAsAWhole) {
  struct Case {
    const char* name;
    std::string raw;
    bool parses;
    const char* logged;  // an error line the case must leave
  };
  // The parse result and the logged line are separate checks: the document without a wrapper logs
  // an error and still parses. The 7 under a disabled platform does no harm because placements are
  // read only when "Enabled" is true. A nameless placement standing alone refuses the document,
  // while inside a list it is merely skipped.
  const std::vector<Case> cases = {
      {"an array root", "[1, 2]", false, "Failed to parse ad configuration - was not a dictionary"},
      {"no applovin wrapper", R"({"iOS": {"MediationKey": "a"}, "Android": {"MediationKey": "b"}})", true,
       "Failed to parse applovin settings, falling back to non-specified (ironsource) settings"},
      {"iOS missing", R"({"applovin": {"Android": {"MediationKey": "b"}}})", false,
       "Failed to parse platform settings for iOS was not set"},
      {"no mediation key", Document(R"({"Enabled": true})"), false,
       "Failed to parse platform ad settings Android - no mediation key"},
      {"disabled with malformed placements",
       Document(R"({"MediationKey": "b", "Enabled": false, "Placements": {"RewardedVideo": 7}})"), true, nullptr},
      {"a single placement without a name",
       Document(R"({"MediationKey": "b", "Enabled": true, "Placements": {"RewardedVideo": {"Enabled": true}}})"), false,
       "Caught exception parsing ad mediation settings: "},
      {"not JSON", "{", false, "Caught exception parsing ad mediation settings: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink logs;
    const auto settings = AdSettings::LoadFromRaw(c.raw);
    EXPECT_EQ(settings.has_value(), c.parses);
    if (c.logged != nullptr) {
      EXPECT_FALSE(logs.Matching(c.logged).empty());
    }
  }
}

TEST(AdSettingsTest, PlacementListsKeepDocumentOrderAndSkipBadElements) {
  Engine::TestLogSink logs;
  // The second RewardedVideo element has no name, so of three elements rv-1 and rv-3 remain, in
  // that order.
  auto settings = AdSettings::LoadFromRaw(Document(R"({"MediationKey": "b", "Enabled": true,
      "Placements": {
        "RewardedVideo": [{"PlacementName": "rv-1", "Enabled": true}, {"Enabled": true},
                          {"PlacementName": "rv-3", "PlacementStatsName": "highcpm"}],
        "MainAdBar": {"PlacementName": "bar", "Position": "TopCenter", "Color": "#102030", "Size": "320x50"}},
      "AmazonAPSPlacements": {"banner": {"PlacementName": "slot-b"}},
      "Configuration": {"net": {"ApiKey": "x", "AppId": "y"}, "broken": "text"}})"));
  ASSERT_TRUE(settings.has_value());
  auto& android = settings->PlatformSettings.at("Android");
  EXPECT_EQ(Names(android.Find("RewardedVideo")), (std::vector<std::string>{"rv-1", "rv-3"}));
  // The one bad element leaves each of these two messages exactly once.
  EXPECT_EQ(logs.Matching("Failed to parse placement configuration RewardedVideo for platform Android").size(), 1U);
  EXPECT_EQ(logs.Matching("Failed to parse RewardedVideo for platform Android").size(), 1U);
  const auto& bar = *android.Find("MainAdBar")->front();
  EXPECT_EQ(bar.PlacementFriendlyName, "MainAdBar");
  EXPECT_EQ(bar.PlacementPosition, "TopCenter");
  EXPECT_EQ(bar.PlacementColor, "#102030");
  EXPECT_FALSE(bar.Enabled) << "a placement without \"Enabled\" is off";
  EXPECT_EQ(Names(android.FindAmazonAPS("banner")), (std::vector<std::string>{"slot-b"}));
  EXPECT_EQ(android.Providers.size(), 1U);
  EXPECT_FALSE(logs.Matching("Failed to parse provider config for broken for platform Android").empty());
  // The default iOS entry has no "Enabled", so it gets no placements.
  EXPECT_TRUE(settings->PlatformSettings.at("iOS").Placements.empty());
}

TEST(AdSettingsTest, TheBakedResourceStandsInForAMissingOrBrokenDiscoveryText) {
  RegisterBakedAdConfiguration();
  for (const char* discovery : {"", "{ not json"}) {
    SCOPED_TRACE(discovery);
    GameState::SetRawAdPlatformConfiguration(discovery);
    const auto settings = AdSettings::Load();
    ASSERT_TRUE(settings.has_value());
    // A copy, because Find is not const and the loaded settings are.
    auto android = settings->PlatformSettings.at("Android");
    EXPECT_TRUE(android.Enabled);
    EXPECT_EQ(Names(android.Find("HighCPMInterstitial")), (std::vector<std::string>{"sample-itt-highcpm-0001"}));
  }
  GameState::SetRawAdPlatformConfiguration(Document(R"({"MediationKey": "from-discovery"})"));
  EXPECT_EQ(AdSettings::Load()->PlatformSettings.at("Android").MediationKey, "from-discovery");
  // The text is process-wide and would otherwise reach later tests.
  GameState::SetRawAdPlatformConfiguration("");
}

}  // namespace
}  // namespace Vevidu::Game
