/*
 * Builds an in-memory content pack with one word region, and level data to go with it, for tests.
 * Pack collects the templates with their ids and names in a vector, runs the content derivations
 * over the whole set, and only then copies them into the pack. LevelData makes up a level's data
 * from a number and a word alone, and LevelDataJson prints that same message as JSON. The two
 * halves share no state, so a test has to pass a number and word that Pack also uses if the data
 * is to match a level reference.
 */
#include "features/words/testing/WordsTestContent.h"

#include <google/protobuf/util/json_util.h>

#include <utility>
#include <vector>

#include "content/authoring/ContentDerivations.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

// Appends one entry that pays coins for a word length. Add returns a pointer into the list, so the
// entry is filled in place.
void AddWordGrant(google::protobuf::RepeatedPtrField<game::WordGrant>& list, std::int32_t length, std::int32_t coins) {
  game::WordGrant& entry = *list.Add();
  entry.set_word_length(length);
  game::Grant& grant = *entry.add_grants();
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(KnownETs::Coins);
  grant.set_grant_amount(coins);
}

// A template waiting to go into the pack, with the id and name it is added under. The same id is
// also set inside et.
struct Built {
  std::int32_t id;
  std::string name;
  game::EntityTemplate et;
};

// Two kinds of number meet here: id, levels and reward are template ids, while stageId is the
// stage's ordinal. Stage 2, for example, has id 155402, stageId 2 and levels 155421 and 155422. A
// reward of 0 means none, as for stage 3.
game::EntityTemplate Stage(std::int32_t id, std::int32_t stageId, std::vector<std::int32_t> levels,
                           std::int32_t reward) {
  game::EntityTemplate et;
  et.set_entity_template_id(id);
  auto& stage = *et.mutable_components()->mutable_word_stage();
  stage.set_stage_id(stageId);
  for (const std::int32_t level : levels) stage.add_word_levels(level);
  stage.set_completion_reward_etid(reward);
  // Matches the region_id that Pack gives its single region.
  stage.set_region_id(1);
  return et;
}

// stageId is the ordinal, but prevLevelEtid is a template id, 0 for the first level. Level 4, for
// example, has stageId 2 and prevLevelEtid 155413, the last level of stage 1, so the chain runs
// across the stage border.
game::EntityTemplate Level(std::int32_t id, std::int32_t levelId, const std::string& word, std::int32_t stageId,
                           std::int32_t prevLevelEtid) {
  game::EntityTemplate et;
  et.set_entity_template_id(id);
  auto& level = *et.mutable_components()->mutable_word_level_reference();
  level.set_level_id(levelId);
  level.set_referenced_level_id(word);
  level.set_stage_id(stageId);
  level.set_prev_level_id(prevLevelEtid);
  return et;
}

game::EntityTemplate RewardList(std::int32_t id, std::int32_t coins) {
  game::EntityTemplate et;
  et.set_entity_template_id(id);
  game::Grant& grant = *et.mutable_components()->mutable_grant_list()->add_grants();
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(KnownETs::Coins);
  grant.set_grant_amount(coins);
  return et;
}

}  // namespace

