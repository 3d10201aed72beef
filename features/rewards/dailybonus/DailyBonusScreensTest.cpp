/*
 * Drives the daily bonus's HUD button, its random-cards dialog and its video ladder through a test
 * bed, mostly at several phone sizes. A test puts the bonus into a state through bed.Bonus, opens
 * a button or dialog, clicks nodes by path and runs time forward before it looks at the result. It
 * then compares three things: the saved state, what the screen shows, and the stats and ads the
 * bed recorded. Picture and DialogPicture add layout checks and a screenshot at the points worth
 * seeing. Tests that claim rewards build a new bed for each size, so no coin, count or claim
 * carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Button.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "features/rewards/dailybonus/DailyBonusDialogParams.h"
#include "features/rewards/dailybonus/DailyBonusHUDButton.h"
#include "features/rewards/dailybonus/DailyBonusRandomCard.h"
#include "features/rewards/dailybonus/DailyBonusRandomCardsDialog.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderDialog.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderItem.h"
#include "features/rewards/dailybonus/testing/DailyBonusScreenTestBed.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = DailyBonusTestBed;
using ScreenBed = DailyBonusScreenTestBed;

// The phone sizes and the window's, the smallest a player plays at.
constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};

// An unset label reads as empty text, so a test that compares two labels may also need to check
// that the text isn't empty.
std::string Label(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : std::string(); }

// Gives an empty string for an unset switch and for one with no state yet; neither matches a named
// look.
std::string StateOf(const Engine::Ref<StateSwitch>& states) {
  return states && states->State().has_value() ? *states->State() : std::string();
}

// Matches part of a text, so a wanted phrase is found inside a longer message.
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::any_of(texts.begin(), texts.end(),
                     [&wanted](const std::string& text) { return text.find(wanted) != std::string::npos; });
}

// Runs half a second first, so a dialog just asked for has time to be built, then returns the
// first of its type under the UI root. Null means none opened, which callers assert on.
template <class Dialog>
Dialog* Open(ScreenBed& bed) {
  bed.Run(0.5);
  const auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>();
  return dialogs.empty() ? nullptr : dialogs.front();
}

// The buttons shown leave the screen or overlap: a layout fault.
std::vector<std::string> ButtonFaults(ScreenBed& bed, ScreenSize size) {
  std::vector<std::pair<std::string, Engine::Rect>> shown;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    const Engine::NodeQuery query({&node}, &bed.UI.Harness.Shown());
    // Hidden buttons are left out, so looks that share one place, of which one shows at a time,
    // don't count as overlapping.
    if (query.Visible()) shown.emplace_back(node.Path(), query.ScreenRect());
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!Inside(shown[i].second, size)) faults.push_back(shown[i].first + " leaves the screen");
    // Starting after i compares each pair once and no button with itself: three buttons give the
    // pairs 0-1, 0-2 and 1-2.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(shown[i].second, shown[j].second)) faults.push_back(shown[i].first + " overlaps " + shown[j].first);
    }
  }
  return faults;
}

// Compares the whole list with an empty one, so a failure prints the paths of the buttons at
// fault. The size is part of the file name, which keeps the sizes from overwriting each other.
void Picture(ScreenBed& bed, ScreenSize size, const std::string& name) {
  EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{}) << name;
  EXPECT_TRUE(bed.Screenshot(name + "_" + size.Name()));
}

// A dialog as the player sees it passes every screen check.
void DialogPicture(ScreenBed& bed, ScreenSize size, const std::string& name) {
  Picture(bed, size, name);
  // A granted amount's fly-up passes over the dialog by design, as the game's table of checks says.
  std::vector<std::string> findings = EveryScreenFinding(bed.UI.Harness);
  // Drops just the lines that begin with the fly-up's path; a finding on another node that
  // mentions it further along is kept.
  std::erase_if(findings, [](const std::string& line) { return line.starts_with("UI/DialogCanvas/ResourceFlyup/"); });
  EXPECT_THAT(findings, ::testing::IsEmpty()) << name;
}

std::string CardPath(int index) { return "**/Cards/Card" + std::to_string(index); }

