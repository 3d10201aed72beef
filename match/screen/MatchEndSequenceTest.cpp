/*
 * Drives the match-end overlay, built from its asset in a test world, and checks its labels,
 * switches, visibility and layout. The fixture stores one finished match and shares it, the
 * player's record and the overlay between the steps of a test. A test changes the stored turns,
 * match or statistics first and then shows the overlay again, which builds a new summary from that
 * data. Fakes stand in for the daily goals, the keep-streak dialog and the match flows; they
 * record what they were asked or wait for the test to answer. Fades and pending tasks move on as
 * the test advances the harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/text/Loc.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "game/player/player.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/MatchEndSummary.h"
#include "match/screen/IDailyGoals.h"
#include "match/screen/IKeepStreakDialog.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/testing/MatchScreenTestWorld.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::MatchScreenTestWorld;
using Testing::Slot;

// The opponent's player id in the fixture's match; kFriend + 1 serves as some other opponent with
// no part in it.
constexpr std::int64_t kFriend = 77;

// The decimal digits of these ids become part of the phrase keys, and the tests spell those keys
// out, as in "goal_930001". Changing an id here means changing those strings too.
constexpr std::int32_t kGoalA = 930001;
constexpr std::int32_t kGoalB = 930002;
constexpr std::int32_t kGoalC = 930003;

// The basic content with the keep-streak and daily-goals features open to
// everyone, and three daily goals.
TestContentPack PackWithKeepStreak() {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  pack.Add(KnownETs::FeatureKeepStreak, "e_FeatureKeepStreak", {game::Feature}).mutable_components()->mutable_feature();
  pack.Add(KnownETs::FeatureDailyGoals, "e_FeatureDailyGoals", {game::Feature}).mutable_components()->mutable_feature();
  // The three goals share one form: an achievement whose presentation name points at a phrase. A
  // goal without its phrase set can still be shown, but a test that reads its name has to set the
  // phrase first.
  for (const std::int32_t goal : {kGoalA, kGoalB, kGoalC}) {
    game::LocalizationKey& name = *pack.Add(goal, "e_Goal" + std::to_string(goal))
                                       .mutable_components()
                                       ->mutable_achievement()
                                       ->mutable_presentation()
                                       ->mutable_name();
    // The sheet and key have to match those the tests pass to SetPhrase, or the goal's label would
    // not read the expected text.
    name.set_sheet(game::General);
    name.set_key("goal_" + std::to_string(goal));
  }
  return pack;
}

// Daily goal groups that the test fills; the complete goals are listed.
class FakeDailyGoals : public IDailyGoals {
 public:
  // A group the test has not filled gives an empty list, the same answer as a group with no active
  // goal. The lookup uses find so that asking does not add an entry to the map.
  std::vector<std::int32_t> ActiveAchievementEtids(std::int32_t achievementGroupEtid) override {
    const auto found = groups.find(achievementGroupEtid);
    return found != groups.end() ? found->second : std::vector<std::int32_t>();
  }
  bool IsAchievementComplete(const game::EntityTemplate& achievement) override {
    return complete.contains(achievement.entity_template_id());
  }
  // Goals by the id of their group. The order within a list matters, as the overlay is expected to
  // show the first one.
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
  std::set<std::int32_t> complete;
};

// Notes the streak it was opened with and then stays open until the test settles the promise in
// closed, so a test can look at the overlay while the dialog is still up.
class RecordingKeepStreakDialog : public IKeepStreakDialog {
 public:
  Engine::Task<void> Display(std::int32_t prevWinStreak) override {
    shown.push_back(prevWinStreak);
    // A second opening replaces the promise of the first, so each opening has to be answered with
    // a SetResult of its own.
    closed.emplace();
    // Turns the promise's Task<bool> into the Task<void> of the interface by waiting for it and
    // dropping the answer. The task goes in as a parameter, not as a capture: the coroutine frame
    // keeps its parameters, while the lambda itself is gone once this statement ends.
    return [](Engine::Task<bool> task) -> Engine::Task<void> { co_await task; }(closed->GetTask());
  }
  std::vector<std::int32_t> shown;
  // Empty until the dialog has opened, so a test may dereference it only after a step that opens
  // the dialog.
  std::optional<Engine::Promise<bool>> closed;
};

// Writes each request as one line of text, the entry point first and then its arguments, so a
// single comparison checks which flow was called, with what and in which order.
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
  Engine::Task<bool> Answer(std::string what) {
    asked.push_back(std::move(what));
    // The task is already complete with true, so the caller sees a flow that succeeded without
    // waiting for a frame.
    return Engine::Task<bool>::FromResult(true);
  }
};

// The overlay over a finished classic server match "server" against a
// friend, which the player won 1234 to 900, and a finished local match.
class MatchEndSequenceTest : public ::testing::Test {
 protected:
  MatchEndSequenceTest() : world_({}, PackWithKeepStreak()) {
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "lose_header", "You lost");
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "concede_by_you_header", "You conceded");
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "timedout_by_you_header", "You ran out of time");
    auto server = std::make_unique<Match>();
    server->UniqueId = "server";
    server->Players = {MatchScreenTestWorld::Me, kFriend};
    server->ActivePlayer = kFriend;
    server->Status = Match::MatchStatus_Complete;
    server->WinningPlayers = {MatchScreenTestWorld::Me};
    game::MatchGameState state;
    state.set_match_id("server");
    state.set_mode("classic");
    // The totals stand in the seats of the game state here and again in the turns below; a test
    // that needs another total for the split sets it on the turn.
    for (const auto& [id, score] : {std::pair{MatchScreenTestWorld::Me, 1234}, std::pair{kFriend, 900}}) {
      game::MatchGamePlayer& seat = *state.add_players();
      seat.set_player_id(id);
      seat.set_score(score);
    }
    server->SetDeserializedGameState(state);
    // The match has to be stored before the lines below, because Turn reaches the game state
    // through server_.
    server_ = &world_.Bed.Matches.StoreMatch(std::move(server));
    Turn(MatchScreenTestWorld::Me).set_score(1234);
    // Ten seconds left are worth 20 points, so the player's 1234 splits into a base of 1214 and a
    // time bonus of 20.
    Turn(MatchScreenTestWorld::Me).set_seconds_left(10);
    Turn(kFriend).set_score(900);
    end_ = &world_.Add<MatchEndSequence>(MatchEndSequence::Asset, "MatchEnd");
    // The player cards need the whole player model; their set-up has tests of its own.
    end_->playerProfile = {};
    end_->opponentProfile = {};
    // The overlay keeps plain pointers to these two members of the fixture, so they must stay
    // alive while its tasks can still run.
    end_->flows = &flows_;
    end_->keepStreakDialog = &dialog_;
    end_->Init();
    end_->ResetUI();
    world_.Harness.Frame();
  }

  // Lets every show animation run out, so that no flow outlives the world.
  ~MatchEndSequenceTest() override { world_.Harness.Advance(2); }

  // Gives the stored turn itself, creating it when the player has none, so a change made through
  // the reference is there for the next Show. The id is written on each call because a newly
  // created turn starts without it.
  game::MatchGameStateTurn& Turn(std::int64_t playerId) {
    game::MatchGameStateTurn& turn = (*server_->DeserializedGameState()->mutable_turns())[playerId];
    turn.set_player_id(playerId);
    return turn;
  }
  // Asking for the statistics creates them when the record has none, which is how a test gets them
  // back after clearing them.
  game::PlayerStatistics& Stats() { return *world_.Bed.Record().mutable_player_stats(); }
  // Builds a new summary on each call, so one test can show the same match many times with changed
  // data. The finish callback only counts, which lets a test tell a closed overlay from one that
  // stayed up.
  void Show(const Match& match, bool timerDisabled = false) {
    MatchEndSummary summary(match, MatchScreenTestWorld::Me);
    summary.timerDisabled = timerDisabled;
    end_->Show(std::move(summary), [this] { ++hidden_; });
  }
  void ShowServer(bool timerDisabled = false) { Show(*server_, timerDisabled); }
  static std::string Text(const Engine::Ref<TextLabel>& label) { return label->Text(); }
  // Asks for a finished fade: a group that is active but still below full alpha, or not yet open
  // to input, does not count as visible.
  static bool Visible(const Engine::Ref<Engine::CanvasGroup>& group) {
    return group->GetNode().ActiveSelf() && group->alpha == 1 && group->interactable;
  }
  // Shows the two daily goals of a classic match's end, after nine games.
  void WithTwoDailyGoals() {
    // One open goal in each of the two groups, so both views are filled and take up their space in
    // the layout checks.
    dailyGoals_.groups = {{KnownETs::AchievementGroupDaily, {kGoalA}}, {KnownETs::AchievementGroupDaily2, {kGoalB}}};
    end_->dailyGoalsPanel->dailyGoals = &dailyGoals_;
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "goal_930001", "Score three slots");
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "goal_930002", "Win a match");
    // Nine games lie outside the counts 0, 1 and 4 that give the ftue layout, so the overlay takes
    // its classic one.
    Stats().set_games_played(9);
  }
  // At each size, each part inside the overlay's panel and none over another; a picture of each named `picture`.
  void ExpectClearOfEachOther(const std::vector<std::pair<const char*, Engine::Node*>>& parts, const char* picture,
                              const std::vector<ScreenSize>& sizes) {
    Engine::Node* panel = end_->mainContent->GetNode().Parent();
    // A fatal assertion in a helper leaves the helper but not the test that called it, so the
    // calls stand last in their tests.
    ASSERT_NE(panel, nullptr);
    const auto rectOf = [this](Engine::Node& node) {
      return Engine::NodeQuery({&node}, &world_.Harness.Shown()).ScreenRect();
    };
    for (const ScreenSize& size : sizes) {
      SCOPED_TRACE(size.Name());
      world_.Harness.SetScreenSize(size.width, size.height);
      // The rectangles are read after the frames that follow the resize, so they belong to the new
      // size and not to the one before.
      world_.Harness.Frame(2);
      // The size's name is part of the file name, so the pictures of one run do not replace each
      // other as long as the sizes have different names.
      EXPECT_TRUE(world_.Harness.Screenshot(std::filesystem::current_path() / "test-out" /
                                            (std::string(picture) + "_" + size.Name() + ".png")));
      // Read again for each size, since the panel itself may change with the screen.
      const Engine::Rect within = rectOf(*panel);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const Engine::Rect rect = rectOf(*parts[i].second);
        // Compares the vertical extent, and a part may touch the panel's edge exactly.
        EXPECT_TRUE(rect.YMin() >= within.YMin() && rect.YMax() <= within.YMax()) << parts[i].first << " in the panel";
        // Starting at i + 1 takes each pair once and keeps a part from being compared with itself:
        // five parts make ten pairs at each size, four make six.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          EXPECT_FALSE(Overlap(rect, rectOf(*parts[j].second))) << parts[i].first << " over " << parts[j].first;
        }
      }
    }
  }

  // Declared first, so it is built before the other members and destroyed after them; the
  // overlay's pointers to the fakes are the reason the destructor body runs the animations out
  // while everything is still alive.
  MatchScreenTestWorld world_;
  Testing::RealRequirements requirements_;
  // Neither this pointer nor end_ owns its object; both come from the world and are valid as long
  // as it is.
  Match* server_ = nullptr;
  MatchEndSequence* end_ = nullptr;
  RecordingFlows flows_;
  RecordingKeepStreakDialog dialog_;
  FakeDailyGoals dailyGoals_;
  // How often the finish callback ran. A test with several cases sets it back to 0 for each.
  int hidden_ = 0;
};

TEST_F(MatchEndSequenceTest, TheLayoutIsFtueForTheFirstGamesAndTheFourthOnly) {
  struct Case {
    std::optional<int> gamesPlayed;
    const char* layout;
  };
  // The fourth game breaks the simple threshold: 2 and 3 are classic, 4 is ftue again, and from 5
  // on it is classic. The first case has no statistics at all, which counts like no games played
  // and is printed as -1 on a failure.
  for (const Case& c : {Case{std::nullopt, "ftue"}, Case{0, "ftue"}, Case{1, "ftue"}, Case{2, "classic"},
                        Case{3, "classic"}, Case{4, "ftue"}, Case{5, "classic"}, Case{40, "classic"}}) {
    if (c.gamesPlayed) {
      Stats().set_games_played(*c.gamesPlayed);
    } else {
      world_.Bed.Record().clear_player_stats();
    }
    ShowServer();
    EXPECT_EQ(end_->stateSwitch->State(), c.layout) << c.gamesPlayed.value_or(-1);
  }
}

TEST_F(MatchEndSequenceTest, TheTotalSplitsIntoBaseUpperBonusAndTwiceTheSecondsLeft) {
  (*Stats().mutable_opponent_wins())[kFriend] = 3;
  (*Stats().mutable_opponent_losses())[kFriend + 1] = 4;
  // The three wins are stored against this friend and the four losses against another player, so
  // the opponent's wins must read 0 and not 4.
  ShowServer();
  EXPECT_EQ(Text(end_->playerWinsLabel), "3");
  EXPECT_EQ(Text(end_->opponentWinsLabel), "0") << "no entry for this opponent";
  // 10 seconds x 2 = 20, and 1234 - 20 with no upper bonus leaves 1214. The split takes the total
  // apart and does not add to it, so the total still reads 1234.
  EXPECT_EQ(Text(end_->playerTimeScore), "20");
  EXPECT_EQ(Text(end_->playerBaseScore), "1214");
  EXPECT_EQ(Text(end_->playerTimeAmount), "00:10");
  EXPECT_EQ(Text(end_->playerBonusScore), "0");
  EXPECT_EQ(Text(end_->playerTotalScore.front()), "1234");
  EXPECT_EQ(Text(end_->playerScoreLabel), "1234");
  EXPECT_EQ(Text(end_->opponentScoreLabel), "900");
  EXPECT_TRUE(end_->timerScoreContainer->ActiveSelf());
  EXPECT_EQ(end_->outcomeStateSwitch->State(), "won");

  // The turn still holds its ten seconds; the summary's flag alone turns the time bonus off, and
  // the 20 points go back to the base.
  ShowServer(true);
  EXPECT_EQ(Text(end_->playerTimeScore), "0") << "no timer, no time bonus";
  EXPECT_EQ(Text(end_->playerBaseScore), "1234");
  EXPECT_FALSE(end_->timerScoreContainer->ActiveSelf());
}

TEST_F(MatchEndSequenceTest, ThePlayersUpperBonusComesFromItsSlots) {
  // The slots' 200 + 150 + 100 = 450 earn the fixed bonus of 350. They do not change the stored
  // total of 1234, so the bonus comes out of the base.
  game::MatchGameStateTurn& mine = Turn(MatchScreenTestWorld::Me);
  *mine.add_scores() = Slot(game::Kings, 200, "Ks Kc Kh Kd");
  *mine.add_scores() = Slot(game::Aces, 150, "As Ac Ah");
  *mine.add_scores() = Slot(game::Queens, 100, "Qs Qc");
  ShowServer();
  EXPECT_EQ(Text(end_->playerBonusScore), "350") << "a face total of 450";
  EXPECT_EQ(Text(end_->playerBaseScore), "864") << "1234 - 20 - 350";
}

TEST_F(MatchEndSequenceTest, TheOpponentsUpperBonusIsReadFromItsTurnAndGuessedOnlyWithoutIt) {
  struct Case {
    const char* name;
    std::int32_t score;
    std::vector<game::PlayerTurnScore> slots;
    std::int32_t storedBonus;
    const char* bonus;
  };
  // The first set reaches 200 + 250 = 450 and earns the bonus; the second stops at 200 and does
  // not.
  const std::vector<game::PlayerTurnScore> bonusSlots = {Slot(game::Kings, 200, "Ks Kc Kh Kd"),
                                                         Slot(game::Aces, 250, "As Ac Ah Ad As")};
  const std::vector<game::PlayerTurnScore> plainSlots = {Slot(game::Kings, 200, "Ks Kc Kh Kd")};
  // The cases sit on both sides of each rule. Without slots, 2300 is not yet enough and 2301 is.
  // With slots the total no longer decides: 1500 has the bonus and 2400 does not. A stored bonus
  // counts at 1800, well under the threshold.
  for (const Case& c : {Case{"bare 2300", 2300, {}, 0, "0"}, Case{"bare 2301", 2301, {}, 0, "350"},
                        Case{"slots with the bonus under 2300", 1500, bonusSlots, 0, "350"},
                        Case{"slots without it over 2300", 2400, plainSlots, 0, "0"},
                        Case{"a stored bonus without slots", 1800, {}, 350, "350"}}) {
    game::MatchGameStateTurn& theirs = Turn(kFriend);
    theirs.set_score(c.score);
    theirs.set_seconds_left(5);
    theirs.set_bonus_points(c.storedBonus);
    // The cases share one stored turn, so slots left from an earlier case would otherwise decide a
    // later one.
    theirs.clear_scores();
    for (const game::PlayerTurnScore& slot : c.slots) *theirs.add_scores() = slot;
    ShowServer();
    EXPECT_EQ(Text(end_->opponentBonusScore), c.bonus) << c.name;
    // The 10 is the time bonus of five seconds. For the bare 2301 the parts are 1941 + 350 + 10.
    EXPECT_EQ(std::stoi(Text(end_->opponentBaseScore)) + std::stoi(Text(end_->opponentBonusScore)) + 10, c.score)
        << c.name << ": base + bonus + time bonus make the total";
    EXPECT_EQ(Text(end_->opponentTotalScore.front()), std::to_string(c.score)) << c.name;
  }
}

TEST_F(MatchEndSequenceTest, TheOtherMatchButtonReadsNewWithNoMatchWaitingElseNextWithTheirCount) {
  // The finished match is in the same store, and the badge of 0 shows that it is not counted as
  // waiting.
  ShowServer();
  EXPECT_EQ(end_->buttonStateSwitch->State(), "new");
  EXPECT_EQ(Text(end_->nextGameBadgeLabel), "0");

  for (const char* id : {"waiting-1", "waiting-2"}) {
    auto waiting = std::make_unique<Match>();
    waiting->UniqueId = id;
    waiting->Players = {MatchScreenTestWorld::Me, kFriend};
    // The waiting matches are in progress with the turn on the player's side.
    waiting->ActivePlayer = MatchScreenTestWorld::Me;
    waiting->Status = Match::MatchStatus_InProgress;
    world_.Bed.Matches.StoreMatch(std::move(waiting));
  }
  ShowServer();
  EXPECT_EQ(end_->buttonStateSwitch->State(), "next");
  EXPECT_EQ(Text(end_->nextGameBadgeLabel), "2");
}

TEST_F(MatchEndSequenceTest, TheButtonsComeUpAfterTheShowAnimationAndTheSubmitPanelLeadsToTheScores) {
  ShowServer();
  EXPECT_TRUE(end_->container->ActiveSelf());
  EXPECT_TRUE(Visible(end_->submitScoreContent));
  EXPECT_FALSE(end_->mainContent->GetNode().ActiveSelf());
  EXPECT_FALSE(end_->buttonsContainer->interactable);
  // The extra tenth of a second carries the clock past the end of the fade, so the check does not
  // hang on its last frame.
  world_.Harness.Advance(MatchEndSequence::ButtonsFadeSeconds + 0.1);
  EXPECT_TRUE(end_->ShowAnimationDone());
  EXPECT_TRUE(Visible(end_->buttonsContainer));

  end_->OnSubmitScoreClicked();
  // The submission goes at once on the click, while the main content needs its fade before it
  // counts as visible.
  EXPECT_FALSE(end_->submitScoreContent->GetNode().ActiveSelf());
  world_.Harness.Advance(MatchEndSequence::MainContentFadeSeconds + 0.1);
  EXPECT_TRUE(Visible(end_->mainContent));
}

TEST_F(MatchEndSequenceTest, TheDailyGoalsShowEachGroupsFirstActiveGoalUnlessItIsComplete) {
  FakeDailyGoals goals;
  end_->dailyGoalsPanel->dailyGoals = &goals;
  world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "goal_930001", "Score three slots");
  struct Case {
    const char* name;
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    std::set<std::int32_t> complete;
    bool shown0;
    bool shown1;
    bool container;
  };
  // The third case has a complete goal behind an open one: the first active goal decides alone.
  // With the first goal complete, the second group's view still shows, and the container goes only
  // when neither view has a goal.
  for (const Case& c : {Case{"both open", {kGoalA, kGoalC}, {kGoalB}, {}, true, true, true},
                        Case{"the first complete", {kGoalA}, {kGoalB}, {kGoalA}, false, true, true},
                        Case{"a later goal complete", {kGoalA, kGoalC}, {kGoalB}, {kGoalC}, true, true, true},
                        Case{"both complete", {kGoalA}, {kGoalB}, {kGoalA, kGoalB}, false, false, false},
                        Case{"no active goals", {}, {}, {}, false, false, false}}) {
    goals.groups = {{KnownETs::AchievementGroupDaily, c.first}, {KnownETs::AchievementGroupDaily2, c.second}};
    goals.complete = c.complete;
    // Clears what the previous case left, so a view found active afterwards was switched on by
    // this showing.
    for (const auto& view : end_->dailyGoalsPanel->dailyGoalViews) view->GetNode().SetActive(false);
    ShowServer();
    const auto& views = end_->dailyGoalsPanel->dailyGoalViews;
    EXPECT_EQ(views[0]->GetNode().ActiveSelf(), c.shown0) << c.name;
    EXPECT_EQ(views[1]->GetNode().ActiveSelf(), c.shown1) << c.name;
    if (c.shown0) {
      EXPECT_EQ(views[0]->AchievementEtid(), kGoalA) << c.name;
    }
    EXPECT_EQ(end_->dailyGoalsContainer->GetNode().ActiveSelf(), c.container) << c.name;
    world_.Harness.Advance(1);
    EXPECT_EQ(Visible(end_->dailyGoalsContainer), c.container) << "faded in: " << c.name;
  }
  // The last two cases leave this view hidden, so the text read here is from the last case that
  // did show it.
  EXPECT_EQ(Text(end_->dailyGoalsPanel->dailyGoalViews[0]->nameLabel), "Score three slots");
}

// A classic match's end with everything under its scores: the split, the statistics, both daily goals and the
// race's progress, each clear of the others and of the buttons, inside the panel at every phone size.
TEST_F(MatchEndSequenceTest, TheScoresStatisticsDailyGoalsAndRaceKeepClearOfEachOtherAtEachPhoneSize) {
  WithTwoDailyGoals();
  ShowServer();
  world_.Harness.Advance(1);
  end_->OnSubmitScoreClicked();
  world_.Harness.Advance(2);
  // Switched on by hand, so the race takes part in the check without a race running for this
  // match.
  end_->raceModeContainer->SetActive(true);
  ASSERT_TRUE(end_->summaryStatsContainer->ActiveSelf());
  ASSERT_TRUE(end_->dailyGoalsContainer->GetNode().ActiveSelf());
  // The parent is measured because the block of scores holds more than the breakdown rows.
  Engine::Node* breakdown = end_->scoreBreakdownContainer->Parent();
  ASSERT_NE(breakdown, nullptr);
  ExpectClearOfEachOther(
      {
          {"the scores", breakdown},
          {"the statistics", end_->summaryStatsContainer.Get()},
          {"the daily goals", &end_->dailyGoalsContainer->GetNode()},
          {"the race", end_->raceModeContainer.Get()},
          {"the buttons", &end_->buttonsContainer->GetNode()},
      },
      "match_end_daily_goals", {std::begin(kPhoneSizes), std::end(kPhoneSizes)});
}

// Before the score goes in, the daily goals and the buttons have faded in under the submission: its caption and its
// button stay clear of them on a tall phone as on a short one.
TEST_F(MatchEndSequenceTest, TheSubmissionKeepsClearOfTheDailyGoalsAndTheButtonsAtEachPhoneSize) {
  WithTwoDailyGoals();
  ShowServer();
  world_.Harness.Advance(2);
  ASSERT_TRUE(end_->ShowAnimationDone());
  ASSERT_TRUE(Visible(end_->submitScoreContent));
  ASSERT_TRUE(Visible(end_->dailyGoalsContainer));
  Engine::Node& submit = end_->submitScoreContent->GetNode();
  // Found by their node names in the layout, so renaming either node there fails the assertions
  // below.
  Engine::Node* caption = submit.Find("Caption");
  Engine::Node* button = submit.Find("SubmitButton");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(button, nullptr);
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  ExpectClearOfEachOther(
      {
          {"the submission's caption", caption},
          {"the submit button", button},
          {"the daily goals", &end_->dailyGoalsContainer->GetNode()},
          {"the buttons", &end_->buttonsContainer->GetNode()},
      },
      "match_end_submission", sizes);
}

TEST_F(MatchEndSequenceTest, ATurnBasedMatchShowsTheScoresAtOnceWithoutTheStatistics) {
  // Set on the stored state, so the next summary sees a turn-based match. No time is advanced
  // before the checks: the scores must be visible without a submission step and without a fade.
  server_->DeserializedGameState()->set_enable_turn_based(true);
  ShowServer();
  EXPECT_FALSE(end_->submitScoreContent->GetNode().ActiveSelf());
  EXPECT_TRUE(Visible(end_->mainContent));
  EXPECT_EQ(Text(end_->playerTotalScore.front()), "1234");
  EXPECT_EQ(Text(end_->opponentTotalScore.front()), "900");
  EXPECT_FALSE(end_->summaryStatsContainer->ActiveSelf()) << "the statistics are the timed model's";
}

TEST_F(MatchEndSequenceTest, TheStatisticsShowWithOneIconPerSpecialButNotInAnFtueMatch) {
  Stats().set_average_score(870);
  Stats().set_highest_score(2500);
  Stats().set_highest_score_today(1300);
  // A royal flush and a five of a kind earn an icon; the full house scored 0 is there to show that
  // other slots add none.
  game::MatchGameStateTurn& mine = Turn(MatchScreenTestWorld::Me);
  *mine.add_scores() = Slot(game::RoyalFlush, 250, "Ts Js Qs Ks As");
  *mine.add_scores() = Slot(game::FiveOfAKind, 300, "Ks Kc Kh Kd Ks");
  *mine.add_scores() = Slot(game::FullHouse, 0);
  // The second showing proves that the icons are replaced: if the old ones stayed, there would be
  // four.
  for (int showing = 0; showing < 2; ++showing) {
    ShowServer();
    world_.Harness.Frame();  // the old icons go at the end of the frame
    EXPECT_TRUE(end_->summaryStatsContainer->ActiveSelf());
    EXPECT_EQ(Text(end_->averageScoreLabel), "870");
    EXPECT_EQ(Text(end_->bestTodayScoreLabel), "1300");
    EXPECT_EQ(Text(end_->bestAllTimeScoreLabel), "2500");
    std::vector<std::string> icons;
    for (Engine::Node* icon : end_->iconContainer->Children()) {
      // Inactive children are left out, so a hidden node in the container does not raise the
      // count.
      if (icon->ActiveSelf()) icons.push_back(icon->Name());
    }
    EXPECT_EQ(icons.size(), 2u) << "one royal flush and one five of a kind, after showing " << showing + 1;
  }
  // The statistics are still stored; the mode of the match is what hides them.
  server_->DeserializedGameState()->set_mode("ftue");
  ShowServer();
  EXPECT_FALSE(end_->summaryStatsContainer->ActiveSelf());
}

TEST_F(MatchEndSequenceTest, ALossHeadsWithTheTimeOutOrConcessionTextOfTheRecord) {
  server_->WinningPlayers = {kFriend};
  ShowServer();
  EXPECT_EQ(end_->outcomeStateSwitch->State(), "lost");
  EXPECT_EQ(Text(end_->lostHeaderLabel.front()), "You lost");
  // The flags add up from here on. The match is still conceded when the time-out is set, which is
  // what proves the order of the two texts.
  server_->Conceded = true;
  ShowServer();
  EXPECT_EQ(Text(end_->lostHeaderLabel.front()), "You conceded");
  server_->TimedOut = true;
  ShowServer();
  EXPECT_EQ(Text(end_->lostHeaderLabel.front()), "You ran out of time") << "a time-out comes before a concession";
  // A winner id of 0 stands for a draw, and it decides the outcome even with both flags still set.
  server_->WinningPlayers = {0};
  ShowServer();
  EXPECT_EQ(end_->outcomeStateSwitch->State(), "draw");
}

TEST_F(MatchEndSequenceTest, TheKeepStreakDialogOpensOnlyForABrokenStreakOfTwoOrMoreOfAServerMatch) {
  struct Case {
    const char* name;
    std::int32_t previous;
    std::int32_t current;
    bool local;
    bool dialog;
  };
  world_.Bed.AddLocalMatch("local");
  game::MatchGameState& local = *world_.Bed.Pellmora.GetMatch("local")->DeserializedGameState();
  // The local match gets its two seats here, the player and an opponent with the id -1.
  game::AddPlayer(local, MatchScreenTestWorld::Me);
  game::AddPlayer(local, -1);
  // The dialog needs a previous streak of at least 2 and a current one of 0. A previous 1 is too
  // short, 3 with a current 1 is not broken, and 5 on a local match does not count.
  for (const Case& c :
       {Case{"broken 2", 2, 0, false, true}, Case{"broken 7", 7, 0, false, true}, Case{"broken 1", 1, 0, false, false},
        Case{"still on", 3, 1, false, false}, Case{"a local match", 5, 0, true, false}}) {
    Stats().set_prev_win_streak(c.previous);
    Stats().set_current_win_streak(c.current);
    // The fakes and the counter live through the whole loop, so each case has to start them
    // afresh.
    dialog_.shown.clear();
    dialog_.closed.reset();
    hidden_ = 0;
    Show(c.local ? *world_.Bed.Pellmora.GetMatch("local") : *server_);
    end_->OnCloseClicked();
    world_.Harness.Frame();
    if (c.dialog) {
      EXPECT_EQ(dialog_.shown, std::vector<std::int32_t>{c.previous}) << c.name;
      EXPECT_EQ(hidden_, 0) << c.name << ": the lobby waits for the dialog";
      dialog_.closed->SetResult(true);
      world_.Harness.Frame();
    } else {
      EXPECT_TRUE(dialog_.shown.empty()) << c.name;
    }
    // Both ways end with exactly one callback, whether it came after the dialog or at once.
    EXPECT_EQ(hidden_, 1) << c.name;
    EXPECT_FALSE(end_->container->ActiveSelf()) << c.name;
  }
}

TEST_F(MatchEndSequenceTest, AnotherMatchAndARematchGoThroughTheFlowsAfterTheCheckAndKeepTheOverlay) {
  Stats().set_prev_win_streak(3);
  ShowServer();
  world_.Harness.Advance(1);
  end_->OnRematchClicked();
  world_.Harness.Frame();
  EXPECT_TRUE(flows_.asked.empty()) << "the dialog first";
  dialog_.closed->SetResult(true);
  world_.Harness.Frame();
  end_->OnPlayOtherMatchClicked();
  // No frame runs between the click and this answer, so the click itself has to open the dialog
  // and put a new promise in closed; otherwise the answer would go to the promise already settled
  // above.
  dialog_.closed->SetResult(true);
  world_.Harness.Frame();
  EXPECT_EQ(flows_.asked, (std::vector<std::string>{"rematch server game_over", "any match_over"}));
  // Leaving through a flow does not run the finish callback, unlike the close button.
  EXPECT_EQ(hidden_, 0);
  EXPECT_TRUE(end_->container->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
