// Our own sample word progression: the compiled pack's region, stages and
// levels, linked by the content build, each level with its data file.

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include <filesystem>
#include <string>

#include "content/testing/TestContentManager.h"
#include "engine/device/Files.h"
#include "features/words/WordContent.h"

namespace Vevidu::Game {
namespace {

// Reads and parses one level's JSON from the words data directory. A file that can't be read and
// one that doesn't parse both give nullopt. Parsing uses protobuf's default options, under which a
// field unknown to the message is an error too.
std::optional<game::WordLevelComponent> LevelFile(const std::string& id) {
  const auto file = std::filesystem::path(VEVIDU_WORDS_DATA_DIR) / "LevelData" / "RevisedSet" /
                    (WordLevelComponent::WordLevelToName(id) + ".json");
  const auto text = Engine::Files::ReadAllText(file);
  if (!text) return std::nullopt;
  game::WordLevelComponent level;
  if (!google::protobuf::util::JsonStringToMessage(*text, &level).ok()) return std::nullopt;
  return level;
}

TEST(WordsSampleContentTest, TheRegionsStagesAndLevelsAreLinkedAndEachLevelHasItsFile) {
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  EntityTemplateManager& templates = sample.Manager();
  const game::EntityTemplate* region =
      templates.GetEntityTemplateByNameThisIsExpensive(WordRegionComponent::IdToEtid(1));
  // ASSERT is used here and below where later lines dereference the result: a failed ASSERT leaves
  // the test at once, while an EXPECT would go on into a null pointer.
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->components().word_region().word_stages_size(), 3);
  // Declared outside the stage loop, so level numbers must run on from one stage to the next: if
  // stage 1 ends with level 3, stage 2 has to begin with 4.
  std::int32_t expectedLevel = 1;
  const game::EntityTemplate* previousLevel = nullptr;
  for (const std::int32_t stageEtid : region->components().word_region().word_stages()) {
    const game::EntityTemplate* stage = templates.GetEntityTemplateById(stageEtid);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(templates.GetEntityTemplateName(stage),
              WordStageComponent::IdToEtid(stage->components().word_stage().stage_id()));
    for (const std::int32_t levelEtid : stage->components().word_stage().word_levels()) {
      const game::EntityTemplate* level = templates.GetEntityTemplateById(levelEtid);
      ASSERT_NE(level, nullptr);
      const auto& reference = level->components().word_level_reference();
      SCOPED_TRACE(reference.referenced_level_id());
      EXPECT_EQ(reference.level_id(), expectedLevel++);
      EXPECT_EQ(templates.GetEntityTemplateName(level),
                WordLevelReferenceComponent::WordLevelToName(reference.level_id()));
      // The parent link holds the stage's template id, not its stage_id.
      EXPECT_EQ(level->components().derived().word_level_stage_parent(), stageEtid);
      // The backward link crosses stage borders too, since previousLevel is kept between stages;
      // the very first level must carry 0.
      EXPECT_EQ(level->components().derived().prev_word_level_id(),
                previousLevel ? previousLevel->entity_template_id() : 0);
      const auto data = LevelFile(reference.referenced_level_id());
      ASSERT_TRUE(data);
      EXPECT_EQ(data->word(), reference.referenced_level_id()) << "the stage details show a level whose word is its id";
      EXPECT_EQ(data->level_id(), reference.level_id());
      previousLevel = level;
    }
  }
  EXPECT_EQ(previousLevel->components().derived().next_word_level_id(), 0) << "the chain ends with the last level";

  const game::EntityTemplate* daily = templates.GetEntityTemplateByNameThisIsExpensive("e_daily_puzzle_tuning");
  ASSERT_NE(daily, nullptr);
  // The starter puzzle is looked up in the same folder as the progression's levels, and it must
  // have a clue word.
  const auto starter = LevelFile(daily->components().daily_puzzle().starter_puzzle());
  ASSERT_TRUE(starter);
  EXPECT_FALSE(starter->clue_word().empty());
}

}  // namespace
}  // namespace Vevidu::Game
