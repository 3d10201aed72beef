/*
 * Runs the tutorial script and feature prompt commands through a test bed and checks their
 * results, the player's record, the payments and the log lines. Content() builds a small pack with
 * a resource, a script that pays, a script that pays nothing and a template that is no script.
 * Within a test the commands run in order, and later checks count on what earlier ones left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/CompleteFTUEScriptCommand.h"
#include "player/commands/LogFeatureUnlockedCommand.h"
#include "player/commands/MarkGenericNewFeatureDialogSeenCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kGems = 120401;
constexpr std::int32_t kWelcome = 120402;  // pays 5 gems and a counter when done
constexpr std::int32_t kQuiet = 120403;    // pays nothing
constexpr std::int32_t kPlain = 120404;
constexpr std::int32_t kFeature = 120405;

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, kGems, 0, 1000);
  auto& welcome = *pack.Add(kWelcome, "e_welcome").mutable_components()->mutable_uxscript();
  *welcome.add_completion_grants() = TestResources::ResourceGrant(kGems, 5);
  *welcome.add_completion_grants() = TestResources::CounterGrant("welcomed", 1);
  // Touching the mutable script is enough for has_uxscript() to be true; kPlain below goes without
  // one.
  pack.Add(kQuiet, "e_quiet").mutable_components()->mutable_uxscript();
  pack.Add(kPlain, "e_plain");
  return pack;
}

// The test framework builds a new fixture for each test, with its own bed and log sink.
class FtueCommandsTest : public ::testing::Test {
 protected:
  FtueCommandsTest() : bed(Content()) {}

  // Dereferences the lookup unchecked, so it is only for ids that Content() adds.
  const game::EntityTemplate& Template(std::int32_t id) { return *bed.Player().GetEntityTemplateById(id); }
  std::int32_t Gems() { return bed.Player().GetResourceValue(kGems, bed.Time.GameTime(), true); }

  PlayerTestBed bed;
  Engine::TestLogSink log;
};

TEST_F(FtueCommandsTest, AScriptIsCompletedAndPaidOnce) {
  const auto envelope = CompleteFTUEScriptCommand::Create(Template(kWelcome));
  EXPECT_EQ(envelope.complete_ftue_script().entity_template_id(), kWelcome);

  EXPECT_TRUE(bed.Run(envelope).successful());
  EXPECT_TRUE(bed.Player().IsUXScriptComplete(kWelcome));
  // Pins the key the record uses: the prefix followed by the template id.
  EXPECT_EQ(bed.Record().flags().at("UXScript_120402"), 1);
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(bed.Player().GetCounterValue("welcomed"), 1);
  // An ASSERT, since back() on an empty list is undefined and an EXPECT would carry on to it.
  ASSERT_FALSE(bed.Analytics.Changes.empty());
  EXPECT_EQ(bed.Analytics.Changes.back().Context, GrantContextType::FTUE);

  EXPECT_TRUE(bed.Run(CompleteFTUEScriptCommand::Create(Template(kWelcome))).successful());
  EXPECT_EQ(log.Matching("Duplicate complete fcor ftue script 120402").size(), 1u);
  EXPECT_EQ(Gems(), 5) << "nothing is paid again";
  EXPECT_EQ(bed.Player().GetCounterValue("welcomed"), 1);

  EXPECT_TRUE(bed.Run(CompleteFTUEScriptCommand::Create(Template(kQuiet))).successful());
  EXPECT_TRUE(bed.Player().IsUXScriptComplete(kQuiet)) << "a script without grants only gets its flag";
  // Welcome ran twice and quiet once. The line is logged before the duplicate check, so the repeat
  // counts as well.
  EXPECT_EQ(log.Matching("Executing complete ftue script command ").size(), 3u);
}

TEST_F(FtueCommandsTest, OnlyTutorialScriptsCanBeCompleted) {
  // Filled in by hand because Create needs a template and this id has none.
  game::PlayerCommand unknown;
  unknown.mutable_complete_ftue_script()->set_entity_template_id(999999);
  const auto missing = bed.Execute(unknown);
  EXPECT_FALSE(missing.successful());
  EXPECT_EQ(missing.error_message(), "Unknown entity template: 999999");

  const auto notAScript = bed.Execute(CompleteFTUEScriptCommand::Create(Template(kPlain)));
  EXPECT_FALSE(notAScript.successful());
  EXPECT_EQ(notAScript.error_message(), "Entity template wasn't a ux script 120404");
  // Both errors return before the script is marked, so no flag is left behind.
  EXPECT_TRUE(bed.Record().flags().empty());
}

TEST_F(FtueCommandsTest, FeaturePromptsAreCountedAndLoggedOnTheirRecordMadeOnFirstUse) {
  EXPECT_FALSE(bed.Record().has_ftue_unlocking_features_state());
  for (int i = 0; i < 3; ++i) bed.Run(MarkGenericNewFeatureDialogSeenCommand::Create(kFeature));
  ASSERT_TRUE(bed.Record().has_ftue_unlocking_features_state());
  EXPECT_EQ(bed.Record().ftue_unlocking_features_state().new_dialog_seen_count_by_feature_etid().at(kFeature), 3);

  // Cleared so that the unlock command has to make the state itself instead of finding the one the
  // dialog counts made.
  bed.Record().clear_ftue_unlocking_features_state();
  EXPECT_TRUE(bed.Run(LogFeatureUnlockedCommand::Create(kFeature)).successful());
  EXPECT_TRUE(bed.Run(LogFeatureUnlockedCommand::Create(kFeature)).successful());
  EXPECT_TRUE(bed.Run(LogFeatureUnlockedCommand::Create(999999)).successful()) << "any feature id is accepted";
  const auto& logged = bed.Record().ftue_unlocking_features_state().logged_unlocks_by_feature_etid();
  // Three commands but two ids: the repeat of kFeature adds no entry.
  EXPECT_EQ(logged.size(), 2u);
  EXPECT_TRUE(logged.at(kFeature));
  // Logged on both runs for 120405, the repeat included; the run for 999999 does not match.
  EXPECT_EQ(log.Matching("Logging Feature Unlocked for feature 120405").size(), 2u);
  const auto again =
      log.Matching("already logged unlock, probably we queued multiple unlock commands at the same time");
  // The entry is indexed next, so the test has to stop here if there is none. Only the second run
  // for kFeature finds its unlock logged already.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].logger, "Vevidu.Game.LogFeatureUnlockedCommand");
  EXPECT_EQ(again[0].level, Engine::LogLevel::Info);
}

}  // namespace
}  // namespace Vevidu::Game
