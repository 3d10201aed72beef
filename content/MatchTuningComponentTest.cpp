/*
 * Checks which tuning is chosen for a format and mode, and what is handed out when none fits. The
 * pack gives each tuning its own id as its turn time, so a test tells the winner from that one
 * number. The fixture installs the pack's manager globally, because the lookups take no manager as
 * an argument. The log sink shows whether a call fell through to the built-in tuning, which logs
 * one error.
 */
#include "content/MatchTuningComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Game::HubScope;
using Vevidu::Game::ServiceLocator;
using Vevidu::Game::TestContentManager;
using Vevidu::Game::TestContentPack;

// With an empty tag list the template still carries the component but has no tag to be found by,
// which is how tuning 7 is made.
void AddTuning(TestContentPack& pack, std::int32_t id, const std::string& format, const std::string& mode,
               std::vector<EntityTag> tags = {MatchTuning}) {
  MatchTuningComponent& tuning =
      *pack.Add(id, "e_tuning_" + std::to_string(id), tags).mutable_components()->mutable_match_tuning();
  tuning.set_format_filter(format);
  tuning.set_mode_filter(mode);
  tuning.set_player_turn_time(id);  // tells the tunings apart
}

// Templates 1, 2 and 7 must not be chosen: one is abstract, one has the tag but no component, one
// the component but no tag. The order of 5 and 6 matters: 5 comes first, so Duel with an unknown
// mode falls back to it, while ranked still finds 6 by its mode.
TestContentPack Pack() {
  TestContentPack pack;
  AddTuning(pack, 1, "Abstract", "classic", {MatchTuning, Abstract});
  pack.Add(2, "e_tagged_without_tuning", {MatchTuning});
  AddTuning(pack, 3, "Default", "classic");
  AddTuning(pack, 4, "Default", "duel_journey");
  AddTuning(pack, 5, "Duel", "");
  AddTuning(pack, 6, "Duel", "ranked");
  AddTuning(pack, 7, "Untagged", "classic", {});
  return pack;
}

class MatchTuningTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the content manager already exists.
  MatchTuningTest() { ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager()); }

  HubScope services;
  TestContentManager content{Pack()};
  Engine::TestLogSink log;
};

TEST_F(MatchTuningTest, TheFirstTuningOfTheFormatAndModeIgnoringCaseWins) {
  struct Case {
    std::string format;
    std::string mode;
    std::int32_t tuning;
  };
  const std::vector<Case> cases = {
      {"DEFAULT", "Classic", 3},
      {"Default", "duel_journey", 4},
      {"default", "ftue", 3},  // second pass: first of the format
      {"Default", "", 3},
      {"Duel", "ranked", 6},
      {"Duel", "casual", 5},
      {"Duel", "", 5},  // an empty mode filter never matches by mode, only as first of its format
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMatchTuning(c.format, c.mode).player_turn_time(), c.tuning) << c.format << "/" << c.mode;
    const MatchTuningComponent* inPlace = FindMatchTuning(c.format, c.mode);
    ASSERT_NE(inPlace, nullptr) << c.format << "/" << c.mode;
    EXPECT_EQ(inPlace->player_turn_time(), c.tuning) << c.format << "/" << c.mode;
  }
  EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty());
}

TEST_F(MatchTuningTest, WithoutATuningOfTheFormatABuiltInOneIsMadeEachTime) {
  // Three ways to have no tuning: no template of the format, only an abstract one, and only one
  // without the tag.
  for (const std::string format : {"Fast", "Abstract", "Untagged"}) {
    log.Clear();
    // Read in place there is nothing to point at, and nothing to log yet.
    EXPECT_EQ(FindMatchTuning(format, "Classic_TB"), nullptr) << format;
    EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty()) << format;
    const MatchTuningComponent fallback = GetMatchTuning(format, "Classic_TB");
    EXPECT_EQ(fallback.format_filter(), format);
    EXPECT_EQ(fallback.mode_filter(), "Classic_TB");
    EXPECT_EQ(fallback.bot_difficulty_etid(), Vevidu::Game::KnownETs::BotDifficultyDefault);
    EXPECT_EQ(fallback.player_turn_time(), 300);
    EXPECT_TRUE(fallback.bots_play_immediately());
    EXPECT_FALSE(fallback.disable_timer());
    EXPECT_EQ(fallback.draw_costs_size() + fallback.curated_decks_size() + fallback.bot_turn_times_size(), 0);
    const auto errors = log.LinesAt(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << format;
    // The log gives the format in lower case, Fast as fast, while the fallback's filter keeps the
    // caller's spelling.
    std::string lower = format;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(errors[0].message, "Could not find MatchTuning with format:" + lower);
    EXPECT_EQ(errors[0].logger, "Vevidu.Game.MatchTuningComponent");
  }
}

// Does without the fixture above, whose constructor would install a manager.
TEST(MatchTuningWithoutContentTest, NoTemplateManagerGivesTheFallback) {
  HubScope services;
  ServiceLocator::SetGlobalEntityTemplateManager(nullptr);
  Engine::TestLogSink log;
  EXPECT_EQ(GetMatchTuning("Default", "classic").player_turn_time(), 300);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace game
