#include "common/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace Vevidu::Common {
namespace {

TEST(GuidTest, IsAVersionFourGuidInItsTextForm) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 100; ++i) {
    const auto guid = Guid::NewGuid();
    EXPECT_TRUE(std::regex_match(guid, form)) << guid;
  }
}

TEST(GuidTest, EveryCallGivesANewOne) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Guid::NewGuid());
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace Vevidu::Common
