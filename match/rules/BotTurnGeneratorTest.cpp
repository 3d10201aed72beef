/*
 * Runs the bot turn generator against a small content pack of bot difficulties and checks the
 * turns it returns together with the trace it leaves. Pack() builds the difficulties, the fixture
 * seeds the random sources and holds the test bed, and State() and the Submit helpers bring a
 * match to the point where the bot is to move. Some tests pin exact bands, rolls or trace lines
 * for one prepared state, while the later ones play whole seeded matches and work out the allowed
 * result anew for each turn. The trace is a single text for the process, so a test reads it right
 * after the call it belongs to.
 */
#include "match/rules/BotTurnGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/ListExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/TestLogSink.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

using BotTurn = BotTurnGenerator::BotTurn;
using ScoreTypes = BotTurnGenerator::ScoreTypes;
using Testing::MatchTestBed;
using Testing::RenderCards;

constexpr std::int64_t kMe = MatchTestBed::PlayerId;
constexpr std::int64_t kBot = -1;
constexpr const char* kLoggerName = "Vevidu.Game.BotTurnGenerator";

// The order matters. Tests take the first n entries as "n slots scored", so the five upper slots
// go first and RoyalFlush is the last one left. The whole-match test also plays the current
// player's slots in this order.
const ScoreTypes kAllSlots = {game::Tens,     game::Jacks,        game::Queens,      game::Kings,       game::Aces,
                              game::Sum,      game::ThreeOfAKind, game::FourOfAKind, game::FiveOfAKind, game::SmallRun,
                              game::LargeRun, game::FullHouse,    game::RoyalFlush};

// The complement of `open`, in the order of kAllSlots. Tests name the slots that stay open, while
// the generator and SubmitBotSlots want those already scored.
ScoreTypes AllBut(const ScoreTypes& open) {
  ScoreTypes scored;
  for (const game::ScoreType type : kAllSlots) {
    if (std::find(open.begin(), open.end(), type) == open.end()) scored.push_back(type);
  }
  return scored;
}

