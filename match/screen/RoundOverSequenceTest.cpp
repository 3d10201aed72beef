/*
 * Puts the round-over overlay on a hosted match screen, drives it by direct calls, taps and match
 * updates, and checks what it shows, submits and grants and how it leaves. The fixture stores one
 * match, points the overlay at doubles that record what they are asked, and steps time in fixed
 * frames. A test arranges the match, the saved turn or the statistics first and then calls Show,
 * because later changes to the match reach the labels only through a raised update. Show without a
 * summary takes the path of a match that goes on; with a summary it takes the end-of-match path of
 * goals, rewards and buttons.
 */
#include "match/screen/RoundOverSequence.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/anim/Animator.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/screen/IDailyGoals.h"
#include "match/screen/IKeepStreakDialog.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/RewardedVideoButton.h"
#include "match/screen/testing/FakeDuelJourneyLadder.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/screen/testing/RecordingCelebration.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::MatchScreenHost;

constexpr const char* kRound = "round-match";
constexpr std::int64_t kMe = Testing::MatchTestBed::PlayerId;
constexpr std::int64_t kFriend = 77;
// Both goals are named twice: the pack gives each template the key "goal_" plus its id, and the
// fixture's phrases spell the same keys out. Changing an id here means changing "goal_930001" or
// "goal_930002" there too.
constexpr std::int32_t kGoalA = 930001;
constexpr std::int32_t kGoalB = 930002;
// Seconds per frame. The host's fixed delta and the loop in Advance both use it, so that the
// seconds a test asks for match the time the overlay sees.
constexpr double kFrame = 0.02;

// The host's content with the keep-streak and daily-goals features open to everyone, two daily goals and skip-its.
TestContentPack Pack() {
  TestContentPack pack = MatchScreenHost::DefaultPack();
  pack.Add(KnownETs::FeatureKeepStreak, "e_FeatureKeepStreak", {game::Feature}).mutable_components()->mutable_feature();
  TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 100);
  pack.Add(KnownETs::FeatureDailyGoals, "e_FeatureDailyGoals", {game::Feature}).mutable_components()->mutable_feature();
  for (const std::int32_t goal : {kGoalA, kGoalB}) {
    // The chained mutable_ calls create the nested messages on the way, so the template gets an
    // achievement component and its presentation by the act of naming it.
    game::LocalizationKey& name = *pack.Add(goal, "e_Goal" + std::to_string(goal))
                                       .mutable_components()
                                       ->mutable_achievement()
                                       ->mutable_presentation()
                                       ->mutable_name();
    name.set_sheet(game::General);
    name.set_key("goal_" + std::to_string(goal));
  }
  return pack;
}

// Gives each of the two daily groups exactly one goal, so the goal a panel slot shows tells which
// group filled it: the first view gets kGoalA, the second kGoalB.
class FakeDailyGoals : public IDailyGoals {
 public:
  std::vector<std::int32_t> ActiveAchievementEtids(std::int32_t group) override {
    if (group == KnownETs::AchievementGroupDaily) return {kGoalA};
    if (group == KnownETs::AchievementGroupDaily2) return {kGoalB};
    return {};
  }
  // Looks only at the template id in the set below, so a test completes a goal by adding its id
  // before Show.
  bool IsAchievementComplete(const game::EntityTemplate& achievement) override {
    return complete.contains(achievement.entity_template_id());
  }
  std::set<std::int32_t> complete;
};

// Closes when the test says so.
class HeldKeepStreakDialog : public IKeepStreakDialog {
 public:
  Engine::Task<void> Display(std::int32_t prevWinStreak) override {
    shown.push_back(prevWinStreak);
    // A new promise for each display. It replaces the one before, so a test has to close one
    // dialog before it causes the next.
    closed.emplace();
    // Turns the promise's Task<bool> into the Task<void> the interface wants. The lambda captures
    // nothing and takes the task as a parameter, because a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda.
    return [](Engine::Task<bool> task) -> Engine::Task<void> { co_await task; }(closed->GetTask());
  }
  std::vector<std::int32_t> shown;
  // Empty until the first Display, so a test may reach through it only once shown has an entry.
  std::optional<Engine::Promise<bool>> closed;
};

// Answers each request with success at once and keeps it as one line of text, verb first and
// source last: a rematch of "round-match" from "game_over" becomes "rematch round-match
// game_over". The tests compare these lines whole, so the wording is part of the expectations.
class RecordingFlows : public IMatchPlayFlows {
 public:
  Engine::Task<bool> BeginPlayNextMatch(std::string source) override { return Answer("next " + source); }
  Engine::Task<bool> BeginPlayNewMatch(std::string source) override { return Answer("new " + source); }
  Engine::Task<bool> BeginPlayAnyMatch(std::string source) override { return Answer("any " + source); }
  Engine::Task<bool> BeginRematch(std::string matchId, std::string source) override {
    return Answer("rematch " + matchId + " " + source);
  }
  std::vector<std::string> asked;

 private:
  // Records before it returns the finished task, so a request shows in asked even if nobody awaits
  // the answer.
  Engine::Task<bool> Answer(std::string what) {
    asked.push_back(std::move(what));
    return Engine::Task<bool>::FromResult(true);
  }
};

