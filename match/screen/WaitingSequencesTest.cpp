/*
 * Runs the overlays shown between turns on a harness clock and checks when each one appears,
 * follows match updates and finishes. The fixture holds one world with a local and a server match;
 * a test adds an overlay, shows it, advances time and raises the match-updated event by hand. Time
 * checks often come in pairs, just before a step is due and just after. The waiting and turn-over
 * overlays listen to the same event, so its subscribers are counted to see that an ended or
 * cleaned-up wait leaves none behind.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/text/Loc.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/TurnOverSequence.h"
#include "match/screen/testing/MatchScreenTestWorld.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::MatchScreenTestWorld;

constexpr std::int64_t kBot = -1;
constexpr std::int64_t kFriend = 77;

// The overlays on a screen over a classic local match "local" against the
// bot and a turn-based server match "server" against a friend, whose move it is.
class WaitingSequencesTest : public ::testing::Test {
 protected:
  // Both matches are in place before the first frame runs, so a test can show an overlay by id at
  // once. The friend is to move in the server match, so a wait on it stays open until a test
  // changes that.
  WaitingSequencesTest() {
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "practice_bot_name", "Practice Bot");
    local_ = &world_.Bed.AddLocalMatch("local");
    auto server = std::make_unique<Match>();
    server->UniqueId = "server";
    server->Players = {MatchScreenTestWorld::Me, kFriend};
    server->ActivePlayer = kFriend;
    server->Status = Match::MatchStatus_InProgress;
    game::MatchGameState state;
    state.set_match_id("server");
    state.set_enable_turn_based(true);
    server->SetDeserializedGameState(state);
    // The unique_ptr is given up here, so the returned reference is what later changes to the
    // match go through.
    server_ = &world_.Bed.Matches.StoreMatch(std::move(server));
    world_.Harness.Frame();
  }

  // Raises the match-updated event for a match record.
  void Updated(const Match& match) { world_.Matches.OnMatchUpdated.Raise(match); }
  // Looks the match up at each call, so the event carries what a test has just written through
  // local_. The id must name a stored match, as the result is dereferenced.
  void UpdatedLocal() { Updated(*world_.Bed.Pellmora.GetMatch("local")); }
  // My move and complete as well: such an update would end a wait if its id were ignored.
  Match OtherMatch() {
    Match other;
    other.UniqueId = "other";
    other.ActivePlayer = MatchScreenTestWorld::Me;
    other.Status = Match::MatchStatus_Complete;
    return other;
  }

  MatchScreenTestWorld world_;
  // Neither pointer owns its match; tests write through them to change what the overlays find.
  game::LocalMatch* local_ = nullptr;
  Match* server_ = nullptr;
};

TEST_F(WaitingSequencesTest, TheWaitingOverlayStaysUpUntilTheOpponentsTurnIsIn) {
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  waiting.ResetUI();
  Engine::Task<void> shown = waiting.ShowAsync("local");
  EXPECT_EQ(waiting.waitingText->Text(), "Waiting for\nPractice Bot...");
  EXPECT_TRUE(waiting.container->GetNode().ActiveSelf());
  // The minimum wait is 3.35 s: at 3.3 s the overlay is not subscribed yet, at 3.4 s it is.
  world_.Harness.Advance(3.3);
  EXPECT_FALSE(waiting.FollowsMatchUpdates()) << "not before the minimum wait";
  world_.Harness.Advance(0.1);
  ASSERT_TRUE(waiting.FollowsMatchUpdates());
  EXPECT_FLOAT_EQ(waiting.container->alpha, 1);

  // Neither update may end the wait: the first has another id, the second the right id but no turn
  // of the bot's.
  Updated(OtherMatch());
  UpdatedLocal();  // nothing stored for the bot yet
  world_.Harness.Advance(1);
  EXPECT_FALSE(shown.IsCompleted());
  EXPECT_TRUE(waiting.FollowsMatchUpdates());

  (*local_->mutable_game_state()->mutable_turns())[kBot].set_player_id(kBot);
  // No frame runs between this update and the next check, so the overlay has to unsubscribe while
  // it handles the event. Only the fade-out, between 0.3 and 0.4 s long, is left to later frames.
  UpdatedLocal();
  EXPECT_FALSE(waiting.FollowsMatchUpdates()) << "unsubscribed by the update that ends the wait";
  world_.Harness.Advance(0.3);
  EXPECT_FALSE(shown.IsCompleted()) << "fading out";
  world_.Harness.Advance(0.1);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
  EXPECT_FALSE(waiting.container->GetNode().ActiveSelf());
}

TEST_F(WaitingSequencesTest, AServerMatchNamesItsOpponentFromTheProfileCache) {
  // No profile of the friend is held here: the name of an unknown player.
  world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "unknown_player_name", "Someone");
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  waiting.ResetUI();
  const Engine::Task<void> shown = waiting.ShowAsync("server");
  EXPECT_EQ(waiting.waitingText->Text(), "Waiting for\nSomeone...");
  EXPECT_FALSE(shown.IsCompleted());
  waiting.CleanUp();
}

TEST_F(WaitingSequencesTest, AMatchAlreadyOverStillShowsTheOverlayForTheMinimumTime) {
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  // Set before the overlay is shown, so the match is already over when the minimum wait ends and
  // no subscription is needed.
  local_->set_status(Match::MatchStatus_Complete);
  Engine::Task<void> shown = waiting.ShowAsync("local");
  // 3.6 s is 0.25 s into the fade that starts at 3.35 s; the further 0.15 s brings it to 0.4 s, by
  // which it has ended.
  world_.Harness.Advance(3.6);
  EXPECT_FALSE(shown.IsCompleted()) << "3.35 s up plus the fade-out";
  EXPECT_FALSE(waiting.FollowsMatchUpdates());
  world_.Harness.Advance(0.15);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
  EXPECT_FALSE(waiting.FollowsMatchUpdates()) << "never subscribed";
  EXPECT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 0u);
}

TEST_F(WaitingSequencesTest, ATurnBasedWaitEndsWhenTheTurnComesBack) {
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  Engine::Task<void> shown = waiting.ShowAsync("server");
  world_.Harness.Advance(3.5);
  ASSERT_TRUE(waiting.FollowsMatchUpdates());
  // The right match, but still the friend's move: an update alone is not enough, the active player
  // decides.
  Updated(*server_);
  world_.Harness.Advance(0.5);
  EXPECT_FALSE(shown.IsCompleted()) << "the friend still moves";
  server_->ActivePlayer = MatchScreenTestWorld::Me;
  Updated(*server_);
  world_.Harness.Advance(0.4);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(WaitingSequencesTest, CleaningUpTheWaitingOverlayStopsItFollowingTheMatch) {
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  Engine::Task<void> shown = waiting.ShowAsync("server");
  world_.Harness.Advance(3.5);
  ASSERT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 1u);
  waiting.CleanUp();
  EXPECT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 0u);
  // This update would have ended the wait before the clean-up. Now nothing listens, so the hide
  // never runs and the container stays active.
  server_->ActivePlayer = MatchScreenTestWorld::Me;
  EXPECT_NO_THROW(Updated(*server_));
  world_.Harness.Advance(0.5);
  EXPECT_TRUE(waiting.container->GetNode().ActiveSelf()) << "no hide after the clean-up";
}

TEST_F(WaitingSequencesTest, TimesUpIsDoneAfterItsBannerHasFaded) {
  auto& timesUp = world_.Add<TimesUpSequence>(TimesUpSequence::Asset, "TimesUp");
  timesUp.ResetUI();
  EXPECT_FALSE(timesUp.container->GetNode().ActiveSelf());
  Engine::Task<void> shown = timesUp.ShowAsync();
  EXPECT_TRUE(timesUp.container->GetNode().ActiveSelf());
  // Counted from ShowAsync, the banner has full alpha by 0.4 s, is still up at 2.3 s and is done
  // and hidden by 2.4 s.
  world_.Harness.Advance(0.4);
  EXPECT_FLOAT_EQ(timesUp.container->alpha, 1) << "faded in during the wait";
  world_.Harness.Advance(1.9);
  EXPECT_FALSE(shown.IsCompleted());
  world_.Harness.Advance(0.1);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
  EXPECT_FALSE(timesUp.container->GetNode().ActiveSelf());
}

TEST_F(WaitingSequencesTest, TurnExtendCallsBackAfterBothWaitsAndItsFades) {
  auto& extend = world_.Add<TurnExtendPowerUpSequence>(TurnExtendPowerUpSequence::Asset, "Extend");
  extend.waitDuration1 = 1;
  extend.waitDuration2 = 1;
  // Two passes over one banner show that it can be used again. In each, the label is on by 1.6 s,
  // no call has come at 2.65 s and exactly one has at 2.75 s. The second pass hands in 5 and still
  // reads "+30s".
  for (const int seconds : {30, 5}) {
    int calls = 0;
    extend.Show(seconds, [&] { ++calls; });
    world_.Harness.Advance(1.2);
    if (seconds == 30) {
      EXPECT_FALSE(extend.secondsLabel->GetNode().ActiveSelf()) << "shown after the first wait";
    }
    world_.Harness.Advance(0.4);
    EXPECT_TRUE(extend.secondsLabel->GetNode().ActiveSelf());
    EXPECT_EQ(extend.secondsLabel->Text(), "+30s") << "the layout's amount, whatever was passed";
    world_.Harness.Advance(1.05);
    EXPECT_EQ(calls, 0) << seconds;
    world_.Harness.Advance(0.1);
    EXPECT_EQ(calls, 1) << seconds;
    EXPECT_FALSE(extend.content->GetNode().ActiveSelf());
  }
}

TEST_F(WaitingSequencesTest, ACleanUpDuringTheTurnExtendBannerMeansNoCallBack) {
  auto& extend = world_.Add<TurnExtendPowerUpSequence>(TurnExtendPowerUpSequence::Asset, "Extend");
  int calls = 0;
  extend.Show(30, [&] { ++calls; });
  world_.Harness.Advance(1);
  extend.CleanUp();
  world_.Harness.Advance(3);
  EXPECT_EQ(calls, 0);
}

// Flows that record what was asked and answer as told.
class RecordingFlows : public IMatchPlayFlows {
 public:
  Engine::Task<bool> BeginPlayNextMatch(std::string source) override { return Answer("next " + source); }
  Engine::Task<bool> BeginPlayNewMatch(std::string source) override { return Answer("new " + source); }
  Engine::Task<bool> BeginPlayAnyMatch(std::string source) override { return Answer("any " + source); }
  Engine::Task<bool> BeginRematch(std::string matchId, std::string source) override {
    return Answer("rematch " + matchId + " " + source);
  }
  std::vector<std::string> asked;
  // One promise stands behind all the calls and takes one result, so each case below needs an
  // instance of its own.
  Engine::Promise<bool> answer;

 private:
  // The request is written down first; the returned task then stays pending until the test sets
  // the answer, which lets a test look at the overlay while a flow runs.
  Engine::Task<bool> Answer(std::string what) {
    asked.push_back(std::move(what));
    return answer.GetTask();
  }
};

TEST_F(WaitingSequencesTest, TurnOverHidesAFrameAfterTheTurnIsBackAndCallsBackAFrameLater) {
  auto& turnOver = world_.Add<TurnOverSequence>(TurnOverSequence::Asset, "TurnOver");
  // The turn is mine before the overlay is shown, so its first check succeeds and no update is
  // needed.
  server_->ActivePlayer = MatchScreenTestWorld::Me;
  std::vector<std::string> calls;
  turnOver.Show("server", [&](const std::any& data) { calls.push_back(data.has_value() ? "data" : "nothing"); });
  // Shown between frames: the check runs in the second frame, the callback in the third.
  world_.Harness.Frame(2);
  EXPECT_TRUE(calls.empty()) << "a frame between the check and the callback";
  EXPECT_FALSE(turnOver.RegisteredForUpdates());
  world_.Harness.Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"nothing"});
  EXPECT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 0u);
}

TEST_F(WaitingSequencesTest, TurnOverWaitsForAnUpdateThatGivesTheTurnBack) {
  auto& turnOver = world_.Add<TurnOverSequence>(TurnOverSequence::Asset, "TurnOver");
  int calls = 0;
  turnOver.Show("server", [&](const std::any&) { ++calls; });
  world_.Harness.Frame(2);
  ASSERT_TRUE(turnOver.RegisteredForUpdates());
  // Registering again must not add a second subscription, or one update would be handled twice.
  turnOver.RegisterForMatchUpdates(true);
  EXPECT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 1u) << "subscribed once";

  Updated(OtherMatch());
  Updated(*server_);
  world_.Harness.Frame(3);
  EXPECT_EQ(calls, 0);

  // A separate record with the same id, while the stored match still has the friend to move: what
  // the event carries is enough to end the wait.
  Match back;
  back.UniqueId = "server";
  back.ActivePlayer = MatchScreenTestWorld::Me;
  Updated(back);
  EXPECT_FALSE(turnOver.RegisteredForUpdates());
  world_.Harness.Frame(2);
  EXPECT_EQ(calls, 1);
  turnOver.RegisterForMatchUpdates(false);
  EXPECT_EQ(world_.Matches.OnMatchUpdated.SubscriberCount(), 0u);
}

TEST_F(WaitingSequencesTest, AFailedNextOrNewMatchGoesBackToWaiting) {
  auto& turnOver = world_.Add<TurnOverSequence>(TurnOverSequence::Asset, "TurnOver");
  struct Case {
    bool next;
    bool opened;
    bool turnBackMeanwhile;
    const char* asked;
    bool waiting;
    int calls;
  };
  // A flow that opens nothing sends the overlay back to waiting, and one that opens a match does
  // not. In the last row the flow fails too, but the turn has come back by then, so the callback
  // runs once instead.
  const std::vector<Case> cases{
      {true, false, false, "next match_waiting", true, 0},
      {false, false, false, "new match_waiting", true, 0},
      {true, true, false, "next match_waiting", false, 0},  // the opened match's screen takes over
      {false, false, true, "new match_waiting", false, 1},
  };
  for (const Case& c : cases) {
    RecordingFlows flows;
    turnOver.flows = &flows;
    // Put back in each pass, so that a row which gives me the turn cannot affect a later one.
    server_->ActivePlayer = kFriend;
    int calls = 0;
    turnOver.Show("server", [&](const std::any&) { ++calls; });
    world_.Harness.Frame(2);
    ASSERT_TRUE(turnOver.RegisteredForUpdates());
    c.next ? turnOver.OnNextMatchClicked() : turnOver.OnNewMatchClicked();
    EXPECT_FALSE(turnOver.RegisteredForUpdates()) << c.asked << ": not while the flow runs";
    // Changes the stored match without raising the event. The overlay is unsubscribed at this
    // point, so it has to look at the match again when the flow fails.
    if (c.turnBackMeanwhile) server_->ActivePlayer = MatchScreenTestWorld::Me;
    flows.answer.SetResult(c.opened);
    world_.Harness.Frame(2);
    EXPECT_EQ(flows.asked, std::vector<std::string>{c.asked});
    EXPECT_EQ(turnOver.RegisteredForUpdates(), c.waiting) << c.asked;
    EXPECT_EQ(calls, c.calls) << c.asked;
    // Rows that went back to waiting are still subscribed here, and the same overlay is shown
    // again in the next pass.
    turnOver.CleanUp();
    EXPECT_FALSE(turnOver.RegisteredForUpdates());
  }
}

}  // namespace
}  // namespace Vevidu::Game
