/*
 * Checks how a player model pays for bonus words, files stages and levels in its record, restarts
 * a level and works out puzzle times. Each test gets a fresh bed built from one small content
 * pack, then sets up the record, the tuning or the device clock before calling the player. Payment
 * has two calls: a preview that must leave the record alone, and a reward that adds the paid words
 * to the window's count. Level and stage states are edited through the references that the start
 * calls return.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr std::int32_t kStage = 120001;
constexpr std::int32_t kLevel = 120002;
constexpr std::int32_t kOtherLevel = 120003;
constexpr std::int32_t kPlain = 120004;
constexpr std::int32_t kBonusWindowSeconds = 3600;

game::WordGrant& AddWordGrant(google::protobuf::RepeatedPtrField<game::WordGrant>& list, std::int32_t length,
                              std::int32_t coins) {
  game::WordGrant& entry = *list.Add();
  entry.set_word_length(length);
  game::Grant& grant = *entry.add_grants();
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(KnownETs::Coins);
  grant.set_grant_amount(coins);
  return entry;
}

TestContentPack Content() {
  TestContentPack pack;
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // With these two entries a three-letter word pays 10 coins and a longer one 20, so cat, lion and
  // horse together come to 10 + 20 + 20 = 50.
  AddWordGrant(*tuning.mutable_bonus_word_grants(), 3, 10);
  AddWordGrant(*tuning.mutable_bonus_word_grants(), 4, 20);
  tuning.set_bonus_word_time_period(kBonusWindowSeconds);
  tuning.set_bonus_word_global_limit(10);
  tuning.set_bonus_word_level_limit(5);
  auto& stage = *pack.Add(kStage, "e_stage").mutable_components()->mutable_word_stage();
  stage.set_stage_id(7);
  // Only kLevel belongs to the stage. kOtherLevel is a level that no test starts, and kPlain has
  // no component, which makes it the wrong kind for both stage and level calls.
  stage.add_word_levels(kLevel);
  pack.Add(kLevel, "e_level").mutable_components()->mutable_word_level_reference()->set_level_id(71);
  pack.Add(kOtherLevel, "e_other_level").mutable_components()->mutable_word_level_reference()->set_level_id(72);
  pack.Add(kPlain, "e_plain");
  return pack;
}

class PlayerWordsTest : public ::testing::Test {
 protected:
  PlayerWordsTest() : bed(Content()) {}

  // Dereferences at once, so the id must be one that Content() adds.
  const game::EntityTemplate& Template(std::int32_t id) { return *bed.Player().GetEntityTemplateById(id); }
  // Casts const away so that a test can change a limit in the tuning the player itself reads,
  // without building another pack.
  game::GlobalTuningComponent& Tuning() { return const_cast<game::GlobalTuningComponent&>(bed.Player().Tuning()); }
  static game::WordLevelPersistentState WithBonusWords(std::vector<std::string> words) {
    game::WordLevelPersistentState state;
    for (const auto& word : words) state.add_current_bonus_words_found(word);
    return state;
  }
  // The device clock that the puzzle times read.
  static void SetDeviceClock(DateTime utc) {
    const auto seconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(utc));
    Engine::Clock::Main().SetUtcSource(
        [seconds] { return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)); });
  }

  PlayerRulesTestBed bed;
  // Members are built in declaration order, so messages logged while the bed is set up come before
  // the sink exists and stay out of the counts.
  Engine::TestLogSink log;
};

TEST_F(PlayerWordsTest, AWordEarnsTheEntryOfTheLongestLengthItReaches) {
  google::protobuf::RepeatedPtrField<game::WordGrant> list;
  AddWordGrant(list, 3, 1);
  AddWordGrant(list, 4, 2);
  // The second entry for length 4 must lose to the first: horse has five letters, reaches 4 but
  // not 6, and earns 2 coins rather than 3.
  AddWordGrant(list, 4, 3);
  AddWordGrant(list, 6, 4);
  struct Case {
    const char* word;
    std::int32_t coins;
  };
  // A count of bytes would take the last word for five letters long and pay 2 coins. The 0 for ox
  // stands for no matching entry.
  for (const Case c : {Case{"cat", 1}, Case{"horse", 2}, Case{"banana", 4}, Case{"ox", 0},
                       Case{"\xC3\xA9t\xC3\xA9", 1} /* three UTF-16 units in five bytes */}) {
    SCOPED_TRACE(c.word);
    const game::WordGrant* match = Player::GetWordGrant(list, c.word);
    if (c.coins == 0) {
      EXPECT_EQ(match, nullptr);
    } else {
      ASSERT_NE(match, nullptr);
      EXPECT_EQ(match->grants(0).grant_amount(), c.coins);
    }
  }
}

