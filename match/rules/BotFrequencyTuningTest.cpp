/*
 * Runs `ParseRuntimeSettings` on one settings entry per case and compares the three values and the
 * error log with what the case expects. Each run first parses a different full entry, so a value
 * that survives from an earlier parse shows up as a failure.
 */
#include "match/rules/BotFrequencyTuning.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

struct TuningCase {
  const char* name;
  // The settings entry; none for settings without it.
  std::optional<std::string> entry;
  std::int32_t quickplayBotHours;
  bool requireHuman;
  std::int32_t maxScheduledBots;
  // The start of the one error line expected; empty for none.
  std::string error;
};

class BotFrequencyTuningTest : public ::testing::TestWithParam<TuningCase> {
 protected:
  // The values are static and outlive the test, so they are put back for whatever runs next.
  ~BotFrequencyTuningTest() override { BotFrequencyTuning::Reset(); }
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const TuningCase& c, std::ostream* os) { *os << c.name; }

TEST_P(BotFrequencyTuningTest, ReadsTheEntryOverTheDefaults) {
  const TuningCase& c = GetParam();
  // Values of an earlier parse never survive the next one.
  BotFrequencyTuning::ParseRuntimeSettings(
      {{"bot_quickmatch_tuning",
        R"({"quick_play_bot_hours": 1, "require_human_between_bots": true, "max_scheduled_bots": 2})"}});
  // Proves that the first parse took effect; otherwise defaults after the second would say nothing
  // about the reset.
  ASSERT_EQ(BotFrequencyTuning::QuickplayBotHours(), 1);

  std::unordered_map<std::string, std::string> settings = {{"other_setting", "{}"}};
  if (c.entry) settings["bot_quickmatch_tuning"] = *c.entry;
  // Created after the first parse, so the errors counted below belong to the second.
  Engine::TestLogSink log;
  BotFrequencyTuning::ParseRuntimeSettings(settings);

  EXPECT_EQ(BotFrequencyTuning::QuickplayBotHours(), c.quickplayBotHours);
  EXPECT_EQ(BotFrequencyTuning::RequireHuman(), c.requireHuman);
  EXPECT_EQ(BotFrequencyTuning::MaxScheduledBots(), c.maxScheduledBots);
  const std::vector<std::string> errors = log.MessagesAt(Engine::LogLevel::Error);
  if (c.error.empty()) {
    EXPECT_TRUE(errors.empty());
  } else {
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared, because the exception's own text and type name follow it.
    EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error);
  }
}

constexpr const char* kNotADictionary = "Failed to deserialize runtime payload, was not a dictionary";

// 4294967308 is 2^32 + 12, so its low 32 bits give the expected 12. Text "12" and the number 1 for
// a boolean are of the wrong kind and leave the defaults. The last argument turns each case name
// into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Entries, BotFrequencyTuningTest,
    testing::Values(TuningCase{"NoEntry", std::nullopt, 6, false, 25, ""},
                    TuningCase{
                        "EveryKey",
                        R"({"quick_play_bot_hours": 12, "require_human_between_bots": true, "max_scheduled_bots": 3})",
                        12, true, 3, ""},
                    TuningCase{"OnlyMaxScheduledBots", R"({"max_scheduled_bots": 10})", 6, false, 10, ""},
                    TuningCase{"HoursAsText", R"({"quick_play_bot_hours": "12"})", 6, false, 25, ""},
                    TuningCase{"HoursBeyond32Bits", R"({"quick_play_bot_hours": 4294967308})", 12, false, 25, ""},
                    TuningCase{"RequireHumanAsNumber", R"({"require_human_between_bots": 1})", 6, false, 25, ""},
                    TuningCase{"Array", "[1, 2]", 6, false, 25, kNotADictionary},
                    TuningCase{"Text", R"("hours")", 6, false, 25, kNotADictionary},
                    TuningCase{"Malformed", R"({"max_scheduled_bots": )", 6, false, 25,
                               "Caught exception parsing bot frequency tuning "}),
    [](const testing::TestParamInfo<TuningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vevidu::Game