bool Holds(const ScoreTypes& types, game::ScoreType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The distance between the bot's total and the reference score: low inclusive, high exclusive.
// {10, 60} below 1000 therefore gives 941 to 990.
struct Offsets {
  std::int32_t low;
  std::int32_t high;
};

// A small bot difficulty of our own: one entry without requirements.
struct Tuning {
  std::int32_t etid;
  // 0 and 100 make the classic outcome certain, which lets a test assert one band instead of two.
  std::int32_t winPercentage;
  std::int32_t minBotScore;
  std::int32_t maxBotScore;
  Offsets win;
  Offsets lose;
};

// Returns the component inside the pack, so Pack() can go on to damage or extend an entry that
// starts out complete.
game::BotDifficultyComponent& AddDifficulty(TestContentPack& pack, const Tuning& t) {
  game::BotDifficultyComponent& difficulty =
      *pack.Add(t.etid, "e_bot_difficulty_" + std::to_string(t.etid)).mutable_components()->mutable_bot_difficulty();
  difficulty.add_tuning()->set_bot_win_percentage(t.winPercentage);
  difficulty.set_min_bot_score(t.minBotScore);
  difficulty.set_max_bot_score(t.maxBotScore);
  difficulty.add_bot_win_score_offset(t.win.low);
  difficulty.add_bot_win_score_offset(t.win.high);
  difficulty.add_bot_lose_score_offset(t.lose.low);
  difficulty.add_bot_lose_score_offset(t.lose.high);
  return difficulty;
}

// Difficulties the tests play against.
constexpr Tuning kClassic{500, 50, 100, 1500, {20, 120}, {10, 60}};
// Same floor, ceiling and offsets as kClassic. Only the win percentage differs, so a difference in
// the totals comes from the win decision.
constexpr Tuning kAlwaysWins{501, 100, 100, 1500, {20, 120}, {10, 60}};
constexpr Tuning kAlwaysLoses{502, 0, 100, 1500, {20, 120}, {10, 60}};
// The lose offsets start at 60, above the 50 that the upper bound is raised to near the floor.
// That is the one case here in which the low offset is replaced by 0.
constexpr Tuning kFloorBound{503, 0, 0, 1500, {20, 120}, {60, 80}};
// The turn-based difficulties leave the floor and ceiling at 0. The bands expected of them are
// worked out from the offsets and the running scores alone.
constexpr Tuning kHard{510, 80, 0, 0, {30, 150}, {20, 120}};
constexpr Tuning kEasy{511, 20, 0, 0, {10, 60}, {40, 160}};
constexpr Tuning kDuel{512, 50, 0, 0, {0, 80}, {0, 80}};
constexpr Tuning kDuelThirty{513, 30, 0, 0, {0, 80}, {0, 80}};

TestContentPack Pack() {
  TestContentPack pack = MatchTestBed::BasicPack();
  for (const Tuning& t : {kClassic, kAlwaysWins, kAlwaysLoses, kFloorBound, kHard, kEasy, kDuel, kDuelThirty}) {
    AddDifficulty(pack, t);
  }
  // Entries behind requirements: the first passing one is in force, else the first.
  game::BotDifficultyComponent& second = AddDifficulty(pack, {520, 100, 100, 1500, {20, 120}, {10, 60}});
  // Entry 0 (100 percent) cannot pass and entry 1 (0 percent) has no requirement, so entry 1 is in
  // force and the bot of 520 loses.
  second.mutable_tuning(0)->add_requirements()->set_requirement_type(game::Unachieveable);
  second.add_tuning()->set_bot_win_percentage(0);
  game::BotDifficultyComponent& first = AddDifficulty(pack, {521, 100, 100, 1500, {20, 120}, {10, 60}});
  first.mutable_tuning(0)->add_requirements()->set_requirement_type(game::Unachieveable);
  first.add_tuning()->set_bot_win_percentage(0);
  // Here both entries are blocked, so 521 falls back to entry 0 with 100 percent and its bot wins.
  // The opposite outcomes of 520 and 521 show which entry was read.
  first.mutable_tuning(1)->add_requirements()->set_requirement_type(game::Unachieveable);
  // Unusable difficulties.
  AddDifficulty(pack, {530, 50, 100, 1500, {20, 120}, {10, 60}}).clear_tuning();
  // Leaves one lose offset where a pair is needed; the win pair stays whole.
  AddDifficulty(pack, {531, 50, 100, 1500, {20, 120}, {10, 60}}).mutable_bot_lose_score_offset()->RemoveLast();
  pack.Add(532, "e_not_a_bot_difficulty");
  return pack;
}

game::MatchTuningComponent MatchTuning(const std::string& mode) {
  game::MatchTuningComponent tuning;
  tuning.set_format_filter("Default");
  tuning.set_mode_filter(mode);
  return tuning;
}

class BotTurnGeneratorTest : public ::testing::Test {
 protected:
  // The body runs after `bed` is built, so whatever the bed might draw cannot shift the seeded
  // sequences. Both sources need a seed, because engine rolls and list shuffles draw from separate
  // ones.
  BotTurnGeneratorTest() {
    Engine::Random::InitState(99);
    Common::ListExtensions::SeedShared(99);
  }

  // A fresh match with nobody's turn played. The id is more than a label, since it fixes the
  // turn-based win roll. The bot is added last, which the missing-seat test relies on when it
  // removes the last player.
  game::MatchGameState State(const std::string& id, std::int32_t etid, bool turnBased) const {
    game::MatchGameState state;
    state.set_match_id(id);
    state.set_mode(turnBased ? "classic_tb" : "classic");
    state.set_enable_turn_based(turnBased);
    state.set_bot_difficulty_etid(etid);
    game::AddPlayer(state, kMe);
    game::AddPlayer(state, kBot);
    return state;
  }

  // Writes into the record of the bed, so the values stay in force for later calls in the same
  // test. Arguments left out are set to 0, not kept.
  void SetStats(std::int32_t gamesPlayed, std::int32_t botGamesPlayed = 0, std::int32_t botGamesWon = 0,
                std::int32_t averageScore = 0) {
    game::PlayerStatistics& stats = *bed.Record().mutable_player_stats();
    stats.set_games_played(gamesPlayed);
    stats.set_bot_games_played(botGamesPlayed);
    stats.set_bot_games_won(botGamesWon);
    stats.set_average_score(averageScore);
  }

  // A turn-based turn of one slot, credited to its player's running score.
  static void Submit(game::MatchGameState& state, std::int64_t playerId, game::ScoreType type, std::int32_t score) {
    game::PlayerTurnScore slot;
    slot.set_type(type);
    slot.set_score(score);
    google::protobuf::RepeatedPtrField<game::PlayerTurnScore> scores;
    *scores.Add() = slot;
    // An ASSERT in a helper leaves only the helper. The calling test runs on with the turn
    // missing, so look for this failure first when later checks fail too.
    ASSERT_TRUE(game::SubmitMatchTurn(state, game::CreatePlayerTurn(playerId, score, 0, scores, 0)));
  }

  // The bot has scored these slots, the upper ones as given, the rest 100 each.
  static void SubmitBotSlots(game::MatchGameState& state, const ScoreTypes& slots,
                             const std::vector<std::int32_t>& upperScores = {}) {
    for (const game::ScoreType type : slots) {
      // The enum value of an upper slot is its index into `upperScores`: Tens 0 to Aces 4. The
      // bounds check gives an upper slot beyond the end of the list 100 like the lower ones.
      const auto upper = static_cast<std::size_t>(type);
      const std::int32_t score =
          ScoringRules::IsTopScore(type) && upper < upperScores.size() ? upperScores[upper] : 100;
      Submit(state, kBot, type, score);
    }
  }

  std::optional<BotTurn> Generate(const game::MatchGameState& state, const std::string& mode = "classic_tb") {
    // The flag stays false even for duel-journey cases, because the mode in the match tuning is
    // what selects them.
    return BotTurnGenerator::Generate(state, MatchTuning(mode), false);
  }

  // The first id from "m-0" on whose win roll passes the test.
  static std::string IdWithRoll(bool (*wanted)(std::int32_t)) {
    // The ids are tried in a fixed order and the roll depends on the id alone, so a predicate
    // yields the same id on every run. The limit ends the search for a predicate that no roll
    // meets; the test is then marked failed and gets an empty id.
    for (int i = 0; i < 10000; ++i) {
      std::string id = "m-" + std::to_string(i);
      if (wanted(BotTurnGenerator::MatchWinRoll(id))) return id;
    }
    ADD_FAILURE() << "no id found";
    return {};
  }

  MatchTestBed bed{Pack()};
};

// --- Classic ---------------------------------------------------------------

struct ClassicCase {
  const char* name;
  Tuning tuning;
  // Without a value the player has not played yet, and the reference comes from the average score
  // or, failing that, from the floor.
  std::optional<std::int32_t> lastTurnScore;
  std::optional<std::int32_t> averageScore;
  // Every total the bot may reach, both inclusive.
  std::int32_t lowest;
  std::int32_t highest;
};

// Checks that both ends of the band are reached, not just respected. The widest bands hold 100
// totals, and 400 draws miss a given end of such a band with odds of about 1.8 percent. The fixed
// seed makes the outcome repeatable, but a change in the number or order of the generator's draws
// can fail this test with every total still in its band.
TEST_F(BotTurnGeneratorTest, ClassicTotalsCoverExactlyTheirBand) {
  const std::vector<ClassicCase> cases = {
      // 120 - 60 falls below the floor of 100: the offset runs up to 50 (exclusive) instead.
      {"LoseNearTheFloor", kAlwaysLoses, 120, std::nullopt, 120 - 49, 120 - 10},
      // Away from the floor the lose offsets apply as they stand.
      {"LoseAwayFromTheFloor", kAlwaysLoses, 1000, std::nullopt, 1000 - 59, 1000 - 10},
      // Reference 30, floor 0, offsets 60 to 80: raised to 50, below 60, so from 0.
      {"LoseWithTheLowOffsetAboveTheRaisedBound", kFloorBound, 30, std::nullopt, 30 - 49, 30},
      {"WinAboveTheCeiling", kAlwaysWins, 5000, std::nullopt, 1500 + 20, 1500 + 119},
      {"WinFromTheAverageBeforeTheFirstTurn", kAlwaysWins, std::nullopt, 800, 800 + 20, 800 + 119},
      {"WinWithoutStatisticsFromTheFloor", kAlwaysWins, std::nullopt, std::nullopt, 100 + 20, 100 + 119},
  };
  for (const ClassicCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bed, so statistics set by an earlier case would otherwise supply an
    // average to a case that expects none.
    bed.Record().clear_player_stats();
    if (c.averageScore) SetStats(20, 0, 0, *c.averageScore);
    game::MatchGameState state = State("classic", c.tuning.etid, false);
    if (c.lastTurnScore) {
      ASSERT_TRUE(game::SubmitMatchTurn(state, game::CreatePlayerTurn(kMe, *c.lastTurnScore, 0, {}, 60)));
    }
    std::int32_t lowest = INT32_MAX;
    std::int32_t highest = INT32_MIN;
    for (int i = 0; i < 400; ++i) {
      const std::optional<BotTurn> turn = Generate(state, "classic");
      ASSERT_TRUE(turn);
      EXPECT_EQ(turn->playerId, kBot);
      EXPECT_TRUE(turn->scores.empty());
      EXPECT_EQ(turn->bonusPoints, 0);
      ASSERT_GE(turn->secondsLeft, 30);
      ASSERT_LT(turn->secondsLeft, 180);
      lowest = std::min(lowest, turn->turnScore);
      highest = std::max(highest, turn->turnScore);
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
  }
}

TEST_F(BotTurnGeneratorTest, ClassicTakesTheFirstPassingEntryElseTheFirst) {
  struct Case {
    std::int32_t etid;
    bool botWins;
  };
  for (const Case c : {Case{520, false}, Case{521, true}}) {
    const game::MatchGameState state = State("classic", c.etid, false);
    for (int i = 0; i < 50; ++i) {
      const std::optional<BotTurn> turn = Generate(state, "classic");
      ASSERT_TRUE(turn);
      // Without a reference the floor of 100 is the base: winners land above it, losers below.
      EXPECT_EQ(turn->turnScore > 100, c.botWins) << c.etid;
    }
  }
}

TEST_F(BotTurnGeneratorTest, AnUnusableDifficultyOrAMissingBotSeatMakesNoTurn) {
  // In order: no tuning entry, half an offset pair, a template without the component, and an id
  // that Pack() does not add. Each must be refused on the classic and the turn-based path alike.
  for (const std::int32_t etid : {530, 531, 532, 999}) {
    for (const bool turnBased : {false, true}) {
      // A new sink for each attempt, so the count of 1 below covers this one call and a doubled
      // log line would show.
      Engine::TestLogSink log;
      EXPECT_FALSE(Generate(State("broken", etid, turnBased))) << etid;
      EXPECT_EQ(
          log.Matching("No usable bot difficulty in template " + std::to_string(etid) + " for match broken").size(),
          1u);
    }
  }
  game::MatchGameState alone = State("alone", kClassic.etid, false);
  alone.mutable_players()->RemoveLast();
  Engine::TestLogSink log;
  EXPECT_FALSE(Generate(alone, "classic"));
  // Compares the whole list of errors, so a second error for the same cause fails as well.
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error),
            std::vector<std::string>{"Cannot generate a bot turn without an opponent in match alone"});
}

