/*
 * Checks which rows LobbyScrollerView::BuildRows makes from a player's matches and the optional
 * sources, and which matches ShouldShow lets through. ServerMatch and the test bed supply the
 * input, Sources builds the suggestion and event callbacks, and Rows and MatchIds reduce the
 * returned rows to plain vectors that a test can compare in order. ServerMatch may also write to
 * the bed's player record, which BuildRows reads, so the matches have to be made before the rows
 * are built.
 */
#include "features/lobby/LobbyScrollerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/player/player.pb.h"
#include "match/play/LocalMatch.h"
#include "match/testing/MatchTestBed.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Type = LobbyCellType;
using MatchPtr = std::shared_ptr<Match>;

// The bed's own player, so the turn that ServerMatch stores under this id belongs to the player
// whose record goes to BuildRows.
constexpr std::int64_t kMe = Testing::MatchTestBed::PlayerId;
constexpr std::int64_t kOpponent = 5001;

// CanPlay and Waiting differ by a turn in the game state, FinishedSeen and FinishedUnseen only by
// an entry in the player's record.
enum class Kind { CanPlay, Waiting, FinishedSeen, FinishedUnseen };

class LobbyListTest : public ::testing::Test {
 protected:
  // A server match against kOpponent in that state; `move` is its last move's unix time.
  MatchPtr ServerMatch(const std::string& id, Kind kind, std::int64_t move = 100, std::int32_t turns = 2,
                       const std::string& mode = "classic") {
    auto match = std::make_shared<Match>();
    match->UniqueId = id;
    match->Players = {kMe, kOpponent};
    match->LastMoveOn = move;
    match->TurnCount = turns;
    match->Status = kind == Kind::FinishedSeen || kind == Kind::FinishedUnseen ? Match::MatchStatus_Complete
                                                                               : Match::MatchStatus_InProgress;
    game::MatchGameState state;
    state.set_match_id(id);
    state.set_mode(mode);
    state.add_players()->set_player_id(kMe);
    state.add_players()->set_player_id(kOpponent);
    // A stored turn of the player's own is what makes the match wait for the opponent; CanPlay
    // leaves the turns map empty, whatever `turns` says.
    if (kind == Kind::Waiting) (*state.mutable_turns())[kMe].set_score(120);
    match->SetDeserializedGameState(state);
    // The mark sits in the shared bed and not in the match, so it stays for the rest of the test.
    if (kind == Kind::FinishedSeen) bed.Record().add_resolved_matches(id);
    return match;
  }

  // The cell types in list order, headers and carousel included; the collected profile ids are
  // dropped.
  std::vector<Type> Rows(std::vector<MatchPtr> matches, const LobbyListSources& sources) {
    std::vector<std::int64_t> profiles;
    std::vector<Type> types;
    for (const auto& row : LobbyScrollerView::BuildRows(bed.Record(), sources, std::move(matches), nullptr, profiles))
      types.push_back(static_cast<Type>(row->type));
    return types;
  }

  // Only the match rows, in list order, with "+" after the id when the player can play: "mid"
  // becomes "mid+", a waiting match stays "waiting".
  std::vector<std::string> MatchIds(std::vector<MatchPtr> matches) {
    std::vector<std::int64_t> profiles;
    std::vector<std::string> ids;
    const auto rows = LobbyScrollerView::BuildRows(bed.Record(), {}, std::move(matches), nullptr, profiles);
    for (const auto& row : rows) {
      if (const auto* match = dynamic_cast<const LobbyMatchCellData*>(row.get()))
        ids.push_back(match->match->UniqueId + (match->status == LobbyMatchCellData::Status::PlayerCanPlay ? "+" : ""));
    }
    return ids;
  }

  Testing::MatchTestBed bed;
};

// The callbacks capture their arguments by value, so they stay valid after this function returns.
LobbyListSources Sources(int suggestions, bool highScore, bool totalScore, bool duelJourney) {
  LobbyListSources sources;
  sources.Suggestions = [suggestions](std::int32_t activeGames) {
    std::vector<SuggestedMatch> list;
    // At most as many as there are places left of four: with 3 active games and 2 suggestions, i =
    // 0 passes (3 < 4) and i = 1 stops (4), which leaves one.
    for (int i = 0; i < suggestions && activeGames + i < 4; ++i)
      list.emplace_back(9000 + i, game::SuggestedMatchStat(), 1);
    return list;
  };
  sources.HighScoreFreePlay = [highScore] { return highScore; };
  sources.TotalScoreFreePlay = [totalScore] { return totalScore; };
  sources.DuelJourneyOpen = [duelJourney] { return duelJourney; };
  sources.DuelJourneyAdoptionVariant = 1;
  return sources;
}

