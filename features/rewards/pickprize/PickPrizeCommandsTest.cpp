/*
 * Checks the pick-a-prize commands by what they leave in the run record, the wallet and the random
 * stream. The longest test plays a table of steps on one bed through RunSteps, where each step
 * starts from what the step before left, so the order of the rows matters. The other tests use
 * small ladders of their own. Chances of 0 or 100 and loot with a fixed landing place make the
 * outcomes certain, so no test depends on luck.
 */
#include "features/rewards/pickprize/PickPrizeCommands.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "content/grants/RandomManager.h"
#include "engine/core/TestLogSink.h"
#include "features/rewards/pickprize/testing/PickPrizeTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Bed = PickPrizeTestBed;
using google::protobuf::util::MessageDifferencer;
using Draw = std::pair<std::int32_t, std::int32_t>;

constexpr std::int32_t Etid = KnownETs::FeaturePickPrize;
// Stamps are counted in seconds from the bed's start, so a negative number cannot be mistaken for
// the end of a cooldown that began after it.
constexpr std::int32_t NoStamp = -1;

// A ladder whose rolls are certain: stage 1 and 3 always lose when they may
// roll (chance 100), stage 2 always wins its tile.
Bed::Options CertainLadder() {
  Bed::Options options;
  // The list is indexed from 0, and index 0 has a lose chance of 100 as well: the first step shows
  // that a new run's first stage does not roll it. The 10 coins at index 2 would appear only if
  // the tile roll failed.
  options.Stages = {
      {.MinLose = 100, .MaxLose = 100, .Loot = {{Bed::Hint, 1}}},
      {.MinLose = 100, .MaxLose = 100, .Loot = {{Bed::Hint, 2}}},
      {.TileChance = 100, .Loot = {{Bed::Coins, 10}}},
      {.MinLose = 100, .MaxLose = 100, .Loot = {{Bed::Coins, 60}}},
  };
  // One tile for the one stage with a tile chance, so the reward of index 2 is known in advance.
  options.Tiles = {910001};
  return options;
}

std::int64_t StampOf(const game::PickPrizeState& state) {
  // A record without a timestamp must leave here, since an unset protobuf timestamp reads as the
  // epoch and would give a large negative number below.
  if (!state.has_cooldown_timestamp()) return NoStamp;
  return static_cast<std::int64_t>(
             Common::DateTimeExtensions::ToUnixTime(game::ToDateTime(state.cooldown_timestamp()))) -
         Bed::Start;
}

// One command of a run and what the record, the wallet and the stream
// "Default" read after it.
struct Step {
  // The defaults describe a new run with 100 coins and 20 tickets, so a row names only what
  // differs. Rows use designated initializers, which must follow the order of these fields, so
  // moving a field breaks the rows that name it.
  const char* name;
  game::PlayerCommand command;
  // The bounds of each draw expected from "Default", in order. Left empty, it claims that the
  // command does not draw from that stream.
  std::vector<Draw> defaultDraws;
  // A part of the log text of a refusal. When it is empty, the step checks neither the log nor
  // that the whole record stayed the same.
  const char* error = "";
  // From here to tickets the values are totals after the command, not changes made by it.
  std::int64_t id = 1;
  std::int32_t stage = 0;
  bool lost = false;
  std::int32_t rewards = 0;
  std::int32_t retries = 0;
  std::int32_t completed = 0;
  bool cooldown = false;
  std::int64_t stamp = NoStamp;
  std::int32_t hints = 0;
  std::int32_t coins = 100;
  std::int32_t tickets = 20;
  // Set before the command; -1 leaves the balance.
  std::int32_t setCoins = -1;
  // Seconds added to the game clock before the command. Later steps keep the new time.
  std::int64_t advance = 0;
  // The reward the pick reports; 0 for none.
  std::int32_t rewardSubject = 0;
};

