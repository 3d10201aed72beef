/*
 * Drives the level-up dialog headless, from the parked rewards in the player's record to the
 * payment after the close. The fixture writes the ladder's state directly, Display opens the
 * dialog from it, and the tests then advance the bed's clock by hand, since the opening, the coin
 * flight and the close all take time. What was paid is read from the player's amounts, and what
 * was reported from the recorded attribution tokens and stats. Two plain tests need no fixture and
 * check the sorting and the token lookup by themselves.
 */
#include "features/tutorials/LevelUpDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/ILevelUpDialog.h"
#include "player/Player.h"
#include "player/commands/AcknowledgeLevelUpCommand.h"
#include "player/ports/IAdjustManager.h"
#include "player/testing/TestResources.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = TutorialTestBed;

// Keeps the attribution events in call order, repeats included, so a level-up reported twice shows
// up as extra entries. The other calls do nothing, because these tests read only the event tokens.
class RecordingAdjust : public IAdjustManager {
 public:
  std::string InstallNetwork() const override { return {}; }
  std::string InstallCampaign() const override { return {}; }
  void LogSubscriptionRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogAdsRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogMatchComplete() override {}
  std::string AdRevMilestoneToken() const override { return {}; }
  std::string FirstRewardedAdToken() const override { return {}; }
  std::string RewardedAdToken() const override { return {}; }
  void LogEvent(const std::string& eventToken) override { tokens.push_back(eventToken); }
  std::vector<std::string> tokens;
};

// Reduces grants to their subject ids, since protobuf messages have no equality operator that a
// whole-list comparison could use.
std::vector<std::int32_t> Subjects(const std::vector<game::Grant>& grants) {
  std::vector<std::int32_t> subjects;
  for (const game::Grant& grant : grants) subjects.push_back(grant.grant_subject_id());
  return subjects;
}

class LevelUpDialogTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so this recorder takes the place of whatever the
  // bed's construction installed.
  LevelUpDialogTest() { ServiceLocator::SetAdjust(&adjust); }

  // The ladder reached `level` with these rewards parked.
  void Park(std::int32_t level, const std::vector<game::Grant>& grants) {
    // The map's index operator creates the ladder's entry when it is absent, so a test that never
    // parks runs with no level state at all.
    game::LevelState& state = (*bed.Player.Record().mutable_level_state())[Bed::Ladder];
    // Indices count from zero, so level 5 is index 4 with index 3 as the last one seen: exactly
    // one unseen level.
    state.set_seen_level_index(level - 2);
    state.set_level_index(level - 1);
    // One bed may park several times; clearing first keeps an earlier call's rewards out of this
    // level's payment.
    state.clear_unseen_grants();
    for (const game::Grant& grant : grants) *state.add_unseen_grants() = grant;
  }
  // Null once the dialog has gone. Let the bed settle before asking, because a closed dialog
  // leaves the tree only as frames pass.
  LevelUpDialog* Shown() {
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<LevelUpDialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  // Declared before the bed, so it is listening while the bed is built and is destroyed after it.
  Engine::TestLogSink logs;
  Bed bed;
  RecordingAdjust adjust;
};

TEST(LevelUpRewardsTest, CoinsLeadOnceAndTheRestKeepTheirOrder) {
  using R = TestResources;
  // Coins come second and fourth here, which tells moving the first coin grant apart from moving
  // both.
  const std::vector<game::Grant> grants = {R::ResourceGrant(Bed::Gems, 1), R::ResourceGrant(Bed::Coins, 2),
                                           R::ResourceGrant(Bed::Tickets, 3), R::ResourceGrant(Bed::Coins, 4)};
  const std::vector<game::Grant> sorted = LevelUpDialog::SortGrants(grants);
  EXPECT_EQ(Subjects(sorted), (std::vector<std::int32_t>{Bed::Coins, Bed::Gems, Bed::Tickets, Bed::Coins}));
  // With the two coin grants exchanged the subjects would read the same; the amount shows that the
  // 2 leads and not the 4.
  EXPECT_EQ(sorted.front().grant_amount(), 2);
  // Without coins there is nothing to move and the list comes back as it was.
  EXPECT_EQ(Subjects(LevelUpDialog::SortGrants({R::ResourceGrant(Bed::Gems, 1)})),
            std::vector<std::int32_t>{Bed::Gems});
}