TEST_F(PlayerWordsTest, BonusWordsPayByLengthWithinTheLevelAndWindowCaps) {
  const DateTime now = bed.Now();
  const auto nowSeconds = static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(now));
  struct Case {
    const char* name;
    std::int32_t levelLimit;
    std::int32_t windowCount;
    bool windowRunning;
    std::int32_t previewCoins;  // 0: no grant
    // At a cap means the words fill it exactly; exceeded means some words go unpaid because of it.
    // With a count of 7 and a window limit of 10, three words land at the cap; with a count of 9
    // only one is paid and the cap is exceeded.
    bool atLevelCap, exceededLevelCap, atDailyCap, exceededDailyCap;
    std::int32_t rewardCoins;
    std::int32_t countAfter;
  };
  // Words are paid in the order found until a cap cuts them off: a level limit of 2 pays cat and
  // lion, 10 + 20 = 30, and one place left in the window pays cat alone. A window that is over
  // counts from zero, so the stored 10 becomes 3.
  const std::vector<Case> cases = {
      {"a fresh window", 5, 0, false, 50, false, false, false, false, 50, 3},
      {"the level's limit", 2, 0, false, 30, false, true, false, false, 30, 2},
      {"exactly the level's limit", 3, 0, false, 50, true, false, false, false, 50, 3},
      {"one word left in the window", 5, 9, true, 10, false, false, false, true, 10, 10},
      {"the window's last three words", 5, 7, true, 50, false, false, true, false, 50, 10},
      {"the window used up", 5, 10, true, 0, false, false, false, true, 0, 10},
      {"a window that is over starts anew", 5, 10, false, 50, false, false, false, false, 50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bed and the reward writes to its record, so limit, count and start are
    // set anew for each.
    Tuning().set_bonus_word_level_limit(c.levelLimit);
    bed.Record().set_bonus_word_count(c.windowCount);
    bed.Record().set_bonus_word_start_time(c.windowRunning ? nowSeconds - 60 : nowSeconds - 2 * kBonusWindowSeconds);
    const auto state = WithBonusWords({"cat", "lion", "horse"});

    const auto preview = bed.Player().PeekBonusWordGrant(state, now);
    EXPECT_EQ(preview.Grant.has_value(), c.previewCoins > 0);
    if (preview.Grant) {
      EXPECT_EQ(preview.Grant->grant_amount(), c.previewCoins);
    }
    EXPECT_EQ(preview.AtLevelCap, c.atLevelCap);
    EXPECT_EQ(preview.ExceededLevelCap, c.exceededLevelCap);
    EXPECT_EQ(preview.AtDailyCap, c.atDailyCap);
    EXPECT_EQ(preview.ExceededDailyCap, c.exceededDailyCap);
    EXPECT_EQ(bed.Record().bonus_word_count(), c.windowCount) << "the preview changes nothing";

    const auto reward = bed.Player().GetBonusWordGrant(state, now);
    EXPECT_EQ(reward.has_value(), c.rewardCoins > 0);
    if (reward) {
      EXPECT_EQ(reward->grant_type(), game::ResourceGrant);
      EXPECT_EQ(reward->grant_subject_id(), KnownETs::Coins);
      EXPECT_EQ(reward->grant_amount(), c.rewardCoins);
    }
    EXPECT_EQ(bed.Record().bonus_word_count(), c.countAfter);
  }
}

TEST_F(PlayerWordsTest, AWindowExactlyOnePeriodOldIsOverForThePreviewButNotForTheReward) {
  const DateTime now = bed.Now();
  // The preview takes a window of exactly 3600 seconds as over and pays for cat. The reward still
  // takes it as running, finds all 10 places used and pays nothing, leaving start and count as
  // they were.
  const auto start = static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(now)) - kBonusWindowSeconds;
  bed.Record().set_bonus_word_start_time(start);
  bed.Record().set_bonus_word_count(10);
  const auto state = WithBonusWords({"cat"});

  EXPECT_TRUE(bed.Player().PeekBonusWordGrant(state, now).Grant.has_value());
  EXPECT_FALSE(bed.Player().GetBonusWordGrant(state, now).has_value());
  EXPECT_EQ(bed.Record().bonus_word_start_time(), start);
  EXPECT_EQ(bed.Record().bonus_word_count(), 10);
}

