/*
 * Checks the names built from content ids, a level's place in its stage and the choice of the
 * current stage. The name test needs no player; the others use the test pack, and the current
 * stage is moved forward by really beginning and completing levels through the registered
 * commands.
 */
#include "features/words/WordContent.h"

#include <gtest/gtest.h>

#include "features/words/BeginLevelCommand.h"
#include "features/words/CompleteLevelCommand.h"
#include "features/words/WordCommands.h"
#include "features/words/testing/WordsTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;

TEST(WordContentNamesTest, NumbersArePaddedToFourDigits) {
  struct Case {
    std::int32_t id;
    const char* padded;
  };
  // The values sit on both sides of each padding step: 9 and 10, 99 and 100, 999 and 1000. The
  // last one has more than four digits and must not be cut.
  for (const Case& c :
       {Case{0, "0000"}, Case{7, "0007"}, Case{9, "0009"}, Case{10, "0010"}, Case{42, "0042"}, Case{99, "0099"},
        Case{100, "0100"}, Case{123, "0123"}, Case{999, "0999"}, Case{1000, "1000"}, Case{12345, "12345"}}) {
    EXPECT_EQ(WordStageComponent::IdToEtid(c.id), std::string("e_word_stage_") + c.padded) << c.id;
  }
  EXPECT_EQ(WordRegionComponent::IdToEtid(3), "e_word_region_0003");
  EXPECT_EQ(WordLevelReferenceComponent::WordLevelToName(1500), "e_word_level_1500");
  EXPECT_EQ(WordLevelComponent::WordLevelToName("7"), "WordLevelData_7") << "no digits are added";
}

class WordContentTest : public ::testing::Test {
 protected:
  WordContentTest() { WordCommands::Register(bed.Registry); }
  const game::EntityTemplate& Et(std::int32_t id) { return *bed.Player().GetEntityTemplateById(id); }
  // Begin has to come first, since completing needs a level state; it also records the last
  // attempted level, from which the current stage is found.
  void Solve(std::int32_t level) {
    ASSERT_TRUE(bed.Execute(BeginLevelCommand::CreateProgression(Et(level))).successful());
    ASSERT_TRUE(bed.Execute(CompleteLevelCommand::Create(level, game::ProgressionLevelType, -1)).successful());
  }
  std::int32_t CurrentStage() {
    const game::EntityTemplate* stage = WordStageComponent::GetCurrentStage(bed.Player());
    // A missing stage becomes 0, so one integer comparison covers both outcomes.
    return stage != nullptr ? stage->entity_template_id() : 0;
  }

  PlayerTestBed bed{C::Pack()};
};

TEST_F(WordContentTest, ALevelKnowsItsStageItsPlaceAndTheLevelAfterIt) {
  Player& player = bed.Player();
  EXPECT_EQ(WordLevelComponent::GetStageForLevel(player, Et(C::Level2))->entity_template_id(), C::Stage1);
  // Stage1 lists Level1, Level2 and Level3 in that order, so the third has index 2.
  EXPECT_EQ(WordLevelComponent::GetIndexInLevel(player, Et(C::Level3)), 2);
  EXPECT_EQ(WordLevelComponent::GetNextLevel(player, Et(C::Level1))->entity_template_id(), C::Level2);
  EXPECT_EQ(WordLevelComponent::GetNextLevel(player, Et(C::Level3)), nullptr) << "the chain across stages is not this";
  EXPECT_TRUE(WordLevelComponent::IsLastLevel(player, Et(C::Level3)));
  EXPECT_FALSE(WordLevelComponent::IsLastLevel(player, Et(C::Level1)));

  // The copy keeps Level1's derived stage link and changes only the id. The stage is therefore
  // still found, but its list has no such level, which is the unlisted case.
  game::EntityTemplate unlisted = Et(C::Level1);
  unlisted.set_entity_template_id(155499);
  EXPECT_EQ(WordLevelComponent::GetIndexInLevel(player, unlisted), 0);
  EXPECT_EQ(WordLevelComponent::GetNextLevel(player, unlisted), nullptr);
  EXPECT_FALSE(WordLevelComponent::IsLastLevel(player, unlisted));
}

TEST_F(WordContentTest, TheCurrentStageIsTheFirstNotCompletedFromTheLastAttemptedLevel) {
  EXPECT_EQ(CurrentStage(), 0) << "no level attempted";
  Solve(C::Level1);
  // One of three levels is done, so the stage of the last attempted level is still open and is the
  // answer itself.
  EXPECT_EQ(CurrentStage(), C::Stage1);
  Solve(C::Level2);
  Solve(C::Level3);
  // The last attempted level is still Level3 of Stage1. The answer comes from stepping over that
  // completed stage, though nothing in Stage2 was begun.
  EXPECT_EQ(CurrentStage(), C::Stage2) << "stage 1 is completed";
  EXPECT_FALSE(WordStageComponent::HasCollectedRewards(bed.Player(), Et(C::Stage1)));
  EXPECT_FALSE(WordStageComponent::HasCollectedRewards(bed.Player(), Et(C::Stage2))) << "not started";
  Solve(C::Level4);
  Solve(C::Level5);
  Solve(C::Level6);
  // Each stage on the chain is completed now, so none qualifies as the first open one, and the
  // result is the last stage and not null.
  EXPECT_EQ(CurrentStage(), C::Stage3) << "past the chain's end the last stage stays current";
}

}  // namespace
}  // namespace Vevidu::Game
