#include "tools/localservices/ServiceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace Vevidu::Tools::LocalServices {
namespace {

std::vector<std::string> Draw(ServiceIds& ids, const std::vector<std::string>& kinds) {
  std::vector<std::string> drawn;
  for (const std::string& kind : kinds) drawn.push_back(ids.Uuid(kind));
  return drawn;
}

// The n-th id of a kind follows from the seed, the kind and n: ids of other
// kinds drawn in between (another connection's) move nothing.
TEST(ServiceIdsTest, ASeedGivesEachKindTheSameIdsWhateverIsDrawnBetween) {
  ServiceIds first(7);
  ServiceIds second(7);
  const auto matches = Draw(first, {"match", "match", "match"});
  const auto mixed = Draw(second, {"match", "invitation", "match", "link", "match"});
  EXPECT_EQ(matches, (std::vector<std::string>{mixed[0], mixed[2], mixed[4]}));
  EXPECT_NE(matches[0], matches[1]);
  EXPECT_NE(mixed[0], mixed[1]) << "kinds draw apart";
  ServiceIds other(8);
  EXPECT_NE(other.Uuid("match"), matches[0]);
}

// The services started again on their data (after the game's process was
// killed, say) must not hand out an id the data already holds: each start
// draws its own, the first as a seed always has, and each again each run.
TEST(ServiceIdsTest, ALaterStartDrawsNoneOfAnEarlierStartsIds) {
  const std::vector<std::string> kinds = {"link", "link", "match", "link"};
  ServiceIds unstarted(7);
  ServiceIds first(7, 0);
  ServiceIds second(7, 1);
  ServiceIds third(7, 2);
  ServiceIds secondAgain(7, 1);
  const auto drawnFirst = Draw(first, kinds);
  EXPECT_EQ(Draw(unstarted, kinds), drawnFirst);
  const auto drawnSecond = Draw(second, kinds);
  const auto drawnThird = Draw(third, kinds);
  EXPECT_EQ(Draw(secondAgain, kinds), drawnSecond);
  for (const auto& id : drawnSecond) {
    EXPECT_EQ(std::count(drawnFirst.begin(), drawnFirst.end(), id), 0) << id;
    EXPECT_EQ(std::count(drawnThird.begin(), drawnThird.end(), id), 0) << id;
  }
}

TEST(ServiceIdsTest, IdsHaveTheirShapeSeededOrNot) {
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  ServiceIds seeded(1);
  ServiceIds fresh;
  for (ServiceIds* ids : {&seeded, &fresh}) {
    EXPECT_TRUE(std::regex_match(ids->Uuid("match"), uuid));
    EXPECT_TRUE(std::regex_match(ids->Hex("link", 12), std::regex("[0-9a-f]{24}")));
  }
  EXPECT_NE(fresh.Uuid("match"), ServiceIds().Uuid("match")) << "fresh randomness without a seed";
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