void RunSteps(Bed& bed, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Balance and clock are set before the copy below is taken, so the test's own changes do not
    // count as changes by a refused command.
    if (step.setCoins >= 0) bed.SetBalance(Bed::Coins, step.setCoins);
    bed.At(bed.Now() + step.advance);
    const game::Player before = bed.Bed->Record();
    // The oracle draws what the command should draw from "Default", on a copy.
    game::Player oracleRecord = before;
    RandomManager oracle;
    // The oracle starts from the same stream states as the player but writes to the copy, so its
    // draws leave the real record alone.
    oracle.Init(oracleRecord);
    // Making the same draws in the same order must end in the same state. A range of one value is
    // listed too: a chance of 100 to 100 is the draw {100, 100}, followed by {0, 99} for the roll.
    for (const auto& [min, max] : step.defaultDraws) oracle.RollInclusive(min, max);

    Engine::TestLogSink log;
    const auto result = bed.Run(step.command);
    EXPECT_TRUE(result.successful()) << "a refusal answers OK: a failed command restarts the game";
    if (!std::string(step.error).empty()) {
      // Exactly one line must match, so a refusal that is silent or logged twice fails.
      EXPECT_EQ(log.Matching(step.error).size(), 1U);
      // The comparison covers the whole player record, random streams included, so a refused
      // command may not even draw.
      EXPECT_TRUE(MessageDifferencer::Equals(before, bed.Bed->Record())) << "a refused command changed the record";
    }
    const auto& streams = bed.Bed->Record().rng_state();
    const auto expected = oracleRecord.rng_state().find(RandomManager::DefaultRandomNameState);
    const auto actual = streams.find(RandomManager::DefaultRandomNameState);
    // The stream may be absent from a record, so both sides must have it or both must lack it.
    // EXPECT does not stop the test, which is why the next condition checks both again before
    // reading them.
    EXPECT_EQ(expected == oracleRecord.rng_state().end(), actual == streams.end());
    if (expected != oracleRecord.rng_state().end() && actual != streams.end()) {
      EXPECT_EQ(actual->second, expected->second) << "other draws from \"Default\" than expected";
    }

    const game::PickPrizeState& state = bed.Stored();
    EXPECT_EQ(state.id(), step.id);
    EXPECT_EQ(state.stage(), step.stage);
    EXPECT_EQ(state.lost(), step.lost);
    EXPECT_EQ(state.rewards_size(), step.rewards);
    EXPECT_EQ(state.retry_count(), step.retries);
    EXPECT_EQ(state.completed_count(), step.completed);
    EXPECT_EQ(state.cooldown(), step.cooldown);
    EXPECT_EQ(StampOf(state), step.stamp);
    EXPECT_EQ(bed.Balance(Bed::Hint), step.hints);
    EXPECT_EQ(bed.Balance(Bed::Coins), step.coins);
    EXPECT_EQ(bed.Balance(Bed::Tickets), step.tickets);
    // A lost or refused pick has no reward, and protobuf then reads its subject id as 0, the
    // default of rewardSubject. The other commands return no pick result to look at.
    if (step.command.has_pick_prize()) {
      EXPECT_EQ(result.pick_prize_result().reward().grant_subject_id(), step.rewardSubject);
    }
  }
}

TEST(PickPrizeCommandsTest, RegistersTheFourCases) {
  PlayerCommandRegistry registry;
  PickPrizeCommands::Register(registry);
  using Envelope = game::PlayerCommand;
  for (const auto commandCase :
       {Envelope::kPickPrize, Envelope::kPickPrizeExit, Envelope::kPickPrizePlayAgain, Envelope::kPickPrizeRetry}) {
    // A case left out of Register has no handler and is found as null. What the handlers do is
    // left to the tests below.
    EXPECT_NE(registry.Find(commandCase), nullptr) << commandCase;
  }
}

