/*
 * Checks the ladder build, the set number lookup, the level increases and the tile-part draw
 * counts against small hand-made content. Most ladder tests build a tuning from plain lists, run
 * the build with one or two numbered sets, and then flatten the result into a list of levels or of
 * reward names. That makes the expected ladder readable as one line. The two default chests, "a"
 * and "b", alternate, so a cycle position that moves too far or too little shows up as a wrong
 * letter.
 */
#include "schema/game/progression/CollectionLevelTuningComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/Exceptions.h"

namespace {

// Must not be 0, because `Rewards` takes a zero set id to mean that the entry unlocks no set.
constexpr int kFirstSet = 9001;
constexpr int kSecondSet = 9002;

// Each rule is a pair of frequency and cap, where cap 0 means no cap. The set maps and level
// increases stay empty, so a test that needs them fills them in itself.
game::CollectionLevelTuningComponent Tuning(std::vector<int> initial, std::vector<std::pair<int, int>> rules,
                                            std::vector<std::string> chests = {"a", "b"}) {
  game::CollectionLevelTuningComponent tuning;
  for (const int level : initial) tuning.add_initial_thresholds(level);
  for (const auto& [frequency, cap] : rules) {
    game::CollectionLevelDynamicUnlock* rule = tuning.add_dynamic_thresholds();
    rule->set_frequency(frequency);
    rule->set_cap(cap);
  }
  for (const std::string& chest : chests) {
    game::CollectionLevelReward* reward = tuning.add_reward_cycle();
    reward->set_chest_type(chest);
    reward->mutable_grant()->set_grant_type(game::ResourceGrant);
    reward->mutable_grant()->set_grant_amount(10);
    // A decoy: the build copies the grant and chest type from the cycle but writes its own level,
    // so this number must not turn up in a ladder.
    reward->set_collection_level_threshold(12345);  // not read from the content
  }
  return tuning;
}

// Both experiments are left at 0 and the player's level at 0, which gives the plain set map and a
// limit of 500.
game::CollectionLadderInputs TwoSets() {
  game::CollectionLadderInputs inputs;
  inputs.set_etid_by_number = {{1, kFirstSet}, {2, kSecondSet}};
  return inputs;
}

// Keeps the order in which entries were made, including repeated levels, which the level index
// would hide.
std::vector<int> Levels(const game::CollectionLevelLadder& ladder) {
  std::vector<int> levels;
  for (const auto& entry : ladder.entries) levels.push_back(entry.collection_level_threshold());
  return levels;
}

// What each entry gives: the set it unlocks, else its chest.
std::vector<std::string> Rewards(const game::CollectionLevelLadder& ladder, std::size_t count) {
  std::vector<std::string> rewards;
  // Stops at the shorter of `count` and the ladder, so a ladder that is too short fails the
  // comparison instead of reading past the end.
  for (std::size_t i = 0; i < count && i < ladder.entries.size(); ++i) {
    const auto& entry = ladder.entries[i];
    rewards.push_back(entry.tile_set_unlock_etid() != 0 ? "set " + std::to_string(entry.tile_set_unlock_etid())
                                                        : entry.chest_type());
  }
  return rewards;
}

TEST(CollectionLevelTuningComponentTest, SetMapLevelsUnlockTheNextNumberedSetAndOthersTakeTheCycle) {
  game::CollectionLevelTuningComponent tuning = Tuning({1, 3, 6}, {{100, 0}});
  (*tuning.mutable_sets_unlocked_by_collection_level())[3] = false;  // only the key counts

  const game::CollectionLevelLadder ladder = game::BuildCollectionLevelUnlocks(tuning, TwoSets());
  // After 6 the rule adds 100 at a time. 406 is still below 500, so one more step is made and the
  // ladder ends at 506.
  EXPECT_EQ(Levels(ladder), (std::vector<int>{1, 3, 6, 106, 206, 306, 406, 506}));
  // Level 3 takes set 1 and leaves the cycle alone, so 6 gets "b", the chest that follows the "a"
  // of level 1.
  EXPECT_EQ(Rewards(ladder, 8), (std::vector<std::string>{"a", "set 9001", "b", "a", "b", "a", "b", "a"}));

  const game::CollectionLevelReward* unlock = ladder.Find(3);
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->grant().grant_type(), game::CounterGrant);
  EXPECT_EQ(unlock->grant().grant_subject(), "collection_set_unlocked");
  EXPECT_EQ(unlock->grant().grant_amount(), 1);
  EXPECT_EQ(ladder.unlock_count_by_level.at(3), 1);
  // Levels paid from the cycle get no counter value.
  EXPECT_EQ(ladder.unlock_count_by_level.count(1), 0u);
  EXPECT_EQ(ladder.Find(6)->grant().grant_type(), game::ResourceGrant);
  EXPECT_EQ(ladder.Find(6)->collection_level_threshold(), 6);
  // Level 7 lies between two entries; the lookup is exact and does not round to a neighbour.
  EXPECT_EQ(ladder.Find(7), nullptr);
}

