/*
 * Drives the level manager through resource gains on a test player and checks the level state,
 * queued rewards, events and logs that follow. Pack builds the content: one ladder per behaviour,
 * each with its own experience resource, so that a gain moves a single ladder. The fixture tests
 * gain experience through the player and compare the queue as text. The acknowledgement tests run
 * the command on a separate bed, with a pack extended by a ladder that rewards its own experience.
 * Levels are checked as zero-based indexes, except where PlayerLevel is read.
 */
#include "player/rules/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/AcknowledgeLevelUpCommand.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// Coins and the main ladder use the known ids, which appear as 105191 and 105241 in the expected
// texts below; the ids in the 9000s exist only in these packs.
constexpr std::int32_t Coins = KnownETs::Coins;
constexpr std::int32_t Hints = 9002;
constexpr std::int32_t Xp = 9101;
constexpr std::int32_t LockedXp = 9102;
constexpr std::int32_t ZeroXp = 9103;
constexpr std::int32_t PlainXp = 9104;
constexpr std::int32_t MixedXp = 9105;
constexpr std::int32_t MainLadder = KnownETs::FeaturePlayerLevel;
constexpr std::int32_t LockedLadder = 9801;
constexpr std::int32_t ZeroLadder = 9802;
constexpr std::int32_t PlainLadder = 9803;
constexpr std::int32_t MixedLadder = 9804;
constexpr std::int32_t NoLevels = 9805;
constexpr std::int32_t NoFeature = 9806;

using Rewards = std::vector<game::Grant>;

// Builds a ladder with an empty feature, which has no unlock list and so is open from the start.
// The component set is returned so that a caller can add an unlock condition afterwards, as the
// locked and gated ladders do.
game::ComponentSet& AddLadder(TestContentPack& pack, std::int32_t id, std::int32_t xp,
                              std::vector<std::int32_t> thresholds, std::vector<Rewards> rewards = {}) {
  auto& components = *pack.Add(id, "e_ladder_" + std::to_string(id), {game::LevelConfig}).mutable_components();
  components.mutable_feature();
  auto& ladder = *components.mutable_level_config();
  ladder.set_xp_currency_id(xp);
  // Position i holds the cost of going from index i - 1 to index i, not a running total, together
  // with the rewards for arriving there. The first position is the starting level, so its cost of
  // 0 is never paid.
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    auto& level = *ladder.add_levels();
    level.set_threshold(thresholds[i]);
    level.set_level(static_cast<std::int32_t>(i + 1));
    // The reward list may be shorter than the thresholds; the remaining levels simply have no
    // rewards.
    if (i < rewards.size()) {
      for (const auto& reward : rewards[i]) *level.add_rewards() = reward;
    }
  }
  return components;
}

// The trailing underscore keeps the function's name apart from the Coins constant it uses.
Rewards Coins_(std::int32_t amount) { return {TestResources::ResourceGrant(Coins, amount)}; }

// One grant of each kind that merging treats differently: plain and expiring resources are summed,
// counter grants stay separate.
Rewards Mixed(std::int32_t coins) {
  return {TestResources::ResourceGrant(Coins, coins), TestResources::ExpiringGrant(Hints, 1, 3600),
          TestResources::CounterGrant("level_ups", 1)};
}

