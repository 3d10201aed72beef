// The journey's dialogs headless: what they record when tapped, and each one
// at every phone size as a picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Label.h"
#include "features/ads/testing/StandInRewardedVideos.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"
#include "features/ladders/dueljourney/DuelJourneyFtueDialog.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/DuelJourneyReminderDialog.h"
#include "features/ladders/dueljourney/DuelJourneyTutorialDialog.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/testing/BatchEndProbe.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;
using Testing::DuelJourneyTestBed;
using Testing::DuelJourneyTestContent;

// Puts the stored journey at a chosen level and number of lives. The command runs first and the
// fields are written over its result, so the values given here are the ones a test starts from.
// The best progress is set equal to the current one, which lets a test see later whether the two
// have parted.
void Hold(Bed& bed, std::int32_t progress, std::int32_t lives) {
  bed.world.Run(DuelJourneySetConfigIndexCommand::Create(Bed::Event, -1));
  bed.world.Stored().set_progress(progress);
  bed.world.Stored().set_max_progress(progress);
  bed.world.Stored().set_lives_left(lives);
}

// Without a cost label this gives an empty text, so the comparison in the test fails with a
// readable message instead of front() being called on an empty container.
std::string CostShown(DuelJourneyOutOfLivesDialog& dialog) {
  return dialog.coinCostLabel.empty() ? "" : dialog.coinCostLabel.front()->Text();
}

// The price is read from the label and the coins are checked against that same number, so what is
// shown and what is charged can't drift apart. With progress 6 of ten levels the cost is 60;
// afterwards the lives are full and the progress is still 6.
TEST(DuelJourneyOutOfLivesDialogTest, ARevivePaysExactlyTheCostShownAndKeepsTheProgress) {
  Bed bed;
  bed.Videos.videoAvailable = false;
  Hold(bed, 6, 0);
  const Engine::Task<bool> answer = DuelJourneyOutOfLivesDialog::Display();
  bed.Harness().Advance(1);
  auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->rvButtonContainer->ActiveSelf());
  const std::string cost = CostShown(*dialog);
  EXPECT_EQ(cost, "60");  // four levels left
  bed.Harness().Click(dialog->playButtonContainer->Path() + "/Button");
  EXPECT_TRUE(bed.Await(answer));
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins - std::stoi(cost));
  EXPECT_EQ(bed.world.Stored().lives_left(), DuelJourneyTestContent::Lives);
  EXPECT_EQ(bed.world.Stored().progress(), 6);
  // The answer can arrive before the dialog has gone, so time moves on once more before the test
  // looks for it.
  bed.Harness().Advance(1);
  EXPECT_EQ(bed.Shown<DuelJourneyOutOfLivesDialog>(), nullptr);
}

// Checking the coins and lives at the end would not show a moment in between when just one of them
// had changed. The probe therefore compares them after each batch: payment in one batch and lives
// in the next would give paid true and revived false, and fail there.
TEST(DuelJourneyOutOfLivesDialogTest, ACoinReviveIsPaidAndGivenInOneBatch) {
  Bed bed;
  bed.Videos.videoAvailable = false;
  Hold(bed, 6, 0);
  // After every batch, what a kill would keep: coins untouched and no lives, or both moved.
  BatchEndProbe probe(bed.world.bed.Player(), [&bed] {
    const bool paid = bed.world.Coins() != Bed::StartingCoins;
    const bool revived = bed.world.Stored().lives_left() == DuelJourneyTestContent::Lives;
    EXPECT_EQ(paid, revived) << "coins " << bed.world.Coins() << ", lives " << bed.world.Stored().lives_left();
  });
  const Engine::Task<bool> answer = DuelJourneyOutOfLivesDialog::Display();
  bed.Harness().Advance(1);
  auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
  ASSERT_NE(dialog, nullptr);
  bed.Harness().Click(dialog->playButtonContainer->Path() + "/Button");
  EXPECT_TRUE(bed.Await(answer));
  // Keeps the test from passing on a probe that saw no command and so compared nothing.
  EXPECT_GT(probe.CommandsSeen(), 0);
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins - 60);
}

