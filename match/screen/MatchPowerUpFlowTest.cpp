/*
 * Plays the power-up flow and the gems video against a hosted match with a fake screen, fake ads
 * and a recording shop. The fixture registers its services, attaches the flow to the screen's
 * control bar and starts a turn. The tests then set balances or free draws, tap, run some frames
 * and read back the recorded resource changes, the counted events, the shop and the turn clock.
 * Table tests go through their rows in one world, so state carries over from row to row unless the
 * loop resets it.
 */
#include "match/screen/MatchPowerUpFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCardController.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchPowerUps.h"
#include "match/screen/PowerUpButton.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/testing/FakeMatchPlayScreen.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/InstalledRecordingShop.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RecordingCelebration.h"
#include "player/rules/ResourceConversionManager.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::FakeMatchPlayScreen;
using Testing::FakeRewardedVideoAds;
using Testing::MatchScreenHost;

constexpr std::int32_t kTimeExtend = KnownETs::ResourceTimeExtend;
constexpr std::int32_t kGems = KnownETs::PremiumCurrency;
constexpr std::int32_t kPrice = 15;

// Prices the time extension in gems on top of the host's default pack. The linear strategy with a
// multiplier of 15 makes one unit cost 15 gems, the "-15" that the tests look for.
TestContentPack PackWithTimeExtend() {
  TestContentPack pack = MatchScreenHost::DefaultPack();
  game::ResourceComponent& powerUp = TestResources::Add(pack, kTimeExtend, 0, 99);
  auto& option = *powerUp.add_conversion_options();
  option.set_entity_template_id(kGems);
  option.set_conversion_type(game::LinearResourceConversionStrategy);
  option.set_conversion_multiplier(kPrice);
  option.set_conversion_floor(1);
  return pack;
}

// Fifteen frames a second keep the long waits cheap: ten simulated seconds take 150 frames.
Engine::HarnessConfig CoarseFrames() {
  Engine::HarnessConfig config;
  config.fixedDelta = 1.0 / 15;
  return config;
}

class MatchPowerUpFlowTest : public ::testing::Test {
 protected:
  MatchPowerUpFlowTest() {
    ServiceLocator::SetResourceConversion(&conversion);
    ServiceLocator::SetRewardedVideos(&ads);
    flow = &MatchPowerUps::Attach(screen, &host.TurnExtend(), {Engine::Ref<MatchControlBar>(*screen.Bar)});
    // Each test thus begins with a running turn clock. It has to be EXPECT, since an ASSERT
    // returns from its function and cannot be used in a constructor.
    EXPECT_TRUE(host.Finish(Handler().StartTurn(0)));
  }
  ~MatchPowerUpFlowTest() override {
    // The locator was given the addresses of members, so they are taken out here, before the
    // members are destroyed.
    ServiceLocator::SetRewardedVideos(nullptr);
    ServiceLocator::SetResourceConversion(nullptr);
  }
  MatchPowerUpFlowTest(const MatchPowerUpFlowTest&) = delete;
  MatchPowerUpFlowTest& operator=(const MatchPowerUpFlowTest&) = delete;

  PellmoraMatchHandler& Handler() { return *screen.MatchHandler(); }
  // Index access creates a wallet entry that is not there yet, and the reference lets a test set a
  // balance without sending a command.
  std::int32_t& Wallet(std::int32_t etid) { return (*host.Match.Record().mutable_wallet())[etid]; }
  int PowerUpsCounted() const {
    int counted = 0;
    for (const auto& call : host.Ui.Stats.Counts) {
      if (call.Action != StatsAction::powerup_used) continue;
      // Checked along with the counting, so the total stands for uses of the time extension and an
      // event naming another template fails the test.
      EXPECT_EQ(std::get<std::string>(call.Properties.at(StatsProp::entity_template_name)), ET::GetName(kTimeExtend));
      ++counted;
    }
    return counted;
  }
  // The resource changes of that template reported to analytics, as "delta source".
  std::vector<std::string> Changes(std::int32_t etid) const {
    std::vector<std::string> lines;
    for (const auto& change : host.Match.Analytics.Changes) {
      // Expiry entries are left out, so the lists hold only what was granted or charged, such as
      // "-1 match_power_up".
      if (change.EntityTemplateId == etid && !change.IsExpiring) {
        lines.push_back(std::to_string(change.Delta) + " " + change.Source);
      }
    }
    return lines;
  }
  // Lets the time-extension banner play out.
  void FinishBanner() {
    // Gives up after ten simulated seconds. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !host.TurnExtend().IsPlaying(); }, 10));
  }
  bool ShowsStandard() const { return screen.Bar->gemRvButton->ActiveSelf(); }
  bool ShowsHighCpm() const { return screen.Bar->gemRvHighCpmButton->ActiveSelf(); }