TestContentPack Pack() {
  TestContentPack pack;
  for (std::int32_t id : {Coins, Hints, Xp, LockedXp, ZeroXp, PlainXp, MixedXp, KnownETs::ScoreCurrency}) {
    TestResources::Add(pack, id, 0, 1'000'000);
  }
  // Reaching the last level from the start takes 100 + 200 + 300 = 600 experience.
  AddLadder(pack, MainLadder, Xp, {0, 100, 200, 300}, {{}, Coins_(10), Coins_(20), Coins_(30)});
  *AddLadder(pack, LockedLadder, LockedXp, {0, 10, 10}).mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "ladder_open");
  // The 0 in third place lets a player who reaches index 1 pass straight on to index 2.
  AddLadder(pack, ZeroLadder, ZeroXp, {0, 50, 0, 100});
  AddLadder(pack, PlainLadder, PlainXp, std::vector<std::int32_t>(10, 10), std::vector<Rewards>(10, Coins_(100)));
  AddLadder(pack, MixedLadder, MixedXp, {0, 10, 10, 10}, {{}, Mixed(10), Mixed(10), Coins_(5)});
  // The last two templates carry the ladder tag but each lacks one of the two components a ladder
  // needs, so registration has to log them and pass over them.
  pack.Add(NoLevels, "e_no_levels", {game::LevelConfig}).mutable_components()->mutable_feature();
  pack.Add(NoFeature, "e_no_feature", {game::LevelConfig}).mutable_components()->mutable_level_config();
  return pack;
}

// Turns a grant into short text so that a whole queue can be compared in one expectation. The
// expiry is part of the text, so a merge that lost it would show up.
std::string Describe(const game::Grant& grant) {
  switch (grant.grant_type()) {
    case game::ResourceGrant:
      return std::to_string(grant.grant_amount()) + " of " + std::to_string(grant.grant_subject_id());
    case game::ExpiringResourceGrant:
      return std::to_string(grant.grant_amount()) + " of " + std::to_string(grant.grant_subject_id()) + " for " +
             std::to_string(grant.expiring_seconds()) + "s";
    case game::CounterGrant: return grant.grant_subject() + " +" + std::to_string(grant.grant_amount());
    default: return "other";
  }
}

class LevelManagerTest : public ::testing::Test {
 protected:
  Player& player() { return bed.Player(); }
  // The map lookup requires an existing entry, so tests that expect no state use contains instead.
  const game::LevelState& State(std::int32_t ladder) { return bed.Record().level_state().at(ladder); }
  std::vector<std::string> Queue(std::int32_t ladder) {
    std::vector<std::string> queue;
    for (const auto& grant : State(ladder).unseen_grants()) queue.push_back(Describe(grant));
    return queue;
  }
  // Goes through the player's own grant rather than calling the level manager, so the link from a
  // resource increase to the ladders is exercised as well.
  void Gain(std::int32_t xp, std::int32_t amount) {
    player().GrantResource(xp, amount, bed.Now(), GrantContext(GrantContextType::Admin));
  }
  // Taking the events also empties them, so a later count covers only what happened after this
  // call.
  int LevelUpEvents() {
    int count = 0;
    for (const auto& event : bed.TakeEvents()) count += event.has_level_up() ? 1 : 0;
    return count;
  }
  LevelManager& levels() { return *ServiceLocator::LevelManager(); }

  // Members are built in declaration order, so the sink is already listening while the bed is set
  // up and outlives it.
  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
};

// Of 350 experience, 100 pays for index 1 and 200 for index 2. The 50 left over is short of the
// 300 for index 3 and stays as progress within the level.
TEST_F(LevelManagerTest, OneGainCanReachSeveralLevelsEachWithItsOwnThresholdAndRewards) {
  EXPECT_EQ(player().PlayerLevel(), 1) << "no level state yet";
  Gain(Xp, 350);
  EXPECT_EQ(State(MainLadder).level_index(), 2);
  EXPECT_EQ(State(MainLadder).xp_in_level(), 50);
  EXPECT_EQ(State(MainLadder).seen_level_index(), 0);
  EXPECT_EQ(Queue(MainLadder), (std::vector<std::string>{"10 of 105191", "20 of 105191"}));
  EXPECT_EQ(LevelUpEvents(), 1) << "one event per run, however many levels";
  EXPECT_EQ(player().PlayerLevel(), 3);
  EXPECT_EQ(player().GetResourceValue(KnownETs::ScoreCurrency, bed.Now(), true), 3) << "the progression score follows";
  EXPECT_EQ(player().GetResourceValue(Coins, bed.Now(), true), 0) << "rewards wait for the acknowledgement";
  EXPECT_EQ(levels().GetNextLevelTheshold(player(), bed.Now(), MainLadder), 300);
}

