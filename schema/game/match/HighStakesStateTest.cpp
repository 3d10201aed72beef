/*
 * Tests the audit trail's text and length limit and the lookup of a match record. The fixture
 * fixes both the culture and the device clock, since each entry starts with a time text made from
 * the two.
 */
#include "schema/game/match/HighStakesState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/text/CultureInfo.h"
#include "engine/core/Clock.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check must come first: the subtraction is unsigned and would wrap for a text shorter
  // than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class HighStakesStateTest : public ::testing::Test {
 protected:
  HighStakesStateTest() {
    Vevidu::Common::CultureInfo::SetCurrentCulture(Vevidu::Common::CultureInfo("en-US"));
    // 2024-05-01 15:04:05 UTC on the device clock.
    Engine::Clock::Main().SetUtcSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1714575845)); });
  }
  ~HighStakesStateTest() override {
    // The clock source and the culture are shared by the whole process, so they are reset here to
    // keep them from leaking into later tests.
    Engine::Clock::Main().Reset();
    Vevidu::Common::CultureInfo::ResetCurrentCulture();
  }
};

TEST_F(HighStakesStateTest, InitWritesOneEntryWithTheUtcTimeText) {
  game::HighStakesState state;
  game::Init(state);
  ASSERT_EQ(state.audit_trail_size(), 1);
  const std::string& entry = state.audit_trail(0);
  // `rfind` from position 0 tests for a prefix. The prefix stops before the blank ahead of PM,
  // because that character differs between ICU versions.
  EXPECT_EQ(entry.rfind("5/1/24 3:04:05", 0), 0u) << entry;  // the UTC reading, not the device zone's
  EXPECT_NE(entry.find("PM"), std::string::npos) << entry;
  EXPECT_TRUE(EndsWith(entry, " - Initialized State")) << entry;

  Vevidu::Common::CultureInfo::SetCurrentCulture(Vevidu::Common::CultureInfo("de-DE"));
  game::Init(state);
  // The German form uses the 24-hour clock and has no day-period marker, so the whole entry can be
  // compared.
  EXPECT_EQ(state.audit_trail(1), "01.05.24 15:04:05 - Initialized State");
}

TEST_F(HighStakesStateTest, TheTrailKeepsItsNewestTwoHundredEntries) {
  game::HighStakesState state;
  for (int i = 1; i <= 200; ++i) game::RecordAuditTrail(state, "entry " + std::to_string(i));
  ASSERT_EQ(state.audit_trail_size(), 200);
  EXPECT_TRUE(EndsWith(state.audit_trail(0), " - entry 1"));

  // The trail is exactly full, so this entry makes an excess of one and pushes out "entry 1".
  game::RecordAuditTrail(state, "entry 201");
  ASSERT_EQ(state.audit_trail_size(), 200);
  EXPECT_TRUE(EndsWith(state.audit_trail(0), " - entry 2"));
  EXPECT_TRUE(EndsWith(state.audit_trail(199), " - entry 201"));
}

TEST_F(HighStakesStateTest, GetMatchStateAnswersNullForAnUnknownMatch) {
  game::HighStakesState state;
  (*state.mutable_matches())["m-7"].set_stakes_amount(50);
  ASSERT_NE(game::GetMatchState(state, "m-7"), nullptr);
  EXPECT_EQ(game::GetMatchState(state, "m-7")->stakes_amount(), 50);
  EXPECT_EQ(game::GetMatchState(state, "m-8"), nullptr);
  // The cast selects the const overload, which has its own lookup.
  EXPECT_EQ(game::GetMatchState(static_cast<const game::HighStakesState&>(state), "m-8"), nullptr);
  EXPECT_EQ(state.matches_size(), 1);  // asking adds nothing
}

}  // namespace