// The overlay on the host screen over a classic server match "round-match"
// against a friend, 300 to 250 and the player's move, with the video, the
// streak dialog, the celebration, the flows and the saved-turn submission
// as doubles.
class RoundOverSequenceTest : public ::testing::Test {
 protected:
  // The default size serves the plain tests; the screenshot fixture passes its own. The members
  // are all built before the body runs, so the body may hand out their addresses.
  explicit RoundOverSequenceTest(const ScreenSize& size = {1080, 1920})
      : host(Engine::HarnessConfig{.width = size.width, .height = size.height, .fixedDelta = kFrame}, Pack()) {
    // Only phrases that a test reads back or that fill a dialog or goal are set. "{error}" takes
    // the answer of the failed submission, which is how "Timed Out" ends up as "The round failed:
    // Timed Out".
    for (const auto& [key, phrase] :
         std::map<std::string, std::string>{{"starting_round_failed_title", "Round failed"},
                                            {"starting_round_failed_body", "The round failed: {error}"},
                                            {"starting_round_failed_confirm", "Retry"},
                                            {"starting_round_failed_cancel", "Cancel"},
                                            {"lose_header", "You lost"},
                                            {"timedout_by_you_header", "You ran out of time"},
                                            {"concede_by_you_header", "You conceded"},
                                            {"goal_930001", "Score three slots"},
                                            {"goal_930002", "Win a match"},
                                            {"reward_amount", "{amount}"}}) {
      host.Localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    }
    // These services are found through the static locator and not through the overlay, so they
    // have to be registered before a test shows it and taken out again in the destructor.
    ServiceLocator::SetGrants(&grants);
    ServiceLocator::SetLevelManager(&levels);
    ServiceLocator::SetRewardedVideos(&ads);
    Store(ServerMatch(kRound, kMe, 250));
    RoundOverSequence& overlay = Overlay();
    // From here the overlay holds plain pointers to members of this fixture.
    overlay.flows = &flows;
    overlay.keepStreakDialog = &dialog;
    overlay.celebration = &celebration;
    overlay.dailyGoalsPanel->dailyGoals = &goals;
    // Notes the match and score, then hands out the next prepared answer, the oldest first. Once
    // the answers run out it returns a default-constructed string, so a test lists only as many as
    // it cares about.
    overlay.submitSavedTurn = [this](const std::string& matchId, const game::MatchGameStateTurn& turn) {
      submitted.push_back(matchId + " " + std::to_string(turn.score()));
      std::string answer = answers.empty() ? std::string() : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return Engine::Task<std::string>::FromResult(answer);
    };
  }
  ~RoundOverSequenceTest() override {
    // Lets every flow run out, so that none outlives the doubles.
    host.Harness().Advance(3);
    // The locator outlives the fixture, so a pointer left in it would dangle in the next test.
    // This comes after the flows have run out, since they may still ask for a service.
    ServiceLocator::SetRewardedVideos(nullptr);
    ServiceLocator::SetLevelManager(nullptr);
    ServiceLocator::SetGrants(nullptr);
  }

  RoundOverSequence& Overlay() { return host.RoundOver(); }
  // Builds a match in progress without storing it. The player's score is fixed at 300, no turn is
  // filed yet, and the same id goes into the match and its game state so that both agree.
  static std::unique_ptr<Match> ServerMatch(const std::string& id, std::int64_t activePlayer,
                                            std::int32_t opponentScore) {
    auto match = std::make_unique<Match>();
    match->UniqueId = id;
    match->Players = {kMe, kFriend};
    match->ActivePlayer = activePlayer;
    match->Status = Match::MatchStatus_InProgress;
    match->FormatName = "Default";
    game::MatchGameState state;
    state.set_match_id(id);
    state.set_mode("classic");
    for (const auto& [player, score] : {std::pair{kMe, 300}, std::pair{kFriend, opponentScore}}) {
      game::MatchGamePlayer& seat = *state.add_players();
      seat.set_player_id(player);
      seat.set_score(score);
    }
    match->SetDeserializedGameState(state);
    return match;
  }
  // Hands the match over to the screen's store and returns the stored one. Storing under an id
  // already in use is how tests go back to a fresh match, undoing an earlier status, move or turn.
  Match& Store(std::unique_ptr<Match> match) { return host.Match.Matches.StoreMatch(std::move(match)); }
  // Looks the match up on each call, so it follows a replacement made by Store. The result is
  // dereferenced unchecked: kRound has to be stored.
  Match& Round() { return *host.Match.Matches.FindMatch(kRound); }
  // The player's round is in and waits for the friend's.
  void PlayersRoundFiled() {
    Round().ActivePlayer = kFriend;
    (*Round().DeserializedGameState()->mutable_turns())[kMe].set_player_id(kMe);
  }
  // The map's operator[] adds an empty entry when there is none, so even a mere read through this
  // leaves a turn state in the record.
  game::PlayerTurnState& TurnState() { return (*host.Match.Record().mutable_player_turn_states())[kRound]; }
  game::PlayerStatistics& Stats() { return *host.Match.Record().mutable_player_stats(); }