// The button.

DailyBonusHUDButton& MakeButton(ScreenBed& bed, const char* asset) {
  // A missing template throws with the asset's name, since a reference can't report failure as
  // null. The button returned lives on a node under the bed's canvas, so it must not be used after
  // the bed is gone.
  auto templ = Engine::Assets::Main().LoadTemplate(asset, false);
  if (templ == nullptr) throw std::logic_error(std::string("No template ") + asset);
  Engine::Node& node = Engine::Node::Clone(*templ, bed.UI.Bindings.UI.SceneCanvas);
  return *node.GetComponent<DailyBonusHUDButton>();
}

TEST(DailyBonusHUDButtonTest, ALockedBonusHidesTheButtonAndUpdatesNothing) {
  ScreenBed bed;
  DailyBonusHUDButton& button = MakeButton(bed, DailyBonusHUDButton::RandomCardsAsset);
  button.Init(Bed::Locked);
  // Gives an update time to run if one had been enqueued; without it the missing state below would
  // prove little.
  bed.Run(0.5);
  EXPECT_FALSE(button.GetNode().ActiveSelf());
  EXPECT_EQ(bed.Bonus.State(Bed::Locked), nullptr);
  EXPECT_TRUE(bed.Counted(StatsAction::daily_bonus_eligible).empty());
}

TEST(DailyBonusHUDButtonTest, TheFirstRenderEnqueuesTheUpdateAndShowsFree) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(size.Name());
    ScreenBed bed({.width = size.width, .height = size.height});
    DailyBonusHUDButton& button = MakeButton(bed, DailyBonusHUDButton::RandomCardsAsset);
    button.Init(Bed::CardsAtTenOClock);
    // Checked before any time has run, so the button has to show "free" without waiting for the
    // update to create the state.
    EXPECT_TRUE(button.GetNode().ActiveSelf());
    EXPECT_EQ(StateOf(button.StateSwitch), "free");
    bed.Run(0.5);
    ASSERT_NE(bed.Bonus.State(Bed::CardsAtTenOClock), nullptr);
    // A second render, now with the state in place: the look stays, and the eligible count below
    // must not rise to two.
    button.Render();
    EXPECT_EQ(StateOf(button.StateSwitch), "free");
    EXPECT_EQ(Label(button.BadgeLabel), "2");
    EXPECT_EQ(bed.Counted(StatsAction::daily_bonus_eligible).size(), 1U) << "once per button";
    Picture(bed, size, "DailyBonusButton_free");
  }
}

TEST(DailyBonusHUDButtonTest, ATapDuringTheCooldownShowsTheAlertAndCountsNothing) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(size.Name());
    ScreenBed bed({.width = size.width, .height = size.height});
    bed.Bonus.Update(Bed::Ladder);
    // Claims everything there is: -1 is the free reward and 0 to 4 are the five steps, six claims
    // in all. That leaves nothing to collect, hence the "0" on the badge.
    for (int index = -1; index < 5; ++index) ASSERT_TRUE(bed.Bonus.Claim(Bed::Ladder, index).successful());
    // The clock moves before the button is made, so its first render already falls within the
    // cooldown.
    bed.Bonus.At(Bed::Hour);
    DailyBonusHUDButton& button = MakeButton(bed, DailyBonusHUDButton::RvLadderAsset);
    button.Init(Bed::Ladder);
    EXPECT_EQ(StateOf(button.StateSwitch), "cooldown");
    EXPECT_EQ(Label(button.CollectInLabel), button.GetTimeDisplayShort());
    // Needed beside the comparison above, which would also pass if both texts were empty.
    EXPECT_FALSE(Label(button.CollectInLabel).empty());
    EXPECT_EQ(Label(button.BadgeLabel), "0");
    bed.Run(0.1);
    Picture(bed, size, "DailyBonusRvLadderButton_cooldown");
    button.OnClick();
    bed.Run(1);
    const auto texts = bed.ShownTexts();
    // The alert carries the long form of the time while the button's own label carries the short
    // one. On failure the number of shown texts is printed.
    EXPECT_TRUE(Contains(texts, "Your next daily bonus is ready in " + button.GetTimeDisplayLong())) << texts.size();
    // With no claim counted and no dialog under the root, the tap is shown to have ended at the
    // alert.
    EXPECT_TRUE(bed.Counted(StatsAction::daily_bonus_claim).empty());
    EXPECT_TRUE(bed.UI.Bindings.UI.Root->GetComponentsInChildren<DailyBonusRvLadderDialog>().empty());
  }
}