TEST_F(BotTurnGeneratorTest, OnlyTheTurnBasedPathLogsItsTrace) {
  SetStats(3);
  Engine::TestLogSink log;
  ASSERT_TRUE(Generate(State("classic", kClassic.etid, false), "classic"));
  EXPECT_TRUE(log.Matching("botWin?").empty());
  // The trace outlives a test, so it is empty here only if the classic call drops what an earlier
  // turn-based call left behind.
  EXPECT_TRUE(BotTurnGenerator::Trace().empty());

  ASSERT_TRUE(Generate(State("tb", kEasy.etid, true)));
  std::vector<Engine::TestLogSink::Line> lines = log.LinesAt(Engine::LogLevel::Info);
  // The sink also catches lines of other loggers. Only the generator's own are counted, so that an
  // Info line from elsewhere does not break the check for exactly one.
  std::erase_if(lines, [](const Engine::TestLogSink::Line& line) { return line.logger != kLoggerName; });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].logger, kLoggerName);
  EXPECT_EQ(lines[0].message, BotTurnGenerator::Trace());
}

// --- Turn-based win decision ----------------------------------------------

// Pinned: the roll of a match must never change between platforms or builds.
TEST(BotTurnGeneratorRollTest, TheWinRollOfAMatchIdIsFixed) {
  EXPECT_EQ(BotTurnGenerator::MatchWinRoll(""), 95);
  EXPECT_EQ(BotTurnGenerator::MatchWinRoll("duel_journey"), 31);
  EXPECT_EQ(BotTurnGenerator::MatchWinRoll("3f2b9c4e-0d7a-4c1e-9a53-7e1b2d6f8a90"), 32);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t roll = BotTurnGenerator::MatchWinRoll("match-" + std::to_string(i));
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 100);
    seen.insert(roll);
  }
  // Every roll was asserted to lie in 1 to 100, so 100 distinct values mean that each one occurs,
  // both ends included.
  EXPECT_EQ(seen.size(), 100u);
}