TestContentPack WordsTestContent::Pack() {
  using C = WordsTestContent;
  std::vector<Built> built;
  {
    game::EntityTemplate tuning;
    tuning.set_entity_template_id(KnownETs::GlobalTuningEtid);
    auto& global = *tuning.mutable_components()->mutable_global_tuning();
    AddWordGrant(*global.mutable_bonus_word_grants(), 3, 1);
    AddWordGrant(*global.mutable_bonus_word_grants(), 5, 3);
    AddWordGrant(*global.mutable_basic_word_grants(), 3, 2);
    AddWordGrant(*global.mutable_basic_word_grants(), 5, 5);
    global.set_bonus_word_level_limit(C::BonusWordLevelLimit);
    global.set_bonus_word_global_limit(C::BonusWordGlobalLimit);
    global.set_bonus_word_time_period(C::BonusWordPeriodSeconds);
    built.push_back({KnownETs::GlobalTuningEtid, "e_global_tuning", tuning});
  }
  {
    game::EntityTemplate region;
    region.set_entity_template_id(C::Region);
    auto& component = *region.mutable_components()->mutable_word_region();
    component.set_region_id(1);
    for (const std::int32_t stage : {C::Stage1, C::Stage2, C::Stage3}) component.add_word_stages(stage);
    built.push_back({C::Region, "e_word_region_0001", region});
  }
  built.push_back(
      {C::Stage1, "e_word_stage_0001", Stage(C::Stage1, 1, {C::Level1, C::Level2, C::Level3}, C::Stage1Reward)});
  // back() is the stage pushed just above, so its links must be set before the next push. They are
  // template ids, unlike stage_id.
  built.back().et.mutable_components()->mutable_word_stage()->set_next_stage_id(C::Stage2);
  built.push_back({C::Stage2, "e_word_stage_0002", Stage(C::Stage2, 2, {C::Level4, C::Level5}, C::Stage2Reward)});
  built.back().et.mutable_components()->mutable_word_stage()->set_prev_stage_id(C::Stage1);
  built.back().et.mutable_components()->mutable_word_stage()->set_next_stage_id(C::Stage3);
  built.push_back({C::Stage3, "e_word_stage_0003", Stage(C::Stage3, 3, {C::Level6}, 0)});
  built.back().et.mutable_components()->mutable_word_stage()->set_prev_stage_id(C::Stage2);
  built.push_back({C::Level1, "e_word_level_0001", Level(C::Level1, 1, "ant", 1, 0)});
  built.push_back({C::Level2, "e_word_level_0002", Level(C::Level2, 2, "bead", 1, C::Level1)});
  built.push_back({C::Level3, "e_word_level_0003", Level(C::Level3, 3, "crane", 1, C::Level2)});
  built.push_back({C::Level4, "e_word_level_0004", Level(C::Level4, 4, "dough", 2, C::Level3)});
  built.push_back({C::Level5, "e_word_level_0005", Level(C::Level5, 5, "eagle", 2, C::Level4)});
  built.push_back({C::Level6, "e_word_level_0006", Level(C::Level6, 6, "fables", 3, C::Level5)});
  built.push_back({C::Stage1Reward, "e_word_stage_reward_0001", RewardList(C::Stage1Reward, C::Stage1RewardCoins)});
  built.push_back({C::Stage2Reward, "e_word_stage_reward_0002", RewardList(C::Stage2Reward, 80)});

  ContentDerivations derivations;
  ContentDerivations::TemplateList all;
  for (auto& entry : built) {
    // Creates the derived message on each template, so it is present even where the derivations
    // set nothing in it.
    entry.et.mutable_components()->mutable_derived();
    // These pointers lead into built, which must not grow until Run has finished: a reallocation
    // would leave them dangling.
    all.push_back(&entry.et);
  }
  derivations.Run(all);
  TestContentPack pack;
  // Copied after Run, because the derived links are written to the templates in built and an
  // earlier copy would miss them.
  for (const auto& entry : built) pack.Add(entry.id, entry.name) = entry.et;
  TestResources::Add(pack, KnownETs::Coins, 0, 1000000);
  return pack;
}

game::WordLevelComponent WordsTestContent::LevelData(std::int32_t levelNumber, const std::string& word) {
  game::WordLevelComponent level;
  level.set_level_id(levelNumber);
  level.set_word(word);
  level.set_level_hash("hash-" + word);
  // For "crane" this gives the answers "crane", "cra" and "ran", and the bonus word below becomes
  // "crs". The word must not be empty, or substr(1, 3) throws std::out_of_range.
  for (const std::string& answer : {word, word.substr(0, 3), word.substr(1, 3)}) level.add_answers(answer);
  level.add_bonus_words(word.substr(0, 2) + "s");
  auto& layout = *level.mutable_primary_layout();
  layout.set_hash("layout-" + word);
  for (int i = 0; i < level.answers_size(); ++i) {
    auto& placed = *layout.add_words();
    placed.set_answer(level.answers(i));
    // Directions alternate while the position moves along the diagonal: the first answer is
    // horizontal at (0, 0), the second vertical at (1, 1), the third horizontal at (2, 2).
    placed.set_is_vertical(i % 2 == 1);
    placed.set_tile_x(i);
    placed.set_tile_y(i);
  }
  return level;
}

// With the default print options field names come out in lowerCamelCase, so level_id is written as
// levelId; protobuf's JSON parser accepts both forms.
std::string WordsTestContent::LevelDataJson(std::int32_t levelNumber, const std::string& word) {
  std::string json;
  (void)google::protobuf::util::MessageToJsonString(LevelData(levelNumber, word), &json);
  return json;
}

}  // namespace Vevidu::Game::Testing