  // Leaving the summary out stands for a round of a match that goes on. The callback expects the
  // hide action to hold a std::string; another type would make any_cast throw.
  void Show(std::optional<MatchEndSummary> summary = std::nullopt) {
    Overlay().Show(kRound, std::move(summary),
                   [this](const std::any& action) { hidden.push_back(std::any_cast<std::string>(action)); });
  }
  // Taken from the match as it is now, so status, winners and flags have to be set before the
  // call.
  MatchEndSummary Summary() { return MatchEndSummary(Round(), kMe); }
  void Advance(double seconds) {
    // Whole frames, rounded up: 0.5 s runs 25 of them and 0.05 s runs 3. The tiny tolerance keeps
    // rounding errors in the summed 0.02 steps from adding a frame when the seconds are an exact
    // multiple.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) host.Harness().Frame();
  }
  // True only when the group is on, fully faded in and takes input, so a group in the middle of a
  // fade counts as not visible. Tests that want a group gone check ActiveSelf instead, since a
  // false result here would not prove it.
  static bool Visible(const Engine::Ref<Engine::CanvasGroup>& group) {
    return group->GetNode().ActiveSelf() && group->alpha == 1 && group->interactable;
  }
  std::string ActiveButtons() { return Overlay().activeButtonStateSwitch->State().value_or(""); }
  bool RvShown() { return Overlay().rvButton->GetNode().ActiveSelf(); }
  std::int32_t Gems() {
    return host.Match.ActivePlayer().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now(), true);
  }
  std::size_t Subscribers() const { return host.MatchUpdates.OnMatchUpdated.SubscriberCount(); }
  std::string DialogBody() { return host.Harness().Find("**/ConfirmDialog/Panel/Body").Text(); }
  bool DialogShown() { return host.Harness().Find("**/ConfirmDialog/Panel/Body").Exists(); }

  // Declared first and so destroyed last: the doubles below go before the overlay that points to
  // them, which is why the destructor's body has to let the flows finish.
  MatchScreenHost host;
  Testing::RealRequirements requirements;
  GrantManager grants;
  LevelManager levels;
  Testing::FakeRewardedVideoAds ads;
  RecordingFlows flows;
  HeldKeepStreakDialog dialog;
  RecordingCelebration celebration;
  FakeDailyGoals goals;
  // Queued results for submitSavedTurn, used up from the front.
  std::vector<std::string> answers;
  // One line per submission, the match id and the turn's score, such as "round-match 120".
  std::vector<std::string> submitted;
  // The hide actions in the order the overlay reported them. Empty means it has not asked to
  // leave.
  std::vector<std::string> hidden;
};

// Each case is shown without a summary, even the complete one. So the main state stays "active"
// and the outcome stays hidden throughout, and only the button set tells the cases apart.
TEST_F(RoundOverSequenceTest, AMatchThatGoesOnShowsTheWayOnAndFollowsUpdatesOnlyWhileThePlayerWaits) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* buttons;
    bool subscribed;
  };
  const std::vector<Case> cases = {
      {"the turn came back to the player", [] {}, "play", false},
      {"waiting, no other match", [this] { PlayersRoundFiled(); }, "new_match", true},
      {"waiting, another match on the player's move",
       [this] {
         // Waiting alone gives "new_match"; the second stored match, with the player to move, is
         // what turns it into "next_match".
         PlayersRoundFiled();
         Store(ServerMatch("other", kMe, 10));
       },
       "next_match", true},
      {"a saved turn while the friend moves",
       [this] {
         // Here the game state holds no filed turn, only the unsent one in the player's record.
         // The overlay still treats the player as waiting and subscribes.
         Round().ActivePlayer = kFriend;
         TurnState().mutable_saved_turn()->set_score(120);
       },
       "new_match", true},
      {"complete", [this] { Round().Status = Match::MatchStatus_Complete; }, "complete", true},
  };
  for (const Case& c : cases) {
    // Takes back what earlier cases left behind. Without this the "other" match of the third case
    // would still offer "next_match" in the fourth, which expects "new_match".
    host.Match.Matches.RemoveMatchFromCatch("other");
    Store(ServerMatch(kRound, kMe, 250));
    // The saved turn lives in the player's record and not in the match, so storing a fresh match
    // does not clear it.
    host.Match.Record().mutable_player_turn_states()->erase(kRound);
    c.arrange();
    Show();
    EXPECT_EQ(Overlay().stateSwitch->State(), "active") << c.name;
    EXPECT_EQ(Overlay().typeStateSwitch->State(), "classic") << c.name;
    EXPECT_EQ(ActiveButtons(), c.buttons) << c.name;
    EXPECT_TRUE(Visible(Overlay().buttonsContainer)) << c.name;
    EXPECT_FALSE(Overlay().outcomeContainer->GetNode().ActiveSelf()) << c.name;
    EXPECT_EQ(Overlay().RegisteredForUpdates(), c.subscribed) << c.name;
    EXPECT_EQ(Subscribers(), c.subscribed ? 1U : 0U) << c.name << ": subscribed once at most";
    // Drops the subscription, so that the count checked in the next case starts from zero.
    Overlay().CleanUp();
  }
}

