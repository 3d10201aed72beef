#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/manifest/ManifestManager.h"
#include "schema/game/templates/ApplicationVersion.h"

namespace Vevidu::Game::Shell {
namespace {

TEST(ManifestVersionChoiceTest, TheMapIsWalkedInItsOrderAndTheDefaultCoversTheRest) {
  struct Case {
    ManifestManager::VersionMap map;
    std::string defaultVersion;
    std::string app;
    std::string required;
  };
  const ManifestManager::VersionMap ascending = {{"1.0.0", "1.0.5"}, {"1.1.0", "1.1.2"}};
  const ManifestManager::VersionMap covering = {{"1.0.0", "2.0.0"}, {"1.1.0", "2.1.0"}};
  const std::vector<Case> cases = {
      {ascending, "0.5.0", "1.1.3", "1.1.002"},
      {ascending, "0.5.0", "1.0.9", "1.0.005"},
      {ascending, "0.5.0", "0.9.0", "0.5.000"},
      // The second key is already covered by the manifest version taken first.
      {covering, "0.5.0", "1.1.3", "2.0.000"},
      {{{"1.1.0", "2.1.0"}, {"1.0.0", "2.0.0"}}, "0.5.0", "1.1.3", "2.1.000"},
      // A key that does not parse reads as 0.0.0, which every app version reaches.
      {{{"junk", "3.0.0"}}, "0.5.0", "0.0.1", "3.0.000"},
      {{}, "", "1.0.0", "0.0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app + " default " + c.defaultVersion);
    const auto required =
        ManifestManager::DeriveRequiredVersion(c.map, c.defaultVersion, game::ParseApplicationVersion(c.app));
    EXPECT_EQ(game::ToVersionString(required), c.required);
  }
}

}  // namespace
}  // namespace Vevidu::Game::Shell
