/*
 * Drives a RemoteConfigurationManager through whole start-up runs and checks the merged values,
 * the stored experiment decisions and what the player's variants and the analytics see. The
 * fixture owns the discovery reply, the SDK's values and the player; a test edits these, and Load
 * then makes a manager that merges the values, decides the experiments and hands the result to the
 * player. Where experiments are decided, the clock, roll and draw are supplied, so an outcome can
 * be worked out by hand. The player outlives the managers, so a decision stored by one run is
 * found by the next unless the test clears it.
 */
#include "app/remoteconfig/RemoteConfigurationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/IAnalyticsProvider.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "player/Player.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using Services::Discovery::ProductInitializationResults;

// The clock of the runs, in Unix seconds. It stands still, so a start time of kNow + 1 is still to
// come however long a test takes.
constexpr double kNow = 1'700'000'000;

// Builds the raw JSON text of an experiment's treatments from pairs of weight and overrides. The
// order matters, as treatments are numbered from 1 by their place in the list: {{1, {{"k", "a"}}},
// {1, {{"k", "b"}}}} makes "b" the value of treatment 2.
std::string Treatments(const std::vector<std::pair<int, std::map<std::string, std::string>>>& treatments) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [weight, changes] : treatments) {
    nlohmann::json item{{"Weight", weight}, {"RemoteConfigChanges", nlohmann::json::array()}};
    for (const auto& [key, value] : changes)
      item["RemoteConfigChanges"].push_back({{"RemoteConfigKey", key}, {"NewValue", value}});
    list.push_back(item);
  }
  return list.dump();
}

// The maker's values and experiments of a discovery reply, the SDK's values,
// and a player whose decisions the pipeline stores.
class RemoteConfigurationManagerTest : public ::testing::Test {
 protected:
  RemoteConfigurationManagerTest() : bed(dir.Path()) {
    EXPECT_TRUE(bed.Init().Successful);
    bed.Player().InitializeExperiments();
    // The reply points at the fixture's maps and does not copy them, so a change to either map is
    // seen by the next manager without setting these again.
    results.RemoteConfiguration = &remote;
    results.Experiments = &experiments;
  }

  // Sets both fields of a value, as the manager chooses between them: a text that isn't empty
  // wins, otherwise the number is used as text. So ("", 5) reads as "5" and ("7", 5) as "7".
  void Maker(const std::string& key, const std::string& text, std::int64_t number = 0) {
    remote[key].set_string_val(text);
    remote[key].set_int_val(number);
  }
  // Adds the experiment, or changes the one already under this name. Start time, status and
  // requirements are left unset, which holds nobody back, so the hash rate and the weights decide.
  // The reference lets a test tighten one gate afterwards.
  Services::Discovery::ExperimentConfiguration& Experiment(const std::string& name, float hashRate,
                                                           const std::string& treatments) {
    auto& config = experiments[name];
    config.set_experiment_name(name);
    config.set_hash_rate(hashRate);
    config.set_treatments_raw(treatments);
    return config;
  }

  // A manager of a new run, loaded, with the player's experiments decided.
  std::unique_ptr<RemoteConfigurationManager> Load(double roll = 50, int draw = 0) {
    auto manager = std::make_unique<RemoteConfigurationManager>(&results, sdk);
    manager->SetClock([] { return kNow; });
    manager->SetRandomness({.Roll = [roll] { return roll; }, .Draw = [draw](int) { return draw; }});
    // The order of the calls counts: the values are merged first, then the experiments lay their
    // overrides on top, and OnPlayerLoaded passes the outcome on to the player's experiment
    // manager.
    const auto init = manager->Init();
    // No loop is pumped here, so Init has to be complete when it returns.
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_TRUE(init.Result());
    manager->LoadKestrowExperiments(bed.Player());
    manager->OnPlayerLoaded();
    return manager;
  }

  // The decision stored on the player, or null when the experiment has left none. The pointer
  // leads into the player's record, so it must be fetched again after the states are cleared.
  const game::ExperimentState* Decision(const std::string& name) {
    const auto& states = bed.Player().Record().experiment_states();
    const auto found = states.find(name);
    return found != states.end() ? &found->second : nullptr;
  }

