/*
 * Pins the answers Environment derives from the key=value text of a version file and a Settings
 * record. Environment::Load combines the two; what is learned later, such as the content host or
 * the latest version, comes in through setters, so some answers change or first become available
 * after the load. Settings::Parse reads a similar line format but is stricter: Load skips an
 * unknown word without an equals sign, Parse rejects it. The remote settings are static and go
 * through ServiceLocator instead of an Environment object.
 */
#include "app/environment/Environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/GameConstants.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "player/ports/IRemoteConfiguration.h"
#include "schema/game/templates/ApplicationVersion.h"

namespace Vevidu::Game::Shell {
namespace {

Environment::Settings WithEnv(std::string name) {
  Environment::Settings settings;
  settings.EnvName = std::move(name);
  return settings;
}

// The blank line is skipped, the spaces around tw_version are trimmed and the unknown key foo is
// ignored. The third version part is printed with three digits, so 1.4.2 reads 1.4.002.
TEST(EnvironmentTest, TheFileGivesVersionBuildDateAndToolVersion) {
  const auto environment =
      Environment::Load("version=1.4.2\nbuilt_on=2024-05-01\n\n  tw_version=7  \nfoo=bar\n", WithEnv("prod"));
  ASSERT_TRUE(environment.GetAppVersion());
  EXPECT_EQ(game::ToVersionString(*environment.GetAppVersion()), "1.4.002");
  EXPECT_EQ(environment.BuiltOnString(), "2024-05-01");
  EXPECT_EQ(environment.TallowinVersion(), "7");
  EXPECT_EQ(environment.Platform, "android");
  // The player model's view is the same record.
  EXPECT_TRUE(game::IsExactly(environment.AppVersion, *environment.GetAppVersion()));
}

TEST(EnvironmentTest, LineRules) {
  EXPECT_EQ(game::ToVersionString(*Environment::Load("version=1.2.3=x", WithEnv("prod")).GetAppVersion()), "1.2.003");
  // A text without a version line leaves the version unset, while the unreadable version below is
  // set but counts as 0.0.0, so callers can tell the two apart.
  const auto none = Environment::Load("built_on=today", WithEnv("prod"));
  EXPECT_FALSE(none.GetAppVersion());
  EXPECT_EQ(none.TallowinVersion(), "Unknown");
  const auto bad = Environment::Load("version=not.a.version", WithEnv("prod"));
  ASSERT_TRUE(bad.GetAppVersion());
  EXPECT_EQ(game::ToVersionString(*bad.GetAppVersion()), "0.0.000");
  // A known key needs a value: without an equals sign it throws, whereas the unknown word after
  // the loop passes.
  for (const std::string line : {"version", "built_on", "tw_version"}) {
    EXPECT_THROW(Environment::Load(line, WithEnv("prod")), std::invalid_argument) << line;
  }
  EXPECT_NO_THROW(Environment::Load("unknown_without_value", WithEnv("prod")));
}

// Names match exactly, case included: "Prod" is Unknown, not Production. A name that gives Unknown
// gets the Trace level, the same as local.
TEST(EnvironmentTest, TheNameGivesTypeAndMinimumLogLevel) {
  struct Case {
    std::string name;
    EnvironmentType type;
    Engine::LogLevel level;
  };
  const std::vector<Case> cases = {
      {"prod", EnvironmentType::Production, Engine::LogLevel::Error},
      {"dev", EnvironmentType::Dev, Engine::LogLevel::Info},
      {"local", EnvironmentType::Local, Engine::LogLevel::Trace},
      {"Prod", EnvironmentType::Unknown, Engine::LogLevel::Trace},
      {"staging", EnvironmentType::Unknown, Engine::LogLevel::Trace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto environment = Environment::Load("", WithEnv(c.name));
    EXPECT_EQ(environment.Type(), c.type);
    EXPECT_EQ(environment.MinLogLevel(), c.level);
    EXPECT_EQ(environment.IsProduction(), c.type == EnvironmentType::Production);
  }
}

TEST(EnvironmentTest, AssetPathsComeFromTheDiscoveredContentHost) {
  auto environment = Environment::Load("", WithEnv("prod"));
  // The path needs the discovered host, so asking before SetConfiguration throws instead of
  // returning half a path.
  EXPECT_THROW((void)environment.AssetPath(), std::logic_error);
  Services::Discovery::GlobalConfiguration configuration;
  configuration.set_cdn_url("cdn.test:8443");
  environment.SetConfiguration(configuration);
  EXPECT_EQ(environment.AssetBasePath(), "https://cdn.test:8443/Assets");
  // The configuration holds just host and port; the scheme goes in front, then follow /Assets, the
  // environment name and the platform, with a closing slash.
  EXPECT_EQ(environment.AssetPath(), "https://cdn.test:8443/Assets/prod/android/");
  EXPECT_EQ(Environment::MainPlayerStateBlobName(), "PlayerState-11");
}

TEST(EnvironmentTest, ReviewableBuildCompares) {
  auto environment = Environment::Load("version=1.5.0", WithEnv("prod"));
  // With no latest version known the build counts as reviewable. After that it has to be newer:
  // 1.5.0 passes against 1.4.9 but not against 1.5.0 itself.
  EXPECT_TRUE(environment.IsReviewableBuild());
  environment.SetLatestVersion(game::ParseApplicationVersion("1.4.9"));
  EXPECT_TRUE(environment.IsReviewableBuild());
  environment.SetLatestVersion(game::ParseApplicationVersion("1.5.0"));
  EXPECT_FALSE(environment.IsReviewableBuild());
}

TEST(EnvironmentTest, AdTestModeOverrideSwitchesSimulatedAdsToo) {
  auto environment = Environment::Load("", WithEnv("prod"));
  const bool debugBuild = !GameConstants::IsReleaseBuild();
  EXPECT_EQ(environment.AdTestMode(), debugBuild) << "only a debug build starts in the ad test mode";
  EXPECT_FALSE(environment.DoSimulatedAds()) << "production shows real ads until overridden";
  // The first toggle flips the starting value and the second brings it back: a debug build expects
  // false, then true, a release build true, then false. Simulated ads follow the override from the
  // first toggle on.
  for (const bool on : {!debugBuild, debugBuild}) {
    environment.ToggleAdTestModeOverride();
    EXPECT_EQ(environment.AdTestMode(), on);
    EXPECT_EQ(environment.DoSimulatedAds(), on);
  }
}

TEST(EnvironmentTest, DebugOverridesStartFromTheEnvironmentType) {
  auto production = Environment::Load("", WithEnv("prod"));
  EXPECT_FALSE(production.ComplianceDebugGeographyTestDevicesEnabled());
  production.ToggleComplianceDebugGeographyTestDevicesEnabledOverride();
  EXPECT_TRUE(production.ComplianceDebugGeographyTestDevicesEnabled());
  EXPECT_TRUE(Environment::Load("", WithEnv("dev")).ComplianceDebugGeographyTestDevicesEnabled());
}

class MapRemoteConfiguration : public IRemoteConfiguration {
 public:
  std::int32_t GetInt(const std::string& name, std::int32_t defaultVal) const override {
    const auto found = values.find(name);
    return found != values.end() ? found->second : defaultVal;
  }
  std::map<std::string, std::int32_t> values;
};

// The suspend reload and the rate-app version are tuned remotely once the
// remote configuration is there, and keep the build's defaults until then.
TEST(EnvironmentTest, TheReloadAfterASuspendAndTheRateAppVersionAreRemoteSettings) {
  HubScope hubs;
  EXPECT_EQ(Environment::SuspendReloadSeconds(), 900) << "no remote configuration yet";
  EXPECT_EQ(Environment::RateAppVersion(), 3);
  MapRemoteConfiguration remote;
  // The locator gets the address of a local whose map is filled only afterwards. The last reads
  // see 60 and 5, so the getters look the values up again instead of keeping the first answer.
  ServiceLocator::SetRemoteConfiguration(&remote);
  EXPECT_EQ(Environment::SuspendReloadSeconds(), 900) << "not set remotely";
  remote.values = {{"suspend_reload_seconds", 60}, {"rate_app_version", 5}};
  EXPECT_EQ(Environment::SuspendReloadSeconds(), 60);
  EXPECT_EQ(Environment::RateAppVersion(), 5);
}

// Codes come back in upper case, but Hebrew and Indonesian as their former codes IW and IN. An
// unlisted code such as xx falls back to EN.
TEST(EnvironmentTest, DeviceLanguageApproximate) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"he", "IW"}, {"id", "IN"}, {"be", "BY"}, {"EN", "EN"}, {"de", "DE"}, {"xx", "EN"}, {"", "EN"},
  };
  for (const auto& [language, code] : cases) EXPECT_EQ(Environment::DeviceLanguageApproximate(language), code);
}