// The event id changes under the open dialog, so the button is tapped for a journey that is no
// longer the stored one. The answer must then be false, with the coins as they were at the start.
TEST(DuelJourneyOutOfLivesDialogTest, ARevivePaysNothingOnceAnotherEventTookTheJourneysPlace) {
  Bed bed;
  bed.Videos.videoAvailable = false;
  Hold(bed, 6, 0);
  const Engine::Task<bool> answer = DuelJourneyOutOfLivesDialog::Display();
  bed.Harness().Advance(1);
  auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
  ASSERT_NE(dialog, nullptr);
  bed.world.Stored().set_event_id(Bed::Event + 1);  // the next event's journey, while the dialog was open
  bed.Harness().Click(dialog->playButtonContainer->Path() + "/Button");
  EXPECT_FALSE(bed.Await(answer));
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins);
}

// A held skip-it stands in for the revive's video: it goes with the revive, in its batch, and stays when the revive
// is refused (the dialog stood while the next event's journey took this one's place).
TEST(DuelJourneyOutOfLivesDialogTest, ASkipItGoesOnlyWithTheReviveItStandsFor) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the revive is refused" : "the revive is given");
    TestContentPack pack = DuelJourneyTestContent::Pack();
    Testing::StandInRewardedVideos::AddSkipIts(pack);
    Bed bed({}, pack);
    Testing::StandInRewardedVideos videos;
    bed.Harness().Advance(Testing::StandInRewardedVideos::ReadySeconds);
    ASSERT_TRUE(videos.Ready());
    Hold(bed, 6, 0);
    (*bed.world.bed.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
    // Reading with at() needs an existing entry, which is why the wallet is given its one skip-it
    // before the first read.
    const auto skipIts = [&bed] { return bed.world.bed.Record().wallet().at(KnownETs::ResourceSkipIts); };
    BatchEndProbe probe(bed.world.bed.Player(), [&] {
      // Before the tap there is 1 skip-it and no life, so both sides are false; after a given
      // revive there are 0 and full lives, so both are true. In the refused run both must stay
      // false to the end.
      const bool revived = bed.world.Stored().lives_left() == DuelJourneyTestContent::Lives;
      EXPECT_EQ(skipIts() == 0, revived) << "a skip-it spent and a revive given go together";
    });
    const Engine::Task<bool> answer = DuelJourneyOutOfLivesDialog::Display();
    bed.Harness().Advance(1);
    auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->rvButtonContainer->ActiveSelf());
    if (refused) bed.world.Stored().set_event_id(Bed::Event + 1);
    bed.Harness().Click(dialog->rvButtonContainer->Path() + "/Button");
    EXPECT_EQ(bed.Await(answer), !refused);
    bed.Harness().Advance(1);
    EXPECT_EQ(skipIts(), refused ? 1 : 0);
    // Holds in both runs: a revive paid for with a skip-it takes no coins, and neither does a
    // refused one.
    EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins);
  }
}

// Progress and best both start at 7, so the result of 0 and 7 shows that giving up resets the one
// and leaves the other. The claimed flag is set beforehand to check that starting over does not
// open the reward for a second claim. The task answers false, as no revive took place.
TEST(DuelJourneyOutOfLivesDialogTest, GivingUpRestartsTheLadderAndKeepsTheBest) {
  Bed bed;
  Hold(bed, 7, 0);
  bed.world.Stored().set_rewards_claimed(true);
  const Engine::Task<bool> answer = DuelJourneyOutOfLivesDialog::Display();
  bed.Harness().Advance(1);
  bed.Harness().Click(bed.Shown<DuelJourneyOutOfLivesDialog>()->GetNode().Path() + "/Panel/GiveUp");
  EXPECT_FALSE(bed.Await(answer));
  EXPECT_EQ(bed.world.Stored().progress(), 0);
  EXPECT_EQ(bed.world.Stored().max_progress(), 7);
  EXPECT_EQ(bed.world.Stored().lives_left(), DuelJourneyTestContent::Lives);
  EXPECT_TRUE(bed.world.Stored().rewards_claimed());
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins);
}

