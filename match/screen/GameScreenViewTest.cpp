/*
 * Drives the classic and the turn-based match screens in a simulated host and checks the turn
 * record, the clock, the dialogs and the active screen that result. A test typically writes the
 * stored turn first (status, time left, hand, scores) and opens the match after, because the
 * screen chooses its path from that state: intro, deal, resumed clock, submission or waiting. The
 * harness then moves time on by frames, by seconds or until a condition holds. Bot matches can run
 * through to the match end, while matches stored as the social service's supply the failed
 * submission, the wait for an opponent and the invalid state. Tests that need a second world or
 * their own settings build a host of their own.
 */
#include "match/screen/GameScreenView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Haptics.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScreenDebugPanel.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/GameSettingsOverlay.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IRankingChallengeScreens.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchScreenSession.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/SequenceBehaviour.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/core/IAdBanner.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseScene.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::GameScreenHost;
using Testing::MatchTestBed;

// The id the host uses when a test names none, so host.Open(), host.TurnState() and the matches
// made here all mean the same match.
constexpr const char* Id = GameScreenHost::MatchId;
// Seconds a turn lasts before any extra time. It has to agree with the tuning that the host loads:
// the clock tests expect a start near 300, or near 420 with the 120 extra seconds of a new player.
constexpr int kTuningTurnTime = 300;

// A classic match against the bot on the home scene, opened in a chosen state.
class GameScreenViewTest : public ::testing::Test {
 protected:
  // The two phrases start differently so that a dialog's body tells which failure it reports, the
  // turn's submission or the saved turn's resubmission. The {error} placeholder is filled by the
  // code under test, which lets the tests compare the body whole.
  GameScreenViewTest() {
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "match_submit_failed_body", "The turn failed: {error}");
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "starting_round_failed_body", "The round failed: {error}");
  }

  // The match accepted (its deck made) and left in `status` with a full hand.
  void Accepted(game::PlayerTurnStatus status, float timeRemaining = 60) {
    // The order matters: the accept command needs the match, and the hand is drawn from the deck
    // that accepting makes. Status and time are written last, so they stand whatever the commands
    // left there. The hand is filled only for TurnStarted; with StartTurn the dealing is left to
    // the screen.
    host.AddMatch();
    host.Run(MatchPlayerTurnAcceptCommand::Create(Id));
    if (status == game::TurnStarted) host.Run(MatchPlayerTurnFillHandCommand::Create(Id));
    host.TurnState().set_status(status);
    host.TurnState().set_time_remaining(timeRemaining);
  }
  // Every slot of the card scored, as after a turn played to its end.
  void FullCard() {
    // Counts through the enum from Tens to RoyalFlush, both included, so it relies on the score
    // types between them having consecutive values. It appends, and therefore expects a turn
    // without scores; a second call would enter each type twice.
    for (int type = game::Tens; type <= game::RoyalFlush; ++type)
      *host.TurnState().add_scores() = Testing::Slot(static_cast<game::ScoreType>(type), 10);
  }
  // Looks the screen up afresh at each call and throws when it is not shown, which ends the test
  // with a readable message instead of a null dereference. A reference kept from here is good only
  // while that screen exists.
  GameScreenView& Screen() {
    GameScreenView* screen = host.Classic();
    if (screen == nullptr) throw std::logic_error("The classic screen is not shown");
    return *screen;
  }
  // A fatal assertion leaves only the function it stands in, so after a failed opening the calling
  // test runs on until its next Screen() call throws.
  void OpenClassic() { ASSERT_TRUE(host.Open()); }
  // Asks for the screen before using Screen(), since this is polled while screens may be changing
  // and a missing screen should mean "not yet" rather than an exception. A summary is present as
  // soon as the end sequence has its result, which is before its animation is done.
  bool MatchEndShown() { return host.Classic() != nullptr && Screen().matchEndSequence->Summary().has_value(); }
  bool TimesUpShown() { return Screen().timesUpSequence->container->GetNode().ActiveInHierarchy(); }
  bool LoadingShown() { return LoadingScreen::Instance() != nullptr && LoadingScreen::Instance()->Displayed(); }
  // The handler's running clock. The record's time_remaining is the saved value, which can lag
  // behind it, so tests of a running clock read this one and tests of what was stored read the
  // record.
  float Remaining() { return Screen().MatchHandler()->GetTurnTimeRemaining(); }
  // Returns whether the condition came true within the given time. Callers wrap it in an
  // assertion, because a timeout by itself fails nothing.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    return host.Harness().AdvanceUntil(done, seconds);
  }
  // An empty string stands for no active screen, so comparisons stay valid in the middle of a
  // transition.
  std::string ActiveId() { return host.ActiveScreen() != nullptr ? host.ActiveScreen()->Id() : ""; }
  // A match of the social service, where it is the player's move: its turns cannot be sent in this version.
  void ServerMatch(std::int64_t activePlayer) {
    // The match is put together completely before it is stored. activePlayer decides whose move it
    // is: PlayerId for the submission tests, kThem for the one that waits on the opponent.
    auto server = std::make_unique<Match>();
    server->UniqueId = Id;
    server->Status = Match::MatchStatus_InProgress;
    server->FormatName = "Default";
    server->ActivePlayer = activePlayer;
    server->Players = {MatchTestBed::PlayerId, kThem};
    game::MatchGameState state;
    state.set_match_id(Id);
    state.set_mode("classic");
    state.add_players()->set_player_id(MatchTestBed::PlayerId);
    state.add_players()->set_player_id(kThem);
    server->SetDeserializedGameState(state);
    // Storing hands over ownership, so `server` is empty from here on and later changes go through
    // FindMatch. The accept command comes after it because it looks the match up by its id; tests
    // then edit the turn state it leaves in the record.
    host.Match.Matches.StoreMatch(std::move(server));
    host.Run(MatchPlayerTurnAcceptCommand::Create(Id));
  }
  void ShowServerMatch() {
    // Show does not wait for the screen, so half a second is played before the active screen is
    // checked. That is short enough for a test to watch what the screen does next.
    GameScreenView::Show(Id);
    host.Harness().Advance(0.5);
    ASSERT_EQ(ActiveId(), "Game");
  }
  // Both turns are in, yet the match has not ended; the body of the alert that follows.
  std::string OopsAlertBody() {
    // RoundOver without a saved turn says that the player's turn is in and nothing is left to
    // resend. Indexing the turns map with the opponent's id creates their entry, so their turn
    // counts as in too. With the match still InProgress, neither waiting nor a match end fits.
    ServerMatch(MatchTestBed::PlayerId);
    host.TurnState().set_status(game::RoundOver);
    game::MatchGameState& state = *host.Match.Matches.FindMatch(Id)->DeserializedGameState();
    (*state.mutable_turns())[kThem].set_player_id(kThem);
    ShowServerMatch();
    // The fallback text makes a missing alert fail the caller's comparison with a message that
    // explains itself.
    if (!Until([this] { return host.Harness().Find("**/AlertDialog/Panel/Header").Exists(); })) return "no alert";
    EXPECT_EQ(host.Harness().Find("**/AlertDialog/Panel/Header").Text(), "Oops");
    return host.Harness().Find("**/AlertDialog/Panel/Body").Text();
  }

  // The opponent's id in server matches. It serves as a player id and as the key of their entry in
  // the turns map, and must differ from the test bed's PlayerId.
  static constexpr std::int64_t kThem = 777;
  // Declared before the host, so that it outlives the host's hold on it.
  FakeUXScriptManager scripts;
  GameScreenHost host;
};

