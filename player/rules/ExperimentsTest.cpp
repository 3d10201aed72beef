/*
 * Drives the experiment rules through a whole player on a test bed: commands write experiment maps
 * to the player's record, and a manager is fed configurations and then asked for variants. The
 * manager tests keep the order the code depends on: InitializeExperiments creates the manager,
 * configurations are handed to it, and only then are the answers, the record and the log compared.
 * The raw instrumentation payload lives in GameState, outside the fixture, so the fixture blanks
 * it when it is destroyed. The last test needs no player and checks version parsing alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/hub/GameState.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/LogExperimentStateCommand.h"
#include "player/commands/RecordExperimentDecisionCommand.h"
#include "player/commands/SetExperimentOverridesCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentManager.h"
#include "player/rules/ExperimentNames.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/events/ViewEvents.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Variants = std::map<std::string, std::int32_t>;

// A device tier that needs 3000 MB of graphics memory and Android 14, for
// the experiments "rc_test_int" and "mrec_ads"; "app_open_ads" names a tier
// the payload lacks.
constexpr const char* kInstrumentation = R"({"Experiments": {"ExperimentRestrictions": {
  "DeviceTiers": {"high": {"MinGraphicsMemorySize": 3000, "AndroidMinOSVersion": "14"}, "broken": 5},
  "ExperimentDisabledConfigs": {"rc_test_int": {"device_tier": "high"}, "mrec_ads": {"device_tier": "high"},
                                "app_open_ads": {"device_tier": "missing"}}}}})";

// Members are built in the order they are declared: the directory comes before the bed, whose
// constructor takes its path, and the log sink exists by the time Init runs in the constructor
// body.
class ExperimentsTest : public ::testing::Test {
 protected:
  ExperimentsTest() : bed(dir.Path()) {
    // EXPECT is used because a fatal ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(bed.Init().Successful);
    *Record().mutable_install_date() = game::ToTimestamp(DateTime(2024, 1, 1, DateTimeKind::Utc));
  }
  ~ExperimentsTest() override { GameState::SetRawInstrumentationConfiguration(""); }

  game::Player& Record() { return bed.Player().Record(); }
  Player& ThePlayer() { return bed.Player(); }
  // Usable only after InitializeExperiments, since Experiments() is null before it. Ask again
  // after every InitializeExperiments instead of keeping the reference, because that call starts a
  // new manager.
  ExperimentManager& Manager() { return *static_cast<ExperimentManager*>(ThePlayer().Experiments()); }
  // The task must be complete as soon as Enqueue returns, as nothing here waits for it. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void Run(game::PlayerCommand command) {
    const auto task = game::Enqueue(&bed.Manager(), std::move(command));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_TRUE(task.Result().successful());
  }
  // Copies into an ordered map, so the comparison does not depend on the unspecified iteration
  // order of a protobuf map.
  static Variants Map(const google::protobuf::Map<std::string, std::int32_t>& map) {
    return Variants(map.begin(), map.end());
  }

  Common::TempDirectory dir;
  PlayerTestBed bed;
  Engine::TestLogSink log;
};

TEST_F(ExperimentsTest, TheCommandsReplaceTheirMapsWhole) {
  Run(SetExperimentOverridesCommand::Create({{"a", 1}, {"b", 2}}));
  Run(SetExperimentOverridesCommand::Create({{"b", 3}}));
  // A merge would have left a=1 beside b=3; only the second command's entry may remain.
  EXPECT_EQ(Map(Record().experiment_overrides()), (Variants{{"b", 3}}));
  Run(SetExperimentOverridesCommand::Create({}));
  EXPECT_TRUE(Record().experiment_overrides().empty()) << "an empty set removes every override";

  Run(LogExperimentStateCommand::Create({{"x", 1}, {"y", 2}}));
  Run(LogExperimentStateCommand::Create({{"y", 5}}));
  EXPECT_EQ(Map(Record().last_recorded_experiment_state()), (Variants{{"y", 5}}));

  Run(RecordExperimentDecisionCommand::Create("pricing", 40.5f, true, 2));
  Run(RecordExperimentDecisionCommand::Create("pricing", 12.25f, false, 0));
  // Both decisions share the key "pricing", so the second takes the place of the first: still one
  // entry, with the treatment 2 unset and not merely overwritten by 0.
  ASSERT_EQ(Record().experiment_states().size(), 1u);
  const game::ExperimentState& state = Record().experiment_states().at("pricing");
  EXPECT_EQ(state.experiment_name(), "pricing");
  EXPECT_FLOAT_EQ(state.hash_roll(), 12.25f);
  EXPECT_FALSE(state.has_assigned_treatment()) << "nothing of the first decision survives";
  EXPECT_EQ(state.assigned_treatment(), 0);
}

TEST_F(ExperimentsTest, BeforeTheManagerExistsEveryQuestionGetsItsDefault) {
  EXPECT_EQ(ThePlayer().GetExperimentVariant("turn_based", 0), 0);
  EXPECT_EQ(ThePlayer().GetExperimentVariant("turn_based", 4), 4);
  // One line for each of the two questions above. The manager itself is requested only afterwards,
  // and that request has its own message.
  EXPECT_EQ(log.Matching("Requesting experiment variant before experiments has been setup! turn_based").size(), 2u);
  EXPECT_EQ(ThePlayer().Experiments(), nullptr);
  EXPECT_EQ(log.Matching("Requesting experiment manager before experiments has been setup!").size(), 1u);
}

TEST_F(ExperimentsTest, OverridesWinOnlyOnceTheMakersConfigurationHasArrived) {
  (*Record().mutable_experiment_overrides())["bot_delay"] = 3;
  ThePlayer().InitializeExperiments();
  EXPECT_EQ(ThePlayer().GetExperimentVariant("bot_delay", 7), 7) << "nothing received yet";

  // The spaces around 2 are tolerated when the value is read as an integer.
  Manager().ReceiveRemoteConfig({{"bot_delay", " 2 "}, {"itt_aggro", "not a number"}});
  EXPECT_TRUE(Manager().RemoteConfigLoaded());
  EXPECT_FALSE(Manager().KestrowConfigLoaded());
  EXPECT_EQ(ThePlayer().GetExperimentVariant("bot_delay", 7), 2) << "the override waits for the maker's configuration";

  // This configuration does not mention bot_delay. Its arrival alone lets the override count,
  // which moves the answer from 2 to 3.
  Manager().ReceiveKestrowConfig({{"itt_aggro", "5"}});
  EXPECT_EQ(ThePlayer().GetExperimentVariant("bot_delay", 7), 3);
  EXPECT_EQ(Manager().GetVariant("bot_delay", 7, false), 2) << "without overrides allowed the received value";
  EXPECT_EQ(ThePlayer().GetExperimentVariant("itt_aggro", 0), 5);

  Manager().ReceiveKestrowConfig({{"itt_aggro", "5.5"}});
  EXPECT_EQ(ThePlayer().GetExperimentVariant("itt_aggro", 0), 5) << "a value that is no integer is ignored";

  // The override 3 is still in the record, but the new manager has not received the maker's
  // configuration, so the answer falls back to the default 7.
  ThePlayer().InitializeExperiments();
  EXPECT_EQ(ThePlayer().GetExperimentVariant("bot_delay", 7), 7) << "a new manager starts with nothing received";
}

TEST_F(ExperimentsTest, TheMergedConfigurationIsRecordedOnThePlayerAndAnnounced) {
  int announced = 0;
  struct Counter {
    int& count;
    void On(const game::ViewEvent&) { ++count; }
  } counter{announced};
  // Subscribed before the configuration is received, or the announcement would be missed.
  game::SubscribeRemoteConfigUpdatedViewEvent(&bed.ViewEvents, ViewEventCallback(&counter, &Counter::On));
  ThePlayer().InitializeExperiments();

  Manager().ReceiveRemoteConfig({{"bot_delay", "2"}});

  const auto& recorded = Record().last_recorded_experiment_state();
  // The record gets an entry for every known experiment, not just the received one: team_events
  // was never sent and is stored as 0.
  EXPECT_EQ(recorded.size(), ExperimentNames::All.size());
  EXPECT_EQ(recorded.at("bot_delay"), 2);
  EXPECT_EQ(recorded.at("team_events"), 0);
  EXPECT_EQ(recorded.at("lexora_variant"), 2) << "a stable experiment";
  EXPECT_EQ(announced, 1);
}

TEST_F(ExperimentsTest, StableExperimentsApplyFromTheirLiveDateAndBeatRemoteValues) {
  ThePlayer().InitializeExperiments();
  // The received values differ from the stable ones on purpose: an answer of 1 below can come only
  // from the stable experiment, 2 or 0 only from this configuration.
  Manager().ReceiveKestrowConfig({{"test_experiment", "2"}, {"keep_streak", "0"}});
  struct Case {
    const char* name;
    std::optional<DateTime> installed;
    std::int32_t expected;
  };
  // The first two cases lie one second apart: 23:59:59 on 14 November still gets the received 2,
  // midnight UTC gets the stable 1, so the live date itself counts as live. The default 9 is never
  // expected, because a received value is there to fall back on.
  const Case cases[] = {
      {"installed the day before", DateTime(2020, 11, 14, 23, 59, 59, DateTimeKind::Utc), 2},
      {"installed on the live date", DateTime(2020, 11, 15, 0, 0, 0, DateTimeKind::Utc), 1},
      {"no install date", std::nullopt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.installed) {
      *Record().mutable_install_date() = game::ToTimestamp(*c.installed);
    } else {
      Record().clear_install_date();
    }
    EXPECT_EQ(ThePlayer().GetExperimentVariant("test_experiment", 9), c.expected);
  }
  // Only the third case asks without an install date, hence a single line. The date is then
  // restored for the question that follows.
  EXPECT_EQ(log.Matching("Asked for a stable experiment but player had no install date").size(), 1u);
  *Record().mutable_install_date() = game::ToTimestamp(DateTime(2024, 1, 1, DateTimeKind::Utc));
  EXPECT_EQ(ThePlayer().GetExperimentVariant("keep_streak", 0), 1);
}

TEST_F(ExperimentsTest, DeviceRestrictionsTurnExperimentsOffOnWeakDevices) {
  // Set before InitializeExperiments, which reads the payload while it creates the manager. The
  // two complaints are counted before the loop below creates further managers.
  GameState::SetRawInstrumentationConfiguration(kInstrumentation);
  (*Record().mutable_experiment_overrides())["rc_test_int"] = 3;
  ThePlayer().InitializeExperiments();
  EXPECT_EQ(
      log.Matching("Experiment Instrumentation Config Restrictions DeviceTier wasn't a dictionary for tier: broken")
          .size(),
      1u);
  EXPECT_EQ(log.Matching("Experiment Instrumentation Config references a missing device tier, for experiment: "
                         "app_open_ads and device tier: missing")
                .size(),
            1u);
  struct Case {
    const char* name;
    DeviceFacts facts;
    bool restricted;
  };
  // Measured against the tier's 3000 MB and Android 14: 2048 is too little, exactly 3000 is
  // enough, and 0 means unknown and restricts nothing. The third case names no operating system
  // and is not restricted for it. The last two have memory to spare, so the Android version alone
  // decides.
  const Case cases[] = {
      {"too little graphics memory", {.GraphicsMemorySize = 2048}, true},
      {"graphics memory unknown", {.GraphicsMemorySize = 0}, false},
      {"enough graphics memory", {.GraphicsMemorySize = 3000}, false},
      {"an older Android", {.GraphicsMemorySize = 4096, .OperatingSystem = "Android OS 13 / API-33"}, true},
      {"the Android the tier needs", {.GraphicsMemorySize = 4096, .OperatingSystem = "Android OS 14 / API-34"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThePlayer().InitializeExperiments();
    // Replaces the facts of the new manager with those of the case, then loads the payload again
    // so that the restrictions are judged by them.
    Manager().DeviceRestrictions().Init(c.facts);
    Manager().LoadInstrumentationConfiguration(kInstrumentation);
    // Drops what earlier rounds counted; the count below is for this manager alone.
    bed.Stats.Counts.clear();
    Manager().ReceiveRemoteConfig({{"rc_test_int", "2"}, {"mrec_ads", "1"}});
    EXPECT_EQ(ThePlayer().GetExperimentVariant("mrec_ads", 0), c.restricted ? 0 : 1);
    // Asked a second time to show that a repeated question does not count the restriction again.
    EXPECT_EQ(ThePlayer().GetExperimentVariant("mrec_ads", 0), c.restricted ? 0 : 1);
    EXPECT_EQ(Record().last_recorded_experiment_state().at("mrec_ads"), c.restricted ? 0 : 1);
    int counted = 0;
    for (const auto& count : bed.Stats.Counts) {
      ASSERT_EQ(count.Action, StatsAction::experiment_device_restricted);
      // rc_test_int has the same tier and may be counted too, so only mrec_ads is tallied.
      if (std::get<std::string>(count.Properties.at(StatsProp::experiment_name)) == "mrec_ads") ++counted;
    }
    EXPECT_EQ(counted, c.restricted ? 1 : 0) << "a restriction is counted once per manager";
    EXPECT_EQ(ThePlayer().GetExperimentVariant("rc_test_int", 0), c.restricted ? 0 : 2) << "before the maker's";
    // Even an empty configuration counts as the maker's having arrived, which is what the override
    // 3 was waiting for.
    Manager().ReceiveKestrowConfig({});
    EXPECT_EQ(ThePlayer().GetExperimentVariant("rc_test_int", 0), 3) << "an override beats a restriction";
    EXPECT_EQ(ThePlayer().GetExperimentVariant("app_open_ads", 4), 4) << "a missing tier restricts nothing";
  }
}

TEST_F(ExperimentsTest, APayloadThatIsNoObjectRestrictsNothing) {
  for (const char* payload : {"", "[1, 2]", "{not json"}) {
    SCOPED_TRACE(payload);
    // Each round creates its own manager and expects exactly one failure line, so the lines of the
    // previous payload have to go first.
    log.Clear();
    GameState::SetRawInstrumentationConfiguration(payload);
    ThePlayer().InitializeExperiments();
    Manager().ReceiveRemoteConfig({{"mrec_ads", "1"}});
    EXPECT_EQ(ThePlayer().GetExperimentVariant("mrec_ads", 0), 1);
    EXPECT_EQ(log.Matching("Failed to parse instrumentation payload").size(), 1u);
  }
}

TEST(ExperimentDeviceRestrictionsTest, VersionsReadAsTwoToFourDottedNumbers) {
  Engine::TestLogSink log;
  using Version = std::vector<std::int32_t>;
  // A lone number is filled up with a zero, so "13" can be compared with a two-part version.
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion("13"), (Version{13, 0}));
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion("8.1"), (Version{8, 1}));
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion("8.1.2.3"), (Version{8, 1, 2, 3}));
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion(""), std::nullopt);
  EXPECT_TRUE(log.Lines().empty()) << "an empty version is no error";
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion("8.x"), std::nullopt);
  EXPECT_EQ(ExperimentDeviceRestrictions::ConstructVersion("1.2.3.4.5"), std::nullopt);
  // The two lines come from "8.x", whose second part is no number, and from the version with five
  // parts.
  EXPECT_EQ(log.Matching("Failed to parse version: ").size(), 2u);
}

}  // namespace
}  // namespace Vevidu::Game