TEST(DailyBonusHUDButtonTest, ATapOpensTheDialogOfTheImplementation) {
  ScreenBed bed;
  DailyBonusHUDButton& cards = MakeButton(bed, DailyBonusHUDButton::RandomCardsAsset);
  cards.Init(Bed::CardsAtTenOClock);
  bed.Run(0.5);
  cards.OnClick();
  EXPECT_NE(Open<DailyBonusRandomCardsDialog>(bed), nullptr);
  // A second button in the same bed, set to a bonus without an implementation: its tap must give
  // the message instead of a dialog.
  DailyBonusHUDButton& empty = MakeButton(bed, DailyBonusHUDButton::RandomCardsAsset);
  Engine::TestLogSink logs;
  empty.Init(Bed::NoImplementation);
  empty.OnClick();
  bed.Run(1);
  EXPECT_TRUE(Contains(bed.ShownTexts(), "Unsupported daily bonus type!"));
  // The count covers both taps, so just one of them was counted.
  EXPECT_EQ(bed.Counted(StatsAction::daily_bonus_claim).size(), 1U);
}

// The random-cards dialog.

struct CardsPlay {
  // Goes into the trace, so a failure tells which play it came from.
  const char* name;
  // Written to the player's record as the gratis account flag before the dialog opens.
  bool subscriber;
  // Sets whether the bed's ads have an interstitial ready. It matters to non-subscribers, as a
  // subscriber's play requests none.
  bool interstitialShows;
};

