/*
 * Runs the intro and the bot wait on a simulated clock and checks when their callbacks come. The
 * fixture builds a world with one local match and an intro whose player cards are left out. The
 * tests show a sequence, advance the harness to chosen moments and compare a counter that the
 * callback raises.
 */
#include <gtest/gtest.h>

#include "common/text/Loc.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "match/screen/LocalMatchBotWaitSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/testing/MatchScreenTestWorld.h"
#include "match/screen/testing/RealRequirements.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenTestWorld;

// The intro over a local match against the bot.
class MatchIntroSequenceTest : public ::testing::Test {
 protected:
  MatchIntroSequenceTest() {
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "practice_bot_name", "Practice Bot");
    world_.Bed.AddLocalMatch("local");
    intro_ = &world_.Add<MatchIntroSequence>(MatchIntroSequence::Asset, "Intro");
    // The player cards need the whole player model; their set-up has tests of its own.
    intro_->PlayerProfileWidget = {};
    // Show skips a card whose reference is empty, so the length of the intro does not depend on
    // the cards.
    intro_->OpponentProfileWidget = {};
    intro_->Init();
    intro_->ResetUI();
    world_.Harness.Frame();
  }

  // The intro lasts the banner delay plus the banner's clip.
  double Length() const { return MatchIntroSequence::BannerDelaySeconds + intro_->matchStartAnimation->Length(); }

  MatchScreenTestWorld world_;
  Testing::RealRequirements requirements_;
  // Set in the constructor from the reference that Add returns; the fixture never deletes it.
  MatchIntroSequence* intro_ = nullptr;
};

TEST_F(MatchIntroSequenceTest, CallsBackOnceAfterTheDelayAndTheBannerClip) {
  ASSERT_GT(intro_->matchStartAnimation->Length(), 0.5F) << "the drawn banner has a clip of its own";
  int calls = 0;
  intro_->Show("local", [&calls] { ++calls; });
  EXPECT_TRUE(intro_->matchStartContent->ActiveSelf());

  world_.Harness.Advance(MatchIntroSequence::BannerDelaySeconds + 0.05);
  EXPECT_TRUE(intro_->matchStartAnimation->IsPlaying()) << "the banner plays after the delay";
  // The clock stood at 0.55 s; this brings it to Length() - 0.1, just before the clip ends. The
  // next 0.15 s carries it to Length() + 0.05, just past it.
  world_.Harness.Advance(Length() - MatchIntroSequence::BannerDelaySeconds - 0.15);
  EXPECT_EQ(calls, 0) << "not before the clip has run";
  EXPECT_TRUE(intro_->matchStartContent->ActiveSelf());
  world_.Harness.Advance(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(intro_->matchStartContent->ActiveSelf());
  world_.Harness.Advance(3);
  EXPECT_EQ(calls, 1) << "once";
}

TEST_F(MatchIntroSequenceTest, ACleanUpDuringTheIntroMeansNoCallback) {
  int calls = 0;
  intro_->Show("local", [&calls] { ++calls; });
  // Past the 0.5 s delay, so the clean-up falls into the wait for the clip and not into the wait
  // before it.
  world_.Harness.Advance(0.7);
  intro_->CleanUp();
  world_.Harness.Advance(Length() + 1);
  EXPECT_EQ(calls, 0);
}

TEST_F(MatchIntroSequenceTest, ShowingAgainResetsTheBannerAndPlaysTheWholeIntroAgain) {
  intro_->matchStartContent->SetActive(true);  // as a layout may leave it
  intro_->ResetUI();
  EXPECT_FALSE(intro_->matchStartContent->ActiveSelf());

  int calls = 0;
  intro_->Show("local", [&calls] { ++calls; });
  world_.Harness.Advance(Length() + 0.1);
  ASSERT_EQ(calls, 1);
  // Adding ten tells the two callbacks apart: 1 becomes 11, while a repeat of the first callback
  // would give 2.
  intro_->Show("local", [&calls] { calls += 10; });
  EXPECT_TRUE(intro_->matchStartContent->ActiveSelf());
  world_.Harness.Advance(Length() - 0.15);
  EXPECT_EQ(calls, 1) << "the second showing waits its whole length";
  world_.Harness.Advance(0.25);
  EXPECT_EQ(calls, 11);
}

TEST(LocalMatchBotWaitSequenceTest, CallsBackAfterAShortPauseWhateverTheMatch) {
  MatchScreenTestWorld world;
  Testing::RealRequirements requirements;
  auto& wait = world.Add<LocalMatchBotWaitSequence>(LocalMatchBotWaitSequence::Asset, "BotWait");
  for (const char* matchId : {"local", "", "no-such-match"}) {
    int calls = 0;
    wait.Show(matchId, [&calls] { ++calls; });
    // Stops 0.04 s short of the pause; the following 0.06 s ends 0.02 s beyond it. The same
    // component serves all three ids, so it must also be ready to show again after finishing.
    world.Harness.Advance(LocalMatchBotWaitSequence::PauseSeconds - 0.04);
    EXPECT_EQ(calls, 0) << matchId;
    world.Harness.Advance(0.06);
    EXPECT_EQ(calls, 1) << matchId;
  }
}

}  // namespace
}  // namespace Vevidu::Game
