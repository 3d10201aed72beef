/*
 * Drives the splash frame by frame on a host screen, with a fake video service and real grant and
 * level managers put in the service locator. Show records the extra seconds delivered and when
 * they arrived, and Advance moves both the harness and that clock. The cases cover button timing,
 * the seconds label, and plain, rewarded, unrewarded and refused starts. A parameterised suite
 * then checks the layout and takes screenshots for the phone sizes.
 */
#include "match/screen/PlayerStartTurnSequence.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

// Shared by the harness's fixed step and Advance, so elapsed keeps pace with the frames run.
constexpr double kFrame = 0.02;

TestContentPack Pack() {
  TestContentPack pack = MatchScreenHost::DefaultPack();
  TestResources::Add(pack, KnownETs::ResourceHint, 0, 100);
  return pack;
}

// The splash on the host screen, the video double in the slot and the
// player model's grants for the reward command.
class PlayerStartTurnSequenceTest : public ::testing::Test {
 protected:
  explicit PlayerStartTurnSequenceTest(const ScreenSize& size = {1080, 1920})
      : host(Engine::HarnessConfig{.width = size.width, .height = size.height, .fixedDelta = kFrame}, Pack()) {
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "matchview_startturnsplash_seconds", "{seconds} s");
    ServiceLocator::SetGrants(&grants);
    ServiceLocator::SetLevelManager(&levels);
    ServiceLocator::SetRewardedVideos(&ads);
  }
  // The body runs before the members are destroyed, so the locator is cleared while the objects it
  // points to still exist.
  ~PlayerStartTurnSequenceTest() override {
    ServiceLocator::SetRewardedVideos(nullptr);
    ServiceLocator::SetLevelManager(nullptr);
    ServiceLocator::SetGrants(nullptr);
  }

  PlayerStartTurnSequence& Splash() { return host.StartTurn(); }
  // Leaves elapsed alone; a test that measures from another moment sets it to zero itself. The
  // any_cast throws if the splash delivers anything but an int.
  void Show(bool timerDisabled, int turnTime = 60) {
    Splash().Show("host-match", timerDisabled, turnTime, [this](const std::any& extra) {
      delivered.push_back(std::any_cast<int>(extra));
      deliveredAt.push_back(elapsed);
    });
  }
  // Frames for `seconds`, keeping the time since the show.
  void Advance(double seconds) {
    // The small margin stops rounding from adding a frame: 0.1 s is five steps of 0.02, even if
    // their sum lands just below 0.1. A part of a frame is rounded up to a whole one.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      host.Harness().Frame();
      elapsed += kFrame;
    }
  }
  // Both groups have to be interactable: ResetUI locks the inner one until its fade-in, and Hide
  // locks the outer one. Full alpha shows that the fade has ended.
  bool ButtonsTakeTaps() {
    const Engine::CanvasGroup& buttons = *Splash().buttonContainer;
    return buttons.interactable && buttons.alpha >= 1 && Splash().container->interactable;
  }
  std::int32_t Hints() {
    return host.Match.ActivePlayer().GetResourceValue(KnownETs::ResourceHint, GameTime::Now(), true);
  }

  MatchScreenHost host;
  // The profile card asks whether features are open.
  Testing::RealRequirements requirements;
  LevelManager levels;
  GrantManager grants;
  Testing::FakeRewardedVideoAds ads;
  std::vector<int> delivered;
  std::vector<double> deliveredAt;
  double elapsed = 0;
};

TEST_F(PlayerStartTurnSequenceTest, TheButtonsTakeTapsOnceTheirFadeHasEnded) {
  struct Case {
    bool timerDisabled;
    double readyAt;
  };
  // 0.7 is the splash fade plus the button fade, 0.35 s each; the timer adds its 0.75 s wait. The
  // case without a timer has to come first, because ResetUI does not clear timeText and the
  // empty-label check would otherwise find the earlier count.
  for (const Case c : {Case{true, 0.7}, Case{false, 1.45}}) {
    SCOPED_TRACE(c.timerDisabled ? "without a timer" : "with a timer");
    elapsed = 0;
    Show(c.timerDisabled);
    EXPECT_FALSE(Splash().buttonContainer->interactable);
    EXPECT_EQ(Splash().buttonContainer->alpha, 0) << "shown again, the buttons start invisible";
    // Brackets the ready time: the checks fall at about 0.64 and 0.74 s without a timer, and at
    // 1.40 and 1.50 s with one, where 1.39 s rounds up to 70 frames.
    Advance(c.readyAt - 0.06);
    EXPECT_FALSE(ButtonsTakeTaps());
    Advance(0.1);
    EXPECT_TRUE(ButtonsTakeTaps());
    EXPECT_EQ(Splash().stateSwitch->State(), c.timerDisabled ? "timer_disabled" : "timer");
    EXPECT_EQ(Splash().timeContainer->GetNode().ActiveSelf(), !c.timerDisabled);
    if (c.timerDisabled) {
      EXPECT_EQ(Splash().timeText->Text(), "") << "no count without a timer";
    }
    Splash().ResetUI();
  }
}

TEST_F(PlayerStartTurnSequenceTest, TheSecondsCountUpToTheTurnTimeTruncated) {
  Show(false, 90);
  // Well past the end of the count, at 0.35 + 0.5 = 0.85 s.
  Advance(1.5);
  EXPECT_EQ(Splash().timeText->Text(), "90 s");
  Splash().OnClockTick(59.9F);
  EXPECT_EQ(Splash().timeText->Text(), "59 s");
}