TEST_F(BotTurnGeneratorTest, TheTurnBasedWinDecisionFollowsTheStatisticsAndTheMatchRoll) {
  struct Case {
    const char* name;
    std::int32_t gamesPlayed;
    std::int32_t botGamesPlayed;
    std::int32_t botGamesWon;
    Tuning tuning;
    std::string mode;
    // Picks the match id through IdWithRoll, so a case can put the roll exactly on a limit, such
    // as 90 and 91 for a learner.
    bool (*roll)(std::int32_t);
    bool botWin;
  };
  // The learner cases set the roll against the difficulty: Easy wins on 90 and Hard loses on 91,
  // so the win percentage has no say there. From ten games it is the reverse, and the bot wins on
  // roll 100 or loses on roll 1. With 5 of 10 bot games lost the share is 50, below Hard's 80 and
  // above Easy's 20; with 2 won it is 80, and an equal share is no win.
  const std::vector<Case> cases = {
      {"NewPlayerOnTheLowestRoll", 3, 0, 0, kHard, "classic_tb", [](std::int32_t r) { return r == 1; }, false},
      {"LearnerRoll90", 7, 0, 0, kEasy, "classic_tb", [](std::int32_t r) { return r == 90; }, true},
      {"LearnerRoll91", 7, 0, 0, kHard, "classic_tb", [](std::int32_t r) { return r == 91; }, false},
      // From ten games: the share of bot games the player lost against the win percentage.
      {"LostShareBelowTheChance", 12, 10, 5, kHard, "classic_tb", [](std::int32_t r) { return r == 100; }, true},
      {"LostShareAboveTheChance", 12, 10, 5, kEasy, "classic_tb", [](std::int32_t r) { return r == 1; }, false},
      {"LostShareEqualToTheChance", 12, 10, 2, kHard, "classic_tb", [](std::int32_t r) { return r == 1; }, false},
      {"NoBotGames", 12, 0, 0, kHard, "classic_tb", [](std::int32_t r) { return r == 1; }, false},
      // The duel journey ignores the statistics: a win percentage of 30 wins on 31 to 100.
      {"DuelRoll30", 3, 0, 0, kDuelThirty, "duel_journey", [](std::int32_t r) { return r == 30; }, false},
      {"DuelRoll31", 3, 0, 0, kDuelThirty, "duel_journey", [](std::int32_t r) { return r == 31; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStats(c.gamesPlayed, c.botGamesPlayed, c.botGamesWon);
    game::MatchGameState state = State(IdWithRoll(c.roll), c.tuning.etid, true);
    const std::string expected = std::string("botWin? ") + (c.botWin ? "true" : "false");
    // The same on every turn of the match.
    for (const game::ScoreType slot : {game::Tens, game::Jacks, game::Queens}) {
      ASSERT_TRUE(Generate(state, c.mode));
      EXPECT_EQ(BotTurnGenerator::Trace().substr(0, expected.size()), expected);
      // Both sides score the same slot with the same 30, so the match moves on while the scores
      // stay level. A decision that changed between rounds could not be put down to a new leader.
      Submit(state, kMe, slot, 30);
      Submit(state, kBot, slot, 30);
    }
  }
  // A player without statistics counts as new: the bot loses even on roll 1 with the Hard
  // difficulty.
  bed.Record().clear_player_stats();
  ASSERT_TRUE(Generate(State(IdWithRoll([](std::int32_t r) { return r == 1; }), kHard.etid, true)));
  EXPECT_EQ(BotTurnGenerator::Trace().rfind("botWin? false", 0), 0u);
}

// --- Turn-based band, scratches and filter ----------------------------------

TEST_F(BotTurnGeneratorTest, TheTraceOfAFirstLosingTurnReadsInOrder) {
  // Three games played make the bot lose whatever the roll, so the match id needs no search here.
  SetStats(3, 0, 0, 40);
  // Losing: top 40 - 160 - 0 is negative, so the band falls back to 100 to 200.
  ASSERT_TRUE(Generate(State("first", kEasy.etid, true)));
  // Nothing is scored yet, so the three flags read false. Sum and RoyalFlush are the slots a
  // losing bot is kept from on its first turn. The prefix stops before the preferred score, which
  // leaves the choice of hand unpinned.
  const std::string prefix =
      "botWin? false\nminTurnScore 100\nmaxTurnScore 200\nzeroChance 0"
      "\nGenerateTurn Success false false false Sum RoyalFlush \nPreferred Score ";
  EXPECT_EQ(BotTurnGenerator::Trace().substr(0, prefix.size()), prefix);
}

TEST_F(BotTurnGeneratorTest, TheBandAimsAtTheLeaderFromTheRunningScoresOnceThePlayerHasPlayed) {
  // A lost share of 50 against 80 makes the bot win under any id, so the win offsets 30 and 150
  // apply.
  SetStats(12, 10, 5, 900);
  game::MatchGameState state = State("band", kHard.etid, true);
  // Before the player's first turn the average stands for the player: 900 + 30 - 0 to 900 + 150 - 0.
  ASSERT_TRUE(Generate(state));
  EXPECT_NE(BotTurnGenerator::Trace().find("\nminTurnScore 930\nmaxTurnScore 1050"), std::string::npos);

  Submit(state, kMe, game::Aces, 150);
  Submit(state, kBot, game::Kings, 200);
  // The bot leads with 200: 200 + 30 - 200 to 200 + 150 - 200.
  ASSERT_TRUE(Generate(state));
  // The average of 900 has to drop out once the player has a score. If it still counted, the band
  // would start at 900 + 30 - 200 = 730.
  EXPECT_NE(BotTurnGenerator::Trace().find("\nminTurnScore 30\nmaxTurnScore 150"), std::string::npos);
}

TEST_F(BotTurnGeneratorTest, ALosingBotsZeroChanceRisesFromSixScoredSlots) {
  SetStats(3);
  struct Case {
    std::size_t scored;
    const char* line;
  };
  // The expected values fit 80 * (n - 5) / 7 from six scored slots on: 6 gives 80 / 7 = 11.43 and
  // 12 gives 80. The 5 and 6 cases hold the step where the chance sets in. The digits are compared
  // as text, so the number format is pinned too.
  for (const Case c : {Case{0, "\nzeroChance 0\n"}, Case{5, "\nzeroChance 0\n"}, Case{6, "\nzeroChance 11.428572\n"},
                       Case{12, "\nzeroChance 80\n"}}) {
    game::MatchGameState state = State("zero-" + std::to_string(c.scored), kEasy.etid, true);
    SubmitBotSlots(state, ScoreTypes(kAllSlots.begin(), kAllSlots.begin() + static_cast<long>(c.scored)));
    ASSERT_TRUE(Generate(state)) << c.scored;
    EXPECT_NE(BotTurnGenerator::Trace().find(c.line), std::string::npos) << BotTurnGenerator::Trace();
  }
}

TEST_F(BotTurnGeneratorTest, AWinningLeaderScratchesRoyalFlushOnlyOnceSumIsScored) {
  SetStats(12, 10, 5);
  // Open: FiveOfAKind and RoyalFlush. A full house fills neither, so RoyalFlush is scratched.
  game::MatchGameState state = State(IdWithRoll([](std::int32_t) { return true; }), kHard.etid, true);
  // Eleven slots at 100 each put the bot at 1100 against 0, so it is both the winner and the
  // leader, late enough in the match for a scratch.
  SubmitBotSlots(state, AllBut({game::FiveOfAKind, game::RoyalFlush}));
  const std::optional<BotTurn> turn = Generate(state);
  ASSERT_TRUE(turn);
  ASSERT_EQ(turn->scores.size(), 1);
  EXPECT_EQ(turn->scores.Get(0).type(), game::RoyalFlush);
  EXPECT_EQ(turn->scores.Get(0).score(), 0);
  EXPECT_EQ(turn->turnScore, 0);
  // A scratch uses no cards but still carries the five-card hand it was made with.
  EXPECT_TRUE(turn->scores.Get(0).cards().empty());
  EXPECT_EQ(turn->scores.Get(0).hand_size(), 5);
  const ScoreMap fills = ScoringRules::GetPossibleScores(turn->scores.Get(0).hand(), false, false);
  EXPECT_FALSE(fills.Contains(game::RoyalFlush) || fills.Contains(game::FiveOfAKind))
      << RenderCards(turn->scores.Get(0).hand());

  // Open: Sum and RoyalFlush. Every hand fills Sum: no scratch, a normal turn instead.
  game::MatchGameState sumOpen = State(state.match_id(), kHard.etid, true);
  SubmitBotSlots(sumOpen, AllBut({game::Sum, game::RoyalFlush}));
  const std::optional<BotTurn> normal = Generate(sumOpen);
  ASSERT_TRUE(normal);
  EXPECT_GT(normal->turnScore, 0);
  EXPECT_NE(BotTurnGenerator::Trace().find("\nGenerateZeroTurn No Possible Scores\nGenerateTurn Success"),
            std::string::npos);
}

struct BonusCase {
  const char* name;
  // Tens, Jacks, Queens, Kings, Aces as scored before; Jacks is the one slot left open.
  std::vector<std::int32_t> upper;
  std::int32_t bonusPoints;
};

TEST_F(BotTurnGeneratorTest, TheUpperBonusComesWithTheSlotThatCrossesTheThreshold) {
  SetStats(12, 10, 5);
  const std::vector<BonusCase> cases = {
      // 40 + 30 + 160 + 200 = 430: any Jacks slot lifts it to 450 or more.
      {"Crossing", {40, 0, 30, 160, 200}, 350},
      // Already 460: the bonus was earned before.
      {"AlreadyEarned", {50, 0, 60, 150, 200}, 0},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::MatchGameState state = State("bonus", kHard.etid, true);
    SubmitBotSlots(state, AllBut({game::Jacks}), c.upper);
    const std::optional<BotTurn> turn = Generate(state);
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn->scores.Get(0).type(), game::Jacks);
    EXPECT_EQ(turn->bonusPoints, c.bonusPoints);
    // `turn` is const, so this picks the overload that copies the slots, and `turn->scores` can
    // still be compared below.
    const game::MatchGameStateTurn recorded = turn->CreatePlayerTurn();
    EXPECT_EQ(recorded.player_id(), kBot);
    EXPECT_EQ(recorded.score(), game::TotalScore(turn->scores.Get(0)) + c.bonusPoints);
    EXPECT_EQ(recorded.bonus_points(), c.bonusPoints);
    EXPECT_EQ(recorded.scores_size(), 1);
  }
}

// --- Hands and scratches ------------------------------------------------------

TEST(BotTurnGeneratorHandsTest, EveryRisingSequenceOfValuesThenTheFourRoyalFlushes) {
  Engine::Random::InitState(5);
  const std::vector<BotTurnGenerator::Cards> hands = BotTurnGenerator::GenerateAllHands();
  ASSERT_EQ(hands.size(), 130u);
  std::vector<std::vector<int>> sequences;
  std::vector<std::string> royalFlushes;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const BotTurnGenerator::Cards& hand = hands[i];
    ASSERT_EQ(hand.size(), 5);
    std::vector<int> values;
    for (const game::Card& card : hand) values.push_back(card.value());
    // Ten to Ace in a row is also one of the 126 sequences and must come in mixed suits there. In
    // a single suit it would be taken for a royal flush here, and both totals below would be off
    // by one.
    if (ScoringRules::GetPossibleScores(hand, false, false).Contains(game::RoyalFlush)) {
      royalFlushes.push_back(RenderCards(hand));
      continue;
    }
    // Puts every ordinary hand before index 126, which leaves the last four places to the royal
    // flushes.
    ASSERT_LT(i, 126u);
    const bool joker = values.back() == game::Joker;
    if (joker) {
      // Five equal values: four of them and a Joker of Spades or Clubs.
      EXPECT_EQ(std::count(values.begin(), values.end(), values.front()), 4) << RenderCards(hand);
      EXPECT_LE(hand[4].suit(), game::Clubs);
      // Counts the Joker as the fifth equal card, so the hand takes its place in the order as,
      // say, five Tens.
      values.back() = values.front();
    }
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << RenderCards(hand);
    // Lexicographic order, each sequence once.
    if (!sequences.empty()) {
      // Strictly less covers both rules at once: a repeated sequence fails just like one out of
      // order.
      EXPECT_LT(sequences.back(), values) << RenderCards(hand);
    }
    sequences.push_back(values);
  }
  // Every rising sequence of five out of five values, four equal ones with a higher fifth included.
  EXPECT_EQ(sequences.size(), 126u);
  EXPECT_EQ(royalFlushes,
            (std::vector<std::string>{"Ts Js Qs Ks As", "Tc Jc Qc Kc Ac", "Th Jh Qh Kh Ah", "Td Jd Qd Kd Ad"}));
}