// The table at rest shows a dealt slot: five cards, each on its hand slot, and the other seventeen in the pile.
void ExpectADealOnTheTable(const GameCardController& table) {
  // Counts the pile and collects the occupied hand slots in one pass. Fatal assertions here end
  // only this helper, not the test that called it.
  int inThePile = 0;
  std::vector<int> slotsTaken;
  for (const GameCard* card : table.Instances()) {
    const std::string what = card->GetNode().Name();
    if (card->CurLocation == GameCard::CardLocation::CardPile) {
      ++inThePile;
      continue;
    }
    ASSERT_EQ(card->CurLocation, GameCard::CardLocation::Hand) << what;
    // The range is checked fatally because the index is used on the marker list two lines on: an
    // index of -1 cast to size_t would become a huge number and read far outside it.
    ASSERT_GE(card->CurIndex, 0) << what;
    ASSERT_LT(card->CurIndex, GameCardController::HandSize) << what;
    EXPECT_EQ(card->GetNode().Parent(), table.cardHandMarkers[static_cast<std::size_t>(card->CurIndex)].Get()) << what;
    slotsTaken.push_back(card->CurIndex);
  }
  // Sorting makes the comparison independent of the order of the instances while still catching
  // gaps and duplicates. Two cards on slot 3, for example, give {0, 1, 3, 3, 4} and fail, although
  // five cards are in the hand.
  std::sort(slotsTaken.begin(), slotsTaken.end());
  EXPECT_EQ(slotsTaken, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(inThePile, 17);
}

// The turn goes from the record while its deal is on the screen (its match settled elsewhere), and the player,
// with the whole hand held and no free draw left, taps the draw: nothing is charged, no empty turn is made, and
// the table keeps the deal it shows rather than sending the pile into hand slots the table does not have.
TEST_F(GameScreenViewTest, ADrawOnATurnTheRecordNoLongerHoldsChargesNothingAndLeavesTheDealOnTheTable) {
  Accepted(game::TurnStarted);
  // Without free draws a further draw would have to be paid for, so a wrongly accepted tap shows
  // up in the wallet.
  host.TurnState().set_free_draws_amt(0);
  OpenClassic();
  GameCardController& table = *Screen().cardController;
  ASSERT_TRUE(Until([&] { return Screen().MatchHandler()->TurnInProgress(); }));
  // Clicking a card marks it as held. The hand is copied from the record now, while the turn is
  // still there, to find the cards on the table that stand for it.
  for (GameCard* card :
       table.GetGameCards({host.TurnState().cards_hand().begin(), host.TurnState().cards_hand().end()}))
    card->OnClicked();
  host.Harness().Frame(2);
  ExpectADealOnTheTable(table);
  // Reads the wallet anew at each call, so the same lambda gives the balance before and after the
  // draw. A missing entry reads as 0.
  const auto gems = [&] { return (*host.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency]; };
  const auto before = gems();
  host.Match.Record().mutable_player_turn_states()->erase(Id);

  Screen().OnDrawClicked();
  // This condition also holds at once if no draw animation ever began. The extra second then gives
  // a late charge or card movement time to show before the checks.
  ASSERT_TRUE(Until([&] { return !Screen().PlayState().isDrawAnimating; }));
  host.Harness().Advance(1);
  EXPECT_EQ(gems(), before) << "a draw of no turn costs nothing";
  // contains() is used because indexing a protobuf map would itself create the entry whose absence
  // is being tested.
  EXPECT_FALSE(host.Match.Record().player_turn_states().contains(Id)) << "the draw makes no turn of its own";
  ExpectADealOnTheTable(table);
}

// What is wrong with the table against the turn it shows, "" for nothing: each hand card on its slot, every
// other card on the pile, each resting on its anchor.
std::string WhatTheDealGetsWrong(const GameCardController& table, const game::PlayerTurnState& turn) {
  // The expected place comes from the table's own lookup and the actual one from the card, so a
  // card fails if its logical slot, its parent node or its position disagrees. Names of failing
  // cards are joined with spaces. Positions may differ by up to 0.5 from the anchor's depth
  // offset, which absorbs rounding but not a card still in flight.
  std::string wrong;
  for (const GameCard* card : table.Instances()) {
    int index = -1;
    const GameCard::CardLocation location = table.GetCardLocation(card->Card, index);
    Engine::Vec2 depth;
    const Engine::Node* anchor = table.RestingAnchor(location, index, depth);
    const Engine::Node& node = card->GetNode();
    if (card->CurLocation != location || card->CurIndex != index || node.Parent() != anchor ||
        (node.Rect().AnchoredPosition() - depth).Length() > 0.5F)
      wrong += node.Name() + " ";
  }
  // The hand's size overrides the other findings: an undealt table with its whole deck neatly on
  // the pile would otherwise return "" and pass as a correct deal.
  return turn.cards_hand_size() == GameCardController::HandSize ? wrong : "no hand dealt";
}

// The match is opened again while the intro of its first showing still fans the deck out (as a second tap on
// an achievement's play button does): the intro of the showing that went moves none of the cards the new one
// deals, and the deal stays on the table while that intro would have run on.
TEST_F(GameScreenViewTest, AMatchOpenedAgainDuringItsIntroDealsATableTheEarlierIntroLeavesAlone) {
  host.AddMatch();
  OpenClassic();
  ASSERT_TRUE(Until([this] { return host.TurnState().status() == game::StartTurn; }));
  host.Harness().Advance(1);  // the deck fanned out, its cards turning face up
  // Opens the same match on top of the running intro. The status is still StartTurn here, so the
  // second showing has to deal the turn itself.
  GameScreenView::Show(Id);
  ASSERT_TRUE(Until([this] { return Screen().MatchHandler()->TurnInProgress(); }));
  const GameCardController& table = *Screen().cardController;
  std::string wrong;
  // Checks after each single frame, since a card moved by the old intro might be back in place by
  // the end. The loop stops at the first bad frame, so the message names the cards that were off
  // in that frame.
  for (int frame = 0; frame < 300 && wrong.empty(); ++frame) {
    host.Harness().Frame(1);
    wrong = WhatTheDealGetsWrong(table, host.TurnState());
  }
  EXPECT_EQ(wrong, "") << "off their places";
}

TEST_F(GameScreenViewTest, ANewMatchPlaysItsIntroWhileTheScreenSlidesInThenDealsAndStartsTheClock) {
  host.AddMatch();
  OpenClassic();
  EXPECT_EQ(ActiveId(), "Game");
  EXPECT_EQ(host.TurnState().status(), game::Intro) << "nothing is stored before the intro is over";
  ASSERT_TRUE(Until([this] { return host.TurnState().status() == game::TurnStarted; }));
  EXPECT_EQ(host.TurnState().cards_hand_size(), 5);
  EXPECT_TRUE(Screen().MatchHandler()->TurnInProgress());
  // The clock already runs when the condition is noticed, hence the tolerance of 1.5 seconds
  // around 420. A start without the extra time would be 120 seconds off and could not slip
  // through.
  EXPECT_NEAR(Remaining(), kTuningTurnTime + MatchScreenSession::NewPlayerExtraTime, 1.5)
      << "a player without statistics gets the extra time";
}

// The turn clock's start by the games the player has finished.
TEST_F(GameScreenViewTest, TheExtraTimeGoesToPlayersWithFewerThanFiveGames) {
  struct Case {
    int gamesPlayed;  // -1: no statistics at all
    int extra;
  };
  for (const Case& c : {Case{4, 120}, Case{5, 0}, Case{-1, 120}, Case{0, 120}}) {
    game::Player record;
    // Calling mutable_player_stats() would create the statistics, so the -1 case skips it to leave
    // the field unset. The cases sit on both sides of the limit: 4 finished games give 120 extra
    // seconds, 5 give none.
    if (c.gamesPlayed >= 0) record.mutable_player_stats()->set_games_played(c.gamesPlayed);
    EXPECT_EQ(MatchScreenSession::ExtraTurnTime(&record), c.extra) << c.gamesPlayed;
  }
  // The second half takes the limit through the real screen, to show that the start sequence uses
  // the rule tested above.
  host.Match.Record().mutable_player_stats()->set_games_played(5);
  Accepted(game::StartTurn);
  OpenClassic();
  ASSERT_TRUE(Until([this] { return host.TurnState().status() == game::TurnStarted; }));
  EXPECT_NEAR(host.TurnState().time_remaining(), kTuningTurnTime, 1.1) << "five games: the tuning's time only";
}

TEST_F(GameScreenViewTest, AFourGamePlayerStartsWithTheTuningsTimePlusTwoMinutes) {
  // One game below the limit: the stored clock should start at 300 + 120 = 420, less the moment it
  // has already run.
  host.Match.Record().mutable_player_stats()->set_games_played(4);
  Accepted(game::StartTurn);
  OpenClassic();
  ASSERT_TRUE(Until([this] { return host.TurnState().status() == game::TurnStarted; }));
  EXPECT_NEAR(host.TurnState().time_remaining(), kTuningTurnTime + 120, 1.1);
}

TEST_F(GameScreenViewTest, ARunningTurnResumesItsClockWhereItWasSaved) {
  Accepted(game::TurnStarted, 42);
  OpenClassic();
  EXPECT_TRUE(Screen().MatchHandler()->TurnInProgress());
  // The two bounds work together. Below 42 shows that the clock is running, and above 40 shows
  // that it resumed from the saved value without losing more than the opening took.
  EXPECT_LT(Remaining(), 42);
  EXPECT_GT(Remaining(), 40);
  EXPECT_EQ(host.TurnState().status(), game::TurnStarted);
  EXPECT_FALSE(LoadingShown()) << "a card with slots left to play is not submitted";
}

TEST_F(GameScreenViewTest, ACardPlayedToItsEndButNeverSubmittedGoesInAtOnceWithoutTimesUp) {
  Accepted(game::TurnStarted, 42);
  FullCard();
  // Noted at each poll, because a times-up panel that came and went before the match end would
  // escape a single check afterwards.
  bool timesUpSeen = false;
  OpenClassic();
  ASSERT_TRUE(Until([&] {
    timesUpSeen = timesUpSeen || TimesUpShown();
    return MatchEndShown();
  }));
  EXPECT_FALSE(timesUpSeen);
  EXPECT_TRUE(Until([this] { return Screen().matchEndSequence->ShowAnimationDone(); }));
}

// The leak check at the program's end is the assertion: the screen's tree
// goes with the world while the match end is still coming up, and while the
// end of a finished match, opened again, is on show.
TEST_F(GameScreenViewTest, TheScreenGoesWithTheWorldWithItsMatchEndOpen) {
  Accepted(game::TurnStarted, 42);
  FullCard();
  OpenClassic();
  ASSERT_TRUE(Until([this] { return MatchEndShown(); }));
  // The summary is set while the end is still animating, so this check proves that the test has
  // caught the sequence halfway before it lets it finish.
  EXPECT_FALSE(Screen().matchEndSequence->ShowAnimationDone());
  ASSERT_TRUE(Until([this] { return Screen().matchEndSequence->ShowAnimationDone(); }));
  // The match is over by now, so opening it again from the lobby goes to the match end without a
  // new turn. The test stops there on purpose, with the end still on show.
  Screen().BackToLobby();
  host.Harness().Advance(1);
  EXPECT_EQ(ActiveId(), "Lobby");
  OpenClassic();
  ASSERT_TRUE(Until([this] { return MatchEndShown(); }));
}

TEST_F(GameScreenViewTest, RunningOutOfTimeShowsTimesUpThenTheLoadingScreenAndSubmitsOnce) {
  Accepted(game::TurnStarted, 2);
  OpenClassic();
  std::vector<std::string> phases;
  // Adds a phase only when it differs from the last one, so a phase lasting many frames counts
  // once while one that returns is listed again. Times up, loading, times up, end would give four
  // entries and fail the comparison.
  auto note = [&phases](const std::string& phase) {
    if (phases.empty() || phases.back() != phase) phases.push_back(phase);
  };
  ASSERT_TRUE(Until([&] {
    if (TimesUpShown()) note("times up");
    if (LoadingShown()) note("loading");
    if (MatchEndShown()) note("end");
    return MatchEndShown();
  }));
  EXPECT_EQ(phases, (std::vector<std::string>{"times up", "loading", "end"}));
  EXPECT_TRUE(Until([this] { return Screen().matchEndSequence->ShowAnimationDone(); }));
}

// The clock stands still while something that is not play is open.
TEST_F(GameScreenViewTest, TheClockStandsStillDuringADialogTheSettingsAndAnAppPause) {
  Accepted(game::TurnStarted, 60);
  OpenClassic();
  struct Pauser {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // Stands for an open dialog: the screen waits on its task until the test sets the result. A
  // promise can be completed once, so the dialog entry below can be used for one round only.
  Engine::Promise<void> dialog;
  const std::vector<Pauser> pausers = {
      {"dialog", [&] { Common::TaskExtensions::WrapErrors(Screen().OpenDialog(dialog.GetTask())); },
       [&] { dialog.TrySetResult(); }},
      {"settings", [&] { Screen().OpenSettings(); }, [&] { Screen().settingsOverlay->Close(); }},
      {"app pause", [&] { host.Harness().Pause(); }, [&] { host.Harness().Resume(); }},
  };
  for (const Pauser& pauser : pausers) {
    // Three frames pass after opening so that the pause has taken hold before the clock is read.
    // The clock must then be exactly equal after five seconds, as even a slow drift would be a
    // failure. After closing, two seconds must cost more than one, which leaves room for the
    // closing itself.
    host.Harness().Frame();
    pauser.open();
    host.Harness().Frame(3);
    const float before = Remaining();
    host.Harness().Advance(5);
    EXPECT_FLOAT_EQ(Remaining(), before) << pauser.name;
    pauser.close();
    host.Harness().Advance(2);
    EXPECT_LT(Remaining(), before - 1) << pauser.name << ": the clock runs again";
  }
}

TEST_F(GameScreenViewTest, AFailedSubmissionOffersARetryWithoutTimesUpOrTheLobby) {
  ServerMatch(MatchTestBed::PlayerId);
  host.TurnState().set_status(game::TurnStarted);
  // One second is left, so the clock runs out almost at once and the ordinary end of a turn leads
  // to the submission.
  host.TurnState().set_time_remaining(1);
  // The sink is in place before the screen opens, so the first attempt is counted along with the
  // retry.
  Engine::TestLogSink log;
  ShowServerMatch();
  ASSERT_TRUE(Until([this] { return host.Harness().Find("**/ConfirmDialog/Panel/Body").Exists(); }));
  EXPECT_EQ(host.Harness().Find("**/ConfirmDialog/Panel/Body").Text(),
            std::string("The turn failed: ") + PellmoraMatchHandler::SocialServiceUnavailable);
  // Counts submissions by the line each failed one logs. This shows how often sending was tried,
  // which the dialog alone cannot tell.
  const auto attempts = [&log] {
    int count = 0;
    for (const auto& line : log.Lines())
      if (line.message.find("Could not send the turn") != std::string::npos) ++count;
    return count;
  };
  EXPECT_EQ(attempts(), 1);

  bool timesUpSeen = false;
  ASSERT_TRUE(host.Harness().Click("**/ConfirmDialog/Panel/GreenButton"));
  // Both conditions are needed: right after the click the first dialog may still be found, and the
  // second attempt is logged before its dialog appears.
  ASSERT_TRUE(Until([&] {
    timesUpSeen = timesUpSeen || TimesUpShown();
    return attempts() == 2 && host.Harness().Find("**/ConfirmDialog/Panel/Body").Exists();
  }));
  EXPECT_FALSE(timesUpSeen) << "a retry goes straight to the submission";
  EXPECT_EQ(host.TurnState().status(), game::TurnStarted) << "the failed turn stays unsubmitted";

  ASSERT_TRUE(host.Harness().Click("**/ConfirmDialog/Panel/CancelButton"));
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
}

TEST_F(GameScreenViewTest, AFailedResubmissionOfTheSavedTurnOffersItsOwnDialog) {
  ServerMatch(MatchTestBed::PlayerId);
  host.TurnState().set_status(game::RoundOver);
  // Setting any field makes the saved turn present, and its presence is what sends a RoundOver
  // turn to be resubmitted. The opponent's entry below keeps the screen from waiting for them as
  // well.
  host.TurnState().mutable_saved_turn()->set_player_id(MatchTestBed::PlayerId);
  game::MatchGameState& state = *host.Match.Matches.FindMatch(Id)->DeserializedGameState();
  (*state.mutable_turns())[kThem].set_player_id(kThem);
  ShowServerMatch();
  ASSERT_TRUE(Until([this] { return host.Harness().Find("**/ConfirmDialog/Panel/Body").Exists(); }));
  EXPECT_EQ(host.Harness().Find("**/ConfirmDialog/Panel/Body").Text(),
            std::string("The round failed: ") + PellmoraMatchHandler::SocialServiceUnavailable);
  EXPECT_TRUE(host.TurnState().has_saved_turn()) << "the saved turn stays for the next try";
  EXPECT_FALSE(Screen().playerWaitingSequence->FollowsMatchUpdates()) << "the opponent has already played";
}

// A bot may answer hours later: a player without a back key must still be able to leave.
TEST_F(GameScreenViewTest, WhileWaitingForTheOpponentsTurnTheBackButtonStillLeavesForTheLobby) {
  // It is the opponent's move and they have no entry in the turns map, so a RoundOver turn leads
  // to the waiting sequence.
  ServerMatch(kThem);
  host.TurnState().set_status(game::RoundOver);
  ShowServerMatch();
  ASSERT_TRUE(Until([this] { return Screen().playerWaitingSequence->FollowsMatchUpdates(); }));
  ASSERT_TRUE(Screen().playerWaitingSequence->container->GetNode().ActiveInHierarchy());
  // Tap fails when something lies over its target. The failed tap on the board and the successful
  // one on the back button show together that the waiting panel covers the play area but not the
  // way out.
  EXPECT_FALSE(host.Harness().Tap("**/Game/PlayerScoreBoard/Item_Sum")) << "the board stays covered";
  ASSERT_TRUE(host.Harness().Tap("**/Game/BackButton"));
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
}

TEST_F(GameScreenViewTest, BothTurnsInYetNoMatchEndIsTheOopsAlertThenTheScreenGoesBack) {
  // Forces the build kind for the length of this scope. It is set before the alert is made because
  // the alert's text depends on it; a release build must show the bare sentence, which is why the
  // whole body is compared.
  const Testing::ScopedReleaseBuild release(true);
  EXPECT_EQ(OopsAlertBody(), "Something went wrong! Match state invalid");
  ASSERT_TRUE(host.Harness().Click("**/AlertDialog/Panel/OkButton"));
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
}

TEST_F(GameScreenViewTest, InADebugBuildTheOopsAlertAddsTheMatchBeforeAndAfterTheSubmission) {
  const Testing::ScopedReleaseBuild debug(false);
  const std::string body = OopsAlertBody();
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // release text comes first and the extra details follow it.
  EXPECT_EQ(body.rfind("Something went wrong! Match state invalid", 0), 0U) << body;
  const std::size_t before = body.find("\n--- Before ---\nMatch Status: ");
  const std::size_t after = body.find("\n--- After ---\nMatch Status: ");
  ASSERT_NE(before, std::string::npos) << body;
  ASSERT_NE(after, std::string::npos) << body;
  EXPECT_LT(before, after);
  // The search starts at the After heading, so the same line in the Before part would not satisfy
  // it.
  EXPECT_NE(body.find("Opponent Submitted: True", after), std::string::npos) << body;
}

TEST_F(GameScreenViewTest, InADebugBuildTheDeveloperPanelWaitsFoldedInATabClearOfTheBoard) {
  const Testing::ScopedReleaseBuild debug(false);
  Accepted(game::TurnStarted, 60);
  OpenClassic();
  Engine::Harness& ui = host.Harness();
  // The panel starts folded with only its button in sight. One tap shows the rows and the next
  // hides them, so the button must stay reachable in both states.
  ASSERT_TRUE(ui.Find("**/Game/DebugPanel/FoldButton").Visible());
  EXPECT_FALSE(ui.Find("**/Game/DebugPanel/Rows").Visible());
  ASSERT_TRUE(ui.Tap("**/Game/DebugPanel/FoldButton"));
  EXPECT_TRUE(ui.Find("**/Game/DebugPanel/Rows/TimerRow").Visible());
  ASSERT_TRUE(ui.Tap("**/Game/DebugPanel/FoldButton"));
  EXPECT_FALSE(ui.Find("**/Game/DebugPanel/Rows").Visible());
}

TEST_F(GameScreenViewTest, BackLeavesForTheLobbyExceptDuringATutorial) {
  Accepted(game::TurnStarted, 60);
  OpenClassic();
  Screen().PlayState().isTutorialActive = true;
  // Calls the two handlers directly while the tutorial flag is up. Taking the key and leaving are
  // separate things: OnEscapePressed returns true even though the screen stays.
  Screen().OnBackClicked();
  EXPECT_TRUE(Screen().OnEscapePressed()) << "the classic screen always takes the back key";
  host.Harness().Advance(1);
  EXPECT_EQ(ActiveId(), "Game");

  Screen().PlayState().isTutorialActive = false;
  const float before = host.TurnState().time_remaining();
  // This time the key goes through the UI manager, which covers the route from the key to the
  // screen. The saved time must have dropped while the status stays TurnStarted, so the turn can
  // be resumed later.
  host.Ui.UI.OnEscapePressed();
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
  EXPECT_LT(host.TurnState().time_remaining(), before) << "leaving saved the time left";
  EXPECT_EQ(host.TurnState().status(), game::TurnStarted);
}

TEST_F(GameScreenViewTest, AUxScriptStopsTheClockUntilItEndsAndHoldsTheBackButton) {
  Accepted(game::TurnStarted, 60);
  OpenClassic();
  // Installed after the opening and first left inactive for a second, so it is the script's
  // activity, not its mere presence, that stops the clock.
  ServiceLocator::SetUXScripts(&scripts);
  host.Harness().Advance(1);
  scripts.active = true;
  host.Harness().Frame(2);
  const float before = Remaining();
  host.Harness().Advance(5);
  EXPECT_FLOAT_EQ(Remaining(), before) << "the clock stands still while the script runs";
  Screen().OnBackClicked();
  EXPECT_TRUE(Screen().OnEscapePressed());
  host.Harness().Advance(1);
  EXPECT_EQ(ActiveId(), "Game");

  scripts.active = false;
  host.Harness().Advance(2);
  EXPECT_LT(Remaining(), before - 1) << "the clock runs again once the script has ended";
  Screen().OnBackClicked();
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
}

// The concede question of a duel-journey match, answered when the test says; it counts the questions asked.
class AnsweredConcede : public IDuelJourneyConcedeDialog {
 public:
  Engine::Task<bool> Display() override {
    // Each question gets a promise of its own, so the size of the list is the number of questions
    // asked. The task stays open until Answer is called.
    asked.emplace_back();
    return asked.back().GetTask();
  }
  // Settles the latest question. At least one must have been asked, and each can be answered once.
  void Answer(bool leave) { asked.back().TrySetResult(leave); }

  std::vector<Engine::Promise<bool>> asked;
};

// A running duel-journey match whose concede question is on show, asked by a back key while something else (a
// toast, a dialog) holds the scene's input, and a second back key pressed meanwhile.
class DuelJourneyBackTest : public GameScreenViewTest {
 protected:
  void AskTwice() {
    Accepted(game::TurnStarted, 60);
    (*host.Match.Record().mutable_local_matches())[Id].set_local_match_type(game::DuelJourney);
    OpenClassic();
    // Set after the opening, because the screen that holds the pointer does not exist before. It
    // must be in place before the first back key.
    Screen().duelJourneyConcedeDialog = &dialog;
    host.Harness().Advance(1);
    host.Scene().ToggleInput(false);

    host.Ui.UI.OnEscapePressed();
    host.Harness().Frame(2);
    ASSERT_EQ(dialog.asked.size(), 1U) << "the back key asks";
    // Taken from the record, not from the running clock: asking the question saves the time left,
    // and both tests compare with this saved value.
    asked = host.TurnState().time_remaining();
    host.Ui.UI.OnEscapePressed();
    host.Harness().Advance(2);
    EXPECT_EQ(dialog.asked.size(), 1U) << "a second back key asks no second question";
    EXPECT_FLOAT_EQ(host.TurnState().time_remaining(), asked) << "the clock stands still while it asks";
  }

  AnsweredConcede dialog;
  // The turn's time left saved when the question stopped the clock.
  float asked = 0;
};

TEST_F(DuelJourneyBackTest, AConcedeLeavesTheScreenWithTheClockWhereTheQuestionStoppedIt) {
  // AskTwice uses fatal assertions, which leave only that function. The wrapper passes such a
  // failure on, so the test does not answer a question that was never asked.
  ASSERT_NO_FATAL_FAILURE(AskTwice());
  dialog.Answer(true);
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }, 10));
  EXPECT_FLOAT_EQ(host.TurnState().time_remaining(), asked) << "the clock ran on after the concede";
}

