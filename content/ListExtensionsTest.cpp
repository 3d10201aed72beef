/*
 * Checks the seeded shuffle through the random stream state it leaves in the player's record, and
 * the grant lookup through a table of type and subject pairs. The shuffle tests compare players
 * made from the same seed, so no expected order has to be written down.
 */
#include "content/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/testing/FakePlayer.h"
#include "content/testing/TestContentManager.h"

namespace Vevidu::Game {
namespace {

game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

class ShufflePRNGTest : public ::testing::Test {
 protected:
  // Each call gives a new player with the same seed and no stream used yet, so two of them draw
  // the same numbers as long as they make the same draws.
  FakePlayer MakePlayer() {
    game::Player record;
    record.set_global_rng_seed(31337);
    return FakePlayer(content.Manager(), record);
  }

  static TestContentPack Pack() {
    TestContentPack pack;
    pack.Add(1, "e_anything");
    return pack;
  }

  TestContentManager content{Pack()};
};

TEST_F(ShufflePRNGTest, ShortListsDrawNothing) {
  FakePlayer player = MakePlayer();
  std::vector<int> empty;
  std::vector<int> one{7};
  ListExtensions::ShufflePRNG(empty, player);
  ListExtensions::ShufflePRNG(one, player);
  EXPECT_EQ(one, std::vector<int>{7});
  // A stream gets its entry in the record only once it is drawn from, so a missing entry proves
  // that no draw was made.
  EXPECT_FALSE(player.Record().rng_state().contains("ListShuffle"));
}

TEST_F(ShufflePRNGTest, AListOfNElementsTakesNMinusOneDrawsOnItsOwnStream) {
  for (const int n : {2, 3, 10}) {
    FakePlayer player = MakePlayer();
    FakePlayer twin = MakePlayer();
    std::vector<int> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = i;
    ListExtensions::ShufflePRNG(list, player);

    // The twin makes n - 1 raw draws by hand; for n = 3 the shuffle draws at m = 3 and m = 2, so
    // two. Equal stream states afterwards mean equal draw counts.
    for (int i = 1; i < n; ++i) twin.Random().RollRaw("ListShuffle");
    EXPECT_EQ(player.Record().rng_state().at("ListShuffle"), twin.Record().rng_state().at("ListShuffle")) << n;
    EXPECT_FALSE(player.Record().rng_state().contains("Default")) << n;
    // Sorting must give back 0 to n - 1: the swaps may neither lose nor duplicate an element.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i) << n;
  }
}

TEST_F(ShufflePRNGTest, TheSameStreamStateGivesTheSameOrder) {
  FakePlayer a = MakePlayer();
  FakePlayer b = MakePlayer();
  std::vector<std::string> first{"a", "b", "c", "d", "e", "f"};
  std::vector<std::string> second = first;
  ListExtensions::ShufflePRNG(first, a);
  ListExtensions::ShufflePRNG(second, b);
  EXPECT_EQ(first, second);
}

TEST(GrantListTest, GrantsAreFoundByTypeAndOptionallySubject) {
  const std::vector<game::Grant> grants = {MakeGrant(game::CounterGrant, 5, 1), MakeGrant(game::ResourceGrant, 10, 3),
                                           MakeGrant(game::ResourceGrant, 20, 4)};
  struct Case {
    game::GrantType type;
    std::int32_t subject;
    std::int32_t index;
  };
  // Resource with subject 5 finds nothing although subject 5 occurs, because it belongs to the
  // counter grant: type and subject must match on the same grant. Subject 0 takes the first of the
  // type.
  const std::vector<Case> cases = {
      {game::ResourceGrant, 0, 1}, {game::ResourceGrant, 20, 2}, {game::ResourceGrant, 5, -1},
      {game::CounterGrant, 0, 0},  {game::LootGrant, 0, -1},
  };
  // The same lookups run on a protobuf repeated field, the other kind of list the templates
  // accept.
  google::protobuf::RepeatedPtrField<game::Grant> repeated(grants.begin(), grants.end());
  for (const Case& c : cases) {
    EXPECT_EQ(ListExtensions::GetGrantIndex(grants, c.type, c.subject), c.index) << c.type << " " << c.subject;
    EXPECT_EQ(ListExtensions::GetGrantIndex(repeated, c.type, c.subject), c.index) << c.type << " " << c.subject;
    const game::Grant* found = ListExtensions::GetGrant(grants, c.type, c.subject);
    // Compares addresses: the result points into the caller's list and is not a copy.
    EXPECT_EQ(found, c.index < 0 ? nullptr : &grants[static_cast<std::size_t>(c.index)]);
  }
  EXPECT_EQ(ListExtensions::GetGrantIndex(std::vector<game::Grant>(), game::ResourceGrant), -1);
}

}  // namespace
}  // namespace Vevidu::Game