// Follows one dialog from the deal through both picks to closing, then opens it again. Three plays
// at four sizes make twelve runs, each with its own bed.
TEST(DailyBonusRandomCardsDialogTest, TapRevealPlayAgainAndTheSecondReveal) {
  const std::vector<CardsPlay> plays = {{"non-subscriber", false, true},
                                        {"non-subscriber, the interstitial fails", false, false},
                                        {"subscriber", true, true}};
  for (const CardsPlay& play : plays) {
    for (const ScreenSize size : kSizes) {
      SCOPED_TRACE(std::string(play.name) + " at " + size.Name());
      ScreenBed bed({.width = size.width, .height = size.height});
      bed.Ads.interstitialReady = play.interstitialShows;
      bed.Bonus.Bed->Record().set_gratis_account(play.subscriber);
      bed.Bonus.Update(Bed::CardsAtTenOClock);
      // A copy, not a reference: it keeps the cards as dealt, so the amounts can still be compared
      // after the claims have changed the state.
      const auto cards = bed.Bonus.State(Bed::CardsAtTenOClock)->random_cards();
      Engine::TestLogSink logs;
      auto closed = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
      DailyBonusRandomCardsDialog* dialog = Open<DailyBonusRandomCardsDialog>(bed);
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->Cards.size(), 5U);
      // Before the first pick there is no way out but to choose a card.
      EXPECT_FALSE(bed.Shown("**/CloseButton"));
      EXPECT_TRUE(bed.Shown("**/Subtitle"));
      // Keeps the screenshots of the plays apart; the second play, for instance, gets
      // "nonsubscriber_noad".
      const std::string tag =
          std::string(play.subscriber ? "subscriber" : "nonsubscriber") + (play.interstitialShows ? "" : "_noad");
      DialogPicture(bed, size, "DailyBonusRandomCardsDialog_deal_" + tag);

      ASSERT_TRUE(bed.Click(CardPath(2)));
      // Long enough for the claim and for the flips of all the cards to finish before the checks.
      bed.Run(2.5);
      EXPECT_TRUE(bed.Bonus.State(Bed::CardsAtTenOClock)->random_cards().first_card_claimed());
      // The state remembers the position tapped, which lets a reopened dialog show the card in the
      // same place.
      EXPECT_EQ(bed.Bonus.State(Bed::CardsAtTenOClock)->random_cards().first_card_player_index(), 2);
      EXPECT_EQ(Label(dialog->Cards[2]->QuantityLabel), "x" + std::to_string(cards.first_card().grant_amount()));
      // After the first pick the cards not chosen are turned over too, not just the one that was
      // claimed.
      for (const auto& card : dialog->Cards) EXPECT_TRUE(card->IsRevealed());
      EXPECT_TRUE(dialog->DidRevealReward);
      EXPECT_EQ(bed.Shown("**/CloseButton"), !play.subscriber) << "a subscriber plays again to go on";
      EXPECT_EQ(bed.Shown("**/BottomSectionSubscriber"), play.subscriber);
      EXPECT_EQ(bed.Shown("**/BottomSectionNonSubscriber"), !play.subscriber);
      DialogPicture(bed, size, "DailyBonusRandomCardsDialog_first_" + tag);

      // A tap before playing again is ignored.
      ASSERT_TRUE(bed.Click(CardPath(0)));
      bed.Run(0.5);
      EXPECT_FALSE(bed.Bonus.State(Bed::CardsAtTenOClock)->random_cards().second_card_claimed());

      const std::string playAgain =
          play.subscriber ? "**/BottomSectionSubscriber/PlayAgain" : "**/BottomSectionNonSubscriber/PlayAgain";
      ASSERT_TRUE(bed.Click(playAgain));
      bed.Run(2);
      // A non-subscriber's interstitial is requested once even when none is ready, and the play
      // goes on regardless. A subscriber goes on without a request.
      EXPECT_EQ(bed.Ads.interstitials.size(), play.subscriber ? 0U : 1U);
      if (!play.subscriber) {
        EXPECT_EQ(bed.Ads.interstitials.front().promptResult.Reason, DailyBonusRandomCardsDialog::InterstitialReason);
        EXPECT_EQ(bed.Ads.interstitials.front().trigger, "DailyPuzzle");
      }
      // Dealing again turns the other cards face down and leaves the claimed one, at position 2,
      // showing.
      for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->Cards[static_cast<std::size_t>(i)]->IsRevealed(), i == 2) << i;
      EXPECT_FALSE(dialog->DidRevealReward);
      // Calls the handler itself instead of clicking, so the check doesn't depend on a close
      // button being shown.
      dialog->OnCloseClicked();
      bed.Run(0.2);
      EXPECT_FALSE(closed.IsCompleted()) << "no closing until the second reveal";
      DialogPicture(bed, size, "DailyBonusRandomCardsDialog_dealtagain_" + tag);

      ASSERT_TRUE(bed.Click(CardPath(4)));
      bed.Run(2.5);
      const auto& after = bed.Bonus.State(Bed::CardsAtTenOClock)->random_cards();
      EXPECT_TRUE(after.second_card_claimed());
      EXPECT_EQ(after.second_card_player_index(), 4);
      EXPECT_EQ(Label(dialog->Cards[4]->QuantityLabel), "x" + std::to_string(cards.second_card().grant_amount()));
      EXPECT_TRUE(bed.Shown("**/BottomSectionOver"));
      EXPECT_FALSE(bed.Shown("**/Subtitle")) << "no call to pick once both picks are used";
      // Both cards are paid exactly once: the total is the sum of the two amounts copied at the
      // start.
      EXPECT_EQ(bed.Bonus.Coins(), cards.first_card().grant_amount() + cards.second_card().grant_amount());
      DialogPicture(bed, size, "DailyBonusRandomCardsDialog_second_" + tag);
      ASSERT_TRUE(bed.Click("**/CloseButton/Button"));
      bed.Run(0.5);
      // Asserted first, so the result is read from a finished task.
      ASSERT_TRUE(closed.IsCompleted());
      EXPECT_TRUE(closed.Result());

      // The new dialog has just the saved state to go by, and must come up in its finished form
      // with no further pick on offer.
      auto reopened = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
      ASSERT_NE(Open<DailyBonusRandomCardsDialog>(bed), nullptr);
      EXPECT_TRUE(bed.Shown("**/BottomSectionOver"));
      EXPECT_FALSE(bed.Shown("**/Subtitle")) << "reopened after both picks";
      // The sink was set up before the first opening, so this covers both openings and everything
      // between them.
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
    }
  }
}

