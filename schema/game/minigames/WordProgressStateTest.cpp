/*
 * Tests the saved word progress of a player: how stage and level records are bound to their
 * templates, and how a level record changes through starts, layouts, words, coins and completions.
 * The binding tests share a fixture with a small content set and an empty set of links. The level
 * and daily puzzle tests build their own records and call the functions directly. Many of them
 * fill a field with a non-default value first, so that a reset or a kept value can be told from
 * one that was never set.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/minigames/WordLevelPersistentState.h"
#include "schema/game/minigames/WordStagePersistentState.h"
#include "schema/game/templates/EntityInstance.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"

namespace {

using game::FakeEntityTemplateProvider;
using google::protobuf::util::MessageDifferencer;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Game::EntityLinks;

// A fixed UTC time, so that expected timestamps are exact offsets from it and do not depend on the
// clock.
const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
constexpr std::int32_t StageEtid = 200100;
constexpr std::int32_t LevelA = 200101;
constexpr std::int32_t LevelB = 200102;

// GoogleTest builds a new fixture for each test, so links and player start empty every time while
// the provider holds the same stage with two levels.
class WordProgressTest : public ::testing::Test {
 protected:
  WordProgressTest() {
    game::WordStageComponent& stage = *provider.Add(StageEtid).mutable_word_stage();
    // The stage id 3 and level ids 31 and 32 differ from the template ids on purpose: GetStage and
    // GetLevel look up by the former, while the saved records carry the latter.
    stage.set_stage_id(3);
    stage.add_word_levels(LevelA);
    stage.add_word_levels(LevelB);
    provider.Add(LevelA).mutable_word_level_reference()->set_level_id(31);
    provider.Add(LevelB).mutable_word_level_reference()->set_level_id(32);
    provider.Add(105191);  // not a stage nor a level
  }

  FakeEntityTemplateProvider provider;
  EntityLinks links;
  game::Player player;
};

// A binding belongs to one object in memory, not to its contents. Binding again replaces the
// earlier template, and a copied message has equal fields but no binding.
TEST_F(WordProgressTest, BindingFollowsTheLatestProviderAndCopiesAreUnbound) {
  game::EntityInstance instance;
  instance.set_entity_template_id(StageEtid);
  EXPECT_EQ(links.EntityTemplateOf(instance), nullptr);
  // Holds a template with the same id at another address, so the pointer comparison below shows
  // which provider was used last.
  FakeEntityTemplateProvider other;
  other.Add(StageEtid);
  game::OnDeserialized(instance, provider, links);
  game::OnDeserialized(instance, other, links);
  EXPECT_EQ(links.EntityTemplateOf(instance), other.GetEntityTemplateById(StageEtid));

  const game::EntityInstance copy = instance;
  // Equality of all fields shows that the missing binding on the copy is not the result of an
  // incomplete copy.
  EXPECT_TRUE(MessageDifferencer::Equals(copy, instance));
  EXPECT_EQ(links.EntityTemplateOf(copy), nullptr);

  game::WordStagePersistentState stage;
  game::WordLevelPersistentState& level = *stage.add_levels();
  level.set_level_entity_template_id(LevelA);
  game::OnDeserialized(level, provider, stage, links);
  ASSERT_NE(links.Find(level), nullptr);
  EXPECT_EQ(links.Find(level)->EntityTemplate, provider.GetEntityTemplateById(LevelA));
  // The level also points back to the stage record that holds it, compared by address.
  EXPECT_EQ(links.Find(level)->StageState, &stage);
  const game::WordLevelPersistentState levelCopy = level;
  EXPECT_TRUE(MessageDifferencer::Equals(levelCopy, level));
  EXPECT_EQ(links.Find(levelCopy), nullptr);
}

// The stored instance is the one in the player's map, not `created`, and the returned reference,
// the map entry and the listed stage must all be the same object.
TEST_F(WordProgressTest, AStartedStageIsStoredBoundAndListed) {
  game::EntityInstance created;
  created.set_instance_id(1001);
  created.set_entity_template_id(StageEtid);
  created.mutable_persistent_data()->mutable_word_stage();
  game::EntityInstance& stage = game::StoreStartedStage(player, created, provider, links);
  EXPECT_EQ(&player.level_progression_state().at(1001), &stage);
  EXPECT_EQ(links.GetStage(3), &stage);
  EXPECT_EQ(links.EntityTemplateOf(stage), provider.GetEntityTemplateById(StageEtid));

  // `created` can be reused for a second instance because the first was stored as a separate
  // object; stage 3 must still lead to that first one.
  created.set_instance_id(1002);
  created.set_entity_template_id(105191);  // not a stage: kept and bound, not listed
  const game::EntityInstance& other = game::StoreStartedStage(player, created, provider, links);
  EXPECT_EQ(links.GetStage(3), &stage);
  EXPECT_EQ(links.EntityTemplateOf(other), provider.GetEntityTemplateById(105191));
}

// Loads three instances: a stage with one known and one unknown level, an instance whose own
// template is unknown, and a stage without word data. Records that cannot be resolved stay saved
// but are not reachable by id.
TEST_F(WordProgressTest, LoadedProgressIsBoundAndListedAndUnknownTemplatesAreKeptOut) {
  // References into a protobuf map stay valid when further keys are inserted, so `stage` and
  // `progress` can be used after 1002 and 1003 are added.
  auto& instances = *player.mutable_level_progression_state();
  game::EntityInstance& stage = instances[1001];
  stage.set_instance_id(1001);
  stage.set_entity_template_id(StageEtid);
  game::WordStagePersistentState& progress = *stage.mutable_persistent_data()->mutable_word_stage();
  progress.add_levels()->set_level_entity_template_id(LevelA);
  progress.add_levels()->set_level_entity_template_id(999001);  // gone from the content
  game::EntityInstance& orphan = instances[1002];
  orphan.set_instance_id(1002);
  orphan.set_entity_template_id(999002);
  orphan.mutable_persistent_data()->mutable_word_stage()->add_levels()->set_level_entity_template_id(LevelB);
  instances[1003].set_entity_template_id(StageEtid);  // a stage without its bag

  // Created before the binding call so that it captures the errors logged there.
  Engine::TestLogSink log;
  game::BindWordProgress(player, provider, links);
  EXPECT_EQ(links.GetLevel(31), &progress.levels(0));
  EXPECT_EQ(links.Find(progress.levels(0))->StageState, &progress);
  // A level with an unknown template still gets a link; only the template in it is null.
  ASSERT_NE(links.Find(progress.levels(1)), nullptr);
  EXPECT_EQ(links.Find(progress.levels(1))->EntityTemplate, nullptr);
  EXPECT_EQ(links.GetLevel(32), nullptr);  // its stage is unknown
  EXPECT_NE(links.GetStage(3), nullptr);
  EXPECT_EQ(links.EntityTemplateOf(orphan), nullptr);
  // Two errors for the two template ids the provider lacks, 999001 and 999002.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 2U);
  EXPECT_EQ(player.level_progression_state().size(), 3U);  // nothing is dropped
}

TEST_F(WordProgressTest, TheFirstRecordOfALevelAnswersAndStagesCompleteWhenAllLevelsHave) {
  game::WordStagePersistentState stage;
  stage.add_levels()->set_level_entity_template_id(LevelA);
  // A second record of the same level, to show that the lookup stops at the first match.
  stage.add_levels()->set_level_entity_template_id(LevelA);
  EXPECT_EQ(game::GetLevelState(stage, LevelA), &stage.levels(0));
  EXPECT_EQ(game::GetLevelState(stage, LevelB), nullptr);

  const std::vector<std::int32_t> levels = {LevelA, LevelB};
  stage.mutable_levels(0)->set_has_ever_been_completed(true);
  // LevelA has been completed, but LevelB has no record at all, which counts as not completed.
  EXPECT_FALSE(game::AreAllLevelsCompleted(stage, levels));
  game::WordLevelPersistentState& b = *stage.add_levels();
  b.set_level_entity_template_id(LevelB);
  b.set_completed(true);  // the current run alone does not count
  EXPECT_FALSE(game::AreAllLevelsCompleted(stage, levels));
  b.set_has_ever_been_completed(true);
  EXPECT_TRUE(game::AreAllLevelsCompleted(stage, levels));
}

// Builds a coin at a letter of a word; the type defaults to the only one that can be redeemed.
game::CoinLetter Coin(const std::string& word, int index, game::CoinLetterType type = game::CoinLetterType_Default) {
  game::CoinLetter coin;
  coin.set_word(word);
  coin.set_index(index);
  coin.set_coin_type(type);
  return coin;
}

// Fills each field a restart touches or must keep, completes the run, restarts it an hour after
// the start and then checks both groups.
TEST(WordLevelTest, ARestartStartsTheRunOverAndKeepsTheRest) {
  game::WordLevelPersistentState level;
  game::StartLevel(level, LevelA, Noon);
  *level.add_coin_layout() = Coin("CAT", 1);
  level.set_layout_hash("layout-1");
  level.add_seen_layouts("layout-1");
  level.add_shuffle_state(2);
  level.set_free_reveal_count(3);
  level.set_level_hash("hash-1");
  level.add_current_words_found("CAT");
  level.add_current_bonus_words_found("ACT");
  level.add_revealed_letters()->set_word("CAT");
  level.add_unlocked_hints()->set_word("CAT");
  level.mutable_letter_of_interest()->set_word("CAT");
  level.set_points_accumulated(4);
  level.set_has_used_coin_spray(true);
  // Turned off so that the later check proves the restart sets it again; StartLevel had already
  // set it to true.
  level.set_is_flawless(false);
  // Sets `completed` and the ever-completed mark together, of which the restart may clear only the
  // first.
  game::MarkLevelCompleted(level, Noon.AddMinutes(5));

  game::RestartLevel(level, LevelA, Noon.AddHours(1));
  EXPECT_FALSE(level.completed());
  EXPECT_EQ(level.level_state(), game::WordLevelState_InProgress);
  EXPECT_EQ(game::ToDateTime(level.last_attempted_on()), Noon.AddHours(1));
  // Still the time of StartLevel: a restart moves the last attempt but never the first.
  EXPECT_EQ(game::ToDateTime(level.first_attempted_on()), Noon);
  EXPECT_TRUE(level.current_words_found().empty());
  EXPECT_TRUE(level.current_bonus_words_found().empty());
  EXPECT_TRUE(level.revealed_letters().empty());
  EXPECT_TRUE(level.unlocked_hints().empty());
  EXPECT_FALSE(level.has_letter_of_interest());
  EXPECT_EQ(level.level_hash(), "");
  EXPECT_EQ(level.points_accumulated(), 0);
  EXPECT_FALSE(level.has_used_coin_spray());
  EXPECT_TRUE(level.is_flawless());
  EXPECT_TRUE(level.is_sublime());
  // Kept:
  EXPECT_EQ(level.coin_layout_size(), 1);
  EXPECT_EQ(level.layout_hash(), "layout-1");
  EXPECT_EQ(level.seen_layouts_size(), 1);
  EXPECT_EQ(level.shuffle_state_size(), 1);
  EXPECT_EQ(level.free_reveal_count(), 3);
  EXPECT_TRUE(level.has_ever_been_completed());
}

// Covers an update during a run, the same update repeated, and an update of a completed level.
TEST(WordLevelTest, LayoutUpdatesRememberEachLayoutOnceAndRefillACompletedLevel) {
  game::WordLevelPersistentState level;
  game::StartLevel(level, LevelA, Noon);
  level.add_current_words_found("CAT");
  level.add_shuffle_state(1);
  *level.add_coin_layout() = Coin("OLD", 0);
  const std::vector<game::CoinLetter> coins = {Coin("CAT", 0), Coin("ACT", 2)};
  const std::vector<std::string> answers = {"CAT", "ACT", "TAC"};
  game::ApplyLayoutUpdate(level, "h", "layout-1", coins, answers);
  // The repeat must neither list layout-1 twice nor append to the coins: two coins remain, not
  // four, and the OLD coin is gone.
  game::ApplyLayoutUpdate(level, "h", "layout-1", coins, answers);
  EXPECT_EQ(level.seen_layouts_size(), 1);
  EXPECT_EQ(level.coin_layout_size(), 2);
  EXPECT_EQ(level.coin_layout(0).word(), "CAT");
  EXPECT_TRUE(level.current_words_found().empty());
  EXPECT_TRUE(level.shuffle_state().empty());

  game::MarkLevelCompleted(level, Noon);
  // Sent without coins. As the level is completed, all three answers return as found words even
  // though the list was empty before.
  game::ApplyLayoutUpdate(level, "h2", "layout-2", {}, answers);
  EXPECT_EQ(level.current_words_found_size(), 3);
  EXPECT_EQ(level.seen_layouts_size(), 2);
  EXPECT_EQ(level.level_hash(), "h2");
}

// The refused repeat must add neither a word nor points.
TEST(WordLevelTest, WordsAreFoundOncePerRun) {
  game::WordLevelPersistentState level;
  EXPECT_FALSE(game::AddFoundWord(level, "CAT", false, 2).has_value());
  EXPECT_EQ(game::AddFoundWord(level, "CAT", false, 2), "Provided word was already discovered CAT");
  EXPECT_FALSE(game::AddFoundWord(level, "CAT", true, 5).has_value());  // the bonus list is its own
  // Only the first call counts: the repeat is refused, and the 5 given with the bonus word is not
  // added.
  EXPECT_EQ(level.points_accumulated(), 2);
  EXPECT_EQ(level.current_words_found_size(), 1);
}

// Runs three refused claims and one accepted claim on the same layout, comparing the whole record
// with `before` after each refusal.
TEST(WordLevelTest, ClaimedCoinsMustLieOnTheLayoutAndBeRedeemable) {
  game::WordLevelPersistentState level;
  *level.add_coin_layout() = Coin("CAT", 0);
  *level.add_coin_layout() = Coin("CAT", 2);
  *level.add_coin_layout() = Coin("ACT", 1, game::CoinLetterType_Red);
  const game::WordLevelPersistentState before = level;

  // The first claim matches and the second does not, so this shows that an earlier match is not
  // removed when a later one fails.
  const std::vector<game::CoinLetter> missing = {Coin("CAT", 0), Coin("CAT", 1)};
  auto claim = game::TakeClaimedCoins(level, missing);
  EXPECT_EQ(claim.Error, "Couldn't find a coin CAT 1");
  EXPECT_TRUE(MessageDifferencer::Equals(level, before));

  // One coin lies at CAT 0, so the second claim of it finds none left.
  const std::vector<game::CoinLetter> twice = {Coin("CAT", 0), Coin("CAT", 0)};
  EXPECT_TRUE(game::TakeClaimedCoins(level, twice).Error.has_value());
  EXPECT_TRUE(MessageDifferencer::Equals(level, before));

  // The claim's own coin type does not matter; the layout's does.
  const std::vector<game::CoinLetter> red = {Coin("ACT", 1, game::CoinLetterType_Default)};
  EXPECT_EQ(game::TakeClaimedCoins(level, red).Error, "Unimplemented letter type Red");
  EXPECT_TRUE(MessageDifferencer::Equals(level, before));

  // Listed in the opposite order to the layout, so the matched positions are 1 and then 0, and
  // both must still be removed correctly. The Blue in the claim is ignored because the layout's
  // coin is a default one.
  const std::vector<game::CoinLetter> good = {Coin("CAT", 2, game::CoinLetterType_Blue), Coin("CAT", 0)};
  claim = game::TakeClaimedCoins(level, good);
  EXPECT_FALSE(claim.Error.has_value());
  EXPECT_EQ(claim.CoinsRedeemed, 2);
  ASSERT_EQ(level.coin_layout_size(), 1);
  EXPECT_EQ(level.coin_layout(0).word(), "ACT");
}

// Each other named type is refused with its enum name, stripped of the prefix.
TEST(WordLevelTest, OnlyTheDefaultCoinRedeems) {
  EXPECT_FALSE(game::GetCoinRedeemError(game::CoinLetterType_Default).has_value());
  const std::vector<std::pair<game::CoinLetterType, std::string>> cases = {
      {game::CoinLetterType_Unknown, "Unknown"}, {game::CoinLetterType_Red, "Red"}, {game::CoinLetterType_Blue, "Blue"},
      {game::CoinLetterType_Premium, "Premium"}, {game::CoinLetterType_W2E, "W2E"},
  };
  for (const auto& [type, name] : cases) {
    EXPECT_EQ(game::GetCoinRedeemError(type), "Unimplemented letter type " + name);
  }
}

// Follows one level through a first completion, a repeat without a restart and a completion after
// a restart.
TEST(WordLevelTest, CompletionReportsTheRunAndTheFirstCompletion) {
  game::WordLevelPersistentState level;
  game::StartLevel(level, LevelA, Noon);
  auto completion = game::MarkLevelCompleted(level, Noon.AddMinutes(3));
  EXPECT_TRUE(completion.RunNewlyCompleted);
  EXPECT_TRUE(completion.FirstCompletion);
  EXPECT_EQ(level.level_state(), game::WordLevelState_Completed);
  EXPECT_EQ(game::ToDateTime(level.last_completed_on()), Noon.AddMinutes(3));
  // Completing again without a restart changes neither flag, so a caller counting completions does
  // not count this one twice.
  completion = game::MarkLevelCompleted(level, Noon.AddMinutes(4));
  EXPECT_FALSE(completion.RunNewlyCompleted);
  EXPECT_FALSE(completion.FirstCompletion);
  // The restart clears `completed` only, so the next completion is a new run but not a first one.
  game::RestartLevel(level, LevelA, Noon.AddMinutes(5));
  completion = game::MarkLevelCompleted(level, Noon.AddMinutes(6));
  EXPECT_TRUE(completion.RunNewlyCompleted);
  EXPECT_FALSE(completion.FirstCompletion);
}

// Each row sets the three rewarded flags and compares the paid amount with the sum of the open
// tiers.
TEST(DailyPuzzleRewardTest, UnrewardedStarTiersUpToTheStarsArePaidInCoins) {
  game::GlobalTuningComponent tuning;
  // No two combinations of 10, 20 and 40 add up to the same sum, so a wrong choice of tiers always
  // shows in the amount.
  for (const int amount : {10, 20, 40}) tuning.add_daily_puzzle_grants()->set_grant_amount(amount);
  struct Case {
    const char* name;
    int stars;
    bool one, two, three;
    // Kept apart from 0, which means that a grant is returned but pays nothing because its tiers
    // were rewarded before.
    int expected;  // -1: none
  };
  const Case cases[] = {
      {"no stars", 0, false, false, false, -1},
      {"three stars", 3, false, false, false, 70},
      {"five stars count as three", 5, false, false, false, 70},
      {"one star", 1, false, false, false, 10},
      {"two stars, first rewarded", 2, true, false, false, 20},
      {"three stars, all rewarded", 3, true, true, true, 0},
      {"one star, rewarded", 1, true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::Player player;
    game::DailyPuzzleState& puzzle = *player.mutable_daily_puzzle();
    puzzle.set_one_star_rewarded(c.one);
    puzzle.set_two_star_rewarded(c.two);
    puzzle.set_three_star_rewarded(c.three);
    const auto reward = game::GetDailyPuzzleReward(player, tuning, c.stars);
    if (c.expected < 0) {
      EXPECT_FALSE(reward.has_value());
      continue;
    }
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->grant_type(), game::ResourceGrant);
    // The literal template id pins the value behind KnownETs::Coins, which the function itself
    // uses.
    EXPECT_EQ(reward->grant_subject_id(), 105191);
    EXPECT_EQ(reward->grant_amount(), c.expected);
  }
  // A default Player has no daily puzzle, so even three stars give no grant.
  EXPECT_FALSE(game::GetDailyPuzzleReward(game::Player(), tuning, 3).has_value());
}

// Three stars with only one tuned grant: the first tier pays its 10, the other two pay 0 and log
// one error each.
TEST(DailyPuzzleRewardTest, AMissingTierPaysNothingForIt) {
  game::GlobalTuningComponent tuning;
  tuning.add_daily_puzzle_grants()->set_grant_amount(10);
  game::Player player;
  // Calling the mutable accessor is enough to make the puzzle present, with all three tiers
  // unrewarded.
  player.mutable_daily_puzzle();
  Engine::TestLogSink log;
  EXPECT_EQ(game::GetDailyPuzzleReward(player, tuning, 3)->grant_amount(), 10);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 2U);
}

}  // namespace