  // The screen is built on the host, so the host is declared first and destroyed last.
  MatchScreenHost host{CoarseFrames(), PackWithTimeExtend()};
  FakeMatchPlayScreen screen{host, false};
  ResourceConversionManager conversion;
  FakeRewardedVideoAds ads;
  InstalledRecordingShop shop;
  MatchPowerUpFlow* flow = nullptr;
};

TEST_F(MatchPowerUpFlowTest, APowerUpIsPaidWithAUnitElseWithItsPriceInGemsElseTheShopOpens) {
  struct Case {
    const char* name;
    std::int32_t units;
    std::int32_t gems;
    std::vector<std::string> unitChanges;
    std::vector<std::string> gemChanges;
    bool extended;
  };
  // The 40 gems of the first row would cover the price too, so its empty gem list shows that the
  // unit goes first. The other two rows stand on either side of the price check: 15 gems pay, 14
  // open the shop.
  const Case cases[] = {
      {"two units: one is spent", 2, 40, {"-1 match_power_up"}, {}, true},
      {"no unit, exactly the price", 0, kPrice, {}, {"-15 " + ET::GetName(kTimeExtend)}, true},
      {"no unit, one gem short", 0, kPrice - 1, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wallet(kTimeExtend) = c.units;
    Wallet(kGems) = c.gems;
    // These recordings pile up over the rows; uncleared, the second row would still see the unit
    // spent in the first.
    host.Match.Analytics.Changes.clear();
    host.Ui.Stats.Counts.clear();
    shop.Sources.clear();
    const float before = Handler().GetTurnTimeRemaining();

    flow->OnPowerUpActivated(kTimeExtend);
    host.Harness().Frame(2);
    EXPECT_EQ(Changes(kTimeExtend), c.unitChanges);
    EXPECT_EQ(Changes(kGems), c.gemChanges);
    EXPECT_EQ(PowerUpsCounted(), c.extended ? 1 : 0);
    EXPECT_EQ(shop.Sources, c.extended ? std::vector<std::string>{} : std::vector<std::string>{"match"});
    EXPECT_EQ(host.TurnExtend().IsPlaying(), c.extended);
    if (c.extended) {
      EXPECT_FALSE(Handler().TurnInProgress()) << "the clock stands still under the banner";
      // The margin covers the time the clock ran before the pause; the two frames above are only
      // about 0.13 s.
      EXPECT_NEAR(Handler().GetTurnTimeRemaining(), before + MatchPowerUpFlow::TimeExtendSeconds, 0.5);
      FinishBanner();
      EXPECT_TRUE(Handler().TurnInProgress()) << "and runs on after it";
    } else {
      EXPECT_TRUE(Handler().TurnInProgress());
    }
  }
}

TEST_F(MatchPowerUpFlowTest, TwoQuickTapsOnThePowerUpButtonChargeOnce) {
  Wallet(kTimeExtend) = 1;
  // One unit and exactly one price: a second charge could be paid in gems, so it would show up as
  // "-15" and not be hidden by an empty wallet.
  Wallet(kGems) = kPrice;
  auto& button = Engine::NodeBuilder(host.Screen()).Child("PowerUp").Add<PowerUpButton>();
  button.Setup(kTimeExtend, [this](std::int32_t etid) { flow->OnPowerUpActivated(etid); });
  const float before = Handler().GetTurnTimeRemaining();

  button.OnClicked();
  // The first two taps have no frame between them, so the second can meet a payment still under
  // way. The third comes a frame later, under the banner. Together they try both halves of
  // IsActivatingPowerUp.
  button.OnClicked();
  host.Harness().Frame(1);
  button.OnClicked();  // the banner still plays
  FinishBanner();

  EXPECT_EQ(Changes(kTimeExtend), std::vector<std::string>{"-1 match_power_up"});
  EXPECT_TRUE(Changes(kGems).empty()) << "the last unit was not followed by the last gems";
  EXPECT_EQ(PowerUpsCounted(), 1);
  EXPECT_NEAR(Handler().GetTurnTimeRemaining(), before + MatchPowerUpFlow::TimeExtendSeconds, 1.0);

  button.OnClicked();  // once the banner is gone a new use is paid with gems
  host.Harness().Frame(2);
  EXPECT_EQ(Changes(kGems), std::vector<std::string>{"-15 " + ET::GetName(kTimeExtend)});
  FinishBanner();
}

TEST_F(MatchPowerUpFlowTest, TheGemsVideoButtonsShowOnlyOnceTheFreeDrawsAreUsedAndAVideoIsReady) {
  struct Case {
    const char* name;
    std::int32_t freeDraws;
    bool video;
    bool highCpmSlot;
    std::int32_t variant;
    bool standard;
    bool highCpm;
  };
  // The high-CPM button needs both its slot and variant 1; with either one lacking, the standard
  // button stands in. The row without a video has slot and variant both on, so the lack of a video
  // alone must hide both buttons.
  const Case cases[] = {
      {"two free draws left", 2, true, false, 0, false, false},
      {"one free draw left", 1, true, false, 0, false, false},
      {"no free draw", 0, true, false, 0, true, false},
      {"no free draw, no video", 0, false, true, 1, false, false},
      {"high-CPM slot, experiment off", 0, true, true, 0, true, false},
      {"high-CPM slot, experiment on", 0, true, true, 1, false, true},
      {"experiment on, no high-CPM slot", 0, true, false, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.TurnState().set_free_draws_amt(c.freeDraws);
    ads.videoAvailable = c.video;
    ads.highCpmReady = c.highCpmSlot;
    screen.Variants[MatchControlBar::HighCpmGemsVideoExperiment] = c.variant;
    // The draws, the ads and the variant were changed without telling the bar, so it has to be
    // asked to look again. Its draw update is expected to refresh the gems video buttons too.
    screen.Bar->UpdateDrawButton();
    EXPECT_EQ(ShowsStandard(), c.standard);
    EXPECT_EQ(ShowsHighCpm(), c.highCpm);
  }
}

TEST_F(MatchPowerUpFlowTest, TheSecondFreeDrawBringsTheGemsVideoButton) {
  host.FillHand();
  ASSERT_TRUE(host.Finish(host.Table().MoveCardsForDraw()));
  host.TurnState().set_free_draws_amt(2);
  screen.Bar->UpdateDrawButton();
  // From two free draws, the first pass leaves one and no button, the second leaves none and
  // brings it.
  for (const bool shownAfter : {false, true}) {
    screen.Draw.OnDrawClicked();
    ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !screen.State.isDrawAnimating; }, 20));
    EXPECT_EQ(ShowsStandard(), shownAfter) << host.TurnState().free_draws_amt() << " free draws left";
  }
}

