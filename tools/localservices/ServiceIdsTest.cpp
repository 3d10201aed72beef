#include "tools/localservices/ServiceIds.h"

#include <gtest/gtest.h>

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