// The first 600 pays for all three steps exactly and leaves nothing over, so the later 1000 is the
// whole of the experience in the level. The queue of three rewards is at the merge limit, not past
// it, and stays unmerged.
TEST_F(LevelManagerTest, AtTheLastLevelExperienceAccumulatesWithoutEventsOrRewards) {
  Gain(Xp, 600);
  EXPECT_EQ(State(MainLadder).level_index(), 3);
  // Discards the event of the first gain, so that the count below sees the second gain alone.
  bed.TakeEvents();
  Gain(Xp, 1000);
  EXPECT_EQ(State(MainLadder).level_index(), 3);
  EXPECT_EQ(State(MainLadder).xp_in_level(), 1000);
  EXPECT_EQ(State(MainLadder).unseen_grants_size(), 3);
  EXPECT_EQ(LevelUpEvents(), 0);
  EXPECT_EQ(levels().GetNextLevelTheshold(player(), bed.Now(), MainLadder), 0);
}

// The 50 pays for index 1 and leaves 0, which already meets the next threshold of 0. From index 2
// the cost is 100, so 99 is one short.
TEST_F(LevelManagerTest, AThresholdOfZeroIsReachedAtOnceAndTheFollowingThresholdApplies) {
  Gain(ZeroXp, 50);
  EXPECT_EQ(State(ZeroLadder).level_index(), 2) << "level 2 needs nothing beyond level 1";
  EXPECT_EQ(State(ZeroLadder).xp_in_level(), 0);
  Gain(ZeroXp, 99);
  EXPECT_EQ(State(ZeroLadder).level_index(), 2);
  EXPECT_EQ(levels().GetNextLevelTheshold(player(), bed.Now(), ZeroLadder), 100);
}

// Merging happens only when the queue grows past three. Four rewards of 100 become one of 400,
// while the next 100 makes just two entries and stays separate.
TEST_F(LevelManagerTest, ALongQueueIsMergedPerResourceAfterTheOtherGrants) {
  Gain(PlainXp, 40);
  EXPECT_EQ(Queue(PlainLadder), std::vector<std::string>{"400 of 105191"}) << "four levels, merged past three";
  Gain(PlainXp, 10);
  EXPECT_EQ(Queue(PlainLadder), (std::vector<std::string>{"400 of 105191", "100 of 105191"}));

  // Two levels queue six grants. The merge leaves four, since the counter grants are kept one by
  // one, so a merged queue can still be longer than the limit.
  Gain(MixedXp, 20);
  const std::vector<std::string> merged = {"level_ups +1", "level_ups +1", "20 of 105191", "2 of 9002 for 3600s"};
  EXPECT_EQ(Queue(MixedLadder), merged);
  // The reward of 5 makes five entries, so the queue is merged again and 20 + 5 becomes 25.
  Gain(MixedXp, 10);
  const std::vector<std::string> again = {"level_ups +1", "level_ups +1", "25 of 105191", "2 of 9002 for 3600s"};
  EXPECT_EQ(Queue(MixedLadder), again);
}

// Had the first 15 counted, the ladder would stand at index 2 after the next 5 instead of at index
// 0 with 5 experience.
TEST_F(LevelManagerTest, ExperienceWhileALadderIsLockedIsNeverCountedForIt) {
  Gain(LockedXp, 15);
  EXPECT_FALSE(bed.Record().level_state().contains(LockedLadder));
  player().SetCounter("ladder_open", 1);
  Gain(LockedXp, 5);
  EXPECT_EQ(State(LockedLadder).xp_in_level(), 5) << "only what arrived once it unlocked";
  Gain(LockedXp, 5);
  EXPECT_EQ(State(LockedLadder).level_index(), 1);
  player().SetCounter("ladder_open", 0);
  Gain(LockedXp, 10);
  EXPECT_EQ(State(LockedLadder).level_index(), 2) << "a registered ladder stays registered until the tear-down";
}

