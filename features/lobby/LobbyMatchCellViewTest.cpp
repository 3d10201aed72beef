// The match row of the lobby's list: its description, buttons' captions,
// challenged marker, head-to-head counts and time left, and what its buttons
// open.

#include "features/lobby/LobbyMatchCellView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCompletedHeaderCellView.h"
#include "features/lobby/LobbyEventCellView.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/testing/MatchTestBed.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/matches/FormatConfiguration.h"
#include "services/social/matches/Match.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Status = LobbyMatchCellData::Status;

// The test bed's own player, so that the view's MyId matches the first player of the matches built
// here.
constexpr std::int64_t kMe = Testing::MatchTestBed::PlayerId;
constexpr std::int64_t kThem = 5005;

// A clock that stands still until a test sets now. The view reads it through the service locator,
// which makes the time left exact.
class SetClock : public ITimeManager {
 public:
  void Update() override {}
  Common::DateTime GameTime() const override { return now; }
  Common::DateTime now = Common::DateTime(2026, 3, 1, 12, 0, 0, Common::DateTimeKind::Utc);
};

class MatchRowTest : public ::testing::Test {
 protected:
  MatchRowTest() : players(Testing::MatchTestBed::BasicPack()), match(players) {
    // Fixes the digit grouping that the expected texts rely on, such as 1,300.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    // Phrases are given where a test needs to see the substituted values. Other keys come back as
    // the sheet's number and the key, as in 0:match_desc_draw for the general sheet and 9:cancel
    // for the embedded one.
    for (const auto& [key, phrase] : std::initializer_list<std::pair<const char*, const char*>>{
             {"match_desc_player_won", "won {player_score}-{opponent_score}"},
             {"match_desc_opponent_won", "lost {player_score}-{opponent_score}"},
             {"match_desc_player_turn_score_only", "beat {score}"},
             {"match_desc_opponent_turn", "mine {score}"},
             {"match_time_left", "left {time}"}})
      localizer.SetPhrase(game::General, key, phrase);
    ServiceLocator::SetTime(&clock);
    Engine::NodeBuilder row(Engine::Node::Create("Row", ui.Bindings.UI.SceneCanvas));
    // References that are not set here, such as the main switch, the profile and the online
    // marker, stay empty, and Render skips them.
    view = &row.Add<LobbyMatchCellView>();
    auto label = [&](const char* name) { return row.Child(name).Label<TextLabel>("", 30).Get<TextLabel>(); };
    view->descriptionLabel = label("Description");
    view->concedeButtonText = label("Concede");
    view->playButtonText = label("Play");
    view->myWinsText = label("Mine");
    view->theirWinsText = label("Theirs");
    view->timeRemainingText.push_back(label("TimeLeft"));
    view->challengedContainer = row.Child("Challenged").GetNode();
    view->winsContainer = row.Child("Wins").GetNode();
    view->timeRemainingState = row.Child("TimeState").Add<StateSwitch>();
    // The two states that UpdateTime sets, with no objects to switch.
    view->timeRemainingState->Objects = {{"none", {}}, {"soon", {}}};
  }

  // A server match against kThem with a game state; my and their classic turns when given.
  std::shared_ptr<Match> Server(std::int32_t turns, std::optional<std::int32_t> mine = {},
                                std::optional<std::int32_t> theirs = {}) {
    auto record = std::make_shared<Match>();
    record->UniqueId = "row-match";
    record->Players = {kMe, kThem};
    // The turn count is independent of the recorded turns: Server(2) counts two turns but holds
    // none, so the descriptions see that nobody has played.
    record->TurnCount = turns;
    // Created by the opponent, so an unopened match counts as their challenge unless a test
    // changes it.
    record->CreatedBy = kThem;
    record->Status = Match::MatchStatus_InProgress;
    game::MatchGameState state;
    state.set_match_id(record->UniqueId);
    state.add_players()->set_player_id(kMe);
    state.add_players()->set_player_id(kThem);
    // The score is stored twice because the view reads it from two places: the turn descriptions
    // take a player's last turn, the finished ones the player's total.
    if (mine) {
      (*state.mutable_turns())[kMe].set_score(*mine);
      state.mutable_players(0)->set_score(*mine);
    }
    if (theirs) {
      (*state.mutable_turns())[kThem].set_score(*theirs);
      state.mutable_players(1)->set_score(*theirs);
    }
    record->SetDeserializedGameState(state);
    return record;
  }

  // Indexing the map creates an empty entry, and HasAcceptedMatch asks for no more than that. The
  // key must equal the UniqueId that Server gives.
  void Accept() { (*match.Record().mutable_player_turn_states())["row-match"]; }

