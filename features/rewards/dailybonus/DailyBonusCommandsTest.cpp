/*
 * Runs the two daily bonus commands against a test bed with one player and checks the result, the
 * refusal log, the coin balance and the stored state. The bed's clock stands still unless a test
 * moves it, and a claim can pay only after an update has made the state. In the step tables the
 * balance carries over from row to row, so the rows depend on their order.
 */
#include "features/rewards/dailybonus/DailyBonusCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/rewards/dailybonus/testing/DailyBonusTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Bed = DailyBonusTestBed;

// Keeps the order of the result and skips grants of other subjects, so a refusal yields an empty
// list and compares equal to `{}`.
std::vector<std::int32_t> PaidCoins(const game::PlayerCommandResult& result) {
  std::vector<std::int32_t> amounts;
  for (const auto& grant : result.generic_grants_command_result().grants()) {
    if (grant.grant_subject_id() == KnownETs::Coins) amounts.push_back(grant.grant_amount());
  }
  return amounts;
}

// A refused claim answers OK, since a failed command restarts the game, with nothing paid and the refusal logged.
void ExpectPaidOrRefused(const game::PlayerCommandResult& result, bool paid, const Engine::TestLogSink& log) {
  EXPECT_TRUE(result.successful());
  EXPECT_EQ(ClaimDailyBonusCommand::WasRefused(result), !paid);
  // Callers make a fresh sink for each claim; a sink shared between steps would add up the
  // refusals, and the second would find 2 lines instead of 1.
  EXPECT_EQ(log.Matching(ClaimDailyBonusCommand::FailedText).size(), paid ? 0U : 1U);
}

TEST(DailyBonusCommandsTest, RegistersBothCases) {
  PlayerCommandRegistry registry;
  DailyBonusCommands::Register(registry);
  EXPECT_NE(registry.Find(game::PlayerCommand::kUpdateDailyBonus), nullptr);
  EXPECT_NE(registry.Find(game::PlayerCommand::kClaimDailyBonus), nullptr);
}

TEST(DailyBonusCommandsTest, TheSameCardClaimPaysTheFirstCardThenTheSecondThenNothing) {
  Bed bed;
  bed.Update(Bed::CardsAtTenOClock);
  // `auto` copies the message, so `shown` and the expected amounts keep their values from before
  // the claims while the claims change the player's state.
  const auto cards = bed.State(Bed::CardsAtTenOClock)->random_cards();
  // The grant the screen sends is not what decides: the order does.
  const game::Grant& shown = cards.missed_cards(0);
  const game::PlayerCommand claim = ClaimDailyBonusCommand::Create(Bed::CardsAtTenOClock, &shown, 3);
  struct Step {
    const char* name;
    bool succeeds;
    std::vector<std::int32_t> paid;
    std::int32_t coins;
  };
  const std::int32_t first = cards.first_card().grant_amount();
  const std::int32_t second = cards.second_card().grant_amount();
  // The same command runs three times, so only the stored state can make the steps differ. The
  // balance ends at the sum of both cards and the refused third claim leaves it there.
  for (const Step& step : std::vector<Step>{{"first", true, {first}, first},
                                            {"second", true, {second}, first + second},
                                            {"third", false, {}, first + second}}) {
    SCOPED_TRACE(step.name);
    Engine::TestLogSink log;
    const auto result = bed.Execute(claim);
    ExpectPaidOrRefused(result, step.succeeds, log);
    EXPECT_EQ(PaidCoins(result), step.paid);
    EXPECT_EQ(bed.Coins(), step.coins);
  }
  // Both cards record position 3, as the repeated command names the same position twice.
  EXPECT_EQ(bed.State(Bed::CardsAtTenOClock)->random_cards().first_card_player_index(), 3);
  EXPECT_EQ(bed.State(Bed::CardsAtTenOClock)->random_cards().second_card_player_index(), 3);
}

TEST(DailyBonusCommandsTest, LadderClaimsOutOfTurnPayNothing) {
  Bed bed;
  bed.Update(Bed::Ladder);
  struct Step {
    const char* name;
    std::int32_t index;
    bool succeeds;
    std::int32_t coins;
  };
  // Step 0 pays 100, the free reward 5 and step 1 pays 200, which gives 100, 105 and 305. Index -1
  // names the free reward, which can be claimed between ladder steps without moving the ladder on.
  const std::vector<Step> steps = {
      {"step 1 before step 0", 1, false, 0},
      {"step 0", 0, true, 100},
      {"step 0 again", 0, false, 100},
      {"the free reward", -1, true, 105},
      {"the free reward again, not due", -1, false, 105},
      {"step 2 skipping step 1", 2, false, 105},
      {"step 1", 1, true, 305},
      {"a step past the ladder", 7, false, 305},
      {"an index below the free reward", -2, false, 305},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // This has to be a copy: it holds the state from before the claim, and a refusal must leave
    // the serialized bytes equal to it.
    const game::DailyBonusState before = *bed.State(Bed::Ladder);
    Engine::TestLogSink log;
    const auto result = bed.Claim(Bed::Ladder, step.index);
    ExpectPaidOrRefused(result, step.succeeds, log);
    EXPECT_EQ(bed.Coins(), step.coins);
    if (!step.succeeds) {
      EXPECT_EQ(bed.State(Bed::Ladder)->SerializeAsString(), before.SerializeAsString());
    }
  }
  // Once the cooldown has passed, the free reward pays its 5 again: 305 becomes 310.
  bed.At(Bed::LadderCooldown);
  EXPECT_TRUE(bed.Claim(Bed::Ladder, -1).successful()) << "due again after the cooldown";
  EXPECT_EQ(bed.Coins(), 310);
}

TEST(DailyBonusCommandsTest, AClaimWithoutAStateIsRefused) {
  Bed bed;
  // No update has run, so the manager finds no state and refuses before the index matters.
  for (const std::int32_t id : {Bed::CardsAtTenOClock, Bed::Ladder}) {
    SCOPED_TRACE(id);
    Engine::TestLogSink log;
    ExpectPaidOrRefused(bed.Claim(id, 0), false, log);
  }
  EXPECT_EQ(bed.Coins(), 0);
}

TEST(DailyBonusCommandsTest, AnUpdateForAnUnknownTemplateSucceedsAndChangesNothing) {
  Bed bed;
  bed.Update(Bed::Ladder);
  // The whole record is compared, so a state wrongly added under one of the two ids would show up
  // too.
  const std::string before = bed.Bed->Record().SerializeAsString();
  for (const std::int32_t id : {999, Bed::NotADailyBonus}) {
    EXPECT_TRUE(bed.Execute(UpdateDailyBonusStateCommand::Create(id)).successful()) << id;
  }
  EXPECT_EQ(bed.Bed->Record().SerializeAsString(), before);
}

TEST(DailyBonusCommandsTest, TheUpdateJudgesByTheCommandsTime) {
  Bed bed;
  bed.At(3 * Bed::Hour);
  bed.Update(Bed::CardsOnCooldown);
  EXPECT_EQ(bed.State(Bed::CardsOnCooldown)->state_generation_date().seconds(), Bed::Start + 3 * Bed::Hour);
}

}  // namespace
}  // namespace Vevidu::Game
