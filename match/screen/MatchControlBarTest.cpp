/*
 * Checks the control bar's behaviour against a hosted match: timer text and colour, score sounds,
 * draw button looks, phases, Setup and the feedback overlay. The fixture builds the bar from its
 * template and calls Init, but leaves Setup to the tests, since several must first install an
 * experiment or change the widgets. Draws are made through the host, and the bar is then told to
 * refresh; it is not expected to notice them by itself. Results are read from the state of the
 * bar's switches, its label texts and the sounds the host has recorded.
 */
#include "match/screen/MatchControlBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;
using Testing::MatchTestBed;

constexpr std::int32_t kDrawCost = 7;

// Answers from a fixed map. A name that is not in it gets the caller's default, so setting one
// experiment leaves the others as if unset.
class FixedExperiments : public IExperimentManager {
 public:
  explicit FixedExperiments(std::map<std::string, std::int32_t> variants) : variants_(std::move(variants)) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool /*allowOverrides*/) override {
    const auto found = variants_.find(name);
    return found != variants_.end() ? found->second : defaultVal;
  }

 private:
  std::map<std::string, std::int32_t> variants_;
};

// The host's content with a draw price of its own, so the label cannot show a default by chance.
TestContentPack PackWithDrawCost() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  // A single price entry, yet the button is expected to keep its price look on the second paid
  // draw as well.
  Testing::AddMatchTuning(pack, 1, "Default", "classic").add_draw_costs()->set_cost(kDrawCost);
  Testing::AddPremiumCurrency(pack);
  return pack;
}

class MatchControlBarTest : public ::testing::Test {
 protected:
  // The host takes the pack at construction, so the price is in place before the bar is built into
  // its screen.
  MatchControlBarTest() : host_({}, PackWithDrawCost()), bar_(BuildMatchControlBar(host_.Screen(), "ControlBar").bar) {
    bar_.Init();
    // The local player's card stays as drawn: its set-up needs the whole player model (levels).
    bar_.playerProfileWidget = {};
  }

  static std::string State(const Engine::Ref<StateSwitch>& stateSwitch) {
    // A switch without a state yields a text that matches no real state, so the comparison fails
    // with a readable message instead of reading an empty value.
    return stateSwitch->State().value_or("<none>");
  }
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const Engine::AudioEvent& event : host_.Harness().Sounds()) names.push_back(event.name);
    return names;
  }
  void UseExperiment(const std::string& name, std::int32_t variant) {
    // Replaces the player's whole experiment manager with one that knows this single entry. The
    // tests call it before Setup.
    host_.Match.ActivePlayer().SetExperiments(std::make_unique<FixedExperiments>(std::map{std::pair{name, variant}}));
  }
  // A paid draw once both free ones are spent.
  void DrawPastTheFreeOnes() {
    host_.FillHand();
    // The first two draws use up the free ones and the third is paid, so cost_draw_count is 1 and
    // not 3.
    for (int i = 0; i < 3; ++i) host_.Draw({});
    // A failure here leaves only this helper; the calling test carries on.
    ASSERT_EQ(host_.TurnState().cost_draw_count(), 1);
  }

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
  // Refers into the scene held by host_, which is declared first so that it is built before this
  // reference and outlives it.
  MatchControlBar& bar_;
};

TEST_F(MatchControlBarTest, TheTimerRoundsUpToWholeSecondsAndNeverGoesBelowZero) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions round up: 12.1 shows as 13 seconds, and 59.2 becomes 60, which carries over into
  // "1:00". Minutes are neither padded nor turned into hours, so 3600 shows as "60:00".
  for (const Case& c : {Case{59.2F, "1:00"}, Case{60, "1:00"}, Case{0, "0:00"}, Case{-3, "0:00"}, Case{126, "2:06"},
                        Case{9, "0:09"}, Case{12.1F, "0:13"}, Case{3600, "60:00"}}) {
    bar_.SetTimer(c.seconds);
    EXPECT_EQ(bar_.timerText->Text(), c.text) << c.seconds;
  }
}

TEST_F(MatchControlBarTest, TheTimerTurnsUrgentOnceTheShownSecondsReachTheUrgentTime) {
  bar_.urgentTime = 10;
  // The colour follows the rounded number: 10.5 shows as 11, still above the limit of 10, while
  // exactly 10 is already urgent.
  bar_.SetTimer(10.5F);
  EXPECT_EQ(bar_.timerText->GetColor(), bar_.normalTimerColor);
  bar_.SetTimer(10.0F);
  EXPECT_EQ(bar_.timerText->GetColor(), bar_.urgentTimerColor);
  // The urgent colour must not stick once the time goes up again, as it does when a new turn
  // starts.
  bar_.SetTimer(30);
  EXPECT_EQ(bar_.timerText->GetColor(), bar_.normalTimerColor);
  // If both colours were equal, the comparisons above would pass without proving anything.
  ASSERT_NE(bar_.normalTimerColor, bar_.urgentTimerColor);
}