// Level 6 is in the set map, but set 1 went to level 3 and there is no set 2, so 6 starts the
// cycle with "a" and 9 follows with "b".
TEST(CollectionLevelTuningComponentTest, ASetMapLevelWithoutAFurtherSetTakesTheCycle) {
  game::CollectionLevelTuningComponent tuning = Tuning({3, 6, 9}, {{500, 0}});
  (*tuning.mutable_sets_unlocked_by_collection_level())[3] = true;
  (*tuning.mutable_sets_unlocked_by_collection_level())[6] = true;
  game::CollectionLadderInputs oneSet;
  oneSet.set_etid_by_number = {{1, kFirstSet}};

  const game::CollectionLevelLadder ladder = game::BuildCollectionLevelUnlocks(tuning, oneSet);
  EXPECT_EQ(Rewards(ladder, 3), (std::vector<std::string>{"set 9001", "a", "b"}));
}

// The set is listed in the variant map alone, so level 2 can unlock one only while that map is
// active.
TEST(CollectionLevelTuningComponentTest, TheExperimentsPickTheSetMapAndTheFirstLevelException) {
  game::CollectionLevelTuningComponent tuning = Tuning({1, 2}, {{500, 0}});
  (*tuning.mutable_sets_unlocked_by_collection_level_variant())[2] = true;

  struct Case {
    int cosmeticsV2;
    int tileMetaFtue;
    std::vector<std::string> rewards;
  };
  // The first number switches the map at 1 or more, the second must be exactly 1. In 0/1 level 1
  // takes set 9001 by the exception and level 2 gets "a", as the cycle has not moved yet. In 2/1
  // both apply, so the two levels take sets 1 and 2 in turn.
  for (const Case& c : {Case{0, 0, {"a", "b"}}, Case{1, 0, {"a", "set 9001"}}, Case{0, 1, {"set 9001", "a"}},
                        Case{0, 2, {"a", "b"}}, Case{2, 1, {"set 9001", "set 9002"}}}) {
    game::CollectionLadderInputs inputs = TwoSets();
    inputs.cosmetics_v2 = c.cosmeticsV2;
    inputs.tile_meta_ftue_v2_02 = c.tileMetaFtue;
    EXPECT_EQ(Rewards(game::BuildCollectionLevelUnlocks(tuning, inputs), 2), c.rewards)
        << c.cosmeticsV2 << "/" << c.tileMetaFtue;
  }

  // The level-1 exception belongs to the initial thresholds only.
  game::CollectionLadderInputs ftue = TwoSets();
  ftue.tile_meta_ftue_v2_02 = 1;
  // With no initial thresholds, level 1 comes from the rule with frequency 1 and is paid from the
  // cycle although the experiment is on.
  const auto dynamicOnly = game::BuildCollectionLevelUnlocks(Tuning({}, {{1, 0}}), ftue);
  EXPECT_EQ(dynamicOnly.Find(1)->tile_set_unlock_etid(), 0);
}

