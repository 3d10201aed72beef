/*
 * Walks the first-time-user match on every phone size and checks that what the tutorial shows at
 * steps 1, 2, 5 and 8 can be read, reached and is not covered. The fixture hosts the classic
 * screen over the sample tuning, and a follower taps whatever the tutorial points at until the
 * wanted step waits. At each stop the test checks the step's panel against the screen edges and
 * the widgets it must leave free, then takes a screenshot. The stops share one running match, so
 * they have to come in rising order of steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/test/ScreenScan.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/screen/testing/TutorialFollower.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;
using Testing::TutorialFollower;

constexpr const char* kFtueMatch = "ftue-match";

// The main tutorial's steps as a player sees them on every phone: the hands
// on the Tens, on the draw button and on a slot, a rules page, the continue
// step and the skip prompt, reached by following the tutorial.
class MatchTutorialScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // The follower is built on the host, so `host_` has to stay declared before `follower_`: members
  // are initialised in the order of their declaration.
  MatchTutorialScreenshotTest()
      : host_({.width = GetParam().width, .height = GetParam().height, .fixedDelta = 1.0 / 30},
              Testing::FtuePack(VEVIDU_SAMPLE_FTUE_TUNING)),
        follower_(host_) {}

  // Throws rather than returning null, so the helpers that dereference the result end the test
  // with a message instead of crashing the test program.
  GameScreenView& Screen() {
    GameScreenView* screen = host_.Classic();
    if (screen == nullptr) throw std::logic_error("The classic screen is not shown");
    return *screen;
  }
  const MatchPlayState& State() { return Screen().PlayState(); }
  // Either sign of waiting counts: a pending continue promise or at least one placed hand. The
  // animation flags keep a step from counting while cards or scores still move.
  bool WaitsAt(int step) {
    const MatchPlayState& state = State();
    MatchTutorial& tutorial = *Screen().matchTutorial;
    return state.isTutorialActive && state.tutorialStep == step && !state.isDrawAnimating &&
           !state.isScoringAnimating && (tutorial.IsWaiting() || !tutorial.TutorialHands().empty());
  }
  void FollowTo(int step) {
    // At most 480 rounds of a quarter second (120 / 0.25). The step is looked at again after each
    // advance, so a step that has just arrived is not tapped away before the caller sees it. If it
    // already waits, nothing is tapped.
    for (double spent = 0; spent < 120 && !WaitsAt(step); spent += 0.25) {
      host_.Harness().Advance(0.25);
      if (!WaitsAt(step)) follower_.TapNext(*Screen().matchTutorial);
    }
    ASSERT_TRUE(WaitsAt(step)) << "step " << step << " never came";
    // The panel's and the hands' placing settles.
    host_.Harness().Advance(0.5);
  }
  Engine::Rect RectOf(Engine::Node& node) { return Engine::NodeQuery({&node}, &host_.Harness().Shown()).ScreenRect(); }
  Engine::Rect RectOf(const std::string& glob) { return host_.Harness().Find(glob).ScreenRect(); }

  // The step's panel on the screen with its text fitting, clear of `keepClear`.
  void ExpectPanel(int step, const std::vector<std::string>& keepClear) {
    // Matches the name the template builder gives a step's node, such as `Step5` for step 5 under
    // `MainTutorial`.
    const std::string panel = "**/TutorialContainer/MainTutorial/Step" + std::to_string(step);
    auto found = host_.Harness().Find(panel);
    ASSERT_TRUE(found.Exists() && found.Visible()) << panel;
    const Engine::Rect rect = found.ScreenRect();
    EXPECT_TRUE(Inside(rect, GetParam())) << panel;
    const auto* message = host_.Harness().Find(panel + "/Message").One().GetComponent<TextLabel>();
    ASSERT_NE(message, nullptr);
    // Text that shrinks to its smallest size and still overflows shows up here, which the panel's
    // own rectangle would not reveal.
    EXPECT_TRUE(message->Layout().fits) << message->Text();
    for (const std::string& glob : keepClear) EXPECT_FALSE(Overlap(rect, RectOf(glob))) << panel << " over " << glob;
  }
  void ExpectHandCardsClear(int step) {
    const std::string panel = "**/TutorialContainer/MainTutorial/Step" + std::to_string(step);
    const Engine::Rect rect = RectOf(panel);
    // The cards come from the match's turn state and are then looked up as widgets, so a dealt
    // card without a widget fails as null instead of being passed over.
    const auto& hand = host_.TurnState(kFtueMatch).cards_hand();
    for (GameCard* card : Screen().cardController->GetGameCards({hand.begin(), hand.end()})) {
      ASSERT_NE(card, nullptr);
      EXPECT_FALSE(Overlap(rect, RectOf(card->GetNode()))) << panel << " over " << card->GetNode().Name();
    }
  }
  // The controls shown, each the size of a fingertip at least.
  void ExpectFingerSized(const std::vector<std::string>& controls) {
    host_.Harness().Frame();
    const auto findings = Engine::ScreenScan::Run(host_.Harness().Shown(), host_.Harness().Pixels(), {});
    for (const std::string& control : controls) {
      // A control that is not shown has no findings either, so its absence has to fail on its own
      // or the check below would pass for nothing.
      ASSERT_NE(ScriptedMatchPlayer::FindShown(control), nullptr) << control;
      for (const auto& finding : findings) {
        // The slash keeps names apart that end alike: `/ContinueButton` does not match a node
        // ending in `/TutorialContinueButton`.
        EXPECT_FALSE(finding.check == Engine::ScreenScan::Check::TouchTarget && finding.node.ends_with("/" + control))
            << finding.node << ": " << finding.text;
      }
    }
  }
  void Shot(const std::string& phase) {
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("tutorial_" + phase + "_" + GetParam().Name())));
  }

  GameScreenHost host_;
  TutorialFollower follower_;
};