TEST_F(RoundOverSequenceTest, AnUpdateGivingThePlayerTheMoveRunsSetupAgainAndUnsubscribes) {
  PlayersRoundFiled();
  Show();
  ASSERT_EQ(ActiveButtons(), "new_match");
  ASSERT_TRUE(Overlay().RegisteredForUpdates());

  // The friend has played; until an update names the player as the active one nothing is redrawn.
  std::unique_ptr<Match> played = ServerMatch(kRound, kFriend, 480);
  // Changes the stored match under the shown overlay. The label still reads 250 below, because
  // storing raises no update by itself.
  Match& stored = Store(std::move(played));
  host.MatchUpdates.OnMatchUpdated.Raise(stored);
  // Has the player to move but another id, while the update before it has the right id but the
  // friend to move. Together they show that both conditions are needed for a redraw.
  std::unique_ptr<Match> other = ServerMatch("other", kMe, 10);
  host.MatchUpdates.OnMatchUpdated.Raise(*other);
  EXPECT_EQ(ActiveButtons(), "new_match") << "the friend still moves, or another match";
  EXPECT_EQ(Overlay().opponentScoreLabel->Text(), "250");
  EXPECT_TRUE(Overlay().RegisteredForUpdates());

  // Changed in place on the stored match, so the update now names the right match and the right
  // player, and the redraw picks up the 480 stored earlier.
  stored.ActivePlayer = kMe;
  host.MatchUpdates.OnMatchUpdated.Raise(stored);
  EXPECT_EQ(ActiveButtons(), "play");
  EXPECT_EQ(Overlay().opponentScoreLabel->Text(), "480");
  EXPECT_FALSE(Overlay().RegisteredForUpdates());
  EXPECT_EQ(Subscribers(), 0U);
  EXPECT_TRUE(hidden.empty()) << "still waiting for a button";
}

TEST_F(RoundOverSequenceTest, TheCleanUpUnsubscribesSoALaterUpdateReachesNothing) {
  PlayersRoundFiled();
  Show();
  ASSERT_EQ(Subscribers(), 1U);
  Overlay().CleanUp();
  EXPECT_EQ(Subscribers(), 0U);
  // This would qualify for a redraw, with the same id and the player to move, so the old 250 can
  // only mean that the overlay no longer listens.
  Match& stored = Store(ServerMatch(kRound, kMe, 480));
  host.MatchUpdates.OnMatchUpdated.Raise(stored);
  EXPECT_EQ(Overlay().opponentScoreLabel->Text(), "250");
}

TEST_F(RoundOverSequenceTest, ThePlayersScoreCountsTheSavedTurnAndTheWinsComeFromTheStatistics) {
  Round().ActivePlayer = kFriend;
  TurnState().mutable_saved_turn()->set_score(120);
  (*Stats().mutable_opponent_wins())[kFriend] = 3;
  (*Stats().mutable_opponent_losses())[kFriend + 1] = 4;
  // The player's label adds the unsent turn to the filed score, 300 + 120 = 420. The wins entry is
  // under friend 77, but the losses entry is under 78, so the lookup for 77 finds none and shows
  // 0.
  Show();
  EXPECT_EQ(Overlay().playerScoreLabel->Text(), "420");
  EXPECT_EQ(Overlay().opponentScoreLabel->Text(), "250") << "nothing unsent of the opponent's";
  EXPECT_EQ(Overlay().playerWinsLabel->Text(), "3");
  EXPECT_EQ(Overlay().opponentWinsLabel->Text(), "0") << "no entry for this opponent";
}

