#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/test/Harness.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/testing/FakeMatchPlayScreen.h"
#include "match/screen/testing/InstalledRecordingShop.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/TestCards.h"
#include "services/social/matches/Match.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The flows wait on whole animations; coarse frames keep the tests quick.
Engine::HarnessConfig CoarseFrames() {
  Engine::HarnessConfig config;
  // At 1/15 of a second a frame, half a second of animation takes about eight frames.
  config.fixedDelta = 1.0 / 15;
  return config;
}

using Testing::FakeMatchFeatures;
using Testing::FakeMatchPlayScreen;
using Testing::MatchScreenHost;
using Testing::RenderCards;

constexpr std::int32_t kGems = PellmoraGameManager::DrawResourceEtid;

class MatchDrawFlowTest : public ::testing::Test {
 protected:
  // Each test starts with a full hand whose widgets have finished moving. EXPECT is used because
  // the ASSERT macros return from the enclosing function, which a constructor does not allow.
  MatchDrawFlowTest() {
    host.FillHand();
    EXPECT_TRUE(host.Finish(host.Table().MoveCardsForDraw()));
  }

  game::PlayerTurnState& Turn() { return host.TurnState(); }
  // Returns a reference into the record's map, so tests can both read and set the balance;
  // indexing creates an entry of 0 if there was none.
  std::int32_t& Wallet() { return (*host.Match.Record().mutable_wallet())[kGems]; }
  // Read from the match rather than written as a number, so the wallet tests follow whatever price
  // it has.
  std::int32_t DrawCost() { return screen.MatchHandler()->GameMatch().DrawCost(); }
  // Clicking toggles a hold, so calling this again for the same cards releases them. Positions are
  // looked up in the hand as it is now, not as it was before a draw.
  void Hold(const std::vector<int>& positions) {
    for (int position : positions) host.Table().GetGameCard(Turn().cards_hand(position))->OnClicked();
    host.Harness().Frame(3);
  }
  // Taps the draw button and lets the draw run out.
  void TapDraw() {
    screen.Draw.OnDrawClicked();
    // A tap that was ignored passes this wait at once, since the flag was never raised; tests
    // therefore check the free draws or the wallet to prove that a draw took place. A failed
    // ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !screen.State.isDrawAnimating; }, 20));
    host.Harness().Advance(0.5);  // the pile's top turns without being waited for
  }
  // Keeps only journal lines that begin with the draw's report, so other entries in the journal
  // cannot disturb the comparison.
  std::vector<std::string> DrawReports() const {
    std::vector<std::string> lines;
    std::copy_if(features.Journal.begin(), features.Journal.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.find("TryScore Draw") == 0; });
    return lines;
  }
  // Counts over the harness's whole sound list, so a test that cares about one draw has to
  // subtract the count taken before it.
  int ShuffleSounds() {
    const auto& sounds = host.Harness().Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const Engine::AudioEvent& e) {
      return e.name == GameCardController::ShuffleSound;
    }));
  }
  // Every card widget shows where the turn state puts it, the hand face up.
  void ExpectTableSettled() {
    // The expected place comes from the turn state and the actual one from the widget, so a card
    // left behind by an animation shows up here. Facing is checked for the hand and the discard
    // pile only; elsewhere it is left open, as the pile's top card may be turned.
    for (GameCard* card : host.Table().Instances()) {
      int index = -1;
      const GameCard::CardLocation location = host.Table().GetCardLocation(card->Card, index);
      EXPECT_EQ(card->CurLocation, location) << Testing::RenderCard(card->Card);
      EXPECT_EQ(card->CurIndex, index) << Testing::RenderCard(card->Card);
      if (location == GameCard::CardLocation::Hand) {
        EXPECT_TRUE(card->ShowingFace) << Testing::RenderCard(card->Card);
      } else if (location == GameCard::CardLocation::DiscardPile) {
        EXPECT_FALSE(card->ShowingFace) << Testing::RenderCard(card->Card);
      }
    }
  }

  // The host must stay first: the features and the screen are built from it, and members are
  // destroyed in reverse order, so it outlives both.
  MatchScreenHost host{CoarseFrames()};
  FakeMatchFeatures features{host.Match.Registry()};
  FakeMatchPlayScreen screen{host, false};
  InstalledRecordingShop shop;
};

