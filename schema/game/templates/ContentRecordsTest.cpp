/*
 * Checks two conversions of content records against tables of inputs and expected results: colour
 * channels to floats, and version numbers to text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/ProtoColor.h"

namespace game {
namespace {

ProtoColor Color(int r, int g, int b, int a) {
  ProtoColor color;
  color.set_r(r);
  color.set_g(g);
  color.set_b(b);
  color.set_a(a);
  return color;
}

TEST(ProtoColorTest, ChannelsAreDividedBy255WithoutClamping) {
  struct Case {
    ProtoColor color;
    float r, g, b, a;
  };
  // 300 gives about 1.18 and -51 gives -0.2, so values outside 0 to 255 must pass through instead
  // of being cut to 0 or 1.
  const std::vector<Case> cases = {
      {Color(255, 255, 255, 255), 1, 1, 1, 1},
      {Color(128, 0, 0, 0), 128 / 255.0f, 0, 0, 0},  // omitted channels are 0: fully transparent
      {Color(300, 0, 0, 255), 300 / 255.0f, 0, 0, 1},
      {Color(-51, 51, 102, 0), -0.2f, 0.2f, 0.4f, 0},
  };
  for (const Case& c : cases) {
    const ColorValue value = ToColorValue(c.color);
    // The float comparison allows for rounding, and the record's text names the failing case.
    EXPECT_FLOAT_EQ(value.r, c.r) << c.color.ShortDebugString();
    EXPECT_FLOAT_EQ(value.g, c.g) << c.color.ShortDebugString();
    EXPECT_FLOAT_EQ(value.b, c.b) << c.color.ShortDebugString();
    EXPECT_FLOAT_EQ(value.a, c.a) << c.color.ShortDebugString();
  }
}

TEST(ApplicationVersionTest, TheBuildIsPaddedToThreeDigits) {
  // Three digits are a minimum width: 3 becomes 003 and 42 becomes 042, while 1234 keeps its four
  // digits.
  const std::vector<std::pair<std::array<int, 3>, std::string>> cases = {
      {{1, 2, 3}, "1.2.003"}, {{1, 4, 7}, "1.4.007"},     {{3, 7, 42}, "3.7.042"},
      {{1, 2, 0}, "1.2.000"}, {{10, 0, 100}, "10.0.100"}, {{1, 2, 1234}, "1.2.1234"},
  };
  for (const auto& [numbers, text] : cases) {
    ApplicationVersion version;
    version.set_major_version(numbers[0]);
    version.set_minor_version(numbers[1]);
    version.set_build_version(numbers[2]);
    EXPECT_EQ(ToVersionString(version), text);
  }
}

}  // namespace
}  // namespace game