TEST_F(RoundOverSequenceTest, TheGemsVideoGrantsTenOrThirtyAndItsButtonGoesAtOnce) {
  struct Case {
    bool highCpm;
    std::int32_t gems;
  };
  // Below the currency's cap, so that the grant shows.
  (*host.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 100;
  for (const Case& c : {Case{false, RoundOverSequence::RvGems}, Case{true, RoundOverSequence::HighCpmRvGems}}) {
    // The first case ends with the video claimed, which would keep the button hidden in the
    // second.
    TurnState().set_claimed_round_over_rv(false);
    ads.highCpmReady = c.highCpm;
    ads.holdVideos = true;
    ads.spawned.clear();
    celebration.shown.clear();
    Show();
    // Runs a little past the fade before tapping, so that the tap meets a button that has settled.
    Advance(RoundOverSequence::FadeSeconds + 0.05);
    ASSERT_TRUE(RvShown()) << c.gems;
    // Read afresh in each case, because the wallet keeps the gems of the case before.
    const std::int32_t before = Gems();
    ASSERT_TRUE(host.Harness().Tap("**/RoundOverSequence/**/RvButton/Enabled/Button"));
    ASSERT_EQ(ads.spawned.size(), 1U);
    EXPECT_EQ(ads.spawned[0].source, "round_over");
    EXPECT_TRUE(RvShown()) << "up while the video plays";
    ads.FinishVideo();
    // No frame has run since the video finished: the button has to go within that call, while the
    // grant, the claim and the celebration get the half second below.
    EXPECT_FALSE(RvShown()) << c.gems << ": hidden the moment the video rewards";
    Advance(0.5);
    EXPECT_EQ(Gems(), before + c.gems);
    EXPECT_TRUE(TurnState().claimed_round_over_rv());
    ASSERT_EQ(celebration.shown.size(), 1U);
    EXPECT_EQ(celebration.shown[0].etid, KnownETs::PremiumCurrency);
    EXPECT_EQ(celebration.shown[0].amount, c.gems);
    EXPECT_FALSE(celebration.shown[0].system);
    // Showing the same round again with the claim now on record must not offer the video a second
    // time.
    Show();
    EXPECT_FALSE(RvShown()) << "claimed this turn";
  }
}

// The claim and its gems go into one batch, which the pipeline saves whole:
// a crash between a claim and a grant of their own would lose the gems.
TEST_F(RoundOverSequenceTest, TheVideosClaimAndItsGemsAreQueuedTogether) {
  // Kept so that the real pipeline can be put back; the recording one is local and must not stay
  // registered when the test ends.
  ISimulationManager* pipeline = ServiceLocator::SimulationManager();
  RecordingSimulation recording;
  // With the answers held back no command completes, so a grant that waited for the claim's answer
  // would not be counted.
  recording.HoldAnswers = true;
  ads.holdVideos = true;
  Show();
  Advance(RoundOverSequence::FadeSeconds + 0.05);
  ASSERT_TRUE(host.Harness().Tap("**/RoundOverSequence/**/RvButton/Enabled/Button"));
  // Swapped in after the tap and just before the reward, so that the counts cover only what the
  // finished video queues.
  ServiceLocator::SetSimulationManager(&recording);
  ads.FinishVideo();
  // Checked without running a frame in between: both commands have to be queued inside FinishVideo
  // itself.
  EXPECT_EQ(recording.Count(game::PlayerCommand::kRoundOverRvGranted), 1);
  EXPECT_EQ(recording.Count(game::PlayerCommand::kGrantResource), 1) << "queued before the claim has run";
  ServiceLocator::SetSimulationManager(pipeline);
}

// The three cases end differently. A held skip-it is spent, 1 to 0, and the gems arrive. At the
// cap neither the skip-it nor the gems change, yet the video counts as claimed. With none held an
// alert appears, nothing is claimed and the button comes back.
TEST_F(RoundOverSequenceTest, ASkipItPaysTheGemsOnlyWhileHeldAndOnlyBelowTheirCap) {
  struct Case {
    const char* name;
    std::int32_t skipIts;
    std::int32_t gems;
    bool paid;     // gems granted, the video claimed and celebrated
    bool refused;  // the alert instead, the button back for a video
  };
  constexpr std::int32_t cap = 1'000'000;
  for (const Case& c : {Case{"held", 1, 100, true, false}, Case{"gems at their cap", 1, cap, false, false},
                        Case{"gone", 0, 100, false, true}}) {
    SCOPED_TRACE(c.name);
    TurnState().set_claimed_round_over_rv(false);
    (*host.Match.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = c.skipIts;
    (*host.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = c.gems;
    // The same source string the overlay gives when it asks for its video.
    ads.skipItSource = "round_over";
    celebration.shown.clear();
    Show();
    Advance(RoundOverSequence::FadeSeconds + 0.05);
    ASSERT_TRUE(host.Harness().Tap("**/RoundOverSequence/**/RvButton/Enabled/Button"));
    Advance(0.5);
    EXPECT_EQ(Gems(), c.paid ? c.gems + RoundOverSequence::RvGems : c.gems);
    // Follows refused and not paid, because the case at the cap uses up the offer without paying
    // anything.
    EXPECT_EQ(TurnState().claimed_round_over_rv(), !c.refused);
    EXPECT_EQ(celebration.shown.size(), c.paid ? 1U : 0U);
    // at() needs an existing key, which the assignment at the top of the loop provides even for a
    // count of 0.
    EXPECT_EQ(host.Match.Record().wallet().at(KnownETs::ResourceSkipIts), c.paid ? 0 : c.skipIts);
    EXPECT_EQ(host.Harness().Find("**/AlertDialog/Panel/Body").Exists(), c.refused);
    EXPECT_EQ(RvShown(), c.refused);
    EXPECT_TRUE(host.Match.Players().Game.Panics.empty());
    // Closes the alert, and the half second after it lets the flow behind it end.
    if (c.refused) ASSERT_TRUE(host.Harness().Click("**/AlertDialog/Panel/OkButton"));
    Advance(0.5);
  }
}

TEST_F(RoundOverSequenceTest, AVideoWithoutRewardKeepsTheButtonAndGrantsNothing) {
  ads.rewards = false;
  (*host.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 100;
  Show();
  Advance(RoundOverSequence::FadeSeconds + 0.05);
  const std::int32_t before = Gems();
  ASSERT_TRUE(host.Harness().Tap("**/RoundOverSequence/**/RvButton/Enabled/Button"));
  Advance(0.5);
  // Shows that the tap did start a video, so the missing gems come from the missing reward and not
  // from a missed tap.
  EXPECT_EQ(ads.spawned.size(), 1U);
  EXPECT_TRUE(RvShown());
  EXPECT_EQ(Gems(), before);
  EXPECT_FALSE(TurnState().claimed_round_over_rv());
  EXPECT_TRUE(celebration.shown.empty());
}

TEST_F(RoundOverSequenceTest, PlayWithoutASavedTurnHidesWithPlayAtOnce) {
  Show();
  // Calls the handler directly, so no wait for the fade is needed. The hide action is reported
  // before any frame runs, while the container goes off only after its fade.
  Overlay().OnPlayClicked();
  EXPECT_EQ(hidden, std::vector<std::string>{"play"});
  EXPECT_TRUE(submitted.empty());
  Advance(RoundOverSequence::FadeSeconds + 0.1);
  EXPECT_FALSE(Overlay().container->GetNode().ActiveSelf());
}

TEST_F(RoundOverSequenceTest, ASavedTurnTimedOutOffersARetryThatSubmitsItAgain) {
  TurnState().mutable_saved_turn()->set_score(120);
  // One answer per attempt: the first fails the submission and brings up the dialog, the second
  // lets the retry through.
  answers = {"Timed Out", ""};
  Show();
  Advance(RoundOverSequence::FadeSeconds + 0.05);
  ASSERT_EQ(ActiveButtons(), "play") << "the player's move, with the turn still to send";
  ASSERT_TRUE(host.Harness().Tap("**/RoundOverSequence/**/PlayButton"));
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return DialogShown(); }, 5));
  EXPECT_EQ(DialogBody(), "The round failed: Timed Out");
  EXPECT_EQ(submitted, std::vector<std::string>{"round-match 120"});
  // The turn may be cleared only after a submission succeeds. Clearing it earlier would leave the
  // retry nothing to send.
  EXPECT_TRUE(TurnState().has_saved_turn()) << "kept for the retry";
  EXPECT_TRUE(hidden.empty());
  EXPECT_TRUE(Overlay().container->GetNode().ActiveSelf());

  ASSERT_TRUE(host.Harness().Click("**/ConfirmDialog/Panel/GreenButton"));
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return !hidden.empty(); }, 5));
  // The retry sends the same match and score again, so the list holds two equal lines.
  EXPECT_EQ(submitted, (std::vector<std::string>{"round-match 120", "round-match 120"}));
  EXPECT_FALSE(TurnState().has_saved_turn()) << "cleared once it went through";
  EXPECT_EQ(hidden, std::vector<std::string>{"play"});
}