TEST_F(DuelJourneyBackTest, AResumeKeepsTheScreenAndRunsTheClockOn) {
  ASSERT_NO_FATAL_FAILURE(AskTwice());
  // Refusing to leave has to restart the clock: two seconds later more than one must be gone from
  // the time at which the question stopped it.
  dialog.Answer(false);
  host.Harness().Advance(2);
  ASSERT_EQ(ActiveId(), "Game");
  EXPECT_LT(Remaining(), asked - 1);
}

TEST_F(GameScreenViewTest, TheMatchModelPicksTheScreenAndTheMatchIdTheBackTarget) {
  EXPECT_EQ(MatchScreenSession::BackTarget("duel_journey"), "");
  EXPECT_EQ(MatchScreenSession::BackTarget("ranking_challenge"), "");
  EXPECT_EQ(MatchScreenSession::BackTarget("m-1"), "Lobby");
  // A near miss of the journey's id shows that ids are compared whole, not by prefix.
  EXPECT_EQ(MatchScreenSession::BackTarget("duel_journey2"), "Lobby");

  host.AddMatch("classic-1");
  host.AddMatch("tb-1", true);
  EXPECT_EQ(MatchScreenSession::ScreenIdFor("classic-1"), "Game");
  EXPECT_EQ(MatchScreenSession::ScreenIdFor("tb-1"), "Game_TurnBased");
  // Opens the turn-based match first and the classic one over it, so a back key that merely
  // returned to the previous screen would land on Game_TurnBased.
  ASSERT_TRUE(host.Open("tb-1"));
  EXPECT_EQ(ActiveId(), "Game_TurnBased");
  ASSERT_TRUE(host.Open("classic-1"));
  EXPECT_EQ(ActiveId(), "Game");
  host.Ui.UI.OnEscapePressed();
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; })) << "back leads to the lobby, not the last match";
}