  // Declared before the test bed, which is built on its path, and so also destroyed after it.
  Common::TempDirectory dir;
  PlayerTestBed bed;
  Services::Discovery::RemoteConfigurationMap remote;
  Services::Discovery::ExperimentMap experiments;
  ProductInitializationResults results;
  Platform::AppPlatform::FirebaseRemoteConfig sdk;
  Engine::TestLogSink log;
};

TEST_F(RemoteConfigurationManagerTest, TheMakersValueWinsAndTypedGettersParseStrictly) {
  Maker("both", "3");
  Maker("number_only", "", 5);
  Maker("text_and_number", "7", 5);
  sdk.SetValues({{"both", "9"},
                 {"sdk_only", "1"},
                 {"spaced", " 12 "},
                 {"decimal", "12.0"},
                 {"big", "4294967296"},
                 {"word", "true"},
                 {"negative", "-2"},
                 {"empty", ""}});
  const auto manager = Load();
  EXPECT_EQ(manager->GetString("both", "x"), "3");
  EXPECT_EQ(manager->GetInt("both", 0), 3);
  // The two sources stay readable on their own after the merge, so the SDK's 9 is still there
  // behind the maker's 3.
  EXPECT_EQ(manager->GetFirebaseInt("both", 0), 9);
  EXPECT_EQ(manager->GetKestrowInt("both", 0), 3);
  EXPECT_EQ(manager->GetString("number_only", ""), "5");
  EXPECT_EQ(manager->GetString("text_and_number", ""), "7");
  EXPECT_EQ(manager->GetString("empty", "default"), "") << "a stored empty text is a value";
  EXPECT_EQ(manager->GetString("absent", "default"), "default");

  // The expected results of both typed getters for one key. A text that does not parse gives the
  // caller's default: "12.0" has a fraction, and "4294967296" is 2^32, which cut to 32 bits would
  // read as 0 instead of -1.
  struct Case {
    std::string key;
    std::int32_t asInt;
    bool asBool;
  };
  // Defaults: -1 and true, so a default shows.
  const std::vector<Case> cases = {
      {"sdk_only", 1, true}, {"spaced", 12, true},    {"decimal", -1, true}, {"big", -1, true},
      {"word", -1, true},    {"negative", -2, false}, {"empty", -1, true},   {"absent", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(manager->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(manager->GetBool(c.key, true), c.asBool);
  }
  EXPECT_EQ(nlohmann::json::parse(manager->ConfigurationState())["both"], "3");
}

// Each case closes one gate. A roll of 0 passes the hash rate, so in the cases that use it another
// gate must be what keeps the player out. Missing the hash rate is a decision and is stored with
// its roll; the other gates store nothing and leave the experiment undecided.
TEST_F(RemoteConfigurationManagerTest, AGateLeavesThePlayerOutOfAnExperiment) {
  const std::string treatments = Treatments({{1, {{"rc_key", "on"}}}});
  struct Case {
    std::string name;
    std::function<void(Services::Discovery::ExperimentConfiguration&)> change;
    double roll;
    bool recorded;
  };
  const std::vector<Case> cases = {
      {"starts in a second", [](auto& c) { c.set_start_time(static_cast<std::int64_t>(kNow) + 1); }, 0, false},
      {"paused", [](auto& c) { c.set_experiment_status(RemoteConfigurationManager::ExperimentStatus_Paused); }, 0,
       false},
      {"outside the hash rate", [](auto& c) { c.set_hash_rate(10); }, 10.5, true},
      {"requirements not met",
       [](auto& c) { c.set_requirements_raw(R"([{"requirementType": "Unachieveable", "checkType": "EqualTo"}])"); }, 0,
       false},
      {"a change without a text value",
       [](auto& c) {
         // The number 5 where a text is expected costs the whole experiment, not just this one
         // change.
         c.set_treatments_raw(
             R"([{"Weight": 1, "RemoteConfigChanges": [{"RemoteConfigKey": "rc_key", "NewValue": 5}]}])");
       },
       0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    experiments.clear();
    // The player is shared by all cases, and a decision left from the last one would be used in
    // place of a new one.
    bed.Player().Record().mutable_experiment_states()->clear();
    // The change runs on an experiment that would let the player in, so it can overwrite any of
    // the defaults, the treatments included.
    c.change(Experiment("exp", 100, treatments));
    const auto manager = Load(c.roll);
    EXPECT_EQ(manager->GetString("rc_key", "off"), "off");
    EXPECT_TRUE(manager->AssignedExperiments().empty());
    // An assertion, not an expectation, because the lines below read through the pointer.
    ASSERT_EQ(Decision("exp") != nullptr, c.recorded);
    if (c.recorded) {
      EXPECT_FALSE(Decision("exp")->has_assigned_treatment());
      EXPECT_FLOAT_EQ(Decision("exp")->hash_roll(), 10.5f);
    }
  }
}

// Each treatment sets the key to its own number, so the value read back names the treatment that
// was applied.
TEST_F(RemoteConfigurationManagerTest, WeightsDrawTheTreatmentAndItsOverridesReachTheVariants) {
  // Weights 0, 3, 1: cumulative 0, 3, 4; draws 0..2 give treatment 2, draw 3 gives treatment 3.
  const std::string treatments =
      Treatments({{0, {{"rc_test_int", "1"}}}, {3, {{"rc_test_int", "2"}}}, {1, {{"rc_test_int", "3"}}}});
  for (const auto& [draw, treatment] : std::vector<std::pair<int, int>>{{0, 2}, {2, 2}, {3, 3}}) {
    SCOPED_TRACE(draw);
    experiments.clear();
    bed.Player().Record().mutable_experiment_states()->clear();
    Experiment("exp", 100, treatments);
    sdk.SetValues({{"rc_test_int", "9"}});
    // A first roll equal to the hash rate is still in: 100 against a rate of 100.
    const auto manager = Load(100, draw);
    EXPECT_EQ(manager->AssignedExperiments().at("exp"), treatment);
    EXPECT_EQ(manager->GetInt("rc_test_int", 0), treatment) << "the override beats the SDK's value";
    ASSERT_NE(Decision("exp"), nullptr);
    EXPECT_EQ(Decision("exp")->assigned_treatment(), treatment);
    auto* variants = static_cast<ExperimentManager*>(bed.Player().Experiments());
    // The default of 0 is no treatment's value, so a match shows that the override has reached the
    // player's own experiment manager.
    EXPECT_EQ(variants->GetVariant("rc_test_int", 0, false), treatment);
  }
}

// A seeded run repeats its experiments' draws only if it takes them in one order: their names'.
TEST_F(RemoteConfigurationManagerTest, ExperimentsDrawTheirRollsInTheOrderOfTheirNames) {
  // Listed out of order, so that adding them in this sequence cannot give the sorted one by
  // chance.
  const std::vector<std::string> names{"zeta", "alpha", "turn_based", "bots", "mid", "iap_wheel", "skip"};
  for (const std::string& name : names) Experiment(name, 100, Treatments({{1, {{"rc_" + name, "1"}}}}));
  auto manager = std::make_unique<RemoteConfigurationManager>(&results, sdk);
  manager->SetClock([] { return kNow; });
  double rolls = 0;
  // The first roll is 1, the next 2 and so on, which makes a stored roll the place of its
  // experiment in the order: "alpha" gets 1, "bots" 2 and "zeta" 7. All seven lie under the rate
  // of 100, so no experiment is left out by its roll.
  manager->SetRandomness({.Roll = [&rolls] { return rolls += 1; }, .Draw = [](int) { return 0; }});
  ASSERT_TRUE(manager->Init().IsCompleted());
  manager->LoadKestrowExperiments(bed.Player());
  manager->OnPlayerLoaded();
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    ASSERT_NE(Decision(sorted[i]), nullptr) << sorted[i];
    EXPECT_EQ(Decision(sorted[i])->hash_roll(), static_cast<float>(i + 1)) << sorted[i];
  }
}

// The local services' discovery seed runs the seasonal achievements' experiment: its three draws put a player
// in the plain seasons, in their gem rewards and in their reminder.
TEST_F(RemoteConfigurationManagerTest, TheServicesSeedDrawsEveryArmOfTheSeasonalAchievements) {
  std::ifstream file(std::filesystem::path(VEVIDU_SERVICE_SEEDS) / "discovery.json");
  std::ostringstream text;
  text << file.rdbuf();
  Services::Discovery::ServiceDiscoveryResponse seed;
  google::protobuf::util::JsonParseOptions lenient;
  // Fields of the seed that the message does not have are skipped; by default they would fail the
  // parse.
  lenient.ignore_unknown_fields = true;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(text.str(), &seed, lenient).ok());
  const auto seasonal = seed.experiments().find("seasonal_achievements");
  ASSERT_NE(seasonal, seed.experiments().end());
  for (const auto& [draw, variant] : std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 4}}) {
    SCOPED_TRACE(draw);
    experiments.clear();
    bed.Player().Record().mutable_experiment_states()->clear();
    experiments[seasonal->first] = seasonal->second;
    // The seed's own gates apply here too: a start time past kNow would leave the player out in
    // all three passes.
    Load(0, draw);
    auto* variants = static_cast<ExperimentManager*>(bed.Player().Experiments());
    // The default of -1 tells a variant of 0 that was really assigned from one that is missing.
    EXPECT_EQ(variants->GetVariant("seasonal_achievements", -1, false), variant);
  }
}