TEST_F(LobbyListTest, SuggestionAndEventRowsFillThePlacesLeftByCanPlayMatches) {
  struct Case {
    const char* name;
    int canPlay;
    LobbyListSources sources;
    std::vector<Type> expected;
  };
  LobbyListSources carousel = Sources(2, true, true, true);
  carousel.CarouselUnlocked = true;
  LobbyListSources carouselAndThings = Sources(1, false, false, false);
  carouselAndThings.CarouselUnlocked = true;
  carouselAndThings.LobbyThingsVariant = 1;
  LobbyListSources noAdoption = Sources(0, false, true, true);
  noAdoption.DuelJourneyAdoptionVariant = 0;
  // Four places are shared by matches, suggestions and events, and the carousel comes on top of
  // them: 3 matches and 1 suggestion under it make 5 rows.
  const Case cases[] = {
      {"four can-play matches take every place",
       4,
       Sources(3, true, true, true),
       {Type::Match, Type::Match, Type::Match, Type::Match}},
      {"without suggestions the events fill the places, the duel journey first",
       2,
       Sources(0, true, true, true),
       {Type::Match, Type::Match, Type::DuelJourneyEvent, Type::HighScoreEvent}},
      {"suggestions and events alternate, a suggestion first",
       1,
       Sources(2, true, true, false),
       {Type::Match, Type::SuggestedMatch, Type::HighScoreEvent, Type::SuggestedMatch}},
      {"each event once, then the places stay empty",
       0,
       Sources(0, true, true, false),
       {Type::HighScoreEvent, Type::TotalScoreEvent}},
      {"the suggestions alone",
       2,
       Sources(2, false, false, false),
       {Type::Match, Type::Match, Type::SuggestedMatch, Type::SuggestedMatch}},
      {"the duel journey only under its experiment",
       3,
       noAdoption,
       {Type::Match, Type::Match, Type::Match, Type::TotalScoreEvent}},
      {"the carousel first, and no suggestions while lobby_things is 0", 1, carousel, {Type::Carousel, Type::Match}},
      {"the carousel with lobby_things above 0 keeps the suggestions",
       3,
       carouselAndThings,
       {Type::Carousel, Type::Match, Type::Match, Type::Match, Type::SuggestedMatch}},
  };
  for (const Case& c : cases) {
    std::vector<MatchPtr> matches;
    for (int i = 0; i < c.canPlay; ++i) matches.push_back(ServerMatch("m" + std::to_string(i), Kind::CanPlay, 100 + i));
    EXPECT_EQ(Rows(matches, c.sources), c.expected) << c.name;
  }
}

TEST_F(LobbyListTest, GroupsOrderAndHeaders) {
  // Indexing a protobuf map inserts a default entry, and that entry's presence alone marks the
  // match as accepted.
  auto& accepted = (*bed.Record().mutable_player_turn_states())["accepted-old"];
  static_cast<void>(accepted);
  // The group outranks the time: "seen" has the latest move, 400, and comes last, while "unseen"
  // with move 10 still precedes "waiting" with 50.
  std::vector<MatchPtr> matches = {
      ServerMatch("new", Kind::CanPlay, 300),       ServerMatch("accepted-old", Kind::CanPlay, 100),
      ServerMatch("mid", Kind::CanPlay, 200),       ServerMatch("waiting", Kind::Waiting, 50),
      ServerMatch("seen", Kind::FinishedSeen, 400), ServerMatch("unseen", Kind::FinishedUnseen, 10),
  };
  // The accepted match before any unaccepted one, then the latest move first;
  // an unseen finished match is played to see its end.
  EXPECT_EQ(MatchIds(matches),
            (std::vector<std::string>{"accepted-old+", "new+", "mid+", "unseen+", "waiting", "seen"}));
  std::vector<std::int64_t> profiles;
  const auto rows = LobbyScrollerView::BuildRows(bed.Record(), {}, matches, nullptr, profiles);
  // Six matches and two headers: rows 0 to 3 can be played, 4 is a header, 5 waits, 6 is the
  // completed header and 7 is the seen match.
  ASSERT_EQ(rows.size(), 8U);
  EXPECT_EQ(static_cast<Type>(rows[4]->type), Type::Header);
  EXPECT_EQ(dynamic_cast<const LobbyHeaderCellData&>(*rows[4]).text, "lobby_header_opponent_turn");
  EXPECT_EQ(static_cast<Type>(rows[6]->type), Type::CompletedHeader);
  // One id for each listed match, repeats kept; the round brackets make six copies of kOpponent,
  // where braces would make a list of two numbers.
  EXPECT_EQ(profiles, std::vector<std::int64_t>(6, kOpponent));
}

TEST_F(LobbyListTest, WhichMatchesAreListed) {
  struct Case {
    const char* name;
    MatchPtr match;
    bool shown;
  };
  auto local = [this](const std::string& id, game::LocalMatchType type) {
    game::LocalMatch& record = bed.AddLocalMatch(id);
    // Set before ToMatch runs, since the match is made from the record as it stands then.
    record.set_local_match_type(type);
    return std::make_shared<Match>(game::ToMatch(record));
  };
  const Case cases[] = {
      {"a finished match of one turn", ServerMatch("short", Kind::FinishedSeen, 1, 1), false},
      {"a finished match of two turns", ServerMatch("long", Kind::FinishedSeen, 1, 2), true},
      {"an ftue match", ServerMatch("ftue", Kind::CanPlay, 1, 0, "ftue"), false},
      {"a match in progress", ServerMatch("on", Kind::CanPlay), true},
      {"the local practice match", local("practice", game::Practice), true},
      {"a local duel-journey match", local("journey", game::DuelJourney), false},
      {"a local high-score match", local("high", game::HighScoreEvent), false},
  };
  for (const Case& c : cases) EXPECT_EQ(LobbyScrollerView::ShouldShow(*c.match), c.shown) << c.name;
}

}  // namespace
}  // namespace Vevidu::Game