TEST_F(PlayerStartTurnSequenceTest, APlainStartDeliversNothingExtraAfterTheFadeAndOnlyOnce) {
  Show(true);
  Advance(0.8);
  ASSERT_TRUE(host.Harness().Tap("**/StartButton"));
  // Restarts the clock at the tap, so deliveredAt measures the fade-out alone.
  elapsed = 0;
  Advance(0.1);
  // Lands in the middle of the 0.35 s fade. The tap's own result is ignored; what counts is that a
  // single delivery follows.
  host.Harness().Tap("**/StartButton");
  EXPECT_TRUE(delivered.empty());
  Advance(0.4);
  ASSERT_EQ(delivered, std::vector<int>{0});
  EXPECT_NEAR(deliveredAt[0], 0.35, 0.05);
  EXPECT_FALSE(Splash().container->GetNode().ActiveSelf());
  EXPECT_TRUE(ads.spawned.empty());
}

TEST_F(PlayerStartTurnSequenceTest, ARewardedStartGivesAHintForHalfAnHourAndFifteenSeconds) {
  Show(true);
  Advance(0.8);
  const std::int32_t hints = Hints();
  ASSERT_TRUE(host.Harness().Tap("**/VideoStartButton"));
  // Leaves room for the 0.35 s fade-out, after which the callback runs.
  Advance(0.5);
  ASSERT_EQ(ads.spawned.size(), 1U);
  EXPECT_EQ(ads.spawned[0].source, "match_start");
  EXPECT_EQ(ads.spawned[0].promptResult.Reason, "match_start");
  EXPECT_EQ(ads.spawned[0].amountRewarded, -1);
  EXPECT_TRUE(ads.spawned[0].tryUseSkipIts);
  EXPECT_EQ(delivered, std::vector<int>{15});
  EXPECT_EQ(Hints(), hints + 1);
  const auto& expiring = host.Match.Record().expiring_wallet();
  ASSERT_TRUE(expiring.contains(KnownETs::ResourceHint));
  // One expiration in the expiring wallet shows that the hint was granted as a temporary resource.
  ASSERT_EQ(expiring.at(KnownETs::ResourceHint).expirations_size(), 1);
  const double left =
      (game::ToDateTime(expiring.at(KnownETs::ResourceHint).expirations(0)) - GameTime::Now()).TotalSeconds();
  // The margin allows for time passing between the grant and this check.
  EXPECT_NEAR(left, 1800, 5) << "the hint expires after half an hour";
}

TEST_F(PlayerStartTurnSequenceTest, AVideoWithoutRewardLeavesTheSplashUpAndInteractive) {
  ads.rewards = false;
  Show(true);
  Advance(0.8);
  const std::int32_t hints = Hints();
  ASSERT_TRUE(host.Harness().Tap("**/VideoStartButton"));
  Advance(0.5);
  EXPECT_EQ(ads.spawned.size(), 1U);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(Hints(), hints);
  EXPECT_TRUE(Splash().container->GetNode().ActiveSelf());
  // Also shows that Hide never ran, since it would have locked the container.
  EXPECT_TRUE(ButtonsTakeTaps());
  ASSERT_TRUE(host.Harness().Tap("**/StartButton"));
  Advance(0.5);
  EXPECT_EQ(delivered, std::vector<int>{0});
}

TEST_F(PlayerStartTurnSequenceTest, ASkipItGoneBeforeTheRewardedStartShowsTheRefusalAndLeavesTheSplashUp) {
  // The fake still rewards, as it does by default in the rewarded test, so only the refusal can
  // keep the splash up. An empty skip-it balance brings that refusal about.
  ads.skipItSource = "match_start";
  (*host.Match.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 0;
  Show(true);
  Advance(0.8);
  const std::int32_t hints = Hints();
  ASSERT_TRUE(host.Harness().Tap("**/VideoStartButton"));
  ASSERT_TRUE(
      host.Harness().AdvanceUntil([this] { return host.Harness().Find("**/AlertDialog/Panel/Body").Exists(); }, 5));
  EXPECT_TRUE(delivered.empty()) << "no extra seconds";
  EXPECT_EQ(Hints(), hints);
  EXPECT_TRUE(Splash().container->GetNode().ActiveSelf());
  EXPECT_TRUE(host.Match.Players().Game.Panics.empty());
  // The dialog is dismissed first; the plain start after it proves that the splash still takes
  // taps.
  ASSERT_TRUE(host.Harness().Click("**/AlertDialog/Panel/OkButton"));
  Advance(0.5);
  ASSERT_TRUE(host.Harness().Tap("**/StartButton"));
  Advance(0.5);
  EXPECT_EQ(delivered, std::vector<int>{0});
}

class PlayerStartTurnScreenshotTest : public PlayerStartTurnSequenceTest,
                                      public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // GetParam is static in gtest, so it can be used here before the WithParamInterface base is
  // constructed.
  PlayerStartTurnScreenshotTest() : PlayerStartTurnSequenceTest(GetParam()) {}
};

TEST_P(PlayerStartTurnScreenshotTest, WithAndWithoutATimer) {
  for (const bool timerDisabled : {false, true}) {
    Show(timerDisabled);
    // Longer than the slower path's 1.45 s, so both pictures show the finished splash.
    Advance(2);
    EXPECT_TRUE(Inside(host.Harness().Find("**/PlayerStartTurnSequence/Container/Panel").ScreenRect(), GetParam()));
    host.Screenshot(std::string("start_turn_") + (timerDisabled ? "no_timer_" : "timer_") + GetParam().Name());
    Splash().ResetUI();
  }
}

// The size's name becomes the test's suffix, so it must be unique and use only characters gtest
// accepts in test names.
INSTANTIATE_TEST_SUITE_P(Phones, PlayerStartTurnScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
