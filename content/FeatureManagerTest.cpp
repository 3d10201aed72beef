/*
 * Exercises feature collection and unlock decisions against a pack with one template per case: no
 * requirements, a failing list, an abstract feature, a tag without component, a time gate and an
 * empty unlock list. The fixture installs a fake player and clock, then runs Init, so each test
 * starts with the features collected and the resulting log lines captured. Counters read a fixed
 * value and timestamps follow the check time, which leaves the clock as the only input a test has
 * to move.
 */
#include "content/FeatureManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/ContentTestBed.h"
#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Open = 10;
constexpr std::int32_t HiddenButUnlocked = 11;
constexpr std::int32_t OneFailing = 12;
constexpr std::int32_t AbstractFeature = 13;
constexpr std::int32_t NotAFeature = 14;
constexpr std::int32_t Timed = 15;
constexpr std::int32_t EmptyUnlock = 16;
constexpr std::int32_t Launch = 1717200000;  // Unix seconds of the timed feature's opening

// Builds a requirement that passes when the measured value is at least the amount, equality
// included.
game::Requirement Check(game::RequirementType type, std::int32_t amount) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  requirement.set_check_type(game::GreaterThanOrEqualTo);
  requirement.set_check_amount(amount);
  return requirement;
}

game::FeatureComponent& AddFeature(TestContentPack& pack, std::int32_t id,
                                   std::vector<game::EntityTag> tags = {game::Feature}) {
  return *pack.Add(id, "e_feature_" + std::to_string(id), tags).mutable_components()->mutable_feature();
}

TestContentPack Pack() {
  TestContentPack pack;
  AddFeature(pack, Open);
  // Its visible requirement needs 100 and fails against a counter of 50, while its unlock
  // requirement holds; reading the wrong list would lock it.
  game::FeatureComponent& hidden = AddFeature(pack, HiddenButUnlocked);
  *hidden.mutable_requirements()->add_visible() = Check(game::CounterRequirement, 100);
  *hidden.mutable_requirements()->add_unlock() = game::Requirement();
  hidden.mutable_requirements()->mutable_unlock(0)->set_requirement_type(game::TrueRequirement);
  // The failing check sits between two that pass (50 against 1, 100 and 2), so looking at just the
  // first or the last entry would wrongly unlock the feature.
  game::FeatureComponent& failing = AddFeature(pack, OneFailing);
  *failing.mutable_requirements()->add_unlock() = Check(game::CounterRequirement, 1);
  *failing.mutable_requirements()->add_unlock() = Check(game::CounterRequirement, 100);
  *failing.mutable_requirements()->add_unlock() = Check(game::CounterRequirement, 2);
  AddFeature(pack, AbstractFeature, {game::Feature, game::Abstract});
  // Carries the tag but no feature component, so Init has to reject it.
  pack.Add(NotAFeature, "e_not_a_feature", {game::Feature});
  *AddFeature(pack, Timed).mutable_requirements()->add_unlock() = Check(game::UnixTimestampRequirement, Launch);
  // Has requirements but no unlock entries, and an unachievable visible one, so it tests that an
  // empty unlock list passes.
  AddFeature(pack, EmptyUnlock).mutable_requirements()->add_visible()->set_requirement_type(game::Unachieveable);
  return pack;
}

class FeatureManagerTest : public ::testing::Test {
 protected:
  FeatureManagerTest() {
    HubScope::StandInPlayer(&player, &player.Record());
    ServiceLocator::SetTime(&gameTime);
    // Timestamp requirements are measured from the time handed to the check, so moving the game
    // clock changes their result; Launch fits in 32 bits, so the cast keeps its value.
    player.SetMeasure([](const game::Requirement& requirement, const Common::DateTime& time) {
      if (requirement.requirement_type() == game::UnixTimestampRequirement) {
        return static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(time));
      }
      return 50;  // every counter reads 50
    });
    // Comes last because it needs the content and player, and its log lines are what the first
    // test inspects.
    features.Init(player);
  }

  Common::DateTime At(std::int64_t unixSeconds) { return Common::DateTimeExtensions::FromUnixTime(unixSeconds); }

  // Declared first, so the sink is in place before Init runs in the constructor body and is
  // destroyed after the other members.
  Engine::TestLogSink log;
  TestContentManager content{Pack()};
  ContentTestBed services{&content.Manager()};
  FakePlayer player{content.Manager()};
  // Starts a minute before the opening, so Timed begins locked.
  FakeTimeManager gameTime{At(Launch - 60)};
  FeatureManager features;
};

TEST_F(FeatureManagerTest, InitCollectsEveryTaggedFeatureAndReportsTheRest) {
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error),
            std::vector<std::string>{"14 had a feature tag but was not a feature"});
  const auto info = log.Matching("Completed loading features");
  ASSERT_EQ(info.size(), 1u);
  // Seven templates carry the tag and one lacks the component, which leaves six; the abstract one
  // counts.
  EXPECT_EQ(info[0].message, "Completed loading features, loaded 6 features");
  EXPECT_EQ(info[0].level, Engine::LogLevel::Info);

  features.Init(player);  // rebuilt from scratch, not added to
  EXPECT_EQ(log.Matching("Completed loading features").back().message, "Completed loading features, loaded 6 features");
}

TEST_F(FeatureManagerTest, OnlyTheUnlockListDecides) {
  struct Case {
    std::int32_t feature;
    bool unlocked;
  };
  const std::vector<Case> cases = {{Open, true},        {HiddenButUnlocked, true},
                                   {OneFailing, false}, {AbstractFeature, true},
                                   {EmptyUnlock, true}, {Timed, false}};
  for (const Case& c : cases) EXPECT_EQ(features.IsFeatureUnlocked(c.feature), c.unlocked) << c.feature;
  // The recorded check times must equal the game clock, which shows that unlocks are not judged by
  // another time source.
  for (const Common::DateTime& time : services.Requirements.CheckTimes) EXPECT_EQ(time, gameTime.GameTime());
}

TEST_F(FeatureManagerTest, AnUnknownFeatureIsLockedWithAnError) {
  // Drops the error that Init logged for template 14, so that the count below covers these two
  // queries only.
  log.Clear();
  EXPECT_FALSE(features.IsFeatureUnlocked(NotAFeature));
  EXPECT_FALSE(features.IsFeatureUnlocked(KnownETs::FeatureAchievements));
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "Unknown feature 14");
  EXPECT_EQ(errors[1].message, "Unknown feature " + std::to_string(KnownETs::FeatureAchievements));
  EXPECT_EQ(errors[0].logger, "Vevidu.Game.FeatureManager");
}

TEST_F(FeatureManagerTest, ATimeBoundUnlockFlipsWhenTheGameClockCrossesIt) {
  EXPECT_FALSE(features.IsFeatureUnlocked(Timed));
  gameTime.Set(At(Launch));
  EXPECT_TRUE(features.IsFeatureUnlocked(Timed));
  // Stepping back one second locks the feature again, so an earlier unlock is not remembered.
  gameTime.Set(At(Launch - 1));
  EXPECT_FALSE(features.IsFeatureUnlocked(Timed));
}

TEST_F(FeatureManagerTest, WithoutACurrentPlayerGatedFeaturesStayLocked) {
  HubScope nobody;
  HubScope::StandInPlayer(nullptr, nullptr);
  EXPECT_FALSE(features.IsFeatureUnlocked(OneFailing));
  // Open has no requirements, so the answer comes before any check that could need a player.
  EXPECT_TRUE(features.IsFeatureUnlocked(Open));
}

}  // namespace
}  // namespace Vevidu::Game