// The challenge's start as its feature plays it: a banner over the whole screen, made on the overlays at the first
// challenge match, which a reset hides.
class BannerStart : public SequenceBehaviour {
  ENGINE_COMPONENT(BannerStart)
 public:
  // Filled in right after the component is added. ResetUI uses it without a null check, so no
  // reset may come before that.
  Engine::Node* banner = nullptr;
  void ResetUI() override { banner->SetActive(false); }
};
class BannerStartScreens : public IRankingChallengeScreens {
 public:
  // Installs itself for as long as the object lives and takes itself out on destruction, so later
  // tests do not see a dead pointer. It has to be created before the challenge match opens.
  BannerStartScreens() { Install(this); }
  ~BannerStartScreens() override { Install(nullptr); }
  // The finish callback is dropped, so this start never reports its end and stays up until it is
  // reset.
  SequenceBehaviour* ShowStartSequence(Engine::Node& overlays, const std::string& /*matchId*/,
                                       std::function<void()> /*onFinished*/) override {
    // The banner is built once, under the overlays node, and later calls only show it again. As it
    // is not part of the match screen's own tree, leaving the match does not remove it; the reset
    // has to hide it.
    if (start == nullptr) {
      Engine::NodeBuilder node(Engine::Node::Create("Start", &overlays));
      node.Stretch();
      start = &node.GetNode().AddComponent<BannerStart>();
      start->banner = &node.Child("Banner").Stretch().Panel(Engine::Color::Black(), 0).GetNode();
    }
    // The player leaves before it ends.
    start->banner->SetActive(true);
    return start;
  }
  Engine::Task<bool> DisplayFinished(MatchEndSummary /*summary*/) override {
    return Engine::Task<bool>::FromResult(true);
  }
  BannerStart* start = nullptr;
};