TEST(DuelJourneyOutOfLivesDialogTest, TheVideoButtonIsForAPlayerWhoNeverPaidWhileAVideoIsReady) {
  struct Case {
    const char* name;
    bool ready;
    std::int32_t spentCents;
    bool video;
  };
  // The second and third cases each change one condition of the first, so each shows that its
  // condition alone is enough to take the video button away.
  for (const Case& c : {Case{"never paid, video ready", true, 0, true}, Case{"paid, video ready", true, 99, false},
                        Case{"never paid, no video", false, 0, false}}) {
    SCOPED_TRACE(c.name);
    Bed bed;
    bed.Videos.videoAvailable = c.ready;
    // Spending and video state are set before Display, so the dialog finds them in place when it
    // picks its button.
    bed.world.bed.Record().set_lifetime_spend_cents(c.spentCents);
    Hold(bed, 2, 0);
    (void)DuelJourneyOutOfLivesDialog::Display();
    bed.Harness().Advance(1);
    auto* dialog = bed.Shown<DuelJourneyOutOfLivesDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rvButtonContainer->ActiveSelf(), c.video);
    // Exactly one of the two containers is active: where there is no video button, the one that
    // costs coins stands in its place.
    EXPECT_EQ(dialog->playButtonContainer->ActiveSelf(), !c.video);
    // The back key answers nothing.
    dialog->OnEscapePressed();
    bed.Harness().Advance(1);
    EXPECT_NE(bed.Shown<DuelJourneyOutOfLivesDialog>(), nullptr);
  }
}

// Walks through two boss defeats in two events. The first shows the chest and then the boss
// dialog, and pays the coins; the second, against the same boss, shows the chest alone.
TEST(DuelJourneyClaimTest, TheClaimShowsTheChestOnceAndTheBossDialogOnlyAfterTheFirstDefeat) {
  Bed bed;
  Hold(bed, 9, 3);
  // Nine levels are done, so this win is the tenth and last one, and it raises the stored count
  // for the boss to 1.
  bed.world.Run(DuelJourneyMatchFinishedCommand::Create(Bed::Event, true, false));
  const std::string boss = bed.world.manager.GetBossCharacter().id();
  ASSERT_EQ(bed.world.bed.Record().duel_journey_boss_counts().at(boss), 1);

  // Started but not awaited here: the claim finishes after its dialogs are dealt with, and the
  // test itself has to tap them. Awaiting it at this point would leave nobody to open the chest.
  const auto claim = bed.world.manager.ClaimRewards(false);
  bed.Harness().Advance(1);
  auto* chest = bed.Shown<ChestOverlayDialog>();
  ASSERT_NE(chest, nullptr);
  chest->ChestOverlay->OnTapToOpen();
  // The chest gets time to open between the tap and the collecting, and the boss dialog gets time
  // to appear after it.
  bed.Harness().Advance(3);
  chest->ChestOverlay->OnCollectClicked();
  bed.Harness().Advance(2);
  auto* defeated = bed.Shown<DuelJourneyBossDefeatedDialog>();
  ASSERT_NE(defeated, nullptr);
  EXPECT_EQ(defeated->bodyText->Text(),
            "You beat " + bed.world.manager.GetBossCharacter().name() + "! The boss joins your collection.");
  // The claim is still waiting on this dialog, so it is closed before the task is awaited.
  defeated->Close();
  const auto grants = bed.Await(claim);
  ASSERT_TRUE(grants.has_value());
  EXPECT_EQ(grants->size(), 1U);
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins + DuelJourneyTestContent::RewardCoins);
  EXPECT_TRUE(DuelJourneyBossDefeatedDialog::HasSeen());
  // A second claim finds nothing to claim and shows nothing.
  EXPECT_FALSE(bed.Await(bed.world.manager.ClaimRewards(false)).has_value());
  EXPECT_EQ(bed.world.Coins(), Bed::StartingCoins + DuelJourneyTestContent::RewardCoins);

  // The next event's boss, beaten for the second time: the chest without the boss dialog.
  bed.world.Move(Bed::Event, DuelJourneyTestBed::List::Ended);
  auto& next = bed.world.AddEvent(Bed::Event + 4);  // the same boss: four bosses rotate by id
  // The second half rests on this being the same boss. A different one would have a count of its
  // own, and the expected 2 would not be reached.
  ASSERT_EQ(bed.world.manager.GetBossCharacter(&next).id(), boss);
  bed.world.Run(DuelJourneyMatchFinishedCommand::Create(next.UniqueId, false, true));
  // Written between the two commands: the first one finishes a match for the new event, and with
  // the progress then put at 9 the second one counts as a boss defeat, taking the count from 1 to
  // 2.
  bed.world.Stored().set_progress(9);
  bed.world.Run(DuelJourneyMatchFinishedCommand::Create(next.UniqueId, true, false));
  EXPECT_EQ(bed.world.bed.Record().duel_journey_boss_counts().at(boss), 2);
  const auto again = bed.world.manager.ClaimRewards(false);
  bed.Harness().Advance(1);
  chest = bed.Shown<ChestOverlayDialog>();
  ASSERT_NE(chest, nullptr);
  chest->ChestOverlay->OnTapToOpen();
  bed.Harness().Advance(3);
  chest->ChestOverlay->OnCollectClicked();
  EXPECT_TRUE(bed.Await(again).has_value());
  EXPECT_EQ(bed.Shown<DuelJourneyBossDefeatedDialog>(), nullptr);
}