TEST(LevelUpAttributionTest, LevelsTwoToThirtyHaveTheirOwnTokenBeforeTheCommonOne) {
  // Level 1 has no token of its own, so its single entry is the common one that the later levels
  // are compared with.
  const std::vector<std::string_view> common = LevelUpDialog::AttributionTokens(1);
  ASSERT_EQ(common.size(), 1U);
  // Holds views taken from lists that are gone after each round, so the tokens' characters must
  // outlive the returned vector.
  std::vector<std::string_view> seen;
  for (std::int32_t level = 2; level <= 30; ++level) {
    const auto tokens = LevelUpDialog::AttributionTokens(level);
    ASSERT_EQ(tokens.size(), 2U) << level;
    EXPECT_EQ(tokens.back(), common.front());
    EXPECT_EQ(tokens.front().size(), 6U);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), tokens.front()), 0) << "each level names its own event";
    seen.push_back(tokens.front());
  }
  // Level 31 is the first past the table and falls back to the common token alone.
  EXPECT_EQ(LevelUpDialog::AttributionTokens(31), common);
}

TEST_F(LevelUpDialogTest, ClosingPaysTheParkedRewardsOnceEvenWithTwoFastTaps) {
  using R = TestResources;
  // Four grants for three reward slots: after sorting, the last ticket has no slot to show in,
  // which the payment check below relies on.
  Park(5, {R::ResourceGrant(Bed::Gems, 3), R::ResourceGrant(Bed::Coins, 250), R::ResourceGrant(Bed::Tickets, 2),
           R::ResourceGrant(Bed::Tickets, 1)});
  ASSERT_EQ(LevelUpDialog::HasUnseenLevelUp(), std::optional<std::int32_t>(Bed::Ladder));
  Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
  bed.Settle();
  LevelUpDialog* dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->LevelLabel->Text(), "5");
  ASSERT_EQ(dialog->RewardItems.size(), 3U);
  EXPECT_EQ(dialog->RewardItems[0]->Grant().grant_subject_id(), Bed::Coins) << "coins first";
  EXPECT_EQ(bed.Amount(Bed::Coins), 0) << "nothing is paid before the close";

  // No frame passes between the two taps, so the second arrives before the first one's close can
  // have finished.
  dialog->OnCloseClicked();
  dialog->OnCloseClicked();
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return display.IsCompleted(); }));
  EXPECT_TRUE(display.Result());
  bed.Settle();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(bed.Amount(Bed::Coins), 250);
  EXPECT_EQ(bed.Amount(Bed::Gems), 3);
  // 2 tickets from a slot plus 1 without one.
  EXPECT_EQ(bed.Amount(Bed::Tickets), 3) << "the reward past the slots is paid too";
  EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
  // Level 5's own token and the common one; a close that ran twice would leave four.
  EXPECT_EQ(adjust.tokens.size(), 2U);
  EXPECT_EQ(adjust.tokens.front(), LevelUpDialog::AttributionTokens(5).front());
  // Other actions may be counted too, so the loop picks out the level-reached ones and checks both
  // their number and their level.
  int reached = 0;
  for (const auto& count : bed.Player.Stats.Counts) {
    if (count.Action == StatsAction::xp_level_reached) {
      ++reached;
      EXPECT_EQ(std::get<std::int32_t>(count.Properties.at(StatsProp::level)), 5);
    }
  }
  EXPECT_EQ(reached, 1);
}

// The player taps again while the coins fly, after the first tap's acknowledgement has landed.
TEST_F(LevelUpDialogTest, ASecondTapWhileTheCoinsFlyDoesNothing) {
  Park(4, {TestResources::ResourceGrant(Bed::Coins, 60)});
  Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
  bed.Settle();
  LevelUpDialog* dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  auto flying = [&] { return bed.UI.Bindings.UI.Root->GetComponentsInChildren<Doober>().size(); };
  dialog->OnCloseClicked();
  // Long enough for the acknowledgement to land and the coins to take off, but well short of the
  // end of the flight.
  bed.Harness().Advance(0.1);
  ASSERT_FALSE(LevelUpDialog::HasUnseenLevelUp()) << "the first tap's acknowledgement landed";
  const std::size_t coinsFlying = flying();
  ASSERT_GT(coinsFlying, 0U);
  // Drops the first tap's messages, so a warning found below can only come from after the second
  // tap.
  logs.Clear();
  dialog->OnCloseClicked();
  // Kept short so that the first flight's coins are still in the air; an unchanged count then
  // rules out a second flight.
  bed.Harness().Advance(0.05);
  EXPECT_EQ(flying(), coinsFlying) << "no second flight of coins";
  EXPECT_TRUE(logs.MessagesAt(Engine::LogLevel::Warn).empty()) << "the second tap never looks at the level";
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return display.IsCompleted(); }));
  bed.Settle();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(bed.Amount(Bed::Coins), 60);
}