// The first rule steps 10, 15, 20 and gives way on reaching its cap of 20; from there the second
// adds 10 at a time and lands exactly on 500, which ends the ladder.
TEST(CollectionLevelTuningComponentTest, DynamicRulesHandOverAtTheirCap) {
  const auto ladder = game::BuildCollectionLevelUnlocks(Tuning({10}, {{5, 20}, {10, 0}}), TwoSets());
  const std::vector<int> levels = Levels(ladder);
  ASSERT_GE(levels.size(), 5u);
  EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 5), (std::vector<int>{10, 15, 20, 30, 40}));
  EXPECT_EQ(levels.back(), 500);

  // The last rule stays in force even with a cap.
  const auto capped = game::BuildCollectionLevelUnlocks(Tuning({}, {{100, 50}}), TwoSets());
  // The first step, to 100, is already past the cap of 50, yet there is no next rule to move to.
  EXPECT_EQ(Levels(capped), (std::vector<int>{100, 200, 300, 400, 500}));
}

TEST(CollectionLevelTuningComponentTest, TheLadderReachesPastThePlayersLevel) {
  struct Case {
    int collectionLevel;
    int lastLevel;
  };
  // Steps of 40 must reach the limit: 13 steps make 520 for a limit of 500. Level 399 asks for
  // 499, so the minimum of 500 still holds; 450 asks for 550 and gets 560; 1000 asks for 1100 and
  // gets 1120.
  for (const Case& c : {Case{0, 520}, Case{399, 520}, Case{450, 560}, Case{1000, 1120}}) {
    game::CollectionLadderInputs inputs = TwoSets();
    inputs.collection_level = c.collectionLevel;
    const auto ladder = game::BuildCollectionLevelUnlocks(Tuning({}, {{40, 0}}), inputs);
    const int limit = std::max(500, c.collectionLevel + 100);
    EXPECT_EQ(ladder.entries.back().collection_level_threshold(), c.lastLevel) << c.collectionLevel;
    EXPECT_LT(ladder.entries.back().collection_level_threshold() - limit, 40);  // passes by less than a step
  }
}

// The set at level 3 sits between "b" and "a": the cycle resumes where it stopped rather than
// skipping a chest.
TEST(CollectionLevelTuningComponentTest, TheCycleAdvancesOnCycleRewardsOnly) {
  game::CollectionLevelTuningComponent tuning = Tuning({1, 2, 3, 4, 5, 6}, {{500, 0}});
  (*tuning.mutable_sets_unlocked_by_collection_level())[3] = true;
  const auto ladder = game::BuildCollectionLevelUnlocks(tuning, TwoSets());
  EXPECT_EQ(Rewards(ladder, 6), (std::vector<std::string>{"a", "b", "set 9001", "a", "b", "a"}));
}

// Both entries stay in the list and both use up a cycle reward, "a" then "b"; the lookup by level
// finds the second.
TEST(CollectionLevelTuningComponentTest, ALaterEntryAtTheSameLevelTakesItsPlace) {
  const auto ladder = game::BuildCollectionLevelUnlocks(Tuning({5, 5}, {{500, 0}}), TwoSets());
  ASSERT_GE(ladder.entries.size(), 2u);
  EXPECT_EQ(ladder.Find(5)->chest_type(), "b");
}

TEST(CollectionLevelTuningComponentTest, ContentThatCannotMakeALadderIsAnError) {
  // Level 1 is in no set map, so it needs a cycle reward and there is none.
  EXPECT_THROW(game::BuildCollectionLevelUnlocks(Tuning({1}, {{500, 0}}, {}), TwoSets()),
               Vevidu::Common::ArgumentException);
  // The initial thresholds stop at 10, far below 500, with no rule to go on from there.
  EXPECT_THROW(game::BuildCollectionLevelUnlocks(Tuning({10}, {}), TwoSets()), Vevidu::Common::ArgumentException);
  EXPECT_THROW(game::BuildCollectionLevelUnlocks(Tuning({}, {{0, 0}}), TwoSets()), Vevidu::Common::ArgumentException);
  // The first rule is valid and makes 5, 10, 15 and 20. The negative frequency is reported once
  // the cap hands over to the second rule.
  EXPECT_THROW(game::BuildCollectionLevelUnlocks(Tuning({}, {{5, 20}, {-1, 0}}), TwoSets()),
               Vevidu::Common::ArgumentException);

  // Initial thresholds that reach the limit need no rule, and set unlocks no cycle.
  game::CollectionLevelTuningComponent setsOnly = Tuning({1, 600}, {}, {});
  (*setsOnly.mutable_sets_unlocked_by_collection_level())[1] = true;
  (*setsOnly.mutable_sets_unlocked_by_collection_level())[600] = true;
  // 600 is past the limit, so the rule loop does not run, and both levels take a set, so the empty
  // cycle is not touched.
  EXPECT_EQ(game::BuildCollectionLevelUnlocks(setsOnly, TwoSets()).entries.size(), 2u);
}

