#include "content/EntityTemplate.h"

#include <gtest/gtest.h>

#include "common/TestLocalizer.h"
#include "content/CurrentPlayer.h"
#include "content/EntityTemplateManager.h"
#include "content/IManifestService.h"
#include "content/TempDirectory.h"
#include "content/TestContentPack.h"
#include "engine/core/TestLoop.h"

namespace game {
namespace {

using Vevidu::Game::ApplicationVersion;
using Vevidu::Game::CurrentPlayer;
using Vevidu::Game::EntityTemplateManager;
using Vevidu::Game::IManifestService;
using Vevidu::Game::LoadManifestFileResult;

class ReadyManifest : public IManifestService {
 public:
  Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string&, const std::string&,
                                                                 const std::string&, UrlFromVersion, bool) override {
    return Engine::Task<LoadManifestFileResult>::FromResult(
        LoadManifestFileResult{true, ApplicationVersion{1, 0, 0}, {}});
  }
};

class EntityTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vevidu::Game::TestContentPack pack;
    pack.Add(1, "e_coins").mutable_components()->mutable_resource();
    pack.Add(2, "e_gem_bundle").mutable_components()->mutable_iap();
    auto* both = pack.Add(3, "e_bundle_resource").mutable_components();
    both->mutable_iap();
    both->mutable_resource();
    pack.Add(4, "e_feature");
    pack.Write((dir.Path() / "GameData.zip").string());
    auto init = manager.Init(dir.Path().string());
    loop.Pump();
    ASSERT_TRUE(init.Result());
  }

  const EntityTemplate& Get(int id) { return *manager.GetEntityTemplateById(id); }

  Engine::TestLoop loop;
  Vevidu::Game::TempDirectory dir;
  ReadyManifest manifest;
  EntityTemplateManager manager{&manifest, "", "android"};
  CurrentPlayer::Scope player{&manager};
  Vevidu::Common::TestLocalizer localizer;
};

TEST_F(EntityTemplateTest, TheSheetFollowsTheComponents) {
  EXPECT_EQ(FriendlyNameSheet(Get(1)), Resources);
  EXPECT_EQ(FriendlyNameSheet(Get(2)), IAPLocalizationSheet);
  EXPECT_EQ(FriendlyNameSheet(Get(3)), IAPLocalizationSheet);
  EXPECT_EQ(FriendlyNameSheet(Get(4)), General);
}

TEST_F(EntityTemplateTest, LocalizeGivesTheSingularNameWhateverTheQuantity) {
  localizer.SetPhrase(Resources, "e_coins", "Coin");
  localizer.SetPhrase(Resources, "e_coins_plural", "Coins");
  EXPECT_EQ(Localize(Get(1), 3), "Coin");
  EXPECT_EQ(Localize(Get(1), 1), "Coin");
  EXPECT_EQ(GetFriendlyName(Get(1), 3), "Coins");
  ASSERT_EQ(localizer.Lookups().size(), 3u);
  EXPECT_EQ(localizer.Lookups()[0].key, "e_coins");
  EXPECT_EQ(localizer.Lookups()[0].sheet, Resources);
}

}  // namespace
}  // namespace game
