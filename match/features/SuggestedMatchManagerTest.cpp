/*
 * Checks how many suggestions the manager hands out, and which, for packs with a chosen number of
 * places and statistics. Bed builds the world, installs the real requirement rules and leaves Init
 * to each test, so the state before it can be checked too. Since the sets are shuffled, the tests
 * compare counts, distinctness and earlier results instead of fixed bots.
 */
#include "match/features/SuggestedMatchManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "match/testing/MatchTestBed.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// Ids start above 9,000,000,000, beyond the 32-bit range, so an id cut to 32 bits on the way would
// not come back unchanged.
std::vector<std::int64_t> Bots(int count) {
  std::vector<std::int64_t> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(9'000'000'000 + i);
  return ids;
}

TestContentPack Pack(std::int32_t places, int stats, bool unlocked) {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  auto& components = *pack.Add(KnownETs::FeatureSuggestedMatches, "e_feature_suggested_matches").mutable_components();
  // Without a feature part the template reads as a locked feature.
  if (unlocked) components.mutable_feature();
  components.mutable_suggested_matches()->set_num_active_games(places);
  for (int i = 0; i < stats; ++i) {
    components.mutable_suggested_matches()->add_stats(static_cast<game::SuggestedMatchStat>(i));
  }
  return pack;
}

// The manager over a pack of its own, with the real requirement rules deciding the unlock.
struct Bed {
  Bed(std::int32_t places, int stats, bool unlocked = true)
      : world(Pack(places, stats, unlocked)), doubles(ServiceLocator::Requirements()) {
    ServiceLocator::SetRequirements(&requirements);
  }
  ~Bed() { ServiceLocator::SetRequirements(doubles); }
  // The list starts with one dummy entry. A result of size 1 before Init shows that the list was
  // left alone, and a result of size 0 afterwards shows that it was emptied.
  std::vector<SuggestedMatch> Get(std::int32_t active) const {
    std::vector<SuggestedMatch> list{SuggestedMatch(1, game::SuggestedMatchStat_AverageScore, 1)};
    manager.GetSuggestedMatches(&list, active);
    return list;
  }

  Testing::MatchTestBed world;
  IRequirementManager* doubles;
  RequirementManager requirements;
  SuggestedMatchManager manager;
};

// Free places are the tuned places less the active matches: 3 - 1 = 2. With more matches than
// places, 3 - 5 must give none and not a huge unsigned count. Two bots for three places give none
// either, as no earlier set exists to fall back on.
TEST(SuggestedMatchManagerTest, SuggestionsFillThePlacesTheActiveMatchesLeaveFree) {
  struct Case {
    const char* name;
    std::int32_t places;
    int bots;
    std::int32_t active;
    bool unlocked;
    std::size_t expected;
  };
  const Case cases[] = {
      {"three places, one match", 3, 6, 1, true, 2},
      {"no match", 3, 6, 0, true, 3},
      {"as many matches as places", 3, 6, 3, true, 0},
      {"more matches than places", 3, 6, 5, true, 0},
      {"locked feature", 3, 6, 0, false, 0},
      {"fewer bots than places", 3, 2, 0, true, 0},
      {"exactly as many bots as places", 3, 3, 0, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed(c.places, 6, c.unlocked);
    bed.manager.Init(Bots(c.bots));
    const auto handed = bed.Get(c.active);
    EXPECT_EQ(handed.size(), c.expected);
    std::set<std::int64_t> distinct;
    for (const auto& suggestion : handed) distinct.insert(suggestion.BotId);
    EXPECT_EQ(distinct.size(), handed.size()) << "a bot suggested twice";
  }
}

TEST(SuggestedMatchManagerTest, BeforeInitTheListIsLeftAsItWas) {
  Bed bed(3, 6);
  EXPECT_EQ(bed.Get(0).size(), 1u);
  EXPECT_FALSE(bed.manager.Tuning());
}

// No match is active, so three places stay free, yet only two suggestions come back after the
// removal: the set shrinks and the rest keep their order.
TEST(SuggestedMatchManagerTest, APlayedSuggestionIsRemovedAndTheNextRequestHandsOutTheFollowingOnes) {
  Bed bed(3, 6);
  bed.manager.Init(Bots(6));
  const auto first = bed.Get(0);
  ASSERT_EQ(first.size(), 3u);
  bed.manager.RemoveSuggestedMatch(first[0]);
  const auto after = bed.Get(0);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].BotId, first[1].BotId);
  EXPECT_EQ(after[1].BotId, first[2].BotId);
  // Removing one that is not prepared changes nothing.
  bed.manager.RemoveSuggestedMatch(SuggestedMatch(42, game::SuggestedMatchStat_HighestScore, 1));
  EXPECT_EQ(bed.Get(0).size(), 2u);
}

// The second call brings two bots for three places and must return before the set is cleared, so
// the same bots come back in the same order.
TEST(SuggestedMatchManagerTest, TooFewBotsKeepTheEarlierSet) {
  Bed bed(3, 6);
  bed.manager.Init(Bots(5));
  const auto earlier = bed.Get(0);
  ASSERT_EQ(earlier.size(), 3u);
  bed.manager.Init(Bots(2));
  const auto kept = bed.Get(0);
  ASSERT_EQ(kept.size(), 3u);
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].BotId, earlier[i].BotId);
}

// Five places against four backgrounds force one repeat, at index 4. The pack has six statistics,
// enough for five suggestions to differ.
TEST(SuggestedMatchManagerTest, FourSuggestionsShareNoBackgroundAndAFifthRepeatsTheFirst) {
  Bed bed(5, 6);
  bed.manager.Init(Bots(6));
  const auto handed = bed.Get(0);
  ASSERT_EQ(handed.size(), 5u);
  std::set<std::int32_t> backgrounds;
  std::set<game::SuggestedMatchStat> stats;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GE(handed[i].BackgroundId, 1);
    EXPECT_LE(handed[i].BackgroundId, 4);
    backgrounds.insert(handed[i].BackgroundId);
  }
  for (const auto& suggestion : handed) stats.insert(suggestion.Stat);
  EXPECT_EQ(backgrounds.size(), 4u);
  EXPECT_EQ(handed[4].BackgroundId, handed[0].BackgroundId);
  EXPECT_EQ(stats.size(), 5u) << "one statistic per suggestion";
}

}  // namespace
}  // namespace Vevidu::Game