TEST_F(MatchPowerUpFlowTest, AFirstTimeUserMatchNeverOffersTheGemsVideo) {
  host.TurnState().set_free_draws_amt(0);
  screen.Bar->UpdateDrawButton();
  // The button is first seen to show, so that its going can be put down to the change of mode
  // alone; the free draws stay at zero.
  ASSERT_TRUE(ShowsStandard());
  host.Match.Record().mutable_local_matches()->at(MatchScreenHost::MatchId).mutable_game_state()->set_mode("ftue");
  screen.Bar->UpdateGemsRvButton();
  EXPECT_FALSE(ShowsStandard());
  EXPECT_FALSE(ShowsHighCpm());
}

TEST_F(MatchPowerUpFlowTest, AWatchedVideoGrantsItsGemsCountsTheDayCelebratesAndRefreshesTheButtons) {
  struct Case {
    const char* name;
    bool highCpmButton;
    bool rewards;
    std::vector<std::string> grants;
    int daily;
    std::vector<RecordingCelebration::Shown> celebrated;
  };
  // The daily number is a running total, since the record is kept between rows: 1, then 2, and
  // still 2 after the video that was closed early.
  const Case cases[] = {
      {"standard", false, true, {"5 gameplay_rv"}, 1, {{KnownETs::PremiumCurrency, 5, false}}},
      {"high-CPM", true, true, {"10 gameplay_rv"}, 2, {{KnownETs::PremiumCurrency, 10, false}}},
      {"closed early", false, false, {}, 2, {}},
  };
  InstalledRecordingCelebration celebration;
  host.TurnState().set_free_draws_amt(0);
  Wallet(kGems) = 100;  // well under the currency's cap
  // Keeps each video open until FinishVideo, which leaves time to check the second tap and the
  // stopped clock.
  ads.holdVideos = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.rewards = c.rewards;
    host.Match.Analytics.Changes.clear();
    Engine::Node* buttonNode = c.highCpmButton ? screen.Bar->gemRvHighCpmButton.Get() : screen.Bar->gemRvButton.Get();
    // Invokes the button's event directly, so it does not matter whether the button shows; the
    // high-CPM experiment is not set in this test.
    buttonNode->GetComponent<Engine::Button>()->onClick.Invoke();
    buttonNode->GetComponent<Engine::Button>()->onClick.Invoke();  // a second tap while the video plays
    host.Harness().Frame(1);
    ASSERT_TRUE(ads.VideoOpen());
    EXPECT_FALSE(Handler().TurnInProgress()) << "the clock stands still during the video";
    // Taken away while the video is still open, so the refresh at the end of the flow has a
    // visible effect, in the unrewarded row as well. It is given back below for the next row.
    ads.videoAvailable = false;  // the video used the last one up
    ads.FinishVideo();
    host.Harness().Frame(3);

    EXPECT_EQ(Changes(kGems), c.grants);
    EXPECT_EQ(host.Match.Record().rv_gem_times(), c.daily);
    EXPECT_EQ(celebration.shown, c.celebrated);
    celebration.shown.clear();
    EXPECT_FALSE(flow->IsShowingGemsVideo());
    EXPECT_TRUE(Handler().TurnInProgress()) << "the clock runs on";
    EXPECT_FALSE(ShowsStandard()) << "refreshed: no more video";
    ads.videoAvailable = true;
  }
  ASSERT_EQ(ads.spawned.size(), 3U) << "one video per case despite the double taps";
  const FakeRewardedVideoAds::Spawned& spawn = ads.spawned[0];
  EXPECT_EQ(spawn.source, "gameplay_rv");
  EXPECT_EQ(spawn.promptResult.Reason, "gameplay_rv");
  EXPECT_TRUE(spawn.promptResult.ShouldShow);
  EXPECT_EQ(spawn.currencyRewarded, "");
  EXPECT_EQ(spawn.amountRewarded, -1);
  EXPECT_FALSE(spawn.tryUseSkipIts) << "no skip token may stand in for the video";
}