TEST(PickPrizeCommandsTest, PlaysLosesRetriesLeavesAndPlaysAgain) {
  Bed bed(CertainLadder());
  // These balances must equal the defaults for coins and tickets in Step, since the first rows do
  // not name them.
  bed.SetBalance(Bed::Coins, 100);
  bed.SetBalance(Bed::Tickets, 20);
  constexpr std::int64_t H = 3600;
  // The first exit comes one hour after the start, so its cooldown ends at H + Cooldown. The exits
  // at 2 and 3 hours fall in the same period and must keep this stamp.
  const std::int64_t stamp = H + Bed::Cooldown;
  // Coins go from 100 to 40 by hand, back to 100, and to 50 after the one paid retry. Hints stay
  // at 0 through the first run, whose rewards are lost with it, and reach 1 at the second run's
  // exit. Tickets stay at 20 while a cost of 21 is refused and a run after a video is free, then
  // fall to 10.
  RunSteps(bed, {
                    {.name = "a new run's first stage rolls no loss: the loot pays",
                     .command = PickPrizeCommand::Create(Etid, 0),
                     .stage = 1,
                     .rewards = 1,
                     .rewardSubject = Bed::Hint},
                    {.name = "a stage that can be lost draws the chance, then the roll",
                     .command = PickPrizeCommand::Create(Etid, 1),
                     .defaultDraws = {{100, 100}, {0, 99}},
                     .stage = 1,
                     .lost = true,
                     .rewards = 1},
                    {.name = "a pick of the lost run without a retry is refused",
                     .command = PickPrizeCommand::Create(Etid, 1),
                     .error = "The run cannot be played now",
                     .stage = 1,
                     .lost = true,
                     .rewards = 1},
                    {.name = "a play again while the lost run is open is refused",
                     .command = PickPrizePlayAgainCommand::Create(Etid, 0),
                     .error = "A run is still open",
                     .stage = 1,
                     .lost = true,
                     .rewards = 1},
                    {.name = "a retry the player cannot pay is refused",
                     .command = PickPrizeRetryCommand::Create(Etid, 50),
                     .error = "Player does not have enough coins",
                     .stage = 1,
                     .lost = true,
                     .rewards = 1,
                     .coins = 40,
                     .setCoins = 40},
                    {.name = "a paid retry clears the loss",
                     .command = PickPrizeRetryCommand::Create(Etid, 50),
                     .stage = 1,
                     .rewards = 1,
                     .retries = 1,
                     .coins = 50,
                     .setCoins = 100},
                    {.name = "a retry of a run that is not lost is refused",
                     .command = PickPrizeRetryCommand::Create(Etid, 50),
                     .error = "No lost run to retry",
                     .stage = 1,
                     .rewards = 1,
                     .retries = 1,
                     .coins = 50},
                    {.name = "the retried stage rolls no loss and wins",
                     .command = PickPrizeCommand::Create(Etid, 1),
                     .stage = 2,
                     .rewards = 2,
                     .retries = 1,
                     .coins = 50,
                     .rewardSubject = Bed::Hint},
                    {.name = "the tile roll comes before the loot",
                     .command = PickPrizeCommand::Create(Etid, 2),
                     .defaultDraws = {{0, 99}},
                     .stage = 3,
                     .rewards = 3,
                     .retries = 1,
                     .coins = 50,
                     .rewardSubject = 910001},
                    {.name = "a later stage can be lost again",
                     .command = PickPrizeCommand::Create(Etid, 3),
                     .defaultDraws = {{100, 100}, {0, 99}},
                     .stage = 3,
                     .lost = true,
                     .rewards = 3,
                     .retries = 1,
                     .coins = 50},
                    {.name = "an exit after a loss pays nothing but starts the cooldown",
                     .command = PickPrizeExitCommand::Create(Etid),
                     .stage = 3,
                     .lost = true,
                     .rewards = 3,
                     .retries = 1,
                     .completed = 1,
                     .cooldown = true,
                     .stamp = stamp,
                     .coins = 50,
                     .advance = H},
                    {.name = "a second exit of the run changes nothing",
                     .command = PickPrizeExitCommand::Create(Etid),
                     .stage = 3,
                     .lost = true,
                     .rewards = 3,
                     .retries = 1,
                     .completed = 1,
                     .cooldown = true,
                     .stamp = stamp,
                     .coins = 50,
                     .advance = H},
                    {.name = "a pick of the run left is refused",
                     .command = PickPrizeCommand::Create(Etid, 3),
                     .error = "The run cannot be played now",
                     .stage = 3,
                     .lost = true,
                     .rewards = 3,
                     .retries = 1,
                     .completed = 1,
                     .cooldown = true,
                     .stamp = stamp,
                     .coins = 50},
                    {.name = "a play again the tickets cannot pay is refused",
                     .command = PickPrizePlayAgainCommand::Create(Etid, 21),
                     .error = "Player does not have enough tickets",
                     .stage = 3,
                     .lost = true,
                     .rewards = 3,
                     .retries = 1,
                     .completed = 1,
                     .cooldown = true,
                     .stamp = stamp,
                     .coins = 50},
                    {.name = "a play again after a video costs nothing and keeps the period",
                     .command = PickPrizePlayAgainCommand::Create(Etid, 0),
                     .id = 2,
                     .completed = 1,
                     .stamp = stamp,
                     .coins = 50},
                    {.name = "the next run's first stage wins",
                     .command = PickPrizeCommand::Create(Etid, 0),
                     .id = 2,
                     .stage = 1,
                     .rewards = 1,
                     .completed = 1,
                     .stamp = stamp,
                     .coins = 50,
                     .rewardSubject = Bed::Hint},
                    {.name = "a later exit of the period pays and keeps the first stamp",
                     .command = PickPrizeExitCommand::Create(Etid),
                     .id = 2,
                     .stage = 1,
                     .rewards = 1,
                     .completed = 2,
                     .cooldown = true,
                     .stamp = stamp,
                     .hints = 1,
                     .coins = 50,
                     .advance = H},
                    {.name = "a paid play again charges the tickets",
                     .command = PickPrizePlayAgainCommand::Create(Etid, 10),
                     .id = 3,
                     .completed = 2,
                     .stamp = stamp,
                     .hints = 1,
                     .coins = 50,
                     .tickets = 10},
                });
}