// Reads the hearts back from the scene and compares their states and the position of the beating
// one. With 1 life the expected row is full, empty, empty with index 0 beating; with 3 it is all
// full with index 2 beating.
TEST(DuelJourneyConceedMatchDialogTest, TheHeartThatConcedingTakesBeats) {
  struct Case {
    std::int32_t lives;
    int beating;
  };
  for (const Case c : {Case{1, 0}, Case{3, 2}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives");
    Bed bed;
    Hold(bed, 2, c.lives);
    (void)DuelJourneyConceedMatchDialog::Display();
    bed.Harness().Advance(0.5);
    auto* dialog = bed.Shown<DuelJourneyConceedMatchDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> hearts;
    // Stays -1 when no heart beats, which matches neither case.
    int beating = -1;
    int index = 0;
    for (auto* heart : dialog->GetNode().GetComponentsInChildren<StateSwitch>()) {
      // The template stays in the tree as a hidden node after its copies are made. It is skipped
      // before the index is raised, so positions count visible hearts alone.
      if (!heart->GetNode().ActiveSelf()) continue;
      // A heart without a state is listed as "?", which makes the comparison fail and shows where
      // it stands in the row.
      hearts.push_back(heart->State().value_or("?"));
      auto* beat = heart->GetNode().GetComponentInChildren<Engine::Animator>(true);
      if (beat != nullptr && beat->Enabled()) beating = index;
      ++index;
    }
    std::vector<std::string> expected(3, "empty");
    for (int i = 0; i < c.lives; ++i) expected[i] = "full";
    EXPECT_EQ(hearts, expected);
    EXPECT_EQ(beating, c.beating);
  }
}

// Both answers are given in one bed, one after the other. Resuming leaves the 2 lives alone;
// conceding takes them to 1 while the progress stays at 4. The back key is pressed in between to
// show that the question stays open until a button is tapped.
TEST(DuelJourneyConceedMatchDialogTest, ConcedingCostsALifeAndResumingNothing) {
  Bed bed;
  Hold(bed, 4, 2);
  Engine::Task<bool> resumed = DuelJourneyConceedMatchDialog::Display();
  bed.Harness().Advance(0.5);
  bed.Harness().Click(bed.Shown<DuelJourneyConceedMatchDialog>()->GetNode().Path() + "/Panel/Resume");
  EXPECT_FALSE(bed.Await(resumed));
  EXPECT_EQ(bed.world.Stored().lives_left(), 2);

  Engine::Task<bool> conceded = DuelJourneyConceedMatchDialog::Display();
  bed.Harness().Advance(0.5);
  bed.Shown<DuelJourneyConceedMatchDialog>()->OnEscapePressed();
  bed.Harness().Advance(0.5);
  ASSERT_NE(bed.Shown<DuelJourneyConceedMatchDialog>(), nullptr);
  bed.Harness().Click(bed.Shown<DuelJourneyConceedMatchDialog>()->GetNode().Path() + "/Panel/Conceed");
  EXPECT_TRUE(bed.Await(conceded));
  EXPECT_EQ(bed.world.Stored().lives_left(), 1);
  EXPECT_EQ(bed.world.Stored().progress(), 4);
  // Counted after both dialogs, so the 1 means that conceding entered a single match and resuming
  // entered none.
  EXPECT_EQ(std::count(bed.world.bed.Record().resolved_matches().begin(),
                       bed.world.bed.Record().resolved_matches().end(), "duel_journey"),
            1);
}

// One picture to take. The name goes into the trace and the file name, the path is the template
// that the sample accounts for, and open prepares the bed and brings the dialog up. Two samples
// may share a path when one dialog has two looks.
struct Sample {
  std::string name;
  std::string path;
  std::function<void(Bed&)> open;
};

std::vector<Sample> Samples() {
  // Returns an opener for one look of the dialog. The flag is captured by value because the opener
  // runs long after this call has returned.
  const auto outOfLives = [](bool video) {
    return [video](Bed& bed) {
      bed.Videos.videoAvailable = video;
      Hold(bed, 5, 0);
      (void)DuelJourneyOutOfLivesDialog::Display();
      bed.Harness().Advance(1);
    };
  };
  return {
      {"DuelJourneyOutOfLivesDialog_coins", DuelJourneyOutOfLivesDialogParams::Asset, outOfLives(false)},
      {"DuelJourneyOutOfLivesDialog_video", DuelJourneyOutOfLivesDialogParams::Asset, outOfLives(true)},
      {"DuelJourneyConceedMatchDialog", DuelJourneyConceedMatchParams::Asset,
       [](Bed& bed) {
         // Two lives of three, so the picture has full hearts, an empty one and a beating one in
         // the middle.
         Hold(bed, 3, 2);
         (void)DuelJourneyConceedMatchDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"DuelJourneyTutorialDialog", DuelJourneyTutorialDialog::Asset,
       [](Bed& bed) {
         DuelJourneyTutorialDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"DuelJourneyBossDefeatedDialog", DuelJourneyBossDefeatedDialogParams::Asset,
       [](Bed& bed) {
         (void)DuelJourneyBossDefeatedDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"DuelJourneyReminderDialog", DuelJourneyReminderDialogParams::Asset,
       [](Bed& bed) {
         (void)DuelJourneyReminderDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"DuelJourneyFtueDialog", DuelJourneyFtueDialogParams::Asset,
       [](Bed& bed) {
         (void)DuelJourneyFtueDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"DuelJourneyBossStatsDialog", DuelJourneyBossStatsDialogParams::Asset,
       [](Bed& bed) {
         // Three different counts, among them an entry that exists but holds zero, so the picture
         // covers a boss with no defeats beside beaten ones.
         auto& counts = *bed.world.bed.Record().mutable_duel_journey_boss_counts();
         counts["boss_a"] = 3;
         counts["boss_c"] = 0;
         counts["boss_d"] = 1;
         Common::PlayerProfile me;
         // The profile carries the id of the bed's own record, so the dialog is opened for the
         // test's own player.
         me.PlayerId = bed.world.bed.Record().id();
         (void)DuelJourneyBossStatsDialog::Display(me);
         bed.Harness().Advance(1);
       }},
  };
}

TEST(DuelJourneyScreensTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  std::set<std::string> registered;
  {
    // This bed is there just to read the registry. The inner scope destroys it before the sized
    // beds are built.
    Bed bed;
    for (const char* under : {"UI/DuelJourney/", "UI/Dialogs/DJ"})
      for (const std::string& path : Engine::TemplateRegistry::Main().Paths(under)) registered.insert(path);
  }
  std::set<std::string> sampled;
  const auto directory = Bed::ScreenshotDirectory("duel-journey");
  for (const Sample& sample : Samples()) {
    sampled.insert(sample.path);
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      // A new bed for each size and sample, so no dialog or stored state is left over from the
      // picture before.
      Bed bed({.width = size.width, .height = size.height});
      // The tall phone has a camera's cut-out at the top, 32 dp high.
      if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
      // Set up before the sample opens, so that an error logged while the dialog is being built is
      // caught too.
      const Engine::TestLogSink logs;
      sample.open(bed);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      EXPECT_TRUE(bed.Harness().Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
      // As the player sees it: every check of the phone's scanner passes.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                               Engine::ScreenScan::Check::ValueRange})
        EXPECT_THAT(ScreenFindings(bed.Harness(), check), ::testing::IsEmpty());
      // The safe area is set on the screen and not on the bed, so it would otherwise still apply
      // to the next size. It is 2400 - 96 = 2304 pixels high on the tall phone.
      Engine::Screen::SetSafeArea(std::nullopt);
    }
  }
  // Compares both ways: a registered template without a sample fails, and so does a sample whose
  // path is not registered. The two looks of the out-of-lives dialog count once, since both sides
  // are sets.
  EXPECT_EQ(sampled, registered) << "every registered dialog has a sample";
}

}  // namespace
}  // namespace Vevidu::Game