struct TierCase {
  const char* name;
  ScoreTypes open;
  // The scratched slot is one of these; none expected when empty.
  ScoreTypes scratches;
  // The text the trace must end with. It tells the two refusals apart: no tier open, or no hand
  // that avoids every open slot.
  const char* traceEnd;
};

TEST(BotTurnGeneratorZeroTest, TheTieredScratchTakesTheFirstOpenTier) {
  Engine::Random::InitState(6);
  const std::vector<TierCase> cases = {
      {"NothingOpen", {}, {}, "\nGEN ZERO TURN\nGEN ZERO TURN NULL"},
      // The first tier is open, but with Sum open too every hand fills a slot.
      {"SumOpen", {game::Sum, game::RoyalFlush}, {}, "\nGenerateZeroTurn No Possible Scores"},
      {"FirstTier",
       {game::FiveOfAKind, game::RoyalFlush, game::SmallRun},
       {game::FiveOfAKind, game::RoyalFlush},
       "\nGenerateZeroTurn Success"},
      {"LastTier", {game::SmallRun}, {game::SmallRun}, "\nGenerateZeroTurn Success"},
      {"UpperSlotsAreNoTier", {game::Tens, game::FullHouse}, {game::FullHouse}, "\nGenerateZeroTurn Success"},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreTypes scored = AllBut(c.open);
    const std::string before = BotTurnGenerator::Trace();
    const std::optional<BotTurn> turn = BotTurnGenerator::GenerateZeroTurn(scored);
    // A direct call to GenerateZeroTurn adds to the trace instead of starting it afresh, so the
    // text from before the call is cut off by its length.
    const std::string trace = BotTurnGenerator::Trace().substr(before.size());
    EXPECT_EQ(trace.substr(trace.size() - std::string(c.traceEnd).size()), c.traceEnd) << trace;
    ASSERT_EQ(turn.has_value(), !c.scratches.empty());
    if (!turn) continue;
    const game::PlayerTurnScore& slot = turn->scores.Get(0);
    EXPECT_TRUE(Holds(c.scratches, slot.type()));
    EXPECT_EQ(slot.score(), 0);
    for (const game::PlayerTurnScore& filled : ScoringRules::GetPossibleScores(slot.hand(), false, false)) {
      // Not only the scratched slot counts. With Tens and FullHouse open the hand must fill
      // neither, otherwise the bot would give up points it could have scored.
      EXPECT_TRUE(Holds(scored, filled.type())) << RenderCards(slot.hand());
    }
  }
}