TEST(PickPrizeCommandsTest, RewardsArePaidOnceAndOnlyAtTheExit) {
  Bed::Options options;
  // No stage here has a lose or tile chance, so three picks win three loot rewards: 1 and 2 hints
  // and 30 coins.
  options.Stages = {{.Loot = {{Bed::Hint, 1}}}, {.Loot = {{Bed::Hint, 2}}}, {.Loot = {{Bed::Coins, 30}}}};
  Bed bed(options);
  for (std::int32_t stage = 0; stage < 3; ++stage) {
    ASSERT_TRUE(bed.Run(PickPrizeCommand::Create(Etid, stage)).successful());
    EXPECT_EQ(bed.Balance(Bed::Hint), 0) << "paid at the pick of stage " << stage;
    EXPECT_EQ(bed.Balance(Bed::Coins), 0) << "paid at the pick of stage " << stage;
  }
  // Both rounds expect the same numbers: the first exit pays 1 + 2 = 3 hints and 30 coins, and the
  // second must add nothing, neither to the balances nor to the count of completed runs.
  for (int exit = 1; exit <= 2; ++exit) {
    SCOPED_TRACE(exit);
    ASSERT_TRUE(bed.Run(PickPrizeExitCommand::Create(Etid)).successful());
    EXPECT_EQ(bed.Balance(Bed::Hint), 3);
    EXPECT_EQ(bed.Balance(Bed::Coins), 30);
    EXPECT_EQ(bed.Stored().completed_count(), 1);
  }
}

std::uint32_t DefaultStream(const game::Player& record) {
  const auto found = record.rng_state().find(RandomManager::DefaultRandomNameState);
  // An absent stream reads as 0, so a record that lacks it before and after a pick compares as
  // unchanged.
  return found == record.rng_state().end() ? 0U : found->second;
}

