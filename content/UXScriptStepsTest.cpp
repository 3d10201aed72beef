/*
 * Exercises both overloads of IsSkipped side by side against a test world whose requirement
 * manager passes named requirements until told to fail one, and records the player and time it was
 * asked about.
 */
#include "content/UXScriptSteps.h"

#include <gtest/gtest.h>

#include "common/hub/testing/HubScope.h"

#include "content/testing/RecordsTestBed.h"

namespace game {
namespace {

using game::FakeRequirementManager;
using Vevidu::Game::HubScope;
using Vevidu::Game::RecordsTestBed;
using Vevidu::Game::ServiceLocator;

class UXScriptStepsTest : public ::testing::Test {
 protected:
  // Built anew for each test, so a requirement failed in one test does not carry over to another.
  RecordsTestBed world;
};

TEST_F(UXScriptStepsTest, AStepIsSkippedOnlyWhenANonEmptySkipListPasses) {
  UXScriptState state;
  UXScriptAction action;
  EXPECT_FALSE(game::IsSkipped(state));  // no requirement set
  EXPECT_FALSE(game::IsSkipped(action));

  // Only the skip list is read: other lists that pass do not skip.
  RequirementSet others;
  *others.mutable_visible() = game::FakeRequirementManager::With({"shown"});
  *others.mutable_unlock() = game::FakeRequirementManager::With({"open"});
  *state.mutable_requirements() = others;
  *action.mutable_requirements() = others;
  EXPECT_FALSE(game::IsSkipped(state));
  EXPECT_FALSE(game::IsSkipped(action));
  // No provider was recorded, so the other lists were not even evaluated.
  EXPECT_TRUE(world.Requirements().Providers.empty());

  *state.mutable_requirements()->mutable_skip() = game::FakeRequirementManager::With({"seen", "done"});
  *action.mutable_requirements()->mutable_skip() = game::FakeRequirementManager::With({"done"});
  EXPECT_TRUE(game::IsSkipped(state));
  EXPECT_TRUE(game::IsSkipped(action));
  EXPECT_EQ(world.Requirements().Providers.back(), &world.Player());
  EXPECT_EQ(world.Requirements().Times.back(), RecordsTestBed::Now());

  // Only the state lists seen; the action lists done alone and is still skipped.
  world.Requirements().Fail("seen");  // every entry must pass
  EXPECT_FALSE(game::IsSkipped(state));
  EXPECT_TRUE(game::IsSkipped(action));
}

// The same list passes in the test above, so the missing player alone makes the answer false, and
// the log must say so.
TEST_F(UXScriptStepsTest, WithoutACurrentPlayerNothingIsSkipped) {
  HubScope nobody;
  HubScope::StandInPlayer(nullptr, nullptr);
  UXScriptState state;
  *state.mutable_requirements()->mutable_skip() = game::FakeRequirementManager::With({"done"});
  EXPECT_FALSE(game::IsSkipped(state));
  EXPECT_FALSE(world.Log().Matching("without a current player").empty());
}

}  // namespace
}  // namespace game