// The cases run one after another on the same table, so each starts from the hand and piles the
// previous one left.
TEST_F(MatchDrawFlowTest, TheHeldPositionsGoToTheDrawAndTheirCountToTheAchievement) {
  struct Case {
    std::vector<int> held;
    std::string report;
  };
  const std::vector<Case> cases = {
      {{}, "TryScore Draw [IntValue=0] x1"},
      {{1, 3}, "TryScore Draw [IntValue=2] x1"},
      {{0, 1, 2, 3, 4}, "TryScore Draw [IntValue=5] x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // Refilled for each case so that no round has to pay: the draw takes 2 down to 1.
    Turn().set_free_draws_amt(2);
    features.Journal.clear();
    // Copied because the draw rewrites the hand in place.
    const std::vector<game::Card> before(Turn().cards_hand().begin(), Turn().cards_hand().end());
    const int discardedBefore = Turn().cards_discarded_size();
    Hold(c.held);
    TapDraw();

    EXPECT_EQ(DrawReports(), std::vector<std::string>{c.report});
    EXPECT_EQ(Turn().free_draws_amt(), 1);
    ASSERT_EQ(Turn().cards_hand_size(), 5);
    // The kept cards lead the hand in their order; the others were discarded in hand order.
    for (std::size_t i = 0; i < c.held.size(); ++i) {
      // For held positions {1, 3}, new hand card 0 must be old card 1 and new hand card 1 old card
      // 3.
      EXPECT_EQ(Turn().cards_hand(static_cast<int>(i)).unique(), before[c.held[i]].unique());
    }
    // Holding two of five cards discards three; holding all five discards none, yet still uses up
    // a free draw.
    EXPECT_EQ(Turn().cards_discarded_size() - discardedBefore, 5 - static_cast<int>(c.held.size()));
    EXPECT_FALSE(screen.State.isDrawAnimating);
    EXPECT_TRUE(screen.InputOn);
    ExpectTableSettled();
    // Release the holds for the next case.
    std::vector<int> release(c.held.size());
    // The kept cards now lie at the front, so holds made at {1, 3} are released at {0, 1}.
    for (std::size_t i = 0; i < release.size(); ++i) release[i] = static_cast<int>(i);
    Hold(release);
  }
  // The three cases take 5, 3 and 0 cards from the pile, 8 together, which it can serve without a
  // reshuffle.
  EXPECT_EQ(ShuffleSounds(), 0) << "a draw the pile serves does not shuffle";
  // One tag for each draw, although no tutorial is active: the flow reports its progress tag
  // regardless.
  EXPECT_EQ(screen.TutorialTags, std::vector<std::string>(3, MatchDrawFlow::DrawTutorialTag));
}

// The turn starts with two free draws, so the taps walk the label from two to one to the price,
// and only the third touches the wallet.
TEST_F(MatchDrawFlowTest, TheButtonShowsTheFreeDrawsLeftThenThePrice) {
  MatchControlBar& bar = *screen.Bar;
  bar.UpdateDrawButton();
  EXPECT_EQ(bar.drawBtnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawFree2));
  TapDraw();
  EXPECT_EQ(bar.drawBtnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawFree1));
  EXPECT_EQ(bar.btnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawVisible));
  TapDraw();
  EXPECT_EQ(bar.drawBtnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawCost));
  EXPECT_EQ(bar.drawBtnCostLabel->Text(), std::to_string(DrawCost()));
  // Taken after the free draws and just before the paid one, so the difference is the price of a
  // single draw.
  const std::int32_t gems = Wallet();
  TapDraw();
  EXPECT_EQ(Wallet(), gems - DrawCost()) << "the third draw is paid";
  EXPECT_EQ(bar.btnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawVisible))
      << "without the experiment the button stays";
}