TEST_F(GameScreenViewTest, AChallengeLeftDuringItsStartLeavesNoBannerOverTheNextMatch) {
  BannerStartScreens screens;
  host.AddMatch(IRankingChallengeScreens::MatchId);
  ASSERT_TRUE(host.Open(IRankingChallengeScreens::MatchId));
  ASSERT_NE(screens.start, nullptr) << "the challenge opens with its own start";
  host.Ui.UI.OnEscapePressed();
  ASSERT_TRUE(Until([this] { return ActiveId() != "Game"; })) << "the player leaves during the start";

  host.AddMatch("m-2");
  ASSERT_TRUE(host.Open("m-2"));
  ASSERT_TRUE(Until([this] { return host.TurnState("m-2").status() == game::TurnStarted; }));
  host.Harness().Advance(1);
  Engine::Node* draw = nullptr;
  // Several draw buttons may match the path, hence the search for one that is active in the
  // hierarchy.
  for (Engine::Node* button : host.Harness().Find("**/Game/**/DrawButton").All())
    if (button->ActiveInHierarchy()) draw = button;
  ASSERT_NE(draw, nullptr) << "the turn shows its draw button";
  // Being active does not make the button usable, since a banner on the overlays could still lie
  // over it. A touch point exists only where a touch would actually reach the button.
  EXPECT_TRUE(ScriptedMatchPlayer::TouchPoint(*draw).has_value()) << "a touch reaches the next match's draw button";
}

