/*
 * Builds a content pack of seven UX scripts, runs the script manager over the tutorial test bed,
 * and checks which scripts it indexes, starts and refuses. Content() files the scripts under
 * different contexts, and the tests then query the manager by context. Player flags steer the
 * outcome: one marks a script as completed, another meets the only requirement in the pack. The
 * order in which Content() adds scripts matters, because the start cases expect the first eligible
 * script of a context to win.
 */
#include "features/tutorials/UXScriptManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/tutorials/UXScriptDriver.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kListed = 161201;       // lobby, no requirements
constexpr std::int32_t kUnlisted = 161202;     // lobby, in a series not listed
constexpr std::int32_t kModified = 161203;     // lobby with a string modifier
constexpr std::int32_t kLocked = 161204;       // lobby, needs the flag "ready"
constexpr std::int32_t kSecond = 161205;       // lobby, after kLocked in the list
constexpr std::int32_t kTwoContexts = 161206;  // lobby with int 0, dialog with int 5
constexpr std::int32_t kTwice = 161207;        // two entries of the match-end context

// Returns a reference into the pack so that the caller can go on to add contexts and requirements;
// Content() is done with each reference before it adds the next script. The series decides whether
// the script is indexed, since the base pack's tuning lists only "tutorial_a".
game::UxScriptComponent& Script(TestContentPack& pack, std::int32_t id, const std::string& series) {
  auto& script =
      *pack.Add(id, "e_script_" + std::to_string(id), {game::UXScript}).mutable_components()->mutable_uxscript();
  script.set_series_id(series);
  // One action waiting for a click, so the script stays running.
  auto& action = *script.add_states()->add_actions();
  // Calling the mutable accessor is enough to mark the hold field as present; it needs no values.
  action.mutable_hold();
  action.mutable_view_event()->add_events()->set_event_name("ButtonClicked");
  return script;
}

// Appends an entry and never replaces one, so calling it twice gives a script two entries.
void Context(game::UxScriptComponent& script, game::UxScriptContext context, std::int32_t modifierInt = 0,
             const std::string& modifier = "") {
  auto& entry = *script.add_contexts();
  entry.set_context(context);
  entry.set_context_modifier_int(modifierInt);
  entry.set_context_modifier(modifier);
}

TestContentPack Content() {
  TestContentPack pack = TutorialTestBed::BasePack();
  Context(Script(pack, kListed, "tutorial_a"), game::LobbyScreenContext);
  Context(Script(pack, kUnlisted, "tutorial_b"), game::LobbyScreenContextEvents);
  Context(Script(pack, kModified, "tutorial_a"), game::LobbyScreenContextAchievements, 0, "shop");
  auto& locked = Script(pack, kLocked, "tutorial_a");
  Context(locked, game::MatchEndContextAchievements);
  *locked.mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "ready");
  // Shares its context with kLocked and comes after it, so it is the fallback when kLocked fails
  // its requirement.
  Context(Script(pack, kSecond, "tutorial_a"), game::MatchEndContextAchievements);
  auto& two = Script(pack, kTwoContexts, "tutorial_a");
  Context(two, game::LobbyScreenContextCosmeticsBadged, 0);
  // This context's own entry asks for 5, and the entry with 0 belongs to another context. The case
  // AnotherEntrysModifiersAdmit looks up this context with -1 and still expects the script to
  // start.
  Context(two, game::CollectionLevelDialogContext, 5);
  auto& twice = Script(pack, kTwice, "tutorial_a");
  Context(twice, game::DailyChallengeRewardContext);
  Context(twice, game::DailyChallengeRewardContext);
  return pack;
}

class UXScriptManagerTest : public ::testing::Test {
 protected:
  // The bed is built in the initializer list, so the content and services are in place before Init
  // runs in the body.
  UXScriptManagerTest() : bed(Content()) {
    manager.Init();
    ServiceLocator::SetUXScripts(&manager);
  }

  // Writes straight to the player's record, without a command. A value of 0 still creates the map
  // entry, so a case can tell a flag at zero from one that was never set.
  void SetFlag(const std::string& name, std::int32_t value) { (*bed.Player.Record().mutable_flags())[name] = value; }
  std::int32_t Active() const { return manager.ActiveScript() ? manager.ActiveScript()->entity_template_id() : 0; }

  // Members are built in this order and destroyed in reverse: the sink exists before the bed and
  // the manager can log, and the manager goes away before the bed.
  Engine::TestLogSink logs;
  TutorialTestBed bed;
  UXScriptManager manager;
};