TEST(EnvironmentSettingsTest, SettingsParseAndMalformedOnesNameTheirKeyOnly) {
  const auto settings = Environment::Settings::Parse(
      "# local services\nservices_url = https://127.0.0.1:8443/\nca_file=/tmp/ca.pem\nenv_name=local\napp_id=42\n"
      "session_id=0123456789abcdef0123456789abcdef\nxcode_build_version=01234567-89ab-cdef-0123-456789abcdef\n"
      "signin_key=k3y\nsignin_users=/tmp/signin.json\nfacebook_user=100000000000101\n");
  EXPECT_EQ(settings.ServicesBaseUrl, "https://127.0.0.1:8443");
  EXPECT_EQ(settings.SignInSigningKey, "k3y");
  EXPECT_EQ(settings.SignInUsersFile, "/tmp/signin.json");
  EXPECT_EQ(settings.FacebookLoginUser, "100000000000101");
  EXPECT_EQ(settings.CertificateAuthorityFile, "/tmp/ca.pem");
  EXPECT_EQ(settings.EnvName, "local");
  EXPECT_EQ(settings.AppId, 42);

  // Each line is parsed alone, so each must be rejected for itself. The session_id has 32
  // characters like the valid one above, so its length is not what is wrong; S, R and T are no hex
  // digits.
  const std::vector<std::string> bad = {
      "services_url=http://127.0.0.1:8080",  // never plain HTTP
      "app_id=12x",
      "session_id=SECRETSECRETSECRETSECRETSECRET12",
      "xcode_build_version=not-a-guid",
      "signin_key=",
      "facebook_user=SECRET",
      "no equals sign",
  };
  for (const auto& line : bad) {
    SCOPED_TRACE(line);
    // Caught by hand because the message has to be searched too. ADD_FAILURE does not stop the
    // loop, so the remaining lines are still tried.
    try {
      Environment::Settings::Parse(line);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos) << "a value never reaches the message";
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game::Shell