// The two decoys each match on one half: a counter requirement on another subject, and the right
// subject on a resource requirement. The number appears once a requirement matches on both, even
// behind the decoys.
TEST(CollectionLevelTuningComponentTest, ASetIsNumberedByItsCounterRequirement) {
  google::protobuf::RepeatedPtrField<game::Requirement> unlock;
  EXPECT_EQ(game::GetSetUnlockNumber(unlock), std::nullopt);

  game::Requirement* otherCounter = unlock.Add();
  otherCounter->set_requirement_type(game::CounterRequirement);
  otherCounter->set_check_subject("GamesPlayedToday");
  otherCounter->set_check_amount(9);
  game::Requirement* resource = unlock.Add();
  resource->set_requirement_type(game::ResourceRequirement);
  resource->set_check_subject("collection_set_unlocked");
  resource->set_check_amount(8);
  EXPECT_EQ(game::GetSetUnlockNumber(unlock), std::nullopt);

  game::Requirement* setCounter = unlock.Add();
  setCounter->set_requirement_type(game::CounterRequirement);
  setCounter->set_check_subject("collection_set_unlocked");
  setCounter->set_check_amount(3);
  EXPECT_EQ(game::GetSetUnlockNumber(unlock), 3);
}

// Three entries make 0 to 2 the valid indexes; 3 and -1 are the first values outside on either
// side.
TEST(CollectionLevelTuningComponentTest, IncreasesAreLookedUpByTileLevel) {
  game::CollectionLevelTuningComponent tuning;
  for (const int increase : {5, 2, 3}) tuning.add_collection_level_increases(increase);
  EXPECT_EQ(game::GetCollectionLevelIncrease(tuning, 0), 5);
  EXPECT_EQ(game::GetCollectionLevelIncrease(tuning, 2), 3);
  EXPECT_THROW(game::GetCollectionLevelIncrease(tuning, 3), Vevidu::Common::ArgumentOutOfRangeException);
  EXPECT_THROW(game::GetCollectionLevelIncrease(tuning, -1), Vevidu::Common::ArgumentOutOfRangeException);
}

// With 5 parts and 2 held, the new type gives 5 - 2 = 3 entries and the old type 2 + 1 = 3.
// Holding 7 of 5 would give -2 and is held at 0. The cast value 7 matches none of the handled
// types and reaches the default branch.
TEST(CollectionLevelTuningComponentTest, TilePartDrawEntriesFollowTheGrantType) {
  struct Case {
    game::CollectionTilePartGrantType type;
    int numParts;
    int held;
    int entries;
  };
  const std::vector<Case> cases = {
      {game::CollectionTilePartGrantType_Even, 5, 2, 1},
      {game::CollectionTilePartGrantType_New, 5, 2, 3},
      {game::CollectionTilePartGrantType_New, 5, 5, 0},
      {game::CollectionTilePartGrantType_New, 5, 7, 0},
      {game::CollectionTilePartGrantType_Old, 5, 2, 3},
      {game::CollectionTilePartGrantType_Old, 5, 0, 1},
      {static_cast<game::CollectionTilePartGrantType>(7), 5, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::GetTilePartDrawEntries(c.type, c.numParts, c.held), c.entries) << c.type << " " << c.held;
  }
}

}  // namespace
