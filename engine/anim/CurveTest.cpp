/*
 * Checks curves by value: keyed curves inside and beyond their keys, presets at points with known
 * results, and the JSON form with both accepted and refused input.
 */
#include "engine/anim/Curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {
namespace {

// At s = 0.25 the smooth step gives 3 × 0.0625 - 2 × 0.015625 = 0.15625. The hill has segments 2
// long, so times 1 and 3 are their midpoints, halfway between 0 and 4.
TEST(CurveTest, KeysJoinSmoothlyAndHoldBeyondTheEnds) {
  // A rise from 0 to 1 with flat tangents is the smooth step 3s² - 2s³.
  const Curve smooth = Curve::FromKeys({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Straight tangents of the rise (1 a second) make a straight line.
  const Curve straight = Curve::Linear();
  const Curve hill = Curve::FromKeys({{0, 0, 0, 0}, {2, 4, 0, 0}, {4, 0, 0, 0}});
  struct Case {
    // A reference, so the curves above must outlive the table.
    const Curve& curve;
    float t;
    float expected;
  };
  const Case cases[] = {
      {smooth, -1, 0},        {smooth, 0.25f, 0.15625f},
      {smooth, 0.5f, 0.5f},   {smooth, 2, 1},
      {straight, 0.3f, 0.3f}, {hill, 1, 2},
      {hill, 2, 4},           {hill, 3, 2},
      {hill, 9, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.t;
}

TEST(CurveTest, PresetsAreTheStandardEases) {
  EXPECT_FLOAT_EQ(Curve::Of(Ease::InQuad).Evaluate(0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Curve::Of(Ease::OutQuad).Evaluate(0.5f), 0.75f);
  // Exactly 1, because EvaluateEase answers the ends itself without running the formula.
  EXPECT_FLOAT_EQ(Curve::Of(Ease::OutBack).Evaluate(1), 1);
  EXPECT_GT(Curve::Of(Ease::OutBack).Evaluate(0.7f), 1);  // overshoots before it settles
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.4f), 0.4f);
}

TEST(CurveTest, ReadsItsJsonFormAndRefusesAnythingElse) {
  const auto preset = Curve::FromJson(nlohmann::json::parse(R"({"ease": "OutCubic"})"));
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->Preset(), Ease::OutCubic);
  // The keys come in reverse order, and the first leaves out its tangents.
  const auto keyed = Curve::FromJson(nlohmann::json::parse(R"({"keys": [[1, 5], [0, 1, 0, 0]]})"));
  ASSERT_TRUE(keyed);
  EXPECT_FLOAT_EQ(keyed->Keys().front().time, 0);  // sorted by time
  EXPECT_FLOAT_EQ(keyed->EndTime(), 1);
  // In turn: an unknown ease, no keys, a key without a value, a time that is text, and an array in
  // place of the object.
  for (const char* bad :
       {R"({"ease": "Wobbly"})", R"({"keys": []})", R"({"keys": [[0]]})", R"({"keys": [["a", 1]]})", R"([1, 2])"}) {
    std::string error;
    EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace Engine
