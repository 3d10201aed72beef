/*
 * Runs the ad telemetry commands against a test player and checks what they leave in its record.
 * The fixture registers the commands and installs a fake remote configuration, so a test can
 * create a command, run it through the bed and read the record back. The last test instead swaps
 * the global player and simulation to see when Record enqueues.
 */
#include "features/ads/AdLogCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/ports/IRemoteConfiguration.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// Answers from Values and otherwise returns the caller's default, so a test overrides only the
// settings it names.
class FakeRemoteConfiguration : public IRemoteConfiguration {
 public:
  std::int32_t GetInt(const std::string& name, std::int32_t defaultVal) const override {
    const auto found = Values.find(name);
    return found != Values.end() ? found->second : defaultVal;
  }
  std::map<std::string, std::int32_t> Values;
};

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

class AdLogCommandsTest : public ::testing::Test {
 protected:
  AdLogCommandsTest() : bed_(Content()) {
    // The bed's registry needs the commands before a test can run one.
    AdLogCommands::Register(bed_.Registry);
    ServiceLocator::SetRemoteConfiguration(&configuration_);
  }

  // Gives the CPMs under one key in stored order; a missing key gives an empty vector, which the
  // banner check relies on.
  std::vector<float> Samples(const std::string& key) {
    std::vector<float> samples;
    const auto& records = bed_.Record().ad_revenue_records();
    if (const auto found = records.find(key); found != records.end())
      for (const auto& record : found->second.records()) samples.push_back(record.observed_cpm());
    return samples;
  }

  PlayerTestBed bed_;
  FakeRemoteConfiguration configuration_;
};

TEST_F(AdLogCommandsTest, TheQualityScoreStartsAtAHundredAndStaysWithinBounds) {
  struct Case {
    const char* name;
    bool init;
    std::int32_t start;
    bool success;
    std::int32_t expected;
  };
  // While the init flag is false the start of 0 is ignored and the score counts from 100: a
  // failure gives 98, and a success would give 104 but is capped at 100. With the flag true, 1
  // less 2 stops at 0, and 50 plus 4 is 54.
  const std::vector<Case> cases = {
      {"a first failure", false, 0, false, 98},
      {"a first success is capped", false, 0, true, 100},
      {"a failure at 1", true, 1, false, 0},
      {"a success at 50", true, 50, true, 54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fields are set anew for each case, because the cases share one record.
    bed_.Record().set_itt_quality_score_init(c.init);
    bed_.Record().set_itt_quality_score(c.start);
    EXPECT_TRUE(bed_.Run(LogIttQualityCommand::Create(c.success)).successful());
    EXPECT_EQ(bed_.Record().itt_quality_score(), c.expected);
    EXPECT_TRUE(bed_.Record().itt_quality_score_init());
  }
}

TEST_F(AdLogCommandsTest, RevenueSamplesGoUnderTheCategoryAndItsVariantWithinTheWindow) {
  bed_.Run(LogAdRevenueCommand::Create("itt", 2.5F, true));
  bed_.Run(LogAdRevenueCommand::Create("banner", 1.0F, true));
  // A high interstitial sample is stored twice, under its variant and under the plain category.
  EXPECT_EQ(Samples("itt_high"), std::vector<float>{2.5F});
  EXPECT_EQ(Samples("itt"), std::vector<float>{2.5F});
  EXPECT_EQ(Samples("banner"), std::vector<float>{1.0F});
  EXPECT_TRUE(Samples("banner_high").empty()) << "banners only under their own name";

  // With a window of 3, the fourth sample pushes out the first, 1.0.
  configuration_.Values["ad_cpm_samples"] = 3;
  for (float cpm : {1.0F, 2.0F, 3.0F, 4.0F}) bed_.Run(LogAdRevenueCommand::Create("rv", cpm, false));
  EXPECT_EQ(Samples("rv_default"), (std::vector<float>{2.0F, 3.0F, 4.0F})) << "the last three, in order";
  EXPECT_EQ(Samples("rv"), (std::vector<float>{2.0F, 3.0F, 4.0F}));
}

TEST_F(AdLogCommandsTest, CountersGrowAndAMissingHistoryIsLeftAlone) {
  bed_.Run(LogHighCPMCommand::Create(true));
  bed_.Run(LogHighCPMCommand::Create(true));
  bed_.Run(LogHighCPMCommand::Create(false));
  EXPECT_EQ(bed_.Record().high_cpm_rv_load_count(), 2);
  EXPECT_EQ(bed_.Record().high_cpm_itt_load_count(), 1);

  // Without a history the command must succeed and must not create one; once a history with 4 seen
  // exists, it counts 5.
  bed_.Record().clear_player_history();
  EXPECT_TRUE(bed_.Run(LogRewardedVideoSeenCommand::Create("wheel")).successful());
  EXPECT_FALSE(bed_.Record().has_player_history());
  bed_.Record().mutable_player_history()->set_rvs_seen(4);
  bed_.Run(LogRewardedVideoSeenCommand::Create("wheel"));
  EXPECT_EQ(bed_.Record().player_history().rvs_seen(), 5);
}

TEST_F(AdLogCommandsTest, RecordEnqueuesOnlyOnceThereIsAPlayerAndASimulation) {
  RecordingSimulation simulation;
  ServiceLocator::SetSimulationManager(&simulation);
  LogAdRevenueCommand::Record("rv", 15.625F, true);
  ASSERT_EQ(simulation.Commands.size(), 1U);
  EXPECT_EQ(simulation.Commands[0].log_ad_revenue().category_name(), "rv");
  EXPECT_FLOAT_EQ(simulation.Commands[0].log_ad_revenue().observed_cpm(), 15.625F);
  EXPECT_TRUE(simulation.Commands[0].log_ad_revenue().is_high_cpm());

  auto* player = GameState::Player();
  GameState::SetPlayer(nullptr);
  LogAdRevenueCommand::Record("rv", 1.0F, false);
  // The player is put back before the simulation is removed, so each of the two calls lacks
  // exactly one of them and the count stays at 1.
  GameState::SetPlayer(player);
  ServiceLocator::SetSimulationManager(nullptr);
  LogAdRevenueCommand::Record("rv", 1.0F, false);
  EXPECT_EQ(simulation.Commands.size(), 1U);
}

}  // namespace
}  // namespace Vevidu::Game
