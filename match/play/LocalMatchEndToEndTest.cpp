/*
 * Plays whole local matches through the driver, from the first deal to the paid rewards, and
 * checks the scores, the player record and the transcripts. A test builds a Table, which owns a
 * fresh bed and driver, calls Play with a seed and compares the returned Result with what the
 * record now holds. ExpectResolved gathers the checks that both match models share, and the small
 * helpers above it reduce turns and grants to values that compare easily. The tests rely on a
 * match being fixed by its id, model and seed, so one Table must be gone before the next one is
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "match/testing/GoldenFile.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/IStats.h"
#include "player/testing/FakeStats.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::LocalMatchDriver;
using Model = LocalMatchDriver::Model;
using Submission = LocalMatchDriver::Submission;

// The id on the bot's turns and on a match it wins; a draw is reported as 0 instead.
constexpr std::int64_t kBot = -1;

// One bed, its driver and a local zone fixed to UTC, so that local days do
// not depend on the machine.
class Table {
 public:
  // The zone is set first so that it already holds while the bed and the driver are built.
  Table() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    bed = std::make_unique<Testing::MatchTestBed>(LocalMatchDriver::Pack());
    // After the bed, whose content doubles would stand in for these managers.
    ServiceLocator::SetUpDefaults();
    // The driver works on the bed it is given here, so the bed has to exist first and outlive it.
    driver = std::make_unique<LocalMatchDriver>(*bed);
  }
  ~Table() {
    // Reset by hand in reverse order of construction. Left to the members' own destructors, both
    // would still be alive when the zone is put back, because members are destroyed only after
    // this body has run.
    driver.reset();
    bed.reset();
    Common::TimeZoneInfo::ResetLocal();
  }
  // The local zone is shared by the whole process, and a second owner of this table's cleanup
  // would reset it too early.
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Seeds right before playing, so that nothing drawn earlier shifts the sequence and the match
  // depends on the arguments alone. Turns go in as commands unless the caller asks for the turn
  // handler.
  LocalMatchDriver::Result Play(const std::string& matchId, Model model, std::uint32_t seed,
                                Submission submission = Submission::Commands) {
    driver->Seed(seed);
    return driver->Play(matchId, model, submission);
  }
  // Counts the recorded calls for one action, so an event reported twice shows up as 2.
  std::size_t CountsOf(StatsAction action) {
    const auto& counts = bed->Stats().Counts;
    return static_cast<std::size_t>(std::count_if(
        counts.begin(), counts.end(), [action](const FakeStats::CountCall& count) { return count.Action == action; }));
  }
  // Reads the balance at the bed's own clock, not at the machine's time.
  std::int32_t Gems() {
    return bed->ActivePlayer().GetResourceValue(KnownETs::PremiumCurrency, bed->Clock.GameTime(), true);
  }
  std::int64_t Me() { return bed->Record().id(); }

  std::unique_ptr<Testing::MatchTestBed> bed;
  std::unique_ptr<LocalMatchDriver> driver;
};

// A set drops repeats: 13 scores that leave 13 types prove that no slot was filled twice.
std::set<game::ScoreType> SlotTypes(const std::vector<game::MatchGameStateTurn>& turns) {
  std::set<game::ScoreType> types;
  for (const game::MatchGameStateTurn& turn : turns) {
    for (const game::PlayerTurnScore& score : turn.scores()) types.insert(score.type());
  }
  return types;
}

// Adds the turns' full scores, which already hold the upper bonus and the time points. The single
// turn of the golden classic match gives 2590 + 350 + 110 = 3050.
std::int32_t SumOfScores(const std::vector<game::MatchGameStateTurn>& turns) {
  std::int32_t sum = 0;
  for (const game::MatchGameStateTurn& turn : turns) sum += turn.score();
  return sum;
}

// Keeps the order and any repeats, so comparing the result with an expected list also catches a
// grant paid twice.
std::vector<std::pair<game::GrantType, std::int32_t>> Granted(const std::vector<game::Grant>& grants) {
  std::vector<std::pair<game::GrantType, std::int32_t>> granted;
  for (const game::Grant& grant : grants) granted.emplace_back(grant.grant_type(), grant.grant_amount());
  return granted;
}

// The outcome matches the final scores, and the resolution paid exactly the
// tuning's rewards for it and left the record as a resolved local match.
void ExpectResolved(Table& table, const std::string& matchId, const LocalMatchDriver::Result& result,
                    std::int32_t winGems, std::int32_t loseGems, std::int32_t winTrophies) {
  // at() throws when the record has no such match, which fails the test here rather than comparing
  // against an empty record.
  const game::LocalMatch& local = table.bed->Record().local_matches().at(matchId);
  EXPECT_EQ(local.status(), "Complete");
  // Seat 0 is the player's and seat 1 the bot's.
  EXPECT_EQ(local.game_state().players(0).score(), result.myScore);
  EXPECT_EQ(local.game_state().players(1).score(), result.botScore);
  EXPECT_EQ(result.myScore, SumOfScores(result.myTurns));
  EXPECT_EQ(result.botScore, SumOfScores(result.botTurns));

  // Equal scores give 0, which is neither the player's id nor the bot's.
  const std::int64_t expectedWinner = result.myScore > result.botScore   ? table.Me()
                                      : result.botScore > result.myScore ? kBot
                                                                         : 0;
  EXPECT_EQ(result.winner, expectedWinner);
  const bool won = result.winner == table.Me();
  using Grants = std::vector<std::pair<game::GrantType, std::int32_t>>;
  // A draw takes the second branch as well: it pays the losing gems and no trophies.
  const Grants expected = won ? Grants{{game::ResourceGrant, winGems}, {game::CounterGrant, winTrophies}}
                              : Grants{{game::ResourceGrant, loseGems}};
  EXPECT_EQ(Granted(result.grants), expected);
  // Compares whole balances, not differences, so it holds only for the first match on a fresh
  // table. A second match would add its reward to the first one's.
  EXPECT_EQ(table.Gems(), won ? winGems : loseGems);
  EXPECT_EQ(table.bed->ActivePlayer().GetCounterValue(LocalMatchDriver::TrophyCounter), won ? winTrophies : 0);

  const game::Player& record = table.bed->Record();
  EXPECT_EQ(record.player_turn_states().count(matchId), 0u) << "resolution forgets the turn state";
  // Stops here when the list is empty, since the next check reads its first element.
  ASSERT_EQ(record.resolved_matches_size(), 1);
  EXPECT_EQ(record.resolved_matches(0), matchId);
  EXPECT_EQ(table.bed->ActivePlayer().GetCounterValue(Player::Counter_MatchesStarted), 1);
  EXPECT_EQ(record.player_stats().games_played(), 0) << "a local match is not counted in the match statistics";
}

TEST(LocalMatchEndToEndTest, AClassicMatchFillsTheCardInOneTimedTurnAgainstOneBotTotal) {
  Table table;
  // The match of the golden transcript, whose numbers were checked by hand.
  const LocalMatchDriver::Result result = table.Play("golden-classic", Model::Classic, 2024);

  ASSERT_EQ(result.myTurns.size(), 1u);
  ASSERT_EQ(result.botTurns.size(), 1u);
  const game::MatchGameStateTurn& mine = result.myTurns[0];
  // Both checks are needed: 13 scores alone could repeat a slot, and the set below shows that they
  // do not.
  ASSERT_EQ(mine.scores_size(), 13);
  EXPECT_EQ(SlotTypes(result.myTurns).size(), 13u) << "every slot once";
  EXPECT_NE(result.transcript.find(std::string("slot 1: deal ") + LocalMatchDriver::ClassicCuratedDeal),
            std::string::npos)
      << "the first slot is dealt from the tuning's curated deck";

  // The card's 13 slots add up to 2590 with an upper face total of 470, which
  // earns the upper bonus of 350; 55 s were left, worth twice as many points.
  EXPECT_EQ(mine.bonus_points(), 350);
  EXPECT_EQ(mine.seconds_left(), 55);
  EXPECT_EQ(mine.score(), 2590 + 350 + 2 * 55);

  const game::MatchGameStateTurn& bot = result.botTurns[0];
  EXPECT_EQ(bot.player_id(), kBot);
  EXPECT_EQ(bot.scores_size(), 0) << "a classic bot turn is a total";
  EXPECT_GE(bot.seconds_left(), 30);
  EXPECT_LT(bot.seconds_left(), 180);

  const game::LocalMatch& local = table.bed->Record().local_matches().at("golden-classic");
  // Counts the turns of both sides, one each, whereas turns_completed further down counts the
  // player's alone.
  EXPECT_EQ(local.turn_count(), 2);
  ExpectResolved(table, "golden-classic", result, LocalMatchDriver::ClassicWinGems, LocalMatchDriver::ClassicLoseGems,
                 LocalMatchDriver::ClassicWinTrophies);

  const game::Player& record = table.bed->Record();
  EXPECT_EQ(record.turns_completed(), 1);
  EXPECT_EQ(record.daily_turns_completed(), 1);
  EXPECT_EQ(record.daily_leaderboard_state().player_history_turns_recorded(), 1);
  // 3050 - 350 = 2700: the points for the time left stay in, only the upper bonus goes.
  EXPECT_EQ(record.daily_leaderboard_state().player_history_best_turn(), mine.score() - mine.bonus_points())
      << "the best turn leaves the upper bonus out";
  EXPECT_EQ(record.player_stats().best_turn(), 0) << "local turns do not count as best turns";
}

TEST(LocalMatchEndToEndTest, ATurnBasedMatchAlternatesTwentySixSingleSlotTurns) {
  Table table;
  const LocalMatchDriver::Result result = table.Play("tb-1", Model::TurnBased, 7);

  const game::LocalMatch& local = table.bed->Record().local_matches().at("tb-1");
  const game::MatchGameState& state = local.game_state();
  EXPECT_TRUE(state.enable_turn_based());
  EXPECT_EQ(state.mode(), "classic_tb");
  // The loop below indexes 26 turns, so a shorter list must end the test first.
  ASSERT_EQ(state.submitted_turns_size(), 26);
  for (int i = 0; i < 26; ++i) {
    // The player opens, so even indexes are the player's and odd ones the bot's: turn 0 is mine
    // and turn 25 is the bot's last.
    EXPECT_EQ(state.submitted_turns(i).player_id(), i % 2 == 0 ? table.Me() : kBot) << "turn " << i;
    EXPECT_EQ(state.submitted_turns(i).scores_size(), 1) << "turn " << i;
  }
  EXPECT_EQ(local.turn_count(), 26);
  ASSERT_EQ(result.myTurns.size(), 13u);
  ASSERT_EQ(result.botTurns.size(), 13u);
  EXPECT_EQ(SlotTypes(result.myTurns).size(), 13u) << "my every slot once";
  EXPECT_EQ(SlotTypes(result.botTurns).size(), 13u) << "the bot's every slot once";

  // Each turn scores its slot; the upper bonus rides on one turn at most, the one that crosses the threshold.
  int bonusTurns = 0;
  for (const game::MatchGameStateTurn& turn : result.myTurns) {
    // No seconds are left over in this model, which is why the score checked next has no time
    // term, unlike the classic one.
    EXPECT_EQ(turn.seconds_left(), 0);
    EXPECT_EQ(turn.score(), game::TotalScore(turn.scores(0)) + turn.bonus_points());
    if (turn.bonus_points() > 0) ++bonusTurns;
  }
  // The bonus is earned once the upper slots' own points reach 450.
  int upperFaceTotal = 0;
  for (const game::MatchGameStateTurn& turn : result.myTurns) {
    const game::PlayerTurnScore& slot = turn.scores(0);
    // Takes the enum values from Tens up to Aces as the upper slots, so a type added between them
    // would be counted too. The bonus must stay out of this sum, or the threshold would be tested
    // against points that it granted itself.
    if (slot.type() >= game::Tens && slot.type() <= game::Aces) upperFaceTotal += slot.score();
  }
  // A total of 450 expects one bonus turn, a total of 449 none.
  EXPECT_EQ(bonusTurns, upperFaceTotal >= 450 ? 1 : 0) << "upper face total " << upperFaceTotal;

  ExpectResolved(table, "tb-1", result, LocalMatchDriver::TurnBasedWinGems, LocalMatchDriver::TurnBasedLoseGems,
                 LocalMatchDriver::TurnBasedWinTrophies);
  // Half of the match's 26 turns: the bot's 13 leave the player's counters alone.
  EXPECT_EQ(table.bed->Record().turns_completed(), 13) << "one turn end per turn of mine";
  EXPECT_EQ(table.bed->Record().daily_leaderboard_state().player_history_turns_recorded(), 13);
}

// Many seeds walk the rarer paths (reshuffles, Jokers, scratches, bot
// scratches late in the match): every match completes with a consistent deck
// (the driver checks it after each hand command) and a consistent outcome.
TEST(LocalMatchEndToEndTest, MatchesUnderManySeedsCompleteWithConsistentDecksAndOutcomes) {
  struct Case {
    Model model;
    const char* name;
    std::int32_t winGems;
    std::int32_t loseGems;
    std::int32_t winTrophies;
  };
  const Case cases[] = {
      {Model::Classic, "classic", LocalMatchDriver::ClassicWinGems, LocalMatchDriver::ClassicLoseGems,
       LocalMatchDriver::ClassicWinTrophies},
      {Model::TurnBased, "turn-based", LocalMatchDriver::TurnBasedWinGems, LocalMatchDriver::TurnBasedLoseGems,
       LocalMatchDriver::TurnBasedWinTrophies},
  };
  for (const Case& c : cases) {
    // Gathers the distinct winners over one model's seeds; more than one entry means that the
    // outcome changed with the seed.
    std::set<std::int64_t> winners;
    for (std::uint32_t seed = 100; seed < 108; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      // A new table for each seed, because ExpectResolved demands exactly one resolved match and
      // balances that hold a single reward.
      Table table;
      const std::string id = std::string(c.name) + "-" + std::to_string(seed);
      LocalMatchDriver::Result result;
      // A throw ends the whole test, with the remaining seeds unplayed; the trace above names the
      // model and the seed that caused it.
      ASSERT_NO_THROW(result = table.Play(id, c.model, seed));
      ExpectResolved(table, id, result, c.winGems, c.loseGems, c.winTrophies);
      EXPECT_EQ(SlotTypes(result.myTurns).size(), 13u);
      winners.insert(result.winner);
    }
    // Varied outcomes are asked of the classic model only; for the other one the eight seeds may
    // all end alike.
    if (c.model == Model::Classic) {
      EXPECT_GE(winners.size(), 2u) << "the classic bot both wins and loses";
    }
  }
}

// The transcript of one seeded match per model, kept with the tests.
TEST(LocalMatchEndToEndTest, SeededMatchesPlayAsTheGoldenTranscriptsRecord) {
  struct Case {
    Model model;
    const char* file;
    const char* matchId;
  };
  const Case cases[] = {{Model::Classic, "golden_classic.txt", "golden-classic"},
                        {Model::TurnBased, "golden_turn_based.txt", "golden-turn-based"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string transcript;
    {
      // Scoped so that this table is destroyed before the next one is made. Otherwise its
      // destructor would reset the zone that the second table had set.
      Table table;
      transcript = table.Play(c.matchId, c.model, 2024).transcript;
    }
    {
      Table again;
      // Replaying comes before the file check, so a match that is not repeatable is reported as
      // such and not just as a difference from the file.
      EXPECT_EQ(again.Play(c.matchId, c.model, 2024).transcript, transcript) << "the same seeds replay the same match";
    }
    // An empty string means that the transcript agrees with the file; anything else is the text of
    // the failure.
    const std::string mismatch =
        Testing::GoldenFile::Check(std::string(VEVIDU_MATCH_TESTDATA_DIR) + "/" + c.file, transcript);
    if (!mismatch.empty()) ADD_FAILURE() << mismatch;
  }
}

// The match screen submits turns and ends the match through the turn handler:
// under the same seeds it plays the very match the commands play, pays the
// same rewards, and reports each turn of the player's and the match end once.
TEST(LocalMatchEndToEndTest, TheTurnHandlerPlaysTheSameMatchesAsTheCommands) {
  struct Case {
    Model model;
    const char* name;
    std::size_t turnsOfMine;
    std::int32_t winGems;
    std::int32_t loseGems;
    std::int32_t winTrophies;
  };
  const Case cases[] = {
      {Model::Classic, "classic", 1, LocalMatchDriver::ClassicWinGems, LocalMatchDriver::ClassicLoseGems,
       LocalMatchDriver::ClassicWinTrophies},
      {Model::TurnBased, "turn-based", 13, LocalMatchDriver::TurnBasedWinGems, LocalMatchDriver::TurnBasedLoseGems,
       LocalMatchDriver::TurnBasedWinTrophies},
  };
  for (const Case& c : cases) {
    // The id is built from the model and the seed, and both ways of playing get the same one, so
    // the submission is all that differs between the two transcripts.
    for (const std::uint32_t seed : {2024u, 103u, 106u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const std::string id = std::string(c.name) + "-" + std::to_string(seed);
      std::string byCommands;
      {
        Table table;
        byCommands = table.Play(id, c.model, seed).transcript;
      }
      Table table;
      LocalMatchDriver::Result handled;
      ASSERT_NO_THROW(handled = table.Play(id, c.model, seed, Submission::Handler));
      // Compared by hand so that a failure shows a diff with its legend.
      if (handled.transcript != byCommands) {
        ADD_FAILURE() << "The handler played another match (- commands, + handler):\n"
                      << Testing::GoldenFile::Diff(byCommands, handled.transcript);
      }
      ExpectResolved(table, id, handled, c.winGems, c.loseGems, c.winTrophies);
      // 1 for classic and 13 for turn-based: the bot's turns are not reported.
      EXPECT_EQ(table.CountsOf(StatsAction::turn_finished), c.turnsOfMine);
      EXPECT_EQ(table.CountsOf(StatsAction::game_finished), 1u);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