TEST_F(RoundOverSequenceTest, ACancelledRetryKeepsTheOverlayAndTheSavedTurn) {
  TurnState().mutable_saved_turn()->set_score(120);
  answers = {"Timed Out"};
  Show();
  Overlay().OnPlayClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return DialogShown(); }, 5));
  ASSERT_TRUE(host.Harness().Click("**/ConfirmDialog/Panel/CancelButton"));
  // A full second in which a wrong second submission or a hide would have time to show up.
  Advance(1);
  EXPECT_EQ(submitted.size(), 1U);
  EXPECT_TRUE(TurnState().has_saved_turn());
  EXPECT_TRUE(hidden.empty());
}

TEST_F(RoundOverSequenceTest, PlayWithASavedTurnOffTheFriendsMoveOnlyLogs) {
  Round().ActivePlayer = kFriend;
  TurnState().mutable_saved_turn()->set_score(120);
  // Set up before Show and the click, so that it is listening when the message is logged.
  Engine::TestLogSink log;
  Show();
  Overlay().OnPlayClicked();
  Advance(0.5);
  EXPECT_TRUE(submitted.empty());
  EXPECT_TRUE(hidden.empty());
  EXPECT_EQ(log.Matching("Play was clicked and player has a saved turn but they are not the active player").size(), 1U);
}

// Going to the lobby, a rematch and another match after a complete one all wait for the streak
// dialog; another match while this one goes on skips it. Only the lobby button reports a hide
// action, the others ask the flows.
TEST_F(RoundOverSequenceTest, TheLeavingButtonsUnsubscribeAndCheckTheBrokenStreakWhereTheyShould) {
  struct Case {
    const char* name;
    std::function<void(RoundOverSequence&)> press;
    bool complete;
    bool dialog;
    std::vector<std::string> asked;
    std::vector<std::string> hidden;
  };
  const std::vector<Case> cases = {
      {"lobby", [](RoundOverSequence& o) { o.BackToLobby(); }, false, true, {}, {"lobby"}},
      {"another match of a match that goes on",
       [](RoundOverSequence& o) { o.OnPlayAnotherMatch(); },
       false,
       false,
       {"any match_round_over"},
       {}},
      {"another match of a complete match",
       [](RoundOverSequence& o) { o.OnPlayAnotherMatch(); },
       true,
       true,
       {"any match_round_over"},
       {}},
      {"a rematch",
       [](RoundOverSequence& o) { o.OnRematchClicked(); },
       false,
       true,
       {"rematch round-match game_over"},
       {}},
  };
  // A streak of 3 that now stands at 0 is a broken one. It is set once, as nothing in the loop
  // resets it.
  Stats().set_prev_win_streak(3);
  Stats().set_current_win_streak(0);
  for (const Case& c : cases) {
    Store(ServerMatch(kRound, kMe, 250));
    // Makes the player wait, which subscribes the overlay; otherwise there would be no
    // subscription for the button to drop.
    PlayersRoundFiled();
    if (c.complete) Round().Status = Match::MatchStatus_Complete;
    flows.asked.clear();
    dialog.shown.clear();
    hidden.clear();
    Show();
    ASSERT_TRUE(Overlay().RegisteredForUpdates()) << c.name;
    c.press(Overlay());
    // Dropped on the press itself, before the dialog closes, so an update arriving meanwhile
    // cannot redraw the overlay.
    EXPECT_FALSE(Overlay().RegisteredForUpdates()) << c.name;
    EXPECT_EQ(dialog.shown.size(), c.dialog ? 1U : 0U) << c.name;
    if (c.dialog) {
      EXPECT_TRUE(flows.asked.empty() && hidden.empty()) << c.name << ": after the dialog";
      // Closes the dialog. The frame after it lets the waiting flow resume and make its request or
      // hide.
      dialog.closed->SetResult(true);
    }
    host.Harness().Frame();
    EXPECT_EQ(flows.asked, c.asked) << c.name;
    EXPECT_EQ(hidden, c.hidden) << c.name;
    // Lets a started fade finish, so that it does not run into the next case's Show.
    Advance(RoundOverSequence::FadeSeconds + 0.1);
  }
}