TEST_F(MatchControlBarTest, EachScoreSoundCoversPointsUpToItsBoundIncluded) {
  struct Case {
    int points;
    const char* sound;
  };
  // Neighbouring values pin the bounds: 10 points still play MyPlacedScoreHigh, while 11 already
  // play FeedbackOverlayMedium.
  const std::vector<Case> cases = {
      {0, "MyPlacedScoreLow"},          {4, "MyPlacedScoreLow"},          {5, "MyPlacedScoreNormal"},
      {6, "MyPlacedScoreNormal"},       {7, "MyPlacedScoreHigh"},         {10, "MyPlacedScoreHigh"},
      {11, "FeedbackOverlayMedium"},    {15, "FeedbackOverlayMedium"},    {25, "FeedbackOverlayHigh"},
      {26, "FeedbackOverlaySuperHigh"}, {400, "FeedbackOverlaySuperHigh"}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    bar_.PlaySoundFX(c.points);
    expected.emplace_back(c.sound);
  }
  std::vector<std::string> played = Sounds();
  // Drops sounds recorded for other reasons. Order and repeats are kept, so the eleven calls must
  // leave exactly eleven matching entries, and a doubled sound would still fail.
  std::erase_if(played, [&](const std::string& name) { return std::ranges::find(expected, name) == expected.end(); });
  EXPECT_EQ(played, expected);
}

TEST_F(MatchControlBarTest, TheDrawButtonShowsTheFreeDrawsLeftThenTheMatchPrice) {
  bar_.Setup(MatchScreenHost::MatchId);
  // Setup fills in the price at once, even though the button still shows its free look.
  EXPECT_EQ(bar_.drawBtnCostLabel->Text(), std::to_string(kDrawCost));
  EXPECT_EQ(State(bar_.drawBtnStateSwitch), MatchControlBar::DrawFree2);
  host_.FillHand();
  // Starting from two free draws, the first draw leaves one, the second leaves none and brings up
  // the price, and the third is paid and keeps it.
  const std::vector<const char*> afterEachDraw = {MatchControlBar::DrawFree1, MatchControlBar::DrawCost,
                                                  MatchControlBar::DrawCost};
  for (const char* look : afterEachDraw) {
    host_.Draw({});
    // The look is refreshed by this call after each draw; the test does not rely on the draw
    // itself to change it.
    bar_.UpdateDrawButton();
    EXPECT_EQ(State(bar_.drawBtnStateSwitch), look) << host_.TurnState().free_draws_amt();
  }
  // No rewarded video is available: neither gems video offer shows, even without free draws.
  EXPECT_FALSE(bar_.gemRvButton->ActiveSelf());
  EXPECT_FALSE(bar_.gemRvHighCpmButton->ActiveSelf());
}

TEST_F(MatchControlBarTest, WithoutTheOneGemDrawExperimentAPaidDrawKeepsTheButtonVisible) {
  bar_.Setup(MatchScreenHost::MatchId);
  DrawPastTheFreeOnes();
  // No experiment is set, so the paid draw made above must not count against the button.
  bar_.SetDrawButtonVisibilty(true);
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawVisible);
  bar_.SetDrawButtonVisibilty(false);
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawHidden);
}

TEST_F(MatchControlBarTest, UnderOneGemDrawOnePaidDrawUsesTheButtonUpButHidingStillHides) {
  UseExperiment(MatchControlBar::OneGemDrawExperiment, 1);
  bar_.Setup(MatchScreenHost::MatchId);
  host_.FillHand();
  host_.Draw({});
  host_.Draw({});
  // Two draws so far, both free, so the paid count is still 0 and the button stays.
  bar_.SetDrawButtonVisibilty(true);
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawVisible) << "free draws are no paid draws";
  host_.Draw({});
  ASSERT_EQ(host_.TurnState().cost_draw_count(), 1);
  bar_.SetDrawButtonVisibilty(true);
  // The third draw is the first paid one. Asking to show the button now brings up the used-up sign
  // in its place.
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawOut);
  EXPECT_FALSE(host_.Harness().Find("**/ControlBar/**/DrawButton").Visible());
  // Hiding wins over the used-up state: DrawHidden lists no nodes, so neither the button nor the
  // sign remains.
  bar_.SetDrawButtonVisibilty(false);
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawHidden);
}

TEST_F(MatchControlBarTest, AnotherVariantOfOneGemDrawKeepsTheButtonVisible) {
  // Being in the experiment is not enough: with variant 2, a paid draw leaves the button as it
  // was.
  UseExperiment(MatchControlBar::OneGemDrawExperiment, 2);
  bar_.Setup(MatchScreenHost::MatchId);
  DrawPastTheFreeOnes();
  bar_.SetDrawButtonVisibilty(true);
  EXPECT_EQ(State(bar_.btnStateSwitch), MatchControlBar::DrawVisible);
}