TEST_F(LevelUpDialogTest, TwoCallersOfOneLevelUpShareOneDialogThatPaysOnce) {
  Park(30, {TestResources::ResourceGrant(Bed::Gems, 4)});
  // The match end's panel and a reward cell, say, both find the same unseen level-up.
  Engine::Task<bool> first = LevelUpDialog::Display(Bed::Ladder);
  // Called before any frame passes, so the second caller has to find a dialog that is still
  // opening.
  Engine::Task<bool> second = LevelUpDialog::Display(Bed::Ladder);
  bed.Settle();
  EXPECT_EQ(bed.UI.Bindings.UI.Root->GetComponentsInChildren<LevelUpDialog>().size(), 1U) << "none stacked";
  Shown()->OnCloseClicked();
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  bed.Settle();
  EXPECT_EQ(Shown(), nullptr);
  // Both callers get the result of the one close, not just the one that opened the dialog.
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(bed.Amount(Bed::Gems), 4);
  EXPECT_TRUE(bed.Player.Game.Panics.empty());
  // The next level-up has a dialog of its own again.
  Park(31, {TestResources::ResourceGrant(Bed::Gems, 1)});
  Engine::Task<bool> next = LevelUpDialog::Display(Bed::Ladder);
  bed.Settle();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->LevelLabel->Text(), "31");
}

// Something else acknowledged the level while its dialog showed; the next level may be reached meanwhile too.
TEST_F(LevelUpDialogTest, ADialogWhoseLevelWasAcknowledgedClosesWithoutAcknowledgingAgain) {
  // Both rounds share one bed, so the gems of the first are still owned in the second and payments
  // are measured as a difference.
  for (const bool nextLevelReached : {false, true}) {
    SCOPED_TRACE(nextLevelReached);
    Park(30, {TestResources::ResourceGrant(Bed::Gems, 4)});
    const std::int32_t gems = bed.Amount(Bed::Gems);
    Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
    bed.Settle();
    ASSERT_NE(Shown(), nullptr);
    // Pays the 4 gems behind the open dialog's back.
    ASSERT_TRUE(bed.Player.Run(AcknowledgeLevelUpCommand::Create(Bed::Ladder)).successful());
    game::LevelState& state = (*bed.Player.Record().mutable_level_state())[Bed::Ladder];
    if (nextLevelReached) {
      // Index 30 is level 31, now unseen with 9 gems parked. An acknowledgement sent by the old
      // dialog would pay these as well, making the difference 13 instead of 4.
      state.set_level_index(30);
      *state.add_unseen_grants() = TestResources::ResourceGrant(Bed::Gems, 9);
    }
    // Forgets the acknowledgement the test itself ran, so the search below sees only what the
    // close sends.
    logs.Clear();
    Shown()->OnCloseClicked();
    EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return display.IsCompleted(); }));
    bed.Settle();
    EXPECT_EQ(bed.Amount(Bed::Gems) - gems, 4) << "paid once, by the first acknowledgement";
    EXPECT_EQ(LevelUpDialog::HasUnseenLevelUp().has_value(), nextLevelReached) << "level 31 waits for its own dialog";
    EXPECT_TRUE(logs.Matching("processed command AcknowledgeLevelUp").empty()) << "no second acknowledgement was sent";
    EXPECT_TRUE(bed.Player.Game.Panics.empty());
  }
}