TEST_F(RoundOverSequenceTest, TheOutcomeHeaderOfACompleteMatch) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> winners;
    bool timedOut;
    bool conceded;
    const char* outcome;
    const char* lostText;
  };
  // A winner of 0 stands for a draw. The timed-out case sets the conceded flag as well and still
  // expects the time-out text, so the time-out takes precedence.
  for (const Case& c : {Case{"won", {kMe}, false, false, "won", ""}, Case{"draw", {0}, false, false, "draw", ""},
                        Case{"lost", {kFriend}, false, false, "lost", "You lost"},
                        Case{"timed out", {kFriend}, true, true, "lost", "You ran out of time"},
                        Case{"conceded", {kFriend}, false, true, "lost", "You conceded"}}) {
    Round().Status = Match::MatchStatus_Complete;
    Round().WinningPlayers = c.winners;
    Round().TimedOut = c.timedOut;
    Round().Conceded = c.conceded;
    Show(Summary());
    EXPECT_EQ(Overlay().stateSwitch->State(), "complete") << c.name;
    EXPECT_EQ(Overlay().outcomeStateSwitch->State(), c.outcome) << c.name;
    // Only the lost cases have a header text to compare; won and draw are told apart by the switch
    // alone.
    if (*c.lostText != '\0') {
      EXPECT_EQ(Overlay().lostHeaderLabel.front()->Text(), c.lostText) << c.name;
    }
    EXPECT_FALSE(Overlay().RegisteredForUpdates()) << c.name;
  }
}

TEST_F(RoundOverSequenceTest, AfterTheLastRoundTheDailyGoalsShowForTwoSecondsThenTheButtons) {
  Round().Status = Match::MatchStatus_Complete;
  Round().WinningPlayers = {kMe};
  Show(Summary());
  EXPECT_TRUE(Visible(Overlay().dailyGoalsContainer)) << "at once";
  // The views follow the order of the two groups, the first daily group in front.
  EXPECT_EQ(Overlay().dailyGoalsPanel->dailyGoalViews[0]->AchievementEtid(), kGoalA);
  EXPECT_EQ(Overlay().dailyGoalsPanel->dailyGoalViews[1]->AchievementEtid(), kGoalB);
  EXPECT_FALSE(Overlay().outcomeContainer->GetNode().ActiveSelf());
  Advance(1.9);
  EXPECT_TRUE(Visible(Overlay().dailyGoalsContainer)) << "still up at 1.9 s";
  EXPECT_FALSE(Overlay().outcomeContainer->GetNode().ActiveSelf());
  // Brings the clock to 2.6 s: past the two seconds of waiting and the fade that follows, by when
  // the outcome has taken the goals' place.
  Advance(0.7);
  EXPECT_FALSE(Overlay().dailyGoalsContainer->GetNode().ActiveSelf()) << "faded by 2.5 s";
  EXPECT_TRUE(Visible(Overlay().outcomeContainer));
  Advance(RoundOverSequence::ButtonsFadeSeconds + 0.1);
  EXPECT_TRUE(Overlay().ShowAnimationDone());
  EXPECT_TRUE(Visible(Overlay().buttonsContainer));
  EXPECT_EQ(Overlay().completeButtonStateSwitch->State(), "new_match");
}

TEST_F(RoundOverSequenceTest, BothGoalsCompleteSkipTheWaitAndAMatchThatGoesOnKeepsItsGoals) {
  goals.complete = {kGoalA, kGoalB};
  Round().Status = Match::MatchStatus_Complete;
  Show(Summary());
  EXPECT_FALSE(Overlay().dailyGoalsContainer->GetNode().ActiveSelf());
  // Allows just the buttons' fade and a small margin. With nothing left to show in the goals, the
  // sequence has to go straight on.
  Advance(RoundOverSequence::ButtonsFadeSeconds + 0.1);
  EXPECT_TRUE(Overlay().ShowAnimationDone()) << "no 2 s wait";

  goals.complete = {kGoalA};
  // A fresh match in progress replaces the complete one, and Show without a summary then takes the
  // path on which the goals stay up.
  Store(ServerMatch(kRound, kMe, 250));
  Show();
  // A goal that is complete loses its own view, while the open one keeps its place.
  EXPECT_FALSE(Overlay().dailyGoalsPanel->dailyGoalViews[0]->GetNode().ActiveSelf());
  EXPECT_TRUE(Overlay().dailyGoalsPanel->dailyGoalViews[1]->GetNode().ActiveSelf());
  // Longer than the 2.6 s within which the goals are gone after a last round.
  Advance(3);
  EXPECT_TRUE(Visible(Overlay().dailyGoalsContainer)) << "they stay after a round of a match that goes on";
}

TEST_F(RoundOverSequenceTest, RewardsWaitForTheClaimBeforeTheButtons) {
  Round().Status = Match::MatchStatus_Complete;
  Round().WinningPlayers = {kMe};
  // Both goals complete take the goals' wait out of the timing, so that the rewards come up first.
  goals.complete = {kGoalA, kGoalB};
  MatchEndSummary summary = Summary();
  summary.grants = std::vector<game::Grant>{TestResources::ResourceGrant(KnownETs::Xp, 40)};
  Show(std::move(summary));
  Advance(1);
  EXPECT_TRUE(Visible(Overlay().rewardsContainer));
  EXPECT_FALSE(Overlay().buttonsContainer->GetNode().ActiveSelf());
  // Three seconds in all without a claim: no timer may carry the sequence past the rewards.
  Advance(2);
  EXPECT_FALSE(Overlay().ShowAnimationDone()) << "waits for the claim";
  Overlay().OnRewardsClaimClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Overlay().ShowAnimationDone(); }, 5));
  EXPECT_FALSE(Overlay().rewardsContainer->GetNode().ActiveSelf());
  EXPECT_TRUE(Visible(Overlay().buttonsContainer));
}