// --- Many seeded matches ---------------------------------------------------------

// The bot's face total of the upper slots: where the upper bonus is decided.
std::int32_t UpperFace(const game::MatchGameState& state) {
  std::int32_t face = 0;
  for (const game::PlayerTurnScore& slot : game::GetPlayerTurnScores(state, kBot)) {
    // Adds up score() and leaves TotalScore() aside, to match how the bonus check in the
    // whole-match test advances the face total.
    if (ScoringRules::IsTopScore(slot.type())) face += slot.score();
  }
  return face;
}

// Reads the number after the first occurrence of the label; parsing stops at the line break. A
// missing label gives INT32_MIN, so an upper-limit check against it fails instead of passing
// unnoticed.
std::int32_t TraceNumber(const std::string& trace, const std::string& label) {
  const std::size_t at = trace.find(label);
  return at == std::string::npos ? INT32_MIN : std::stoi(trace.substr(at + label.size()));
}

struct SeriesCase {
  const char* name;
  Tuning tuning;
  std::string mode;
};

TEST_F(BotTurnGeneratorTest, WholeTurnBasedMatchesKeepToTheRules) {
  SetStats(12, 10, 5);  // lost half of the bot games: Hard wins, Easy loses, the duel rolls per match
  const std::vector<SeriesCase> cases = {
      {"Hard", kHard, "classic_tb"}, {"Easy", kEasy, "classic_tb"}, {"Duel", kDuel, "duel_journey"}};
  int winningMatches = 0;
  int losingMatches = 0;
  int scratches = 0;
  int convertedHands = 0;
  for (const SeriesCase& c : cases) {
    for (int match = 0; match < 6; ++match) {
      // Reseeds both sources for each match, so a failing match plays out the same whatever the
      // matches before it drew.
      Engine::Random::InitState(static_cast<std::uint32_t>(1000 + match));
      Common::ListExtensions::SeedShared(1000 + match);
      const std::string id = std::string(c.name) + "-" + std::to_string(match);
      SCOPED_TRACE(id);
      game::MatchGameState state = State(id, c.tuning.etid, true);
      ScoreTypes botSlots;
      bool botWin = false;
      // Thirteen rounds, one for each slot, so both sides end with every slot used and the match
      // can be complete.
      for (int round = 0; round < 13; ++round) {
        Submit(state, kMe, kAllSlots[static_cast<std::size_t>(round)], Engine::Random::Range(0, 250));
        // The face total and both scores are read before the bot's turn is submitted, because the
        // leader and bonus rules refer to the state the generator saw.
        const std::int32_t faceBefore = UpperFace(state);
        const std::int32_t botScore = game::GetPlayer(state, kBot, false)->score();
        const std::int32_t myScore = game::GetPlayer(state, kMe, false)->score();
        const std::optional<BotTurn> turn = Generate(state, c.mode);
        // A copy, because Trace() returns a reference to text that the next call replaces.
        const std::string trace = BotTurnGenerator::Trace();
        ASSERT_TRUE(turn) << trace;
        botWin = trace.rfind("botWin? true", 0) == 0;
        ASSERT_EQ(turn->scores.size(), 1);
        const game::PlayerTurnScore& slot = turn->scores.Get(0);
        // Slots scored before this turn. The limits below count from it: 6 for Sum, RoyalFlush and
        // a losing bot's scratch, 4 for FiveOfAKind, 11 for a leader's scratch.
        const auto n = static_cast<std::int32_t>(botSlots.size());

        ASSERT_FALSE(Holds(botSlots, slot.type())) << trace;
        EXPECT_EQ(turn->playerId, kBot);
        EXPECT_EQ(turn->secondsLeft, 0);
        if (turn->turnScore == 0) {
          ++scratches;
          const bool losingLate = !botWin && n >= 6;
          const bool leaderLate = botWin && botScore > myScore && n >= 11 &&
                                  (slot.type() == game::RoyalFlush || slot.type() == game::FiveOfAKind);
          // The third way to a scratch, open to either kind of bot at any time: no hand gave a
          // usable slot, so the generator fell back to giving one up.
          const bool fallBack = trace.find("\nNo possible scores\nGEN ZERO TURN") != std::string::npos;
          EXPECT_TRUE(losingLate || leaderLate || fallBack) << trace;
          EXPECT_EQ(slot.score(), 0);
        } else {
          EXPECT_FALSE(slot.type() == game::Sum && n < 6) << trace;
          EXPECT_FALSE(slot.type() == game::FiveOfAKind && botWin && n < 4) << trace;
          EXPECT_FALSE(slot.type() == game::RoyalFlush && !(botWin && n >= 6)) << trace;
          EXPECT_EQ(turn->turnScore, game::TotalScore(slot));
          // The hand really makes the slot, Jokers and repeat bonuses included.
          const ScoreMap made = ScoringRules::GetPossibleScores(slot.hand(), Holds(botSlots, game::RoyalFlush),
                                                                Holds(botSlots, game::FiveOfAKind));
          const game::PlayerTurnScore* same = made.Find(slot.type());
          ASSERT_NE(same, nullptr) << RenderCards(slot.hand()) << "\n" << trace;
          EXPECT_EQ(same->score(), slot.score()) << RenderCards(slot.hand());
          // A card turned into a Joker is turned in the slot's cards and in its hand alike.
          for (const game::Card& card : slot.cards()) {
            EXPECT_TRUE(std::any_of(slot.hand().begin(), slot.hand().end(),
                                    [&](const game::Card& held) {
                                      return held.unique() == card.unique() && held.suit() == card.suit() &&
                                             held.value() == card.value();
                                    }))
                << RenderCards(slot.cards()) << " of " << RenderCards(slot.hand());
          }
          // Generated hands hold a Joker only fifth, after four equal values; any other is a conversion.
          const auto jokers = std::count_if(slot.hand().begin(), slot.hand().end(),
                                            [](const game::Card& card) { return card.value() == game::Joker; });
          // A single Joker in fifth place is left out even if it came from a conversion, so the
          // count can be too low but not too high. That is enough for the check above 0 at the
          // end.
          if (jokers > 1 || (jokers == 1 && slot.hand(4).value() != game::Joker)) ++convertedHands;
          if (trace.find("\nPreferred Score") != std::string::npos) {
            // Only the upper end is checked, and only when the trace reports a preferred score;
            // other turns are not held to the band here.
            EXPECT_LE(turn->turnScore, TraceNumber(trace, "\nmaxTurnScore ")) << trace;
          }
        }

        const std::int32_t faceAfter = faceBefore + (ScoringRules::IsTopScore(slot.type()) ? slot.score() : 0);
        // Both halves are needed, so that the bonus is paid once: a step from 430 to 450 crosses,
        // while a further slot after 460 does not.
        const bool crosses =
            faceBefore < ScoringRules::BonusScoreThreshold && faceAfter >= ScoringRules::BonusScoreThreshold;
        EXPECT_EQ(turn->bonusPoints, crosses ? ScoringRules::BonusScorePoints : 0) << faceBefore << " " << faceAfter;

        // Comes after the checks, which need the slots as they were before this turn. Earlier, the
        // slot would be found among those already scored.
        botSlots.push_back(slot.type());
        ASSERT_TRUE(game::SubmitMatchTurn(state, turn->CreatePlayerTurn()));
      }
      EXPECT_TRUE(game::CheckComplete(state));
      // `botWin` holds the decision of the last round, which stands for the whole match because
      // the decision is the same on every turn.
      ++(botWin ? winningMatches : losingMatches);
    }
  }
  // The series must reach both kinds of bot and some scratches to mean anything.
  EXPECT_GT(winningMatches, 0);
  EXPECT_GT(losingMatches, 0);
  EXPECT_GT(scratches, 0);
  EXPECT_GT(convertedHands, 0);
}