// A picked card is held grown for a moment after its flip, still and under "Pick a card!": it stays clear of that
// text and of the free card already shown beside it, each card of the row, at each size.
TEST(DailyBonusRandomCardsDialogTest, APickedCardHeldGrownCoversNoText) {
  struct Pick {
    // Card positions, counted from zero; the two differ in each pair, as the first card is already
    // taken when the second is picked.
    int first;
    int second;
  };
  // Between them the pairs pick each of the five cards at least once, the outer ones included,
  // where a grown card is closest to the side of the row.
  const Pick picks[] = {{0, 1}, {2, 3}, {4, 3}, {1, 0}};
  for (const Pick pick : picks) {
    for (const ScreenSize size : kSizes) {
      SCOPED_TRACE("cards " + std::to_string(pick.first) + ", " + std::to_string(pick.second) + " at " + size.Name());
      ScreenBed bed({.width = size.width, .height = size.height});
      // As a subscriber, the player gets from the first pick to the second without an interstitial
      // in between.
      bed.Bonus.Bed->Record().set_gratis_account(true);
      bed.Bonus.Update(Bed::CardsAtTenOClock);
      auto closed = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
      DailyBonusRandomCardsDialog* dialog = Open<DailyBonusRandomCardsDialog>(bed);
      ASSERT_NE(dialog, nullptr);
      for (const int index : {pick.first, pick.second}) {
        ASSERT_TRUE(bed.Click(CardPath(index)));
        // Stops inside the short hold. The scale is asserted next, so a change in the animation's
        // timing fails there instead of letting the cover check look at a card of normal size.
        bed.Run(0.35);
        const auto& card = *dialog->Cards[static_cast<std::size_t>(index)];
        ASSERT_FLOAT_EQ(card.GetNode().Rect().LocalScale().y, 1.5F) << "the picked card is held grown";
        EXPECT_THAT(ScreenFindings(bed.UI.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
        // The second pick ends the play, so there is no playing again after it.
        if (index == pick.second) break;
        bed.Run(2.5);
        ASSERT_TRUE(bed.Click("**/BottomSectionSubscriber/PlayAgain"));
        bed.Run(2);
      }
    }
  }
}

TEST(DailyBonusRandomCardsDialogTest, ReopeningAfterTheFreeCardShowsItWhereItWasTapped) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(size.Name());
    ScreenBed bed({.width = size.width, .height = size.height});
    bed.Bonus.Update(Bed::CardsAtTenOClock);
    auto first = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
    ASSERT_NE(Open<DailyBonusRandomCardsDialog>(bed), nullptr);
    ASSERT_TRUE(bed.Click(CardPath(3)));
    bed.Run(2.5);
    // A non-subscriber may close after the first pick, which leaves the second one open.
    ASSERT_TRUE(bed.Click("**/CloseButton/Button"));
    bed.Run(0.5);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());

    auto second = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
    DailyBonusRandomCardsDialog* dialog = Open<DailyBonusRandomCardsDialog>(bed);
    ASSERT_NE(dialog, nullptr);
    bed.Run(2);
    // Just the claimed card is face up on reopening, unlike the moment after the first pick, when
    // all five are.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->Cards[static_cast<std::size_t>(i)]->IsRevealed(), i == 3) << i;
    EXPECT_TRUE(bed.Shown("**/BottomSectionNonSubscriber"));
    EXPECT_TRUE(bed.Shown("**/CloseButton"));
    // The dialog waits for the player to play again before the second pick can be made.
    EXPECT_TRUE(dialog->PendingRestart());
    DialogPicture(bed, size, "DailyBonusRandomCardsDialog_reopened");
  }
}