TEST_P(MatchTutorialScreenshotTest, TheStepsARulesPageAndTheSkipPrompt) {
  // The difficulty is written into the state before the command that creates the match is given
  // it.
  game::MatchGameState state = host_.Match.Pellmora.CreateMatchGameState(kFtueMatch, "en-US", "ftue").Result();
  state.set_bot_difficulty_etid(GameScreenHost::BotDifficulty);
  host_.Run(CreateLocalMatchCommand::Create(kFtueMatch, game::Practice, state, "", "", 0));
  ASSERT_TRUE(host_.Open(kFtueMatch));

  FollowTo(1);
  ExpectPanel(1, {"**/Game/PlayerScoreBoard"});
  ExpectHandCardsClear(1);
  Shot("step1_hold");
  FollowTo(2);
  ExpectPanel(2, {"**/Game/MatchControlBar/**/DrawButton", "**/Game/PlayerScoreBoard"});
  ExpectHandCardsClear(2);
  Shot("step2_draw");
  FollowTo(5);
  ExpectPanel(5, {"**/Game/PlayerScoreBoard"});
  ExpectHandCardsClear(5);
  Shot("step5_slot");

  // The slot's score, then the score rules over the table.
  follower_.TapNext(*Screen().matchTutorial);
  // The rules page's button, not the panel's `TutorialContinueButton`. It comes after the slot's
  // scoring, hence the long limit of 20 seconds.
  ASSERT_TRUE(
      host_.Harness().AdvanceUntil([] { return ScriptedMatchPlayer::FindShown("ContinueButton") != nullptr; }, 20));
  host_.Harness().Advance(0.5);
  ExpectFingerSized({"ContinueButton"});
  Shot("step5_rules");

  // Starts with the rules page still open, so the follower first has to get past it. Step 8 is the
  // main tutorial's one step with a continue control, so both panel buttons can be measured here.
  FollowTo(8);
  ExpectPanel(8, {"**/Game/PlayerScoreBoard"});
  ExpectFingerSized({"TutorialContinueButton", "TutorialSkipButton"});
  Shot("step8_continue");
  Engine::Node* skip = ScriptedMatchPlayer::FindShown("TutorialSkipButton");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(follower_.TapNode(*skip));
  // `SkipButton` belongs to the prompt, while `TutorialSkipButton` is the panel's control that
  // opened it. The prompt stays unanswered, as its picture is the last one.
  ASSERT_TRUE(host_.Harness().AdvanceUntil([] { return ScriptedMatchPlayer::FindShown("SkipButton") != nullptr; }, 5));
  host_.Harness().Advance(0.5);
  Shot("skip_prompt");
}

// The size's name becomes part of each test's name, so a failure tells which phone it happened on.
INSTANTIATE_TEST_SUITE_P(Phones, MatchTutorialScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) { return size.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
