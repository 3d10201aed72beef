/*
 * Checks how the view evaluator judges requirements against a list of running events that the test
 * controls. The fixture registers its fake event source with the service locator, the tests refill
 * that list, and the checks go through the manager the locator returns. The cases cover counting
 * by template name, the comparisons at their boundaries, requirement types outside its range, and
 * whole requirement sets.
 */
#include "player/rules/ViewRequirementsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/ports/IGameEventManager.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {
namespace {

using game::EqualTo;
using game::GreaterThan;

// The one template here is named by no case; the events in the cases exist only as names in the
// fake's list.
TestContentPack Pack() {
  TestContentPack pack;
  pack.Add(9001, "e_plain");
  return pack;
}

// Hands out a copy of the list on each call, so a test changes what is running simply by assigning
// to it between checks.
class FakeEvents : public IGameEventManager {
 public:
  std::vector<std::string> GetActiveEventTemplateNames() const override { return running; }
  std::vector<std::string> running;
};

class ViewRequirementsManagerTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the bed has already put the default services
  // into the locator when the fake events are registered.
  ViewRequirementsManagerTest() { ServiceLocator::SetEvents(&events); }

  bool Passes(const game::Requirement& requirement) {
    return manager().CheckRequirement(requirement, bed.Player(), bed.Now());
  }
  ViewRequirementsManager& manager() { return *ServiceLocator::ViewRequirements(); }
  static game::Requirement EventActive(const std::string& subject, game::RequirementCheckType check,
                                       std::int32_t amount) {
    return TestResources::Check(game::EventActiveRequirement, check, amount, subject);
  }

  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
  FakeEvents events;
};

TEST_F(ViewRequirementsManagerTest, RunningEventsAreCountedByTemplateName) {
  struct Case {
    std::vector<std::string> running;
    game::Requirement requirement;
    bool passes;
  };
  // The subject must match the whole name: e_high_score_2 does not count for e_high_score, so that
  // case reads 0 and fails 0 >= 1. With e_total_score alone running, the count for e_high_score is
  // also 0, which passes EqualTo 0.
  const std::vector<Case> cases = {
      {{}, EventActive("", GreaterThan, 0), false},
      {{"e_high_score"}, EventActive("", GreaterThan, 0), true},
      {{"e_high_score", "e_total_score"}, EventActive("", EqualTo, 2), true},
      {{"e_total_score"}, EventActive("e_high_score", EqualTo, 0), true},
      {{"e_high_score"}, EventActive("e_high_score", EqualTo, 0), false},
      {{"e_high_score_2"}, EventActive("e_high_score", game::GreaterThanOrEqualTo, 1), false},
  };
  for (const Case& c : cases) {
    events.running = c.running;
    EXPECT_EQ(Passes(c.requirement), c.passes) << c.requirement.check_subject() << " among " << c.running.size();
  }
  // Without an event source the count reads 0, the same as with an empty list.
  ServiceLocator::SetEvents(nullptr);
  EXPECT_TRUE(Passes(EventActive("", EqualTo, 0))) << "without the events feature nothing runs";
}

TEST_F(ViewRequirementsManagerTest, EachCheckTypeComparesTheCountAtItsBoundary) {
  struct Case {
    game::RequirementCheckType check;
    std::int32_t amount;
    bool passes;
  };
  // With a count of 2, the five plain comparisons each get an amount that passes and a
  // neighbouring one that fails, such as LessThan with 3 and then 2. NotEqualTo gets 1 because 2
  // differs from 1: only a refusal makes it fail.
  const std::vector<Case> cases = {
      {EqualTo, 2, true},
      {EqualTo, 1, false},
      {game::LessThan, 3, true},
      {game::LessThan, 2, false},
      {game::LessThanOrEqualTo, 2, true},
      {game::LessThanOrEqualTo, 1, false},
      {GreaterThan, 1, true},
      {GreaterThan, 2, false},
      {game::GreaterThanOrEqualTo, 2, true},
      {game::GreaterThanOrEqualTo, 3, false},
      {game::NotEqualTo, 1, false},
      {static_cast<game::RequirementCheckType>(6), 2, false},
  };
  events.running = {"e_high_score", "e_total_score"};
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(EventActive("", c.check, c.amount)), c.passes) << c.check << " " << c.amount;
  }
  // Only one case uses this check type, so exactly one line carries its bare number.
  EXPECT_EQ(log.Matching("Unknown requirement type 6").size(), 1u);
}

TEST_F(ViewRequirementsManagerTest, OtherTypesReadZeroAndNotEqualToIsRefused) {
  (*bed.Record().mutable_flags())["f"] = 5;
  // The flag holds 5, so this would fail if the record were read.
  EXPECT_TRUE(Passes(TestResources::Check(game::FlagRequirement, EqualTo, 0, "f"))) << "whatever the flag holds";
  EXPECT_EQ(log.Matching("Unknown requirement type FlagRequirement").size(), 1u);
  game::Requirement both = TestResources::Check(game::AndRequirement, EqualTo, 1);
  *both.add_sub_requirements() = TestResources::Check(game::TrueRequirement, EqualTo, 0);
  // The sub-requirement would pass alone; the outer one reads 0 and fails against 1.
  EXPECT_FALSE(Passes(both)) << "no combining types here";
  // TrueRequirement passes although 0 is not 5, and Unachieveable fails although 0 equals 0, so
  // neither follows from comparing a count.
  EXPECT_TRUE(Passes(TestResources::Check(game::TrueRequirement, EqualTo, 5)));
  EXPECT_FALSE(Passes(TestResources::Check(game::Unachieveable, EqualTo, 0)));

  events.running = {"e_event"};
  // One event is running and 1 differs from 0, so a real comparison would have passed.
  EXPECT_FALSE(Passes(EventActive("", game::NotEqualTo, 0)));
  EXPECT_EQ(log.Matching("Unknown requirement type NotEqualTo").size(), 1u);
}

TEST_F(ViewRequirementsManagerTest, TheSetChecksJudgeAScriptsViewRequirements) {
  Player& player = bed.Player();
  EXPECT_TRUE(manager().CheckVisibility(nullptr, player, bed.Now())) << "a script without view requirements";
  EXPECT_TRUE(manager().CheckUnlock(nullptr, player, bed.Now()));
  EXPECT_FALSE(manager().CheckSkip(nullptr, player, bed.Now()));
  game::RequirementSet set;
  EXPECT_TRUE(manager().CheckVisibleAndUnlocked(&set, player, bed.Now())) << "an empty set";
  EXPECT_TRUE(manager().CheckSkip(&set, player, bed.Now())) << "an empty skip list passes here";
  *set.add_unlock() = EventActive("e_event", game::GreaterThanOrEqualTo, 1);
  // The visibility list is still empty, so the failure comes from the unlock list: 0 running
  // events against at least 1.
  EXPECT_FALSE(manager().CheckVisibleAndUnlocked(&set, player, bed.Now()));
  events.running = {"e_event"};
  EXPECT_TRUE(manager().CheckVisibleAndUnlocked(&set, player, bed.Now()));
}

}  // namespace
}  // namespace Vevidu::Game
