/*
 * Tests the loading of the override file through a real remote configuration manager, reading the
 * outcome back through its getters and the captured log. The fixture's members are wired to one
 * another by address, and each test writes its own file or leaves it out.
 */
#include "app/remoteconfig/GlobalExperimentManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Files.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "services/discovery/ProductInitializationResults.h"

namespace Vevidu::Game {
namespace {

// A developer's override file under a data directory of its own, read into a
// remote configuration that nothing else has filled.
class GlobalExperimentManagerTest : public ::testing::Test {
 protected:
  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(dir.Path() / "Resources");
    // A failed ASSERT leaves this helper only; the calling test is marked failed but runs on.
    ASSERT_TRUE(Engine::Files::WriteAllText(dir.Path() / "Resources" / "experiments.json.txt", text));
  }
  std::optional<std::string> Value(const std::string& key) const {
    // GetString answers a missing key with the default it is given, so a marker text that no test
    // stores tells absent from present.
    const std::string absent = "<absent>";
    const std::string value = remote.GetString(key, absent);
    return value == absent ? std::nullopt : std::optional<std::string>(value);
  }

  Common::TempDirectory dir;
  Services::Discovery::ProductInitializationResults results;
  Platform::AppPlatform::FirebaseRemoteConfig sdk;
  // Declared after results and sdk and before global, since each object is handed those above it
  // and members are destroyed in reverse order.
  RemoteConfigurationManager remote{&results, sdk};
  GlobalExperimentManager global{&remote, dir.Path()};
  Engine::TestLogSink log;
};

TEST_F(GlobalExperimentManagerTest, TextsAndWholeNumbersOverrideTheRemoteValuesAndOtherTypesAreSkipped) {
  WriteSettings(R"({"keep_streak":"2","lexora":3,"ratio":1.5,"on":true,"list":[1]})");
  EXPECT_TRUE(global.LoadExperimentSettings());
  EXPECT_EQ(Value("keep_streak"), std::optional<std::string>("2"));
  EXPECT_EQ(Value("lexora"), std::optional<std::string>("3"));
  // The fraction, the boolean and the list are left out one by one, without stopping the entries
  // around them; each logs its own error, which makes the three counted below.
  for (const char* skipped : {"ratio", "on", "list"}) EXPECT_EQ(Value(skipped), std::nullopt) << skipped;
  EXPECT_EQ(log.Matching("Unsupported type in experiment override ").size(), 3U);
}

TEST_F(GlobalExperimentManagerTest, WithoutAFileNothingChangesAndTheLoadSucceeds) {
  EXPECT_TRUE(global.LoadExperimentSettings());
  const auto warnings = log.Matching("No experiments override file exists at ");
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_EQ(warnings[0].level, Engine::LogLevel::Warn);
  EXPECT_NE(warnings[0].message.find("Resources/experiments.json.txt"), std::string::npos);
}

TEST_F(GlobalExperimentManagerTest, AFileThatHoldsNoObjectFailsTheLoad) {
  // The array and the quoted text are valid JSON but no objects, while "{not json" doesn't parse;
  // both kinds must end in the same single error.
  for (const char* text : {"[1,2]", "\"text\"", "{not json", ""}) {
    SCOPED_TRACE(text);
    // Cleared in each round, so the one-element list expected below speaks for the current text
    // alone.
    log.Clear();
    WriteSettings(text);
    EXPECT_FALSE(global.LoadExperimentSettings());
    EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Invalid experiment json"});
  }
}

}  // namespace
}  // namespace Vevidu::Game