TEST_F(MatchPowerUpFlowTest, AGemsVideoWhoseScreenWentMeanwhileNeverResumesOntoIt) {
  // A restart mid-video takes the screen away; the video's end must not
  // resume the flow onto it (the restart also takes the ads with it).
  host.TurnState().set_free_draws_amt(0);
  Wallet(kGems) = 100;
  ads.holdVideos = true;
  ads.rewards = true;
  screen.Bar->gemRvButton->GetComponent<Engine::Button>()->onClick.Invoke();
  host.Harness().Frame(1);
  ASSERT_TRUE(ads.VideoOpen());
  // Ends the flows as a departing screen would, while the flow object itself lives on and can
  // still be asked for its state.
  screen.ScreenFlows().End();
  ads.FinishVideo();
  host.Harness().Frame(3);
  EXPECT_TRUE(Changes(kGems).empty());
  // The coroutine lowers this flag after a normal end and after an exception alike, so a flag
  // still up shows that neither path ran.
  EXPECT_TRUE(flow->IsShowingGemsVideo()) << "nothing of the flow ran after the video";
}

// The gems and the day's count go into one batch, which the pipeline saves
// whole: a crash between a grant and a count of their own would leave a paid
// video uncounted against the daily cap.
TEST_F(MatchPowerUpFlowTest, AWatchedVideosGemsAndItsCountAreQueuedTogether) {
  host.TurnState().set_free_draws_amt(0);
  ads.holdVideos = true;
  ISimulationManager* pipeline = ServiceLocator::SimulationManager();
  RecordingSimulation recording;
  // With answers held back the grant cannot complete, so a count command seen now must have been
  // queued without waiting for it.
  recording.HoldAnswers = true;
  screen.Bar->gemRvButton->GetComponent<Engine::Button>()->onClick.Invoke();
  host.Harness().Frame(1);
  ASSERT_TRUE(ads.VideoOpen());
  // Swapped in only once the video is open, so what it records comes from the end of the video.
  ServiceLocator::SetSimulationManager(&recording);
  // No frame runs before the counts are read: finishing the video must itself carry the flow on to
  // its first pending await.
  ads.FinishVideo();
  EXPECT_EQ(recording.Count(game::PlayerCommand::kGrantResource), 1);
  EXPECT_EQ(recording.Count(game::PlayerCommand::kIncrementRvGem), 1) << "queued before the grant has run";
  // Put back before the local recorder is destroyed, or the locator would keep a dangling pointer.
  // The checks above are EXPECTs, so a failed one still reaches this line.
  ServiceLocator::SetSimulationManager(pipeline);
}

}  // namespace
}  // namespace Vevidu::Game