  // Takes new row data each time, as the list does when it hands a view another match; Setup then
  // renders it.
  void Show(std::shared_ptr<Match> shown, Status status) {
    auto row = std::make_shared<LobbyMatchCellData>();
    row->match = std::move(shown);
    row->status = status;
    view->Setup(row);
  }

  UiTestBed ui;
  // Declared ahead of match, which is built from it: members are initialised in the order of their
  // declaration.
  PlayerTestBed players;
  Testing::MatchTestBed match;
  Common::FakeLocalizer localizer;
  SetClock clock;
  LobbyMatchCellView* view = nullptr;
};

// Goes through the branches of GetDescription by status, by how the match ended and by which turns
// are recorded.
TEST_F(MatchRowTest, Descriptions) {
  struct Case {
    const char* name;
    // A function rather than a match, so that a case can alter the match it gets from Server.
    std::function<std::shared_ptr<Match>()> make;
    Status status;
    bool accepted;
    std::string expected;
  };
  // In the first case 1,300 beats 20, so the player's total comes first and no name is added. The
  // draw at 40 has a text without scores.
  const Case cases[] = {
      {"won", [&] { return Server(2, 1'300, 20); }, Status::Completed, false, "won 1,300-20"},
      {"a draw", [&] { return Server(2, 40, 40); }, Status::Completed, false, "0:match_desc_draw"},
      {"lost", [&] { return Server(2, 10, 20); }, Status::Completed, false, "lost 10-20"},
      {"I conceded",
       [&] {
         auto m = Server(2, 10, 20);
         // The scores of 10 and 20 stay in the match, yet the concession decides the text before
         // they are compared.
         m->Conceded = true;
         m->ConcededBy = kMe;
         return m;
       },
       Status::Completed, false, "0:match_desc_player_conceded"},
      {"my time ran out",
       [&] {
         auto m = Server(2);
         m->TimedOut = true;
         // For a timeout ConcededBy holds the player who ran out of time.
         m->ConcededBy = kMe;
         return m;
       },
       Status::Completed, false, "0:match_desc_player_timed_out"},
      {"a conceded match I can play shows its end",
       [&] {
         // The match is accepted and playable, so without the early test for a concession it would
         // get the text for the player's turn.
         auto m = Server(2);
         m->Conceded = true;
         m->ConcededBy = kMe;
         return m;
       },
       Status::PlayerCanPlay, true, "0:match_desc_player_conceded"},
      {"not opened yet", [&] { return Server(1); }, Status::PlayerCanPlay, false, ""},
      {"opened, nobody played", [&] { return Server(1); }, Status::PlayerCanPlay, true, "0:match_desc_play"},
      {"both played: their score to beat", [&] { return Server(2, 100, 1'234); }, Status::PlayerCanPlay, true,
       "beat 1,234"},
      {"waiting with my own score", [&] { return Server(2, 321); }, Status::WaitingForOpponent, true, "mine 321"},
      {"waiting before any turn", [&] { return Server(1); }, Status::WaitingForOpponent, true,
       "0:match_desc_opponent_turn_first"},
  };
  for (const Case& c : cases) {
    // The player's record is shared by the cases, so an acceptance would carry over to the next
    // one.
    match.Record().mutable_player_turn_states()->clear();
    if (c.accepted) Accept();
    Show(c.make(), c.status);
    EXPECT_EQ(view->descriptionLabel->Text(), c.expected) << c.name;
  }
}

// The caption follows the turn count alone, while an early concede depends first on whether the
// match was opened and then on its being a bot's.
TEST_F(MatchRowTest, CancelOrConcedeAndEarlyConcede) {
  struct Case {
    const char* name;
    std::int32_t turns;
    bool bot;
    bool accepted;
    const char* caption;
    bool early;
  };
  // The first and fourth cases differ only in the bot flag: both have one turn and say cancel, but
  // only the bot's match is early. The last one has a second turn, which ends that exception.
  const Case cases[] = {
      {"one turn: cancel", 1, false, true, "9:cancel", false},
      {"two turns: concede", 2, false, true, "9:concede", false},
      {"never opened: early", 2, false, false, "9:concede", true},
      {"an opened bot match before its second turn: early", 1, true, true, "9:cancel", true},
      {"an opened bot match from its second turn", 2, true, true, "9:concede", false},
  };
  for (const Case& c : cases) {
    match.Record().mutable_player_turn_states()->clear();
    if (c.accepted) Accept();
    auto shown = Server(c.turns);
    shown->IsBotMatch = c.bot;
    Show(shown, Status::PlayerCanPlay);
    EXPECT_EQ(view->concedeButtonText->Text(), c.caption) << c.name;
    EXPECT_EQ(view->IsEarlyConcede(), c.early) << c.name;
    EXPECT_EQ(view->playButtonText->Text(), "9:play_ex") << c.name;
  }
}

// Checks which of the two containers shows for new, opened and finished matches, and that the
// counts are grouped.
TEST_F(MatchRowTest, ChallengedMarkerAndHeadToHead) {
  struct Case {
    const char* name;
    Status status;
    bool accepted;
    std::int64_t createdBy;
    bool challenged;
    bool wins;
  };
  (*match.Record().mutable_player_stats()->mutable_opponent_wins())[kThem] = 1'234;
  // The first two cases differ only in the creator. The finished match is accepted as well, but
  // Render drops that for a completed status, so the record shows because of the status.
  const Case cases[] = {
      {"their new challenge", Status::PlayerCanPlay, false, kThem, true, false},
      {"my own new match", Status::PlayerCanPlay, false, kMe, false, false},
      {"an opened match", Status::PlayerCanPlay, true, kThem, false, true},
      {"a finished match", Status::Completed, true, kThem, false, true},
  };
  for (const Case& c : cases) {
    match.Record().mutable_player_turn_states()->clear();
    if (c.accepted) Accept();
    auto shown = Server(2);
    shown->CreatedBy = c.createdBy;
    Show(shown, c.status);
    EXPECT_EQ(view->challengedContainer->ActiveSelf(), c.challenged) << c.name;
    EXPECT_EQ(view->winsContainer->ActiveSelf(), c.wins) << c.name;
    // The counts are written even where their container is hidden. Nothing is stored under losses,
    // so the other side reads 0.
    EXPECT_EQ(view->myWinsText->Text(), "1,234") << c.name;
    EXPECT_EQ(view->theirWinsText->Text(), "0") << c.name;
  }
}

TEST_F(MatchRowTest, TheTimeLeftIsRewrittenAlsoAfterTheExpiry) {
  auto format = std::make_shared<Services::Social::FormatConfiguration>();
  // The last move was 3,000 seconds ago, which leaves 600 of these 3,600.
  format->ExpirySeconds = 3'600;
  auto shown = Server(2);
  shown->CanBeExpired = true;
  shown->Format = format;
  // Fifty minutes ago, ten minutes before the expiry.
  shown->LastMoveOn = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(clock.now)) - 3'000;
  Show(shown, Status::PlayerCanPlay);
  // Kept to compare with the text after the clock has moved.
  const std::string before = view->timeRemainingText[0]->Text();
  EXPECT_NE(before.find("left "), std::string::npos) << before;
  EXPECT_EQ(view->timeRemainingState->State(), "none");

  clock.now = clock.now.AddSeconds(7'200);  // an hour past the expiry
  // The clock is now 6,600 seconds past the expiry. UpdateTime is called directly, so the test
  // does not depend on the one-second tick.
  view->UpdateTime();
  EXPECT_EQ(view->timeRemainingState->State(), "none");
  EXPECT_NE(view->timeRemainingText[0]->Text(), before) << "still rewritten after the expiry";

  // The row holds this same match, so the change reaches the view without another Setup.
  shown->Status = Match::MatchStatus_Complete;
  // Set by hand, so that the none expected below has to come from UpdateTime and is not left over.
  view->timeRemainingState->SetState("soon");
  view->UpdateTime();
  EXPECT_EQ(view->timeRemainingState->State(), "none") << "a finished match never runs out";
}

// The two cases fail in different steps of ExpiryOf, and both must end with no state and an empty
// text.
TEST_F(MatchRowTest, ALastMoveBeyondTheCalendarShowsNoTimeLeftAndThrowsNothing) {
  auto format = std::make_shared<Services::Social::FormatConfiguration>();
  format->ExpirySeconds = 3'600;
  struct Case {
    const char* name;
    std::int64_t lastMoveOn;
  };
  const std::int64_t nowSeconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(clock.now));
  // A time in milliseconds, read as seconds, still adds up within 64 bits but lies tens of
  // thousands of years ahead, so the conversion to a date throws. The largest int64 plus 3,600
  // overflows before any conversion.
  for (const Case& c : {Case{"in milliseconds", nowSeconds * 1000},
                        Case{"at the top of int64", std::numeric_limits<std::int64_t>::max()}}) {
    SCOPED_TRACE(c.name);
    auto shown = Server(2);
    shown->CanBeExpired = true;
    shown->Format = format;
    shown->LastMoveOn = c.lastMoveOn;
    // Setup already runs UpdateTime through Render, so the first failure would show here; the call
    // after it covers the path of the tick.
    ASSERT_NO_THROW(Show(shown, Status::PlayerCanPlay));
    EXPECT_NO_THROW(view->UpdateTime());
    EXPECT_EQ(view->timeRemainingState->State(), "none");
    EXPECT_EQ(view->timeRemainingText[0]->Text(), "");
  }
}

TEST_F(MatchRowTest, TheTrashClearsWithoutAskingAndACancelAsksFirst) {
  Engine::NodeBuilder header(Engine::Node::Create("Header", ui.Bindings.UI.SceneCanvas));
  header.Add<LobbyCompletedHeaderCellView>().OnTrashClicked();
  // Frames are run so that a dialog would have had time to appear before its absence is checked.
  ui.Harness.Frame(2);
  EXPECT_FALSE(ui.Harness.Find("**/ConfirmDialog").Exists());

  Accept();
  // One turn makes this a cancel, which is the case that looks up a caption for the second button.
  Show(Server(1), Status::PlayerCanPlay);
  view->OnConcedeClicked();
  ui.Harness.Frame(2);
  EXPECT_TRUE(ui.Harness.Find("**/ConfirmDialog").Exists()) << "a cancel is confirmed first";
  // The lookup is checked rather than the button: the key no in the embedded sheet is requested
  // only for a cancel.
  const auto& lookups = localizer.Lookups();
  const bool askedNo = std::any_of(lookups.begin(), lookups.end(), [](const auto& lookup) {
    return lookup.sheet == game::Embedded && lookup.key == "no";
  });
  EXPECT_TRUE(askedNo) << "the cancel confirmation's cancel text";
}

// The marker is asked of the match manager's timeouts, so this test needs a real manager over the
// bed's matches.
TEST_F(MatchRowTest, TheOnlineDotFollowsTheBotsLastMove) {
  GameMatchManager matches;
  matches.Init(&match.Matches);
  ServiceLocator::SetGameMatches(&matches);
  // Wired only in this test; elsewhere the reference is empty and Render leaves it alone.
  view->onlineState = Engine::Node::Create("Online", &view->GetNode());
  const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(clock.now));
  struct Case {
    const char* name;
    bool bot;
    std::int64_t botMovedSecondsAgo;
    bool online;
  };
  // The first and last cases have the same last move of 10 seconds ago and differ in the bot flag,
  // so that move counts for bots only.
  const Case cases[] = {
      {"a bot that just moved", true, 10, true},
      {"a bot idle for an hour", true, 3600, false},
      {"a player without presence", false, 10, false},
  };
  std::int64_t opponent = kThem;
  for (const Case& c : cases) {
    // Presence is per opponent, so each case has its own; the cache is where presence is read.
    auto record = std::make_unique<Match>();
    record->UniqueId = c.name;
    // Incremented first, so the opponents run from 5006 to 5008.
    record->Players = {kMe, ++opponent};
    record->TurnCount = 2;
    record->Status = Match::MatchStatus_InProgress;
    record->IsBotMatch = c.bot;
    record->ActivePlayer = opponent;
    record->LastBotMoveOn = now - c.botMovedSecondsAgo;
    // The cache takes ownership here, and from now on the match is reached through the returned
    // reference.
    Match& cached = match.Matches.StoreMatch(std::move(record));
    // A shared pointer that shares no ownership: it points at the cached match but will not delete
    // it, so the cache has to outlive its use by the row.
    Show(std::shared_ptr<Match>(std::shared_ptr<Match>(), &cached), Status::WaitingForOpponent);
    EXPECT_EQ(view->onlineState->ActiveSelf(), c.online) << c.name;
  }
  // The manager lives on this test's stack, so the locator must let go of it before the test
  // returns.
  ServiceLocator::SetGameMatches(nullptr);
}

TEST_F(MatchRowTest, AScoreEventRowShowsItsKindAndWithoutAnEventItsPlayDoesNothing) {
  Engine::NodeBuilder node(Engine::Node::Create("EventRow", ui.Bindings.UI.SceneCanvas));
  auto& row = node.Add<LobbyEventCellView>();
  row.stateSwitch = node.Add<StateSwitch>();
  // Both state names that Render can choose, with no objects to switch.
  row.stateSwitch->Objects = {{"high_score", {}}, {"total_score", {}}};
  for (const auto type : {LobbyCellType::HighScoreEvent, LobbyCellType::TotalScoreEvent}) {
    auto data = std::make_shared<LobbyEventCellData>();
    data->type = static_cast<std::int32_t>(type);
    row.Setup(data);
    // The one view is set up for both kinds in turn, so the second pass also shows that the state
    // is replaced.
    EXPECT_EQ(row.stateSwitch->State(), type == LobbyCellType::HighScoreEvent ? "high_score" : "total_score");
    EXPECT_EQ(row.Event(), nullptr) << "no score event is running";
    // Event gives null here, so both handlers return before they ask for the active scene,
    // whichever button belongs to the row's kind.
    row.OnPlayHighScoreClicked();
    row.OnPlayTotalScoreClicked();
    // Lets a screen that had been requested come up before the check that none did.
    ui.Harness.Frame();
    EXPECT_EQ(ui.UI.ActiveScene(), nullptr) << "nothing opened";
  }
}

}  // namespace
}  // namespace Vevidu::Game