TEST_F(MatchDrawFlowTest, UnderOneGemDrawThePaidDrawUsesTheButtonUpUntilTheSlotIsScored) {
  // Set before any tap, since the bar decides the button's visibility when the draw updates it.
  screen.Variants[MatchControlBar::OneGemDrawExperiment] = 1;
  MatchControlBar& bar = *screen.Bar;
  TapDraw();
  TapDraw();
  EXPECT_EQ(bar.btnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawVisible));
  TapDraw();
  // The two free draws leave the button visible; the paid third one takes it away.
  EXPECT_EQ(bar.btnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawOut));

  // Scoring a slot ends the turn's draws: the button returns and shows two free draws again.
  screen.Scoring.OnScoreSelected(game::Sum);
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !screen.State.isScoringAnimating; }, 20));
  EXPECT_EQ(bar.btnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawVisible));
  EXPECT_EQ(bar.drawBtnStateSwitch->State(), std::optional<std::string>(MatchControlBar::DrawFree2));
}

TEST_F(MatchDrawFlowTest, ShortOfGemsTheShopOpensAndNothingIsSentWithExactlyThePriceTheDrawGoesAhead) {
  Turn().set_free_draws_amt(0);
  // The rendered hand serves as a fingerprint, compared after the refused tap and again after the
  // paid draw.
  const std::string hand = RenderCards(Turn().cards_hand());
  // One gem below the price is the largest balance that must still lead to the shop.
  Wallet() = DrawCost() - 1;
  // The gem check comes before the tutorial's, so a tutorial waiting for a slot does not keep the shop away.
  screen.State.isTutorialActive = true;
  screen.State.continueTutorialTag = "score_Tens";
  // Tapped directly instead of through TapDraw, as no draw is expected to run out.
  screen.Draw.OnDrawClicked();
  host.Harness().Frame(3);
  ASSERT_EQ(shop.Opened.size(), 1U);
  EXPECT_EQ(shop.Opened[0].context, ShoppingContext::Coins);
  EXPECT_EQ(shop.Opened[0].source, "match");
  EXPECT_EQ(screen.Dialogs, 1) << "the shop opens through the screen's dialog wrapper";
  EXPECT_EQ(RenderCards(Turn().cards_hand()), hand);
  EXPECT_EQ(Turn().cost_draw_count(), 0);
  EXPECT_EQ(Wallet(), DrawCost() - 1);
  EXPECT_TRUE(DrawReports().empty());
  EXPECT_FALSE(screen.State.isDrawAnimating);

  // With the tutorial still waiting for a slot, an affordable tap would be dropped, so it is
  // switched off before the second half.
  screen.State.isTutorialActive = false;
  // Exactly the price must pass: the draw goes ahead, the wallet ends at 0 and the shop count
  // stays at 1.
  Wallet() = DrawCost();
  TapDraw();
  EXPECT_EQ(shop.Opened.size(), 1U);
  EXPECT_EQ(Wallet(), 0);
  EXPECT_EQ(Turn().cost_draw_count(), 1);
  EXPECT_NE(RenderCards(Turn().cards_hand()), hand);
}

TEST_F(MatchDrawFlowTest, WithoutAnInstalledShopATapShortOfGemsOpensNothingAndDrawsNothing) {
  // Takes out the recording shop the fixture installed, so the flow finds none and returns before
  // opening a dialog.
  IMatchShop::Install(nullptr);
  Turn().set_free_draws_amt(0);
  Wallet() = 0;
  const std::string hand = RenderCards(Turn().cards_hand());
  screen.Draw.OnDrawClicked();
  host.Harness().Frame(3);
  EXPECT_FALSE(host.Ui.UI.IsDialogOpen());
  EXPECT_EQ(screen.Dialogs, 0);
  EXPECT_EQ(RenderCards(Turn().cards_hand()), hand);
  EXPECT_EQ(Turn().cost_draw_count(), 0);
  EXPECT_FALSE(screen.State.isDrawAnimating);
}