// The state is written by hand at index 0, where a registered ladder would answer 10. The 0
// therefore comes from the missing registration, and that same read makes the manager scan the
// templates and log the two malformed ones.
TEST_F(LevelManagerTest, ALockedLadderHasNoNextThresholdAndBadTemplatesAreLogged) {
  (*bed.Record().mutable_level_state())[LockedLadder].set_level_index(0);
  EXPECT_EQ(levels().GetNextLevelTheshold(player(), bed.Now(), LockedLadder), 0);
  EXPECT_FALSE(log.Matching("9805 had a level config tag but was not a level config").empty());
  EXPECT_FALSE(log.Matching("9806 had a level config tag but was not a feature").empty());
}

// The state is written before the manager is first read. From index 1, 500 - 200 leaves 300,
// exactly the cost of index 3. Only the two levels gained now queue rewards; the 10 for index 1 is
// not added again.
TEST_F(LevelManagerTest, InitialisationCatchesUpOnThresholdsLoweredMeanwhile) {
  auto& state = (*bed.Record().mutable_level_state())[MainLadder];
  state.set_level_index(1);
  state.set_xp_in_level(500);  // enough for levels 2 and 3
  EXPECT_EQ(player().PlayerLevel(), 4) << "the first read initialises the manager and levels up";
  EXPECT_EQ(Queue(MainLadder), (std::vector<std::string>{"20 of 105191", "30 of 105191"}));
}

TEST_F(LevelManagerTest, ATearDownRegistersTheLaddersAfresh) {
  player().SetCounter("ladder_open", 1);
  Gain(LockedXp, 5);
  EXPECT_EQ(State(LockedLadder).xp_in_level(), 5);
  player().SetCounter("ladder_open", 0);
  // Without the tear-down the ladder would stay registered despite the closed counter, and the
  // next 5 would bring it to index 1.
  levels().TearDown();
  Gain(LockedXp, 5);
  EXPECT_EQ(State(LockedLadder).xp_in_level(), 5) << "locked again at the fresh registration";
}

// A second ladder that opens once the main ladder reaches level 2: checking
// its unlock reads the player level, which the lookup answers mid-scan.
TEST(LevelGatedLadderTest, OpensOnceThePlayerReachesLevelTwo) {
  constexpr std::int32_t GatedXp = 9107;
  constexpr std::int32_t GatedLadder = 9808;
  TestContentPack pack = Pack();
  TestResources::Add(pack, GatedXp, 0, 1'000'000);
  *AddLadder(pack, GatedLadder, GatedXp, {0, 10, 10}).mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::XpLevelRequirement, game::GreaterThanOrEqualTo, 2);
  PlayerRulesTestBed bed{pack};
  Player& player = bed.Player();
  const auto gain = [&](std::int32_t xp, std::int32_t amount) {
    player.GrantResource(xp, amount, bed.Now(), GrantContext(GrantContextType::Admin));
  };

  EXPECT_EQ(player.PlayerLevel(), 1);
  // Enough for both of the gated ladder's steps, so any of it counted too early would show in the
  // final state.
  gain(GatedXp, 20);
  EXPECT_FALSE(bed.Record().level_state().contains(GatedLadder)) << "closed at level 1";
  gain(Xp, 100);
  EXPECT_EQ(player.PlayerLevel(), 2);
  // Exactly one step's cost: index 1 with nothing left over proves that the earlier 20 was
  // dropped, not saved up.
  gain(GatedXp, 10);
  EXPECT_EQ(bed.Record().level_state().at(GatedLadder).level_index(), 1);
  EXPECT_EQ(bed.Record().level_state().at(GatedLadder).xp_in_level(), 0);
}