TEST_F(RoundOverSequenceTest, ALostDuelJourneyMatchSkipsTheDailyGoalsAndBreaksTheHeartBeforeTheButtons) {
  Testing::FakeDuelJourneyLadder ladder;
  // The same event id, 12, goes into the local match below, which ties that match to this ladder.
  ladder.state.set_event_id(12);
  ladder.state.set_lives_total(3);
  ladder.state.set_lives_left(1);
  ladder.state.set_progress(3);
  Overlay().duelJourneyPanel->ladder = &ladder;
  game::LocalMatch& local = (*host.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId];
  local.set_local_match_type(game::DuelJourney);
  local.set_event_id(12);
  MatchEndSummary summary(*host.Match.Pellmora.GetMatch(MatchScreenHost::MatchId), kMe);
  // The outcome is written straight into the summary, so no lost match has to be played out in the
  // game state.
  summary.outcome = MatchEndSummary::Outcome::Lost;
  // Called on the overlay itself, because the fixture's Show is tied to kRound and this is the
  // host's own local match.
  Overlay().Show(MatchScreenHost::MatchId, std::move(summary),
                 [this](const std::any& action) { hidden.push_back(std::any_cast<std::string>(action)); });
  EXPECT_EQ(Overlay().typeStateSwitch->State(), "dj");
  EXPECT_FALSE(Overlay().dailyGoalsContainer->GetNode().ActiveSelf()) << "no daily goals on the ladder";
  EXPECT_EQ(Overlay().djStateSwitch->State(), "dj_lost");
  Advance(0.5);
  EXPECT_TRUE(Visible(Overlay().duelJourneyContainer)) << "no 2 s wait without the goals";
  const auto& hearts = Overlay().duelJourneyPanel->Hearts();
  ASSERT_EQ(hearts.size(), 3U);
  // With 1 of 3 lives left, hearts[0] is the one remaining, and hearts[1], the first beyond it, is
  // the one just lost. The index equals the number of lives left.
  auto* breaking = hearts[1]->GetNode().GetComponent<Engine::Animator>();
  EXPECT_TRUE(breaking->Enabled() && breaking->CurrentState().state == MatchEndDuelJourneyPanel::LoseHeartState);
  EXPECT_FALSE(Overlay().ShowAnimationDone()) << "the pause after the heart";
  Advance(3);
  EXPECT_TRUE(Overlay().ShowAnimationDone());

  // The claim is recorded by the ladder exactly once, and the overlay then leaves by the same
  // "lobby" action as the lobby button.
  Overlay().OnDuelJourneyClaimReward();
  Advance(0.1);
  EXPECT_EQ(ladder.claimed, std::vector<bool>{false});
  EXPECT_EQ(hidden, std::vector<std::string>{"lobby"}) << "the claim leaves for the lobby";
}

// Runs the same fixture once per phone size and takes pictures. Since it derives from the plain
// fixture, the doubles and helpers are the same; only the host's size differs.
class RoundOverScreenshotTest : public RoundOverSequenceTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The test parameter is already set when gtest constructs the fixture, so it can size the host
  // here.
  RoundOverScreenshotTest() : RoundOverSequenceTest(GetParam()) {}
  void Picture(const std::string& name) {
    // An EXPECT and not an ASSERT, so the picture is still taken when the panel sticks out of the
    // screen, which is when it helps most.
    EXPECT_TRUE(Inside(host.Harness().Find("**/RoundOverSequence/Container/RoundOverPanel").ScreenRect(), GetParam()))
        << name;
    host.Screenshot("round_over_" + name + "_" + GetParam().Name());
  }
};

TEST_P(RoundOverScreenshotTest, TheRoundOverSequence) {
  TurnState().mutable_saved_turn()->set_score(120);
  Show();
  Advance(0.5);
  Picture("play");

  // A fresh match, no saved turn and a claimed video give the waiting state without its video
  // button.
  Store(ServerMatch(kRound, kMe, 250));
  TurnState().clear_saved_turn();
  PlayersRoundFiled();
  TurnState().set_claimed_round_over_rv(true);
  Show();
  Advance(0.5);
  Picture("waiting");

  Round().Status = Match::MatchStatus_Complete;
  Round().WinningPlayers = {kMe};
  MatchEndSummary summary = Summary();
  // Two grants, so that the rewards picture shows more than one entry.
  summary.grants = std::vector<game::Grant>{TestResources::ResourceGrant(KnownETs::PremiumCurrency, 25),
                                            TestResources::ResourceGrant(KnownETs::Xp, 40)};
  Show(std::move(summary));
  // One second falls within the two for which the open goals stay up; two more bring it to 3 s,
  // when the goals have gone and the rewards wait for the claim.
  Advance(1);
  Picture("goals");
  Advance(2);
  Picture("rewards");
  Overlay().OnRewardsClaimClicked();
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Overlay().ShowAnimationDone(); }, 6));
  // The buttons' own colour change after they take input again.
  Advance(0.3);
  Picture("complete");
}

// Names each run after its screen size instead of an index. The names have to differ from one
// another, both for gtest and so that the pictures do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Phones, RoundOverScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