TEST_F(UXScriptManagerTest, TheIndexHoldsOnlyListedSeriesOnceForEachContextEntry) {
  // The pack has seven scripts and kUnlisted is dropped, which leaves 6. This counts scripts, not
  // entries: kTwice adds one here but two to its context below.
  EXPECT_EQ(logs.Matching("Initialized ux script manager - 6 scripts loaded").size(), 1U);
  EXPECT_TRUE(manager.ScriptsFor(game::LobbyScreenContextEvents).empty());
  EXPECT_EQ(manager.ScriptsFor(game::DailyChallengeRewardContext).size(), 2U);
  EXPECT_EQ(manager.ScriptsFor(game::MatchEndContextAchievements).size(), 2U);
}

struct StartCase {
  const char* name;
  game::UxScriptContext context;
  std::vector<std::pair<std::string, std::int32_t>> flags;
  std::int32_t started;  // 0: none
};

class StartRulesTest : public UXScriptManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRulesTest, TheFirstStartableScriptOfTheContextStarts) {
  for (const auto& [flag, value] : GetParam().flags) SetFlag(flag, value);
  const bool started = manager.LookForAndStartScripts(GetParam().context, -1, "", -1);
  EXPECT_EQ(started, GetParam().started != 0);
  EXPECT_EQ(Active(), GetParam().started);
  EXPECT_EQ(manager.IsScriptActive(), started);
}

// The completion flags spell out the number of kListed, so they must change along with it. The
// name of a case becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartRulesTest,
    ::testing::Values(
        StartCase{"ListedSeries", game::LobbyScreenContext, {}, kListed},
        StartCase{"SeriesNotListed", game::LobbyScreenContextEvents, {}, 0},
        StartCase{"NoScriptsInContext", game::FtueSoloGameContext, {}, 0},
        StartCase{"StringModifierNeverPassesEmptyParameter", game::LobbyScreenContextAchievements, {}, 0},
        StartCase{"CompletedFlagAtOne", game::LobbyScreenContext, {{"UXScript_161201", 1}}, 0},
        StartCase{"CompletedFlagAtZeroIsNotComplete", game::LobbyScreenContext, {{"UXScript_161201", 0}}, kListed},
        StartCase{"FirstFailsOnRequirementsSecondStarts", game::MatchEndContextAchievements, {}, kSecond},
        StartCase{"FirstPassesRequirements", game::MatchEndContextAchievements, {{"ready", 1}}, kLocked},
        StartCase{"AnotherEntrysModifiersAdmit", game::CollectionLevelDialogContext, {}, kTwoContexts}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UXScriptManagerTest, OnlyOneScriptRunsAndAForcedCompletionRecordsIt) {
  ASSERT_TRUE(manager.LookForAndStartScripts(game::LobbyScreenContext));
  EXPECT_FALSE(manager.LookForAndStartScripts(game::MatchEndContextAchievements)) << "one runs already";
  // kSecond would be eligible here, so the null result comes from the script that is already
  // running.
  EXPECT_EQ(manager.Peek(game::MatchEndContextAchievements), nullptr);
  ASSERT_NE(manager.ActiveDriver(), nullptr);

  manager.ForceCompleteCurrentScript();
  // The completion needs a few frames to go through before the flag can be read from the record.
  bed.Settle();
  EXPECT_FALSE(manager.IsScriptActive());
  EXPECT_EQ(manager.ActiveDriver(), nullptr);
  EXPECT_EQ(bed.Player.Record().flags().at("UXScript_161201"), 1);
  EXPECT_FALSE(manager.LookForAndStartScripts(game::LobbyScreenContext)) << "a completed script never starts again";
  manager.ForceCompleteCurrentScript();  // nothing runs: nothing happens
  // With nothing running, kLocked still lacks its flag but kSecond qualifies, so the context has a
  // script to offer.
  EXPECT_TRUE(manager.HasUpcomingScript(game::MatchEndContextAchievements));
}

// Uses a second manager over the same content and player. The ListedSeries case starts a script
// from this very context, so the refusal here comes from the constructor argument.
TEST_F(UXScriptManagerTest, ASimulatorBuildStartsNothing) {
  UXScriptManager simulator(true);
  simulator.Init();
  EXPECT_FALSE(simulator.LookForAndStartScripts(game::LobbyScreenContext));
  EXPECT_FALSE(simulator.HasUpcomingScript(game::LobbyScreenContext));
}

}  // namespace
}  // namespace Vevidu::Game