TEST_F(PlayerWordsTest, ALevelEverCompletedOrWithoutBonusWordsPaysNothing) {
  auto completed = WithBonusWords({"cat", "lion"});
  completed.set_has_ever_been_completed(true);
  // Two separate reasons for no pay: a level completed before, even with words found, and a level
  // with no bonus words. Neither may use up places in the window, hence the count of 0 at the end.
  for (const auto& state : {completed, WithBonusWords({})}) {
    EXPECT_FALSE(bed.Player().PeekBonusWordGrant(state, bed.Now()).Grant.has_value());
    EXPECT_FALSE(bed.Player().GetBonusWordGrant(state, bed.Now()).has_value());
  }
  EXPECT_EQ(bed.Record().bonus_word_count(), 0);
}

TEST_F(PlayerWordsTest, StagesAndLevelsAreFiledByTheirIdsAndFoundAgainAfterALoad) {
  Player& player = bed.Player();
  const DateTime first(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  game::EntityInstance& stage = player.StartStage(Template(kStage));
  game::WordLevelPersistentState& level = player.StartLevel(Template(kLevel), stage, first);

  EXPECT_EQ(bed.Record().level_progression_state().size(), 1u);
  // Compares addresses: the player must hand out the very objects that StartStage and StartLevel
  // returned, or edits made through these references would not reach its record.
  EXPECT_EQ(player.GetStageState(kStage), &stage);
  EXPECT_EQ(player.GetLevelState(kLevel, game::ProgressionLevelType, 0), &level);
  EXPECT_EQ(level.level_state(), game::WordLevelState_InProgress);
  EXPECT_TRUE(level.is_flawless());
  EXPECT_TRUE(level.is_sublime());
  EXPECT_EQ(game::ToDateTime(level.first_attempted_on()), first);
  EXPECT_EQ(game::ToDateTime(level.last_attempted_on()), first);
  EXPECT_FALSE(player.IsLevelCompleted(kLevel));
  EXPECT_FALSE(player.IsStageCompleted(kStage));
  EXPECT_EQ(player.GetLevelState(kOtherLevel, game::ProgressionLevelType, 0), nullptr);

  level.set_has_ever_been_completed(true);
  stage.mutable_persistent_data()->mutable_word_stage()->set_is_completed(true);
  EXPECT_TRUE(player.IsLevelCompleted(kLevel));
  EXPECT_TRUE(player.IsStageCompleted(kStage));

  const auto loaded = bed.NewPlayer(bed.Record());
  EXPECT_TRUE(loaded->IsLevelCompleted(kLevel)) << "the maps are rebuilt when a record is bound";
  EXPECT_TRUE(loaded->IsStageCompleted(kStage));
  ASSERT_NE(loaded->GetLevelState(kLevel, game::ProgressionLevelType, 0), nullptr);
  EXPECT_NE(loaded->GetLevelState(kLevel, game::ProgressionLevelType, 0), &level) << "its own record";
}

TEST_F(PlayerWordsTest, ARestartBeginsTheRunAgainAndKeepsWhatTheLevelEarned) {
  Player& player = bed.Player();
  const DateTime first(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  const DateTime again(2024, 5, 2, 8, 0, 0, DateTimeKind::Utc);
  game::EntityInstance& stage = player.StartStage(Template(kStage));
  game::WordLevelPersistentState& level = player.StartLevel(Template(kLevel), stage, first);
  // These fields get values other than their defaults, so that after the restart a cleared field
  // can be told from one left alone.
  level.set_attempt_count(4);
  level.set_completed(true);
  level.set_has_ever_been_completed(true);
  level.add_current_words_found("cat");
  level.add_current_bonus_words_found("lion");
  level.add_alltime_words_found("cat");
  level.add_unlocked_hints();
  level.add_revealed_letters()->set_word("cat");
  level.set_level_hash("hash");
  level.set_layout_hash("layout");
  level.set_is_flawless(false);
  level.set_points_accumulated(9);
  level.set_has_used_coin_spray(true);
  level.mutable_letter_of_interest()->set_word("cat");
  level.set_level_state(game::WordLevelState_Completed);

  game::WordLevelPersistentState& restarted = player.RestartLevel(Template(kLevel), stage, again, level);

  EXPECT_EQ(&restarted, &level);
  EXPECT_EQ(level.level_state(), game::WordLevelState_InProgress);
  EXPECT_EQ(game::ToDateTime(level.last_attempted_on()), again);
  EXPECT_EQ(game::ToDateTime(level.first_attempted_on()), first);
  // Restarting neither counts an attempt nor clears the completed flags; they stay as the earlier
  // run left them.
  EXPECT_EQ(level.attempt_count(), 4);
  EXPECT_TRUE(level.completed());
  EXPECT_TRUE(level.has_ever_been_completed());
  EXPECT_EQ(level.alltime_words_found_size(), 1);
  EXPECT_EQ(level.layout_hash(), "layout");
  EXPECT_TRUE(level.current_words_found().empty());
  EXPECT_TRUE(level.current_bonus_words_found().empty());
  EXPECT_TRUE(level.unlocked_hints().empty());
  EXPECT_TRUE(level.revealed_letters().empty());
  EXPECT_EQ(level.level_hash(), "");
  EXPECT_TRUE(level.is_flawless());
  EXPECT_EQ(level.points_accumulated(), 0);
  EXPECT_FALSE(level.has_used_coin_spray());
  EXPECT_FALSE(level.has_letter_of_interest());
}

TEST_F(PlayerWordsTest, TemplatesOfTheWrongKindAreRefusedWithTheirErrors) {
  Player& player = bed.Player();
  EXPECT_FALSE(player.IsStageCompleted(kPlain));
  EXPECT_EQ(player.GetStageState(kLevel), nullptr);
  EXPECT_FALSE(player.IsLevelCompleted(kPlain));
  EXPECT_EQ(player.GetLevelState(kStage, game::DailyLevelType, 3), nullptr);
  EXPECT_FALSE(player.IsLevelCompleted(999999)) << "no template";
  // Each wrong-kind call logs one message. The stage calls and GetLevelState name the id, while
  // IsLevelCompleted names the template, so kPlain appears once as a number and once as e_plain.
  EXPECT_EQ(log.Matching(std::to_string(kPlain) + " was not a stage").size(), 1u);
  EXPECT_EQ(log.Matching(std::to_string(kLevel) + " was not a stage").size(), 1u);
  EXPECT_EQ(log.Matching("e_plain was not a level").size(), 1u);
  EXPECT_EQ(log.Matching(std::to_string(kStage) + " was not a level").size(), 1u);
}

TEST_F(PlayerWordsTest, PuzzleTimesFollowThePlayersLocalMorning) {
  struct Case {
    const char* name;
    std::int32_t offset;
    DateTime utcNow;
    std::int32_t hour;
    DateTime nextPuzzle;
    DateTime nextHour;
  };
  // Offsets are added to UTC to get local time: with 3600, 06:30 UTC is 07:30 local, and the next
  // puzzle at eight local is 07:00 UTC. NextLocalHour moves to the next day only once the local
  // hour is past the one asked for, so at 08:30 local, hour 8 still gives 08:00 of that day. In
  // the last case it is 23:10 on 31 December locally, so eight and nine local fall on 1 January,
  // at 13:00 and 14:00 UTC.
  const std::vector<Case> cases = {
      {"before eight local", 3600, DateTime(2024, 6, 1, 6, 30, 0, DateTimeKind::Utc), 9,
       DateTime(2024, 6, 1, 7, 0, 0, DateTimeKind::Utc), DateTime(2024, 6, 1, 8, 0, 0, DateTimeKind::Utc)},
      {"after eight local", 3600, DateTime(2024, 6, 1, 7, 30, 0, DateTimeKind::Utc), 8,
       DateTime(2024, 6, 2, 7, 0, 0, DateTimeKind::Utc), DateTime(2024, 6, 1, 7, 0, 0, DateTimeKind::Utc)},
      {"exactly eight local", 0, DateTime(2024, 6, 1, 8, 0, 0, DateTimeKind::Utc), 7,
       DateTime(2024, 6, 2, 8, 0, 0, DateTimeKind::Utc), DateTime(2024, 6, 2, 7, 0, 0, DateTimeKind::Utc)},
      {"late on the last day of the year", -18000, DateTime(2025, 1, 1, 4, 10, 0, DateTimeKind::Utc), 9,
       DateTime(2025, 1, 1, 13, 0, 0, DateTimeKind::Utc), DateTime(2025, 1, 1, 14, 0, 0, DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDeviceClock(c.utcNow);
    bed.Record().set_utc_offset_seconds(c.offset);
    EXPECT_EQ(bed.Player().NextPuzzleDate(), c.nextPuzzle);
    // At exactly eight local the new puzzle has begun, so the current date is that very moment and
    // the next is a day later.
    EXPECT_EQ(bed.Player().CurrPuzzleDate(), c.nextPuzzle.AddDays(-1));
    EXPECT_EQ(bed.Player().NextLocalHour(c.hour), c.nextHour);
  }
}

}  // namespace
}  // namespace Vevidu::Game