TEST_F(MatchDrawFlowTest, ATutorialLetsTheDrawThroughOnlyWhenItWaitsForIt) {
  screen.State.isTutorialActive = true;
  screen.State.continueTutorialTag = "score_Tens";
  // The player has free draws, so the gem check passes and the tutorial tag alone stops the tap.
  // It stops before HandleDraw, which is why no tag is recorded.
  screen.Draw.OnDrawClicked();
  host.Harness().Frame(3);
  EXPECT_EQ(Turn().free_draws_amt(), 2);
  EXPECT_TRUE(screen.TutorialTags.empty());

  screen.State.continueTutorialTag = "draw";
  TapDraw();
  EXPECT_EQ(Turn().free_draws_amt(), 1);
  EXPECT_EQ(screen.TutorialTags, std::vector<std::string>{"draw"});
}

TEST_F(MatchDrawFlowTest, ATapWhileADrawOrASlotAnimatesIsIgnored) {
  // No frame runs between the two taps: the flag and the input must already have changed when the
  // first call returns. Free draws going from 2 to 1, not 0, shows the second tap was dropped.
  screen.Draw.OnDrawClicked();
  EXPECT_TRUE(screen.State.isDrawAnimating);
  EXPECT_FALSE(screen.InputOn);
  screen.Draw.OnDrawClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !screen.State.isDrawAnimating; }, 20));
  EXPECT_EQ(Turn().free_draws_amt(), 1);

  // The flag is set by hand, without any scoring, to test the tap's guard by itself.
  screen.State.isScoringAnimating = true;
  screen.Draw.OnDrawClicked();
  host.Harness().Frame(3);
  EXPECT_EQ(Turn().free_draws_amt(), 1);
  EXPECT_FALSE(screen.State.isDrawAnimating);
}

TEST_F(MatchDrawFlowTest, ADrawThatReshufflesRunsOnlyTheReshuffle) {
  // Three draws of the whole hand leave two cards in the pile.
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(host.Draw({}));
  // The draws above changed the turn state only, so the widgets are brought into line before the
  // tap is measured.
  ASSERT_TRUE(host.Finish(host.Table().MoveCards(false)));
  // Nothing is held, so the next draw needs five cards; a pile of two cannot serve it and has to
  // be reshuffled.
  ASSERT_LT(Turn().cards_remaining_size(), 5);
  const int shufflesBefore = ShuffleSounds();
  TapDraw();
  EXPECT_EQ(ShuffleSounds() - shufflesBefore, 1);
  EXPECT_EQ(Turn().cards_hand_size(), 5);
  ExpectTableSettled();
  EXPECT_TRUE(screen.InputOn);
}

TEST_F(MatchDrawFlowTest, AFaultClearsTheFlagAndGivesTheInputBackBeforeItIsReported) {
  // Makes the achievement report fail, which happens after the command has succeeded and before
  // anything is animated.
  features.FailOn = game::Draw;
  // Called directly rather than by a tap, so the test keeps the task and can look at its fault.
  const Engine::Task<void> draw = screen.Draw.HandleDraw();
  host.Harness().AdvanceUntil([&draw] { return draw.IsCompleted(); }, 5);
  ASSERT_TRUE(draw.IsFaulted());
  EXPECT_FALSE(screen.State.isDrawAnimating);
  EXPECT_TRUE(screen.InputOn);
  // One switch off and one on: the exception path must not give the input back twice.
  EXPECT_EQ(screen.InputSwitches, (std::vector<bool>{false, true}));
  EXPECT_THROW(draw.Result(), std::exception);

  // The screen is not left dead: the next tap draws.
  features.FailOn.reset();
  TapDraw();
  // The faulted draw had already spent a free draw, so the count went from 2 to 1 there and
  // reaches 0 here.
  EXPECT_EQ(Turn().free_draws_amt(), 0);
}