// The ad bar along the bottom would lie over the draw button and the timer: it stands down while a
// match is on the screen, on both screens, and is back as it was once the player has left.
TEST_F(GameScreenViewTest, TheAdBarStandsDownWhileAMatchIsOnTheScreen) {
  struct Bar final : IAdBanner {
    bool IsVisible() const override { return !suppressed; }
    bool Suppress() const override { return suppressed; }
    void SetSuppress(bool suppress) override { suppressed = suppress; }
    bool suppressed = false;
  } bar;
  // The UI keeps a plain pointer to this local bar. The host outlives the test's body, so the
  // pointer is cleared at the end before the bar goes.
  host.Ui.UI.SetMainAdBanner(&bar);
  // Both passes share one bar. The check that it is no longer suppressed after the first match is
  // also the starting condition of the second.
  for (const auto& [name, turnBased] : {std::pair{"banner-classic", false}, std::pair{"banner-turns", true}}) {
    const std::string id = name;
    SCOPED_TRACE(id);
    host.AddMatch(id, turnBased);
    ASSERT_TRUE(host.Open(id));
    ASSERT_TRUE(Until([&] { return host.TurnState(id).status() == game::TurnStarted; }));
    EXPECT_TRUE(bar.suppressed);
    host.Ui.UI.OnEscapePressed();
    ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; }));
    EXPECT_FALSE(bar.suppressed);
  }
  host.Ui.UI.SetMainAdBanner(nullptr);
}