// The ladder dialog.

DailyBonusRvLadderItem& Step(DailyBonusRvLadderDialog& dialog, std::size_t index) {
  // Uses at(), so a ladder with too few steps throws instead of reading past the end.
  return *dialog.rvLadderItems.at(index);
}

// Lists the looks in ladder order, so one comparison covers the whole ladder and a failure prints
// all of it.
std::vector<std::string> StepStates(DailyBonusRvLadderDialog& dialog) {
  std::vector<std::string> states;
  for (const auto& item : dialog.rvLadderItems) states.push_back(StateOf(item->stateSwitch));
  return states;
}

// Keeps one dialog open through a free claim, a skipped video, all five steps and the reset, so
// each refresh has to work on views that are already built.
TEST(DailyBonusRvLadderDialogTest, TheFreeRewardAndStepsThroughVideosAndTheTimerRunningOut) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(size.Name());
    ScreenBed bed({.width = size.width, .height = size.height});
    bed.Bonus.Update(Bed::Ladder);
    Engine::TestLogSink logs;
    auto closed = DailyBonusRvLadderDialog::Display(Bed::Ladder);
    DailyBonusRvLadderDialog* dialog = Open<DailyBonusRvLadderDialog>(bed);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->rvLadderItems.size(), 5U);
    EXPECT_EQ(StateOf(dialog->freeItem->stateSwitch), "active");
    // With nothing claimed the last index is -1, which makes step 0 the current one.
    EXPECT_EQ(StepStates(*dialog), (std::vector<std::string>{"current", "next", "next", "next", "next"}));
    EXPECT_EQ(StateOf(Step(*dialog, 4).lastItemStateSwitch), "last");
    EXPECT_EQ(StateOf(Step(*dialog, 0).lastItemStateSwitch), "not_last");
    EXPECT_FALSE(bed.Shown("**/LadderTimer"));
    EXPECT_EQ(Label(Step(*dialog, 1).rewardAmountLabel), "x200");
    EXPECT_EQ(bed.Counted(StatsAction::daily_bonus_rv_ladder_view).size(), 1U);
    DialogPicture(bed, size, "DailyBonusRvLadderDialog_open");

    ASSERT_TRUE(bed.Click("**/FreeItem/Looks/Active/Collect"));
    bed.Run(0.5);
    EXPECT_EQ(bed.Bonus.Coins(), 5);
    EXPECT_TRUE(bed.Ads.spawned.empty()) << "the free reward needs no video";
    EXPECT_EQ(StateOf(dialog->freeItem->stateSwitch), "cooldown");
    // The expected text comes from the same formatter with the same precision, so the test fixes
    // the four hours and not the wording.
    EXPECT_EQ(Label(dialog->freeItemTimer), Common::StringUtils::FormatTime(Common::TimeSpan::FromHours(4), 2));

    // The video still runs but earns nothing, so BeginClaim stops before the claim command. One
    // video is recorded while the coins stay at 5.
    bed.Ads.rewards = false;
    ASSERT_TRUE(bed.Click("**/Step0/Looks/Current/Watch"));
    bed.Run(0.5);
    EXPECT_EQ(bed.Ads.spawned.size(), 1U);
    EXPECT_EQ(bed.Bonus.Coins(), 5) << "a skipped video claims nothing";
    EXPECT_EQ(bed.Counted(StatsAction::daily_bonus_rv_ladder_claimed).size(), 1U) << "only the free claim";

    bed.Ads.rewards = true;
    // The order matters: a step's Watch button belongs to its "current" look, which it gets when
    // the step before it has been claimed.
    for (std::size_t step = 0; step < 5; ++step) {
      // The last step's Watch stands over the reset timer's place once the timer shows.
      if (step == 4) DialogPicture(bed, size, "DailyBonusRvLadderDialog_laststep");
      ASSERT_TRUE(bed.Click("**/Step" + std::to_string(step) + "/Looks/Current/Watch"));
      bed.Run(0.5);
    }
    // Written out instead of using VideoSource, so a change to that constant shows up here.
    EXPECT_EQ(bed.Ads.spawned.back().source, "daily_bonus_rv_ladder");
    // The 5 coins of the free reward plus 1500 from the five steps together.
    EXPECT_EQ(bed.Bonus.Coins(), 1505);
    EXPECT_EQ(StepStates(*dialog), (std::vector<std::string>(5, "claimed")));
    EXPECT_TRUE(bed.Shown("**/LadderTimer"));
    // The whole six hours: the reset is measured from the claim of the first step.
    EXPECT_EQ(Label(dialog->rvLadderTimer), Common::StringUtils::FormatTime(Common::TimeSpan::FromHours(6), 2));
    const auto claims = bed.Counted(StatsAction::daily_bonus_rv_ladder_claimed);
    // One free claim and five steps; the skipped video adds none. The last entry, claims[5], is
    // therefore the step with index 4.
    ASSERT_EQ(claims.size(), 6U);
    EXPECT_EQ(std::get<std::string>(claims[0]->at(StatsProp::type)), "free");
    EXPECT_EQ(std::get<std::string>(claims[5]->at(StatsProp::type)), "rv");
    EXPECT_EQ(std::get<std::int32_t>(claims[5]->at(StatsProp::index)), 4);
    DialogPicture(bed, size, "DailyBonusRvLadderDialog_claimed");

    // One past the reset, because the timer acts when the clock is beyond that time and not when
    // it is equal to it.
    bed.Bonus.At(Bed::LadderReset + 1);
    // These frames let OnUpdate notice the time, send the update command and redraw once the
    // command is done. Nothing is clicked, so the reset has to come from the timer.
    bed.Run(1);
    EXPECT_EQ(bed.Bonus.State(Bed::Ladder)->rv_ladder().last_rv_ladder_index_claimed(), -1);
    EXPECT_EQ(StepStates(*dialog), (std::vector<std::string>{"current", "next", "next", "next", "next"}));
    EXPECT_FALSE(bed.Shown("**/LadderTimer"));
    EXPECT_EQ(StateOf(dialog->freeItem->stateSwitch), "active") << "its cooldown ran out before the reset";
    DialogPicture(bed, size, "DailyBonusRvLadderDialog_reset");
    ASSERT_TRUE(bed.Click("**/Panel/Close"));
    bed.Run(0.5);
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
  }
}

