/*
 * Checks what ContentDerivations writes into templates: level and stage neighbours, a level's
 * stage, the initial-value tag and the abstract flag. Each test adds its templates to the fixture
 * in set order, calls Run once and reads the results through the references it kept. Neighbour and
 * parent fields hold template ids, not level or stage ids, and 0 stands for none.
 */
#include "content/authoring/ContentDerivations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace Vevidu::Game {
namespace {

using ::testing::ElementsAre;

// Templates in set order, each with its derived component as the build gives it.
class ContentDerivationsTest : public ::testing::Test {
 protected:
  // The returned reference survives later Add calls, because growing a deque at its end never
  // moves the elements already in it.
  game::EntityTemplate& Add(std::int32_t id) {
    game::EntityTemplate& et = templates.emplace_back();
    et.set_entity_template_id(id);
    et.mutable_components()->mutable_derived();
    return et;
  }
  game::EntityTemplate& Level(std::int32_t id, std::int32_t levelId) {
    game::EntityTemplate& et = Add(id);
    et.mutable_components()->mutable_word_level_reference()->set_level_id(levelId);
    return et;
  }
  game::EntityTemplate& Stage(std::int32_t id, std::int32_t stageId, std::vector<std::int32_t> levels = {}) {
    game::EntityTemplate& et = Add(id);
    auto* stage = et.mutable_components()->mutable_word_stage();
    stage->set_stage_id(stageId);
    // The numbers are template ids of levels: {10, 11} means the templates with those ids,
    // whatever their level ids are.
    for (const std::int32_t level : levels) stage->add_word_levels(level);
    return et;
  }
  void Run() {
    ContentDerivations::TemplateList list;
    // Pointers are collected only after the test has added its templates, so the list order is the
    // order of the Add calls.
    for (game::EntityTemplate& et : templates) list.push_back(&et);
    ContentDerivations().Run(list);
  }
  static const game::DerivedComponent& Derived(const game::EntityTemplate& et) { return et.components().derived(); }

  std::deque<game::EntityTemplate> templates;  // stable addresses
};

TEST_F(ContentDerivationsTest, LevelsLinkInLevelOrderAndFindTheFirstStageThatListsThem) {
  // Level order 1, 2, 3, 4 gives template ids 11, 12, 10, 13, so links made by template id or by
  // place in the set would fail.
  game::EntityTemplate& third = Level(10, 3);
  game::EntityTemplate& first = Level(11, 1);
  game::EntityTemplate& second = Level(12, 2);
  game::EntityTemplate& unlisted = Level(13, 4);
  // Template 11 is listed by both stages, and the one expected as its parent is stage 20, which
  // comes first.
  Stage(20, 1, {10, 11});
  Stage(21, 2, {11, 12});
  Run();

  struct Case {
    const game::EntityTemplate& level;
    std::int32_t previous, next, parent;
  };
  // For example, second has level 2: level 1 is template 11, level 3 is template 10, and only
  // stage 21 lists it.
  const std::vector<Case> cases = {{first, 0, 12, 20}, {second, 11, 10, 21}, {third, 12, 13, 20}, {unlisted, 10, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level.entity_template_id());
    EXPECT_EQ(Derived(c.level).prev_word_level_id(), c.previous);
    EXPECT_EQ(Derived(c.level).next_word_level_id(), c.next);
    EXPECT_EQ(Derived(c.level).word_level_stage_parent(), c.parent);
  }
}

TEST_F(ContentDerivationsTest, StagesLinkInStageOrder) {
  // The stage added first has the higher stage id, 5 against 2, so links that followed set order
  // would come out reversed.
  game::EntityTemplate& late = Stage(30, 5);
  game::EntityTemplate& early = Stage(31, 2);
  Run();
  EXPECT_EQ(Derived(early).prev_stage_id(), 0);
  EXPECT_EQ(Derived(early).next_word_stage_id(), 30);
  EXPECT_EQ(Derived(late).prev_stage_id(), 31);
  EXPECT_EQ(Derived(late).next_word_stage_id(), 0);
}

TEST_F(ContentDerivationsTest, ASingleStageHasNoNeighbours) {
  game::EntityTemplate& only = Stage(30, 1);
  Run();
  EXPECT_EQ(Derived(only).prev_stage_id(), 0);
  EXPECT_EQ(Derived(only).next_word_stage_id(), 0);
}

TEST_F(ContentDerivationsTest, ResourcesWithInitialValuesAreTaggedOnce) {
  game::EntityTemplate& untagged = Add(1);
  untagged.mutable_components()->mutable_resource()->add_initial_values()->set_value(5);
  game::EntityTemplate& tagged = Add(2);
  tagged.mutable_components()->mutable_resource()->add_initial_values();
  tagged.add_tags(game::Resource);
  tagged.add_tags(game::ResourceWithIV);
  game::EntityTemplate& none = Add(3);
  // The component is present but holds no initial values, so its presence alone must not bring the
  // tag.
  none.mutable_components()->mutable_resource();
  none.add_tags(game::Resource);
  Run();
  EXPECT_THAT(untagged.tags(), ElementsAre(game::ResourceWithIV));
  EXPECT_THAT(tagged.tags(), ElementsAre(game::Resource, game::ResourceWithIV));
  EXPECT_THAT(none.tags(), ElementsAre(game::Resource));
}

TEST_F(ContentDerivationsTest, TheAbstractTagMakesATemplateAbstract) {
  game::EntityTemplate& twice = Add(1);
  twice.add_tags(game::Abstract);
  // A repeated tag is accepted: the flag is set and both copies stay in the list.
  twice.add_tags(game::Abstract);
  game::EntityTemplate& plain = Add(2);
  plain.add_tags(game::Feature);
  Run();
  EXPECT_TRUE(Derived(twice).is_abstract());
  EXPECT_THAT(twice.tags(), ElementsAre(game::Abstract, game::Abstract));
  EXPECT_FALSE(Derived(plain).is_abstract());
}

}  // namespace
}  // namespace Vevidu::Game