TEST_F(GameScreenViewTest, TheTurnBasedScreenDealsATurnAndItsBackKeyLeavesAtOnce) {
  host.AddMatch(Id, true);
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Until([this] { return host.TurnState().status() == game::TurnStarted; }));
  GameScreenView_TurnBased& screen = *host.TurnBased();
  EXPECT_EQ(host.TurnState().cards_hand_size(), 5);
  EXPECT_NE(screen.OpponentScoreBoard(), nullptr);
  // On the classic screen this flag would hold the back key; here the player must reach the lobby
  // in spite of it.
  screen.PlayState().isTutorialActive = true;
  host.Ui.UI.OnEscapePressed();
  ASSERT_TRUE(Until([this] { return ActiveId() == "Lobby"; })) << "no tutorial test on this screen's back key";
}

// Four tens in the hand, the hand's other cards back in the pile.
void DealTens(game::PlayerTurnState& turn) {
  const auto hand = Testing::Hand("Ts Tc Th Td Ks");
  auto inHand = [&hand](const game::Card& card) {
    return std::any_of(hand.begin(), hand.end(), [&card](const game::Card& h) { return h.unique() == card.unique(); });
  };
  // The other cards are copied out of both lists before either is overwritten, since the old hand
  // is one of the sources. Leaving out the new hand's cards by their unique number keeps a card
  // from being in the hand and in the pile at once.
  std::vector<game::Card> rest;
  for (const auto* list : {&turn.cards_hand(), &turn.cards_remaining()}) {
    for (const game::Card& card : *list) {
      if (!inHand(card)) rest.push_back(card);
    }
  }
  *turn.mutable_cards_hand() = hand;
  turn.clear_cards_remaining();
  for (const game::Card& card : rest) *turn.add_cards_remaining() = card;
}

// A slot tapped and the screen torn down while its score flies, as a restart
// takes it: the scoring never touches the screen again, and the record holds
// what the command said. A classic slot is recorded at the tap; a turn-based
// one only by its submission, which never came.
TEST_F(GameScreenViewTest, AScoringCutShortByATearDownEndsWithoutTheScreenAndKeepsTheRecordedSlot) {
  struct Case {
    const char* name;
    bool turnBased;
    int slotsRecorded;
  };
  for (const Case& c : {Case{"classic", false, 1}, Case{"turn-based", true, 0}}) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, apart from the fixture's host, because the test destroys the
    // screen in it.
    GameScreenHost bed;
    Engine::TestLogSink log;
    bed.AddMatch(Id, c.turnBased);
    ASSERT_TRUE(bed.Open());
    ASSERT_TRUE(bed.Harness().AdvanceUntil([&] { return bed.TurnState().status() == game::TurnStarted; }, 30));
    // Replaces the dealt hand in the record once the turn has started, so the tapped Tens slot has
    // four tens to score.
    DealTens(bed.TurnState());
    ScreenView& screen = *bed.ActiveScreen();
    const std::string board = "**/" + screen.Id() + "/PlayerScoreBoard/Item_Tens";
    ASSERT_TRUE(bed.Harness().Tap(board));
    bed.Harness().Frame(2);
    // The tear-down proves something only if the scoring is still under way, so this is checked
    // fatally just before it.
    ASSERT_TRUE(bed.ActiveScreen() == &screen && static_cast<MatchScreenView&>(screen).PlayState().isScoringAnimating)
        << "the score is still on its way";
    // `screen` dangles after this line. The following five seconds let any leftover step of the
    // scoring run, and an exception in one would be logged as uncaught.
    Engine::Object::Destroy(&screen.GetNode());
    bed.Harness().Advance(5);
    // The message, with its index into the list, is evaluated only when the check fails, that is,
    // when the list has an entry.
    EXPECT_TRUE(log.Matching("Uncaught").empty()) << log.Matching("Uncaught")[0].message;
    EXPECT_EQ(bed.TurnState().scores_size(), c.slotsRecorded);
    if (c.slotsRecorded > 0) EXPECT_EQ(bed.TurnState().scores(0).type(), game::Tens);
  }
}