// Keeps the experiment assignments each report named.
class AssignmentRecorder : public IAnalyticsProvider {
 public:
  void Count(const std::string& /*action*/, AnalyticsProperties& /*properties*/) override {}
  void LogKestrowExperiments(const Assignments& assignments) override { reports.push_back(assignments); }
  std::vector<Assignments> reports;
};

// The analytics learn the run's assignments once its experiments are decided,
// and hear of a run without any too.
TEST_F(RemoteConfigurationManagerTest, TheAssignmentsAreReportedToTheAnalyticsEvenWhenThereAreNone) {
  HubScope hubs;
  AnalyticsManager analytics({});
  auto provider = std::make_unique<AssignmentRecorder>();
  // Taken before the provider is moved into the analytics manager, which owns it from then on. The
  // reference stays good as long as that manager lives.
  const AssignmentRecorder& recorder = *provider;
  analytics.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  ServiceLocator::SetAnalytics(&analytics);

  Load();
  // One report for the run, with an empty map: a run without experiments is reported and not
  // passed over.
  ASSERT_EQ(recorder.reports.size(), 1U);
  EXPECT_TRUE(recorder.reports[0].empty());

  Experiment("exp", 100, Treatments({{1, {{"rc_test_int", "1"}}}, {1, {{"rc_test_int", "2"}}}}));
  // With weights 1 and 1 the cumulative sums are 1 and 2, so a draw of 1 falls to treatment 2. The
  // recorder has kept the first run's report, hence the count of two.
  Load(100, 1);
  ASSERT_EQ(recorder.reports.size(), 2U);
  EXPECT_EQ(recorder.reports[1], IAnalyticsProvider::Assignments({{"exp", 2}}));
}