// Every dialog builds headless at each phone size.
TEST(DailyBonusScreensPictureTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(size.Name());
    ScreenBed bed({.width = size.width, .height = size.height});
    // Both bonuses get their state before either dialog opens, so the pictures show dialogs with
    // real content.
    bed.Bonus.Update(Bed::CardsAtTenOClock);
    bed.Bonus.Update(Bed::Ladder);
    Engine::TestLogSink logs;
    auto cards = DailyBonusRandomCardsDialog::Display(Bed::CardsAtTenOClock, false);
    ASSERT_NE(Open<DailyBonusRandomCardsDialog>(bed), nullptr);
    DialogPicture(bed, size, "DailyBonusRandomCardsDialog");
    // Closed before the ladder opens, so the second picture holds one dialog and the button checks
    // don't see the cards beneath it.
    bed.UI.Bindings.UI.Root->GetComponentsInChildren<DailyBonusRandomCardsDialog>().front()->Close();
    bed.Run(0.5);
    auto ladder = DailyBonusRvLadderDialog::Display(Bed::Ladder);
    ASSERT_NE(Open<DailyBonusRvLadderDialog>(bed), nullptr);
    DialogPicture(bed, size, "DailyBonusRvLadderDialog");
    EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
  }
}

// The feature bar carries the bonus's own buttons in its two slots.
TEST(DailyBonusHUDButtonTest, TheFeatureBarSlotsHoldTheBonusButtons) {
  ScreenBed bed;
  // Comes before the bar is created, so the templates are known when its slots are filled.
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(bed.UI.UI, false);
  ASSERT_NE(bar, nullptr);
  struct Case {
    // The name the slot's node must bear, also used to find leftovers among its siblings.
    const char* slot;
    // A pointer to the member, so one loop can read either slot from the same bar.
    Engine::Ref<FeatureHudButton> FeatureBar::*button;
    std::int32_t templateId;
  };
  const Case cases[] = {
      {"DailyBonusButton", &FeatureBar::DailyBonusButton, KnownETs::MainDailyBonusEtid},
      {"DailyBonusRvLadderButton", &FeatureBar::DailyBonusRvLadderButton, KnownETs::DailyBonusRvLadder},
  };
  for (const Case& c : cases) {
    const Engine::Ref<FeatureHudButton>& slot = bar->*c.button;
    ASSERT_TRUE(slot) << c.slot;
    // Gives null if the slot holds another kind of feature button, which the next assertion
    // reports.
    auto* own = dynamic_cast<DailyBonusHUDButton*>(slot.Get());
    ASSERT_NE(own, nullptr) << c.slot << ": the bonus's own button, not the placeholder";
    EXPECT_EQ(own->GetNode().Name(), c.slot);
    EXPECT_EQ(own->_EntityTemplateId, c.templateId) << c.slot;
    const auto& row = own->GetNode().Parent()->Children();
    // Counts the nodes of that name in the row. A placeholder left beside the real button would
    // make it two.
    EXPECT_EQ(std::count_if(row.begin(), row.end(), [&](const Engine::Node* n) { return n->Name() == c.slot; }), 1)
        << c.slot << ": the placeholder is gone";
  }
}