// The basic rules after the intro of a player who never closed them, on both
// screens; the turn waits for them.
TEST(GameScreenBasicRulesTest, TheBasicRulesShowAfterTheIntroOfAFirstMatchOnly) {
  struct Case {
    const char* name;
    bool turnBased;
    std::optional<std::int32_t> flag;
    std::int32_t variant;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"classic, a first match", false, std::nullopt, 0, true},
      {"turn-based, a first match", true, std::nullopt, 0, true},
      {"classic, rules left open last time", false, 0, 0, true},
      {"classic, rules closed before", false, 1, 0, false},
      {"turn-based, rules closed before", true, 1, 0, false},
      {"classic, tutorial pop-ups off", false, std::nullopt, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenHost world;
    auto& flags = *world.Match.Record().mutable_flags();
    // Erased first so that a case without a flag really starts without one; a stored 0 is a case
    // of its own, for rules that were shown but not closed.
    flags.erase(FtueRulesDialog::BasicRulesFlag);
    if (c.flag) flags[FtueRulesDialog::BasicRulesFlag] = *c.flag;
    const std::map<std::string, std::int32_t> variants = {{FtueRulesDialog::NoTutorialPopupExperiment, c.variant}};
    world.Match.ActivePlayer().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
    world.AddMatch(Id, c.turnBased);
    ASSERT_TRUE(world.Open());
    const auto rules = [&world] { return world.Ui.Bindings.UI.Root->GetComponentInChildren<FtueRulesDialog>(); };
    const auto started = [&world] { return world.TurnState().status() == game::TurnStarted; };
    // Waits for whichever comes first. If the rules are skipped the turn starts, so the cases
    // without a dialog do not have to run into the time limit.
    ASSERT_TRUE(world.Harness().AdvanceUntil([&] { return rules() != nullptr || started(); }, 30));
    EXPECT_EQ(rules() != nullptr, c.shown);
    if (c.shown) {
      EXPECT_EQ(rules()->BaseParameters()->AssetName, FtueRulesDialog::BasicRules);
      world.Harness().Advance(2);
      EXPECT_FALSE(started()) << "the turn waits for the rules";
      rules()->Close();
    }
    ASSERT_TRUE(world.Harness().AdvanceUntil(started, 30));
    // Closing the rules stores 1. Otherwise the flag stays as it was: 1 for rules closed before,
    // and 0 by default in the case with pop-ups off, so skipping the rules does not count as
    // having closed them.
    EXPECT_EQ(world.Match.ActivePlayer().GetFlag(FtueRulesDialog::BasicRulesFlag, 0), c.shown ? 1 : c.flag.value_or(0));
  }
}

// The in-match settings: each switch is full or off and written at once.
TEST_F(GameScreenViewTest, TheSettingsTogglesGoFullOrOff) {
  Accepted(game::TurnStarted, 60);
  OpenClassic();
  PlayerPreferencesManager& preferences = host.Ui.Preferences;
  // Half volume must count as on. Toggling it goes to 0 and then to 1, not back to 0.5, since the
  // switch does not remember the earlier level.
  preferences.SetMusicVolume(0.5F);
  preferences.SetSoundVolume(0);
  GameSettingsOverlay& settings = *Screen().settingsOverlay;
  Screen().OpenSettings();
  host.Harness().Frame();
  EXPECT_TRUE(settings.IsOpen());
  EXPECT_EQ(settings.MusicSwitch->State(), "on");
  EXPECT_EQ(settings.SfxSwitch->State(), "off");

  settings.OnMusicToggled();
  EXPECT_EQ(preferences.MusicVolume(), 0);
  EXPECT_EQ(settings.MusicSwitch->State(), "off");
  settings.OnMusicToggled();
  EXPECT_EQ(preferences.MusicVolume(), 1);
  EXPECT_EQ(settings.MusicSwitch->State(), "on");
  settings.OnSfxToggled();
  EXPECT_EQ(preferences.SoundVolume(), 1);

  preferences.SetHapticsEnabled(true);
  settings.OnHapticsToggled();
  EXPECT_FALSE(preferences.HapticsEnabled());
  settings.OnHapticsToggled();
  EXPECT_TRUE(preferences.HapticsEnabled());
  EXPECT_EQ(settings.HapticsSwitch->State(), "on");
  const auto& haptics = host.Harness().Haptics();
  // Looks only at the last two entries, as other actions may have caused haptics before. Switching
  // off plays its effect while haptics are still enabled, and switching on plays its own once they
  // are enabled again; in the other order neither would be felt.
  ASSERT_GE(haptics.size(), 2u);
  EXPECT_EQ(haptics[haptics.size() - 2], Engine::HapticPreset::Failure) << "felt before haptics go off";
  EXPECT_EQ(haptics.back(), Engine::HapticPreset::Success);

  ASSERT_TRUE(host.Harness().Click("**/SettingsOverlay/Container/Panel/CloseButton"));
  host.Harness().Frame();
  EXPECT_FALSE(settings.IsOpen());
  EXPECT_FALSE(settings.container->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