// Each weight fits an int, their sum may not: it is summed in 64 bits, and an
// experiment whose total the draw cannot take is left out with an error.
TEST_F(RemoteConfigurationManagerTest, WeightsThatSumPastTheDrawsRangeLeaveTheExperimentOut) {
  struct Case {
    std::string name;
    int first;
    int second;
    bool kept;
  };
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  const std::vector<Case> cases = {
      {"past the range", 2'000'000'000, 2'000'000'000, false},
      {"one past", most, 1, false},
      {"at the range", most - 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    experiments.clear();
    bed.Player().Record().mutable_experiment_states()->clear();
    Experiment("exp", 100, Treatments({{c.first, {{"rc_key", "a"}}}, {c.second, {{"rc_key", "b"}}}}));
    // Stays 0 unless Draw is called, which shows that an experiment past the limit is dropped
    // before the draw.
    int drawnFrom = 0;
    auto manager = std::make_unique<RemoteConfigurationManager>(&results, sdk);
    manager->SetClock([] { return kNow; });
    manager->SetRandomness({.Roll = [] { return 50.0; },
                            .Draw =
                                [&drawnFrom](int total) {
                                  drawnFrom = total;
                                  // The highest draw allowed. At the range the sums are 2147483646
                                  // and 2147483647, so a draw of 2147483646 lands on the second
                                  // treatment, "b".
                                  return total - 1;
                                }});
    ASSERT_TRUE(manager->Init().Result());
    manager->LoadKestrowExperiments(bed.Player());
    EXPECT_EQ(Decision("exp") != nullptr, c.kept);
    EXPECT_EQ(manager->AssignedExperiments().contains("exp"), c.kept);
    EXPECT_EQ(manager->GetString("rc_key", "none"), c.kept ? "b" : "none");
    EXPECT_EQ(drawnFrom, c.kept ? most : 0);
    EXPECT_EQ(log.Matching("has treatment weights that sum to").size(), c.kept ? 0U : 1U);
    // The log lives as long as the fixture, so it is emptied for the next case to count its own
    // errors.
    log.Clear();
  }
}

TEST_F(RemoteConfigurationManagerTest, ADecidedPlayerKeepsItsTreatmentAcrossRunsAndRateChanges) {
  const std::string treatments = Treatments({{1, {{"rc_key", "a"}}}, {1, {{"rc_key", "b"}}}});
  Experiment("exp", 50, treatments);
  // The roll of 20 is within the rate of 50, and the draw of 1 gives treatment 2. Both the roll
  // and the treatment are stored.
  Load(20, 1);
  ASSERT_NE(Decision("exp"), nullptr);
  EXPECT_EQ(Decision("exp")->assigned_treatment(), 2);

  // A later run draws otherwise and the rate has dropped below the roll's twin, yet the stored decision holds.
  experiments["exp"].set_hash_rate(25);
  // Decided afresh, a roll of 99 would miss the rate of 25. The stored roll of 20 is what gets
  // compared, and it is still below.
  const auto later = Load(99, 0);
  EXPECT_EQ(later->GetString("rc_key", ""), "b");
  EXPECT_EQ(Decision("exp")->assigned_treatment(), 2);

  // Dropped to the stored roll: the player is out now, nothing is overridden.
  experiments["exp"].set_hash_rate(20);
  // A stored member stays in while the rate is above its roll: 25 kept the roll of 20 in, 20 does
  // not. The new roll of 0 plays no part.
  EXPECT_EQ(Load(0, 0)->GetString("rc_key", "none"), "none");

  // Out for good: a non-member stays out when the rate stays below its roll.
  bed.Player().Record().mutable_experiment_states()->clear();
  experiments["exp"].set_hash_rate(10);
  // A roll of 30 against a rate of 10 stores a decision without a treatment.
  Load(30, 0);
  experiments["exp"].set_hash_rate(25);
  // The rate of 25 is still below the stored 30. A new roll of 0 would have let the player in, so
  // being left out proves that no new roll counts.
  EXPECT_EQ(Load(0, 0)->GetString("rc_key", "none"), "none");
  EXPECT_FALSE(Decision("exp")->has_assigned_treatment());
}

// The maker's values do not depend on the SDK: they are merged and marked as loaded although the
// fetch fails, so getters can still answer from them.
TEST_F(RemoteConfigurationManagerTest, AFailedSdkFetchFaultsInitAndKeepsTheMakersValues) {
  Maker("key", "1");
  sdk.FailNextFetch("offline");
  RemoteConfigurationManager manager(&results, sdk);
  const auto init = manager.Init();
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.IsFaulted());
  EXPECT_FALSE(manager.HasRemoteConfigLoaded());
  EXPECT_TRUE(manager.HasKestrowConfigLoaded());
  EXPECT_EQ(manager.GetInt("key", 0), 1);
}

}  // namespace
}  // namespace Vevidu::Game
