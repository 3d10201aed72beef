/*
 * Covers the text form, the uniqueness and the randomness sources of ids and secrets.
 * FixedSystemRandom stands in for the system's generator while an instance is in scope, which
 * makes a secret predictable or makes it fail. Reseeding through SeedIds does the same for ids.
 */
#include "common/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

#include "common/testing/FixedSystemRandom.h"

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

TEST(GuidTest, AnIdWrittenOverATextIsTheIdTheGeneratorGivesNext) {
  Guid::SeedIds(7);
  const std::string first = Guid::NewGuid();
  const std::string second = Guid::NewGuid();
  const std::string third = Guid::NewGuid();
  // The same seed replays the three ids above, so each overload call can be compared with its
  // counterpart. The targets are empty, too long and exactly the right size, and none may keep old
  // characters.
  Guid::SeedIds(7);
  std::string empty;
  Guid::NewGuid(empty);
  std::string longer(60, 'x');
  Guid::NewGuid(longer);
  std::string sameSize = first;
  Guid::NewGuid(sameSize);
  EXPECT_EQ(empty, first);
  EXPECT_EQ(longer, second);
  EXPECT_EQ(sameSize, third);
}

TEST(GuidTest, ASecretComesFromTheSystemsGeneratorAndAnIdDoesNot) {
  // Needs a name: an unnamed temporary would be destroyed at the end of this line, before the
  // calls below.
  const Testing::FixedSystemRandom fixed;
  EXPECT_EQ(Guid::NewSecret(), Testing::FixedSystemRandom::FilledGuid);
  EXPECT_NE(Guid::NewGuid(), Testing::FixedSystemRandom::FilledGuid) << "ids keep their fast generator";
}

TEST(GuidTest, ASecretIsAVersionFourGuidAndNeverRepeats) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const auto secret = Guid::NewSecret();
    EXPECT_TRUE(std::regex_match(secret, form)) << secret;
    seen.insert(secret);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(GuidTest, NoSecretWhenTheSystemsGeneratorFails) {
  // The failure has to surface as an exception, not as a secret built from the zeroed buffer.
  const Testing::FixedSystemRandom failing(Testing::FixedSystemRandom::Outcome::Fails);
  EXPECT_THROW(Guid::NewSecret(), std::runtime_error);
}

}  // namespace
}  // namespace Vevidu::Common