TEST_F(MatchControlBarTest, ThePhasesFollowTheTurnAndTheTimerHidesWhenTheMatchHasNone) {
  // Init alone puts the bar into this phase; Setup has not run in this test.
  EXPECT_EQ(State(bar_.stateSwitch), MatchControlBar::StateInit);
  bar_.SetStartTurn();
  EXPECT_EQ(State(bar_.stateSwitch), MatchControlBar::StateStartTurn);
  bar_.SetTimer(33);
  bar_.SetTurnStarted(false, -1);
  EXPECT_EQ(State(bar_.stateSwitch), MatchControlBar::StateTurnStarted);
  EXPECT_EQ(bar_.timerText->Text(), "0:33") << "a negative turn time leaves the timer as it was";
  EXPECT_TRUE(bar_.timerContainer->ActiveSelf());
  // The flag hides the timer's container, yet the text is still updated: 95 seconds become "1:35".
  bar_.SetTurnStarted(true, 95);
  EXPECT_EQ(bar_.timerText->Text(), "1:35");
  EXPECT_FALSE(bar_.timerContainer->ActiveSelf());
  bar_.SetRoundOver();
  EXPECT_EQ(State(bar_.stateSwitch), MatchControlBar::StateFinished);
  bar_.SetInitialState(false);
  EXPECT_EQ(State(bar_.stateSwitch), MatchControlBar::StateInit);
  host_.Harness().Advance(1);
  EXPECT_TRUE(host_.Harness().Find("**/ControlBar/InitCaption").Visible());

  // Back at once after a fade took the caption away: it shows again, not transparent.
  bar_.SetStartTurn();
  // Lets the change to the start-turn phase run its course, so that the init caption has to come
  // back from a hidden state.
  host_.Harness().Advance(1);
  bar_.SetInitialState(true);
  // Only a tenth of a second passes here, against a full second after the call with false, so the
  // caption must be back at full alpha almost at once and the start-turn caption gone.
  host_.Harness().Advance(0.1);
  Engine::Node& caption = host_.Harness().Find("**/ControlBar/InitCaption").One();
  EXPECT_TRUE(caption.ActiveInHierarchy());
  EXPECT_EQ(caption.GetComponent<Engine::CanvasGroup>()->alpha, 1);
  EXPECT_FALSE(host_.Harness().Find("**/ControlBar/StartTurnCaption").One().ActiveSelf());
}

TEST_F(MatchControlBarTest, SetupShowsTheMatchOpponentAndTheGemWidgetIsBoundToTheGems) {
  // The template leaves this reference null when the widget is not registered, and the next line
  // would then dereference null.
  ASSERT_TRUE(bar_.opponentProfileWidget);
  // A marker text: if Setup left the name alone, the check below would find this and fail.
  bar_.opponentProfileWidget->nameText->SetText("as drawn");
  bar_.Setup(MatchScreenHost::MatchId);
  EXPECT_EQ(bar_.MatchId(), MatchScreenHost::MatchId);
  // The host's match is a practice match: the practice bot, by its name in the General sheet.
  EXPECT_EQ(bar_.opponentProfileWidget->nameText->Text(), "Practice Pal");
  EXPECT_EQ(bar_.coinWidget->BoundEtid(), KnownETs::PremiumCurrency);
}

TEST_F(MatchControlBarTest, SetupWithoutProfileWidgetsStillShowsTheDrawButton) {
  bar_.playerProfileWidget = {};
  // With the player's card cleared as well, Setup has no card to fill and must still reach the
  // draw button.
  bar_.opponentProfileWidget = {};
  bar_.Setup(MatchScreenHost::MatchId);
  EXPECT_EQ(bar_.MatchId(), MatchScreenHost::MatchId);
  EXPECT_EQ(State(bar_.drawBtnStateSwitch), MatchControlBar::DrawFree2);
  EXPECT_EQ(bar_.drawBtnCostLabel->Text(), std::to_string(kDrawCost));
}

TEST_F(MatchControlBarTest, TheFeedbackOverlayShowsTheTextForItsClipThenHides) {
  // The overlay is expected to be up as soon as the call returns, before any time has passed; the
  // task is kept to follow when it ends.
  const Engine::Task<void> shown = bar_.PlayFeedbackOverlayText("Great!");
  EXPECT_TRUE(bar_.FeedbackOverlayContainer->ActiveSelf());
  for (const auto& label : bar_.FeedbackTextLabels) EXPECT_EQ(label->Text(), "Great!");
  EXPECT_TRUE(bar_.FeedbackAnimation->IsPlaying());
  // The template's clip lasts one second, so at 0.5 the task must still be pending. It completes
  // only after the clip, and by then the container is inactive again.
  host_.Harness().Advance(bar_.FeedbackAnimation->Length() / 2);
  EXPECT_FALSE(shown.IsCompleted());
  ASSERT_TRUE(host_.Finish(shown, 2));
  EXPECT_FALSE(bar_.FeedbackOverlayContainer->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