TEST_F(BotTurnGeneratorTest, ClassicTotalsStayInTheirTuningsBandOverManyMatches) {
  for (const Tuning& t : {kClassic, kAlwaysWins, kAlwaysLoses, kFloorBound}) {
    for (int match = 0; match < 60; ++match) {
      Engine::Random::InitState(static_cast<std::uint32_t>(match));
      // Runs from 0 to 2499, so references fall below the floor, inside the range and above the
      // ceiling of 1500.
      const std::int32_t reference = Engine::Random::Range(0, 2500);
      game::MatchGameState state = State("c-" + std::to_string(match), t.etid, false);
      ASSERT_TRUE(game::SubmitMatchTurn(state, game::CreatePlayerTurn(kMe, reference, 0, {}, 60)));
      const std::optional<BotTurn> turn = Generate(state, "classic");
      ASSERT_TRUE(turn);
      const std::int32_t base = std::clamp(reference, t.minBotScore, t.maxBotScore);
      const std::int32_t offset = turn->turnScore - base;
      // The offset shows the outcome without reading the generator's decision: a win adds at least
      // 20, a loss adds nothing or takes away. The test on the percentage sends a bot that cannot
      // win to the loss checks whatever its offset.
      if (offset >= t.win.low && t.winPercentage > 0) {
        EXPECT_LT(offset, t.win.high) << reference;
        continue;
      }
      // Getting here means the bot lost, which a difficulty of 100 percent rules out.
      ASSERT_LT(t.winPercentage, 100) << reference;
      // A loss: the lose offsets, or up to 50 (at least) above the floor when they would pass it.
      const bool squeezed = base - t.lose.high < t.minBotScore;
      // Base 155 with floor 100 and offsets 10 to 60: 95 would pass the floor, so the bound is
      // max(55, 50) = 55 and the totals run from 101 to 145. At base 120 the distance is only 20,
      // the bound is raised to 50, and totals down to 71 are allowed although they lie below the
      // floor.
      const std::int32_t high = squeezed ? std::max(base - t.minBotScore, 50) : t.lose.high;
      const std::int32_t low = squeezed && high < t.lose.low ? 0 : t.lose.low;
      EXPECT_GE(-offset, low) << reference;
      EXPECT_LT(-offset, high) << reference;
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