// A draw the command refuses changes nothing, so nothing counts it: the draw achievement never hears of it, the
// game does not stop, no dialog waits to be dismissed, and the player keeps the table and the input. Both reach
// the draw past the tap's check: a paid draw that the wallet no longer covers, then a turn that left the record
// as its match settled meanwhile.
TEST_F(MatchDrawFlowTest, ARefusedDrawCountsNoDrawAndGivesTheTableBack) {
  struct Case {
    const char* name;
    // Runs inside the loop, just before its own draw, so the second case builds on the state the
    // first one left.
    std::function<void()> refuse;
  };
  const Case cases[] = {
      {"the wallet no longer covers the paid draw",
       [this] {
         Turn().set_free_draws_amt(0);
         Wallet() = DrawCost() - 1;
       }},
      {"the record no longer holds the turn",
       [this] { host.Match.Record().mutable_player_turn_states()->erase(host.MatchId); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    features.Journal.clear();
    screen.InputSwitches.clear();
    c.refuse();
    // Read after the refusal is set up, so the comparison covers only what the draw itself does.
    const std::int32_t gems = Wallet();
    // Once the record has lost the turn there is no hand to compare, so that check is limited to
    // the first case.
    const bool hasTurn = host.Match.Record().player_turn_states().contains(host.MatchId);
    const std::string hand = hasTurn ? RenderCards(Turn().cards_hand()) : "";
    const Engine::Task<void> draw = screen.Draw.HandleDraw();
    ASSERT_TRUE(host.Harness().AdvanceUntil([&draw] { return draw.IsCompleted(); }, 5));
    EXPECT_FALSE(draw.IsFaulted());
    EXPECT_TRUE(DrawReports().empty()) << "a draw that never happened counts for no achievement";
    EXPECT_FALSE(host.Match.Simulation().IsPanicked());
    EXPECT_FALSE(host.Ui.UI.IsDialogOpen());
    EXPECT_EQ(Wallet(), gems);
    if (hasTurn) EXPECT_EQ(RenderCards(Turn().cards_hand()), hand);
    EXPECT_FALSE(screen.State.isDrawAnimating);
    // A refusal ends like a normal draw: no fault, and the input goes off once and on once.
    EXPECT_EQ(screen.InputSwitches, (std::vector<bool>{false, true}));
  }
}

TEST(MatchDrawFlowAbandonTest, ADrawAbandonedMidWayLeavesTheScreenAlone) {
  MatchScreenHost host{CoarseFrames()};
  host.FillHand();
  FakeMatchPlayScreen screen{host, false};
  // Held by pointer so that the test can destroy the features while the host and the screen live
  // on.
  auto features = std::make_unique<FakeMatchFeatures>(host.Match.Registry());
  features->Hold = true;
  screen.Draw.OnDrawClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([&features] { return features->Held() == 1; }, 5))
      << "the draw waits on its achievement";
  // The achievements go with the report unanswered: the draw never continues,
  // and nothing of it runs on the screen any more.
  features.reset();
  host.Harness().Frame(3);
  // The flag still set and a single input switch show that neither the normal end nor the catch
  // block ran. A guard that restored the input on destruction would have added a second entry.
  EXPECT_TRUE(screen.State.isDrawAnimating);
  EXPECT_EQ(screen.InputSwitches, std::vector<bool>{false});
}

TEST(MatchDrawFlowAbandonTest, ADrawWhoseScreenWentMeanwhileNeverResumesOntoIt) {
  // A restart mid-draw frees the screen while the draw waits; under the
  // sanitizer a resume would touch the freed screen.
  MatchScreenHost host{CoarseFrames()};
  host.FillHand();
  // Here the screen is the one held by pointer: it goes first, while the features survive to
  // answer the waiting report.
  auto screen = std::make_unique<FakeMatchPlayScreen>(host, false);
  FakeMatchFeatures features(host.Match.Registry());
  features.Hold = true;
  screen->Draw.OnDrawClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([&features] { return features.Held() == 1; }, 5))
      << "the draw waits on its achievement";
  screen.reset();
  // Answers the report after its screen is gone; the frames that follow give a wrongly resumed
  // draw the chance to run.
  features.ReleaseNext();
  host.Harness().Frame(3);
  EXPECT_EQ(features.Held(), 0U);
}

}  // namespace
}  // namespace Vevidu::Game
