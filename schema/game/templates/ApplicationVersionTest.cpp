/*
 * Checks parsing and ordering of versions through tables of cases, with a log sink confirming that
 * rejected text is reported.
 */
#include "schema/game/templates/ApplicationVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/TestLogSink.h"

namespace game {
namespace {

ApplicationVersion Version(int major, int minor, int build) {
  ApplicationVersion version;
  version.set_major_version(major);
  version.set_minor_version(minor);
  version.set_build_version(build);
  return version;
}

TEST(ApplicationVersionTest, ParseReadsThreeIntegersAndIgnoresFurtherParts) {
  // The third row covers blanks around each number and a plus sign. The second has a fourth part,
  // which is dropped.
  const std::vector<std::pair<std::string, ApplicationVersion>> cases = {
      {"1.2.5", Version(1, 2, 5)},
      {"1.2.5.77", Version(1, 2, 5)},
      {" 10 . 0 .+100", Version(10, 0, 100)},
      {"0.0.0", Version(0, 0, 0)},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_TRUE(IsExactly(ParseApplicationVersion(text), expected)) << text;
  }
}

TEST(ApplicationVersionTest, TextThatIsNoVersionReadsAsZeroWithAnError) {
  // Covers too few parts, empty parts, letters, trailing text and a number above 2147483647.
  // "1.2.3x" shows that one bad part discards the two good ones before it.
  for (const std::string text : {"1.2", "", "a.b.c", "1.2.x", "1..3", "99999999999.1.1", "1.2.3x"}) {
    // A sink for each text keeps the count of one from including messages of earlier rounds.
    Engine::TestLogSink log;
    EXPECT_TRUE(IsExactly(ParseApplicationVersion(text), Version(0, 0, 0))) << text;
    EXPECT_EQ(
        log.Matching("Caught parse exception parsing application version from " + text + " Setting to 0.0.0 ").size(),
        1u)
        << text;
  }
}

TEST(ApplicationVersionTest, IsAtleastAndIsAfterCompareMajorThenMinorThenBuild) {
  // version, that, IsAtleast, IsAfter
  const std::vector<std::tuple<ApplicationVersion, ApplicationVersion, bool, bool>> cases = {
      {Version(1, 2, 5), Version(1, 2, 5), true, false},  {Version(1, 2, 5), Version(1, 3, 0), false, false},
      {Version(1, 3, 0), Version(1, 2, 9), true, true},   {Version(2, 0, 0), Version(1, 99, 99), true, true},
      {Version(1, 2, 5), Version(1, 2, 6), false, false}, {Version(0, 9, 9), Version(1, 0, 0), false, false},
      {Version(1, 10, 0), Version(1, 9, 0), true, true},  {Version(1, 2, 6), Version(1, 2, 5), true, true},
  };
  // Equal versions are the row where the two functions differ: 1.2.5 is at least 1.2.5 but not
  // after it. The row 2.0.0 against 1.99.99 shows that a higher major outweighs everything behind
  // it.
  for (const auto& [version, that, atLeast, after] : cases) {
    EXPECT_EQ(IsAtleast(version, that), atLeast) << ToVersionString(version) << " vs " << ToVersionString(that);
    EXPECT_EQ(IsAfter(version, that), after) << ToVersionString(version) << " vs " << ToVersionString(that);
  }
}

}  // namespace
}  // namespace game