// On the bar at rest, each bonus button in each of its looks: its marks read on its face, which takes a finger's
// tap over its cell, at each size.
TEST(DailyBonusHUDButtonTest, EachLookOfTheBonusButtonsReadsOnItsFaceAndTakesAFingersTap) {
  // One bed serves all looks and sizes: nothing is claimed here, so changing the look and the
  // screen size is enough.
  ScreenBed bed;
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(bed.UI.UI, false);
  ASSERT_NE(bar, nullptr);
  bar->_tickRate = 1e9F;  // the looks set below stay
  bar->ShowImmediate();
  std::vector<DailyBonusHUDButton*> buttons;
  for (const auto* slot : {&bar->DailyBonusButton, &bar->DailyBonusRvLadderButton})
    buttons.push_back(dynamic_cast<DailyBonusHUDButton*>(slot->Get()));
  bar->Visuals->SetActive(true);
  for (const char* look : {"free", "claimable"}) {
    SCOPED_TRACE(look);
    for (DailyBonusHUDButton* button : buttons) {
      ASSERT_NE(button, nullptr);
      // The look is set by hand on the nodes instead of through Init, so no bonus state is needed
      // to reach it.
      button->GetNode().SetActive(true);
      button->ActiveState->SetActive(true);
      button->InactiveState->SetActive(false);
      button->StateSwitch->SetState(look);
    }
    for (const ScreenSize size : kSizes) {
      SCOPED_TRACE(size.Name());
      bed.UI.Harness.SetScreenSize(size.width, size.height);
      // Gives the layout frames to settle at the new size before anything is measured.
      bed.UI.Harness.Frame(2);
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered})
        EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