// Neither a stage without a lose chance nor a tile stage whose tiles are all
// owned draws from "Default": both pay their loot.
TEST(PickPrizeCommandsTest, StagesWithoutAChanceDrawNothing) {
  Bed::Options options;
  // Index 1 has a lowest chance of 100 but a highest of 0, and it must count as a stage that
  // cannot be lost. It is not the run's first stage, so that exemption does not hide a wrong roll.
  options.Stages = {{.Loot = {{Bed::Hint, 1}}},
                    {.MinLose = 100, .MaxLose = 0, .Loot = {{Bed::Hint, 2}}},
                    {.TileChance = 100, .Loot = {{Bed::Coins, 10}}}};
  options.Tiles = {910001};
  Bed bed(options);
  // With its only tile owned, index 2 has none left to give, and its tile chance of 100 must not
  // be rolled.
  bed.Own(910001);
  for (std::int32_t stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    const std::uint32_t before = DefaultStream(bed.Bed->Record());
    ASSERT_TRUE(bed.Run(PickPrizeCommand::Create(Etid, stage)).successful());
    // The loot is still rolled in these picks, so this also holds the loot to leaving "Default"
    // alone.
    EXPECT_EQ(DefaultStream(bed.Bed->Record()), before);
    EXPECT_FALSE(bed.Stored().lost());
    // Each win adds one reward, so the reward of a stage sits at the index of that stage. ASSERT
    // stops here if it is absent, before the next line reads it.
    ASSERT_EQ(bed.Stored().rewards_size(), stage + 1);
    // The tile at index 2 would be a TileStyleGrant, so a resource shows that the loot paid
    // instead.
    EXPECT_EQ(bed.Stored().rewards(stage).grant_type(), game::ResourceGrant);
  }
}

// A won pick pays whatever outcome its loot lands on: an outcome that yields
// nothing (a tile style is no loot prize) is rolled again among those that do,
// and a loot of which none does pays one coin.
TEST(PickPrizeCommandsTest, AWonPickPaysWhenTheLootLandsOnNothing) {
  const Bed::Prize nothing{910001, 1, false, game::TileStyleGrant};
  struct Case {
    const char* name;
    std::vector<Bed::Prize> loot;
    // The index of the outcome that the first roll hits. The two fields after it are the reward
    // expected in the end.
    std::int32_t landsOn;
    std::int32_t resource;
    std::int32_t amount;
  };
  // In the second row the roll hits index 0, which yields nothing, and only index 1 can pay, so
  // the answer is 3 hints. In the third it hits index 3 and only index 2 pays 40 coins. In the
  // last no outcome pays, and the command falls back to 1 coin.
  const Case cases[] = {
      {"lands on a prize", {nothing, {Bed::Hint, 3}}, 1, Bed::Hint, 3},
      {"lands on nothing: the prize", {nothing, {Bed::Hint, 3}}, 0, Bed::Hint, 3},
      {"lands on nothing among nothings", {nothing, nothing, {Bed::Coins, 40}, nothing}, 3, Bed::Coins, 40},
      {"nothing at all: one coin", {nothing, nothing}, 1, Bed::Coins, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed::Options options;
    options.Stages = {{.Loot = c.loot}};
    // A new bed for each case keeps rewards and balances from adding up, so one stored reward and
    // the exact amount can be expected.
    Bed bed(options);
    // This must come before the pick that it steers, and it needs the number of outcomes along
    // with the index.
    bed.LandLootOn(c.landsOn, static_cast<std::int32_t>(c.loot.size()));
    const auto result = bed.Run(PickPrizeCommand::Create(Etid, 0));
    ASSERT_TRUE(result.successful());
    EXPECT_EQ(result.pick_prize_result().reward().grant_type(), game::ResourceGrant);
    EXPECT_EQ(result.pick_prize_result().reward().grant_subject_id(), c.resource);
    EXPECT_EQ(result.pick_prize_result().reward().grant_amount(), c.amount);
    ASSERT_EQ(bed.Stored().rewards_size(), 1);
    // The exit proves that the reward reported by the pick is the one paid: the balance must equal
    // the amount checked above.
    ASSERT_TRUE(bed.Run(PickPrizeExitCommand::Create(Etid)).successful());
    EXPECT_EQ(bed.Balance(c.resource), c.amount);
  }
}

}  // namespace
}  // namespace Vevidu::Game
