/*
 * Tests the asset cache and its error messages, the rule for changing the app icon, and the upload
 * service that does nothing. Most tests walk a table of cases, with SCOPED_TRACE naming the row
 * that failed. The engine's registries and the alternate icon are shared by the whole process, so
 * the fixtures put them back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/assets/AppIconManager.h"
#include "app/assets/AssetManager.h"
#include "app/assets/DummyS3Manager.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/TextAsset.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kBar = "UI/Widgets/FeatureBar";
constexpr const char* kIcon = "UI/Icons/Coin";

// Registers one template and one sprite with the engine and starts each test with an empty cache.
class AssetManagerTest : public ::testing::Test {
 protected:
  AssetManagerTest() {
    // The builder adds nothing to the node and only counts its runs, which shows how often the
    // resource was really read. It captures the fixture, so the registration must not outlive it.
    Engine::TemplateRegistry::Main().Register(kBar, [this](Engine::NodeBuilder& /*root*/) { ++builds; });
    Engine::Assets::Main().Register(kIcon, Engine::Sprite::FromTexture(Engine::Texture::Create(2, 2)));
    assets.Init();
  }
  ~AssetManagerTest() override {
    Engine::TemplateRegistry::Main().Reset();
    Engine::Assets::Main().Reset();
  }

  int builds = 0;
  AssetManager assets;
  Engine::TestLogSink log;
};

TEST_F(AssetManagerTest, TheCacheIsFilledOnlyWhenAskedAndReadByEveryRequest) {
  // Two requests for the same path, each with its own caching flag, and the number of template
  // builds they should cost together.
  struct Case {
    const char* name;
    bool firstCaches;
    bool secondCaches;
    int builds;
  };
  const std::vector<Case> cases = {
      {"caching on reads the resource once", true, true, 1},
      {"caching off reads it every time", false, false, 2},
      {"a request without caching still gets what another cached", true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count and the cache both start afresh, or a template cached by an earlier row would hide
    // a build in this one.
    builds = 0;
    assets.Init();
    const auto first = assets.LoadAsset<Engine::Node>(kBar, "", c.firstCaches);
    const auto second = assets.LoadAsset<Engine::Node>(kBar, "", c.secondCaches);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, c.builds);
    // One build means that both requests share one object. With two builds the first object is
    // still held here, so the second must have another address.
    EXPECT_EQ(first == second, c.builds == 1);
  }
}

TEST_F(AssetManagerTest, FailuresAreLoggedAndAnswerNothing) {
  // The first two rows need the sprite in the cache: one asks for it as another kind, the other
  // names a bundle for a path that would otherwise be found.
  ASSERT_NE(assets.LoadAsset<Engine::Sprite>(kIcon, "", true), nullptr);
  struct Case {
    const char* name;
    std::function<bool(AssetManager&)> loads;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"a cached sprite asked for as a template",
       [](AssetManager& a) { return a.LoadAsset<Engine::Node>(kIcon, "", false) != nullptr; },
       "Failed cast asset at path UI/Icons/Coin - asset was Engine.Sprite and cannot be cast to Engine.Node"},
      {"a bundle, even for a cached path",
       [](AssetManager& a) { return a.LoadAsset<Engine::Sprite>(kIcon, "icons", false) != nullptr; },
       "Bundled assets not supported yet for path UI/Icons/Coin bundleicons"},
      {"a path with nothing behind it",
       [](AssetManager& a) { return a.LoadAsset<Engine::TextAsset>("Data/Missing", "", true) != nullptr; },
       "Failed to load asset at path Data/Missing"},
      {"creating from a bundle", [](AssetManager& a) { return a.CreateAsset(kBar, "b", true) != nullptr; },
       "Bundled assets not supported yet for path UI/Widgets/FeatureBar bundleb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison below expects exactly one error, so those of the row before must go.
    log.Clear();
    EXPECT_FALSE(c.loads(assets));
    EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

// Leaves no alternate icon behind for the tests that follow.
class AppIconManagerTest : public ::testing::Test {
 protected:
  ~AppIconManagerTest() override { Engine::App::SetAlternateIcon(std::nullopt); }
};

TEST_F(AppIconManagerTest, TheIconChangesOnlyWhenItDiffersFromBothTheCurrentAndTheOldOne) {
  struct Case {
    const char* name;
    std::optional<std::string> current;
    const char* newLocale;
    const char* oldLocale;
    std::optional<std::string> after;
  };
  const std::vector<Case> cases = {
      {"a switch to German", "en-US", "de-DE", "en-US", "de-DE"},
      {"the same locale again", "de-DE", "de-DE", "de-DE", "de-DE"},
      {"back to English while the icon already is", "en-US", "en-US", "de-DE", "en-US"},
      {"back to English from German", "de-DE", "en-US", "de-DE", "en-US"},
      {"the first choice on a fresh install", std::nullopt, "fr", "en-US", "fr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the starting icon in place directly, past the rule under test.
    Engine::App::SetAlternateIcon(c.current);
    AppIconManager::UpdateAppIconBasedOnLocale(c.newLocale, c.oldLocale);
    // In the third row the icon already is "en-US", so it stays although the old locale differs.
    // In the last, "fr" differs from both the absent icon and "en-US", so it is set.
    EXPECT_EQ(Engine::App::AlternateIcon(), c.after);
  }
}

TEST_F(AppIconManagerTest, AbsentAndEmptyNamesCountAsTheSame) {
  using Name = std::optional<std::string>;
  EXPECT_FALSE(AppIconManager::AlternateIconNameIsMeaningfullyDifferent(std::nullopt, std::nullopt));
  EXPECT_FALSE(AppIconManager::AlternateIconNameIsMeaningfullyDifferent(Name(""), std::nullopt));
  EXPECT_FALSE(AppIconManager::AlternateIconNameIsMeaningfullyDifferent(std::nullopt, Name("")));
  // An empty name equals an absent one but not a real one.
  EXPECT_TRUE(AppIconManager::AlternateIconNameIsMeaningfullyDifferent(Name(""), Name("fr")));
}

TEST(DummyS3ManagerTest, UploadsSucceedWithoutDoingAnythingAndReadingIsNotImplemented) {
  DummyS3Manager s3;
  // Made before Init, so that it catches the line Init logs.
  Engine::TestLogSink log;
  s3.Init();
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Info), std::vector<std::string>{"Initializing S3 Manager"});
  const auto upload = s3.Upload("logs/a.txt", {1, 2, 3});
  // The result is read without awaiting, so the task must already be complete when Upload returns.
  ASSERT_TRUE(upload.IsCompletedSuccessfully());
  EXPECT_TRUE(upload.Result());
  EXPECT_THROW(s3.Get("logs/a.txt"), std::logic_error);
}

}  // namespace
}  // namespace Vevidu::Game