TEST_F(LevelUpDialogTest, WithoutAStateOrGrantsNothingOpens) {
  // Nothing is parked yet, so the lookup fails on the missing state; the empty park below gets
  // past that and fails on the missing grants.
  EXPECT_FALSE(bed.Harness().Await(LevelUpDialog::Display(Bed::Ladder)));
  EXPECT_EQ(logs.Matching("cannot open level up dialog for config etid 161253 no level state").size(), 1U);
  Park(3, {});
  EXPECT_FALSE(bed.Harness().Await(LevelUpDialog::Display(Bed::Ladder)));
  EXPECT_EQ(logs.Matching("cannot open level up dialog for config etid 161253 no grants").size(), 1U);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LevelUpDialogTest, TheBackKeyEndsTheDisplayAndLeavesTheLevelUnseen) {
  Park(2, {TestResources::ResourceGrant(Bed::Gems, 1)});
  Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
  bed.Settle();
  ASSERT_NE(Shown(), nullptr);
  bed.UI.UI.OnEscapePressed();
  bed.Settle();
  // Only completion is checked here: a caller awaiting the display must not hang when the player
  // backs out.
  EXPECT_TRUE(display.IsCompleted());
  EXPECT_EQ(bed.Amount(Bed::Gems), 0);
  EXPECT_TRUE(LevelUpDialog::HasUnseenLevelUp());
}

// The close flies the coins, then waits half a second; the back key may free the dialog at any of its waits.
TEST_F(LevelUpDialogTest, TheBackKeyDuringTheCloseEndsItOnceAndPaysOnce) {
  // The delays run from the same instant as the tap to past the coin flight and the half-second
  // wait, to hit the close at its different waits.
  for (const double backAfter : {0.0, 0.2, 0.9, 1.3, 1.6}) {
    SCOPED_TRACE("back " + std::to_string(backAfter) + " s after the close");
    const std::int32_t coins = bed.Amount(Bed::Coins);
    Park(3, {TestResources::ResourceGrant(Bed::Coins, 40)});
    Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
    bed.Settle();
    LevelUpDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    dialog->OnCloseClicked();
    bed.Harness().Advance(backAfter);
    // With the later delays the dialog may already have closed by itself, and the key would then
    // reach something else.
    if (Shown() != nullptr) bed.UI.UI.OnEscapePressed();
    bed.Settle();
    // Gives whatever is left of the close time to run on after the dialog has gone, so a late
    // second payment would show in the amounts.
    bed.Harness().Advance(2.0);
    EXPECT_TRUE(display.IsCompleted());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(bed.Amount(Bed::Coins) - coins, 40) << "the close's acknowledgement pays the level once";
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
  }
}

TEST_F(LevelUpDialogTest, TheMatchScreensReachTheInstalledDialog) {
  Park(4, {TestResources::ResourceGrant(Bed::Gems, 1)});
  // The test does not call Install, so a dialog is found here only if the setup has already
  // installed it.
  ILevelUpDialog* installed = ILevelUpDialog::Installed();
  ASSERT_NE(installed, nullptr);
  const game::EntityTemplate* config = installed->UnseenLevelUp();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->entity_template_id(), Bed::Ladder);
}

TEST_F(LevelUpDialogTest, PicturesAtPhoneSizes) {
  using R = TestResources;
  for (const ScreenSize& size : kPhoneSizes) {
    Park(12, {R::ResourceGrant(Bed::Gems, 5), R::ResourceGrant(Bed::Coins, 500), R::ResourceGrant(Bed::Tickets, 2)});
    bed.Harness().SetScreenSize(size.width, size.height);
    // The tall phone has a camera's cut-out at the top, 32 dp high.
    if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
    Engine::Task<bool> display = LevelUpDialog::Display(Bed::Ladder);
    bed.Settle(5);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(
        bed.Harness().Screenshot(Bed::ScreenshotDirectory("tutorials") / ("LevelUpDialog_" + size.Name() + ".png")));
    // Nothing under the cut-out, none of its controls covered while the coins fly to the counter.
    EXPECT_THAT(ScreenFindings(bed.Harness(), Engine::ScreenScan::Check::Covered), ::testing::IsEmpty()) << size.Name();
    // The safe area is global and would otherwise carry over to the next size and to later tests.
    Engine::Screen::SetSafeArea(std::nullopt);
    // A dialog left open would be shared by the next Display, and the next size would get no
    // picture of a fresh one.
    Shown()->Close();
    bed.Settle();
  }
}

}  // namespace
}  // namespace Vevidu::Game