// Acknowledgement, through the command pipeline.

TestContentPack AckPack() {
  TestContentPack pack = Pack();
  // A level whose reward is enough experience for the next level.
  AddLadder(pack, 9807, 9106, {0, 10, 10}, {{}, {TestResources::ResourceGrant(9106, 10)}, Coins_(7)});
  TestResources::Add(pack, 9106, 0, 1'000'000);
  return pack;
}

// Index 2 is reached with rewards of 10 and 20 queued, so the wallet must hold 30 after one
// acknowledgement and still 30 after the second.
TEST(AcknowledgeLevelUpCommandTest, PaysEveryQueuedRewardOnceAndMarksTheLevelSeen) {
  PlayerTestBed bed(AckPack());
  bed.Player().GrantResource(Xp, 350, Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc),
                             GrantContext(GrantContextType::Admin));
  ASSERT_EQ(bed.Record().level_state().at(MainLadder).level_index(), 2);

  const auto result = bed.Run(AcknowledgeLevelUpCommand::Create(MainLadder));
  EXPECT_TRUE(result.successful());
  EXPECT_EQ(bed.Record().wallet().at(Coins), 30) << "the rewards of both levels";
  EXPECT_EQ(bed.Record().level_state().at(MainLadder).seen_level_index(), 2);
  EXPECT_EQ(bed.Record().level_state().at(MainLadder).unseen_grants_size(), 0);

  // A second dialog's close, or a second tap: answered as done, not as a fault that ends the game.
  const std::string before = bed.Record().SerializeAsString();
  // Created after the first run, so the single match below belongs to the second acknowledgement.
  Engine::TestLogSink log;
  const auto again = bed.Run(AcknowledgeLevelUpCommand::Create(MainLadder));
  EXPECT_TRUE(again.successful()) << again.error_message();
  EXPECT_EQ(bed.Record().SerializeAsString(), before) << "nothing granted twice, nothing written";
  EXPECT_EQ(log.Matching("no unseen level-up to acknowledge for etid 105241").size(), 1U);
  EXPECT_TRUE(bed.Game.Panics.empty());
}

// The first level queues 10 experience of the same ladder. Paying it out during the
// acknowledgement reaches index 2, whose 7 coins must neither be paid in the same run nor be
// cleared with the old queue; the seen index therefore stops at 1.
TEST(AcknowledgeLevelUpCommandTest, ALevelReachedByTheRewardsKeepsItsOwnRewardsQueued) {
  PlayerTestBed bed(AckPack());
  bed.Player().GrantResource(9106, 10, Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc),
                             GrantContext(GrantContextType::Admin));
  EXPECT_TRUE(bed.Run(AcknowledgeLevelUpCommand::Create(9807)).successful());
  const auto& state = bed.Record().level_state().at(9807);
  EXPECT_EQ(state.level_index(), 2) << "the reward's experience reached the next level";
  EXPECT_EQ(state.seen_level_index(), 1);
  ASSERT_EQ(state.unseen_grants_size(), 1) << "its reward waits for the next acknowledgement";
  EXPECT_EQ(state.unseen_grants(0).grant_amount(), 7);
}

TEST(AcknowledgeLevelUpCommandTest, RefusesWhatIsNoLadderOrHasNoState) {
  struct Case {
    std::int32_t id;
    std::string error;
  };
  // The cases are a template that is no ladder, an id absent from the pack, and a real ladder that
  // has gained nothing. Each gets a fresh bed, so no state carries over.
  for (const Case& c : {Case{Coins, "no level config for etid 105191"}, Case{123, "no level config for etid 123"},
                        Case{MainLadder, "no level state for etid 105241"}}) {
    PlayerTestBed bed(AckPack());
    const auto result = bed.Run(AcknowledgeLevelUpCommand::Create(c.id));
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), c.error);
  }
}

}  // namespace
}  // namespace Vevidu::Game
