/*
 * Runs the editor loader against a temporary authoring tree and tells from the loaded value
 * whether the cache or a fresh compile was used. One coins file carries a number that tests change
 * between loads; an old number means the cache answered, the new one a compile. File times are set
 * relative to the cache file, so no test has to wait for the clock.
 */
#include "content/authoring/EditorContentLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "content/EntityTemplateManager.h"
#include "content/authoring/IMainLoadingScreen.h"
#include "content/authoring/testing/AuthoringTestBed.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

using ::testing::ElementsAre;

// Records the overlay calls in order and returns finished tasks, so the loader's coroutine is not
// held up by it.
class RecordingLoadingScreen : public IMainLoadingScreen {
 public:
  Engine::Task<bool> DisplayLongOperation(std::string title, std::string body) override {
    calls.push_back("show " + title + " / " + body);
    return Engine::Task<bool>::FromResult(true);
  }
  Engine::Task<bool> HideLongOperation() override {
    calls.push_back("hide");
    return Engine::Task<bool>::FromResult(true);
  }
  std::vector<std::string> calls;
};

// Only the maximum differs between versions of this file, which makes it the mark of the version
// loaded.
std::string Coins(int maxValue) {
  return R"({"entityTemplateId": "e_Coins", "tags": ["Resource"], "components": {"resource": {"maxValue": )" +
         std::to_string(maxValue) + "}}}";
}

class EditorContentLoaderTest : public ::testing::Test {
 protected:
  EditorContentLoaderTest() { coinsFile = tree.Write("coins.json", Coins(1)); }

  // A fresh manager filled through the editor path; the value is its coins' maximum, or -1.
  int Load(bool ignoreCache = false, IMainLoadingScreen* screen = nullptr) {
    // The managers are kept in the fixture, so templates fetched through `managers.back()` stay
    // valid after this function returns.
    managers.push_back(std::make_unique<EntityTemplateManager>(nullptr, "", "android"));
    EntityTemplateManager& manager = *managers.back();
    manager.SetIgnoreEditorCache(ignoreCache);
    EditorContentLoader loader(manager, tree.Compiler(), ApplicationData(), screen);
    auto task = loader.LoadFromCachedEditorContent();
    // The loader is a local object used by the coroutine, so the task should be finished before
    // this function ends.
    EXPECT_TRUE(task.IsCompleted());
    if (!task.Result()) return -1;
    const game::EntityTemplate* coins = manager.GetEntityTemplateByNameThisIsExpensive("e_Coins");
    return coins == nullptr ? -1 : coins->components().resource().max_value();
  }
  // Three levels below the root, so that going up three and into "Data" leads to the tree's
  // content folder.
  std::filesystem::path ApplicationData() const { return tree.Root() / "a" / "b" / "c"; }
  std::filesystem::path Cache() const { return tree.ContentFolder() / EditorContentLoader::CachedContentLibFileName; }
  // Rewrites a file while keeping it older than the cache.
  void WriteOlderThanCache(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // Writing sets the time to now, which would make the cache stale, so the time is put ten
    // seconds before the cache's.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(Cache()) - std::chrono::seconds(10));
  }
  void MakeNewerThanCache(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(Cache()) + std::chrono::seconds(10));
  }

  Engine::TestLogSink sink;
  AuthoringTestBed tree;
  std::filesystem::path coinsFile;
  std::vector<std::unique_ptr<EntityTemplateManager>> managers;
};

TEST_F(EditorContentLoaderTest, TheFirstLoadCompilesUnderTheOverlayAndCachesTheLibrary) {
  RecordingLoadingScreen screen;
  EXPECT_EQ(Load(false, &screen), 1);
  EXPECT_THAT(screen.calls, ElementsAre("show Compiling Levels / This can take up to 5 minutes", "hide"));
  EXPECT_TRUE(std::filesystem::exists(Cache()));
  EXPECT_EQ(sink.Matching("Loaded from content library!").size(), 1u);
  EXPECT_EQ(sink.Matching("Initialized index!").size(), 1u);
}

TEST_F(EditorContentLoaderTest, ACurrentCacheIsUsedAndANewerFileRecompiles) {
  ASSERT_EQ(Load(), 1);
  WriteOlderThanCache(coinsFile, Coins(2));
  RecordingLoadingScreen screen;
  // The file now says 2, so a result of 1 can only come from the cache, and the overlay stays
  // away.
  EXPECT_EQ(Load(false, &screen), 1);
  EXPECT_TRUE(screen.calls.empty());

  // A newer file of another kind than .meta counts, whatever its name.
  const auto meta = tree.Write("coins.json.meta", "{}");
  MakeNewerThanCache(meta);
  EXPECT_EQ(Load(), 1);
  const auto other = tree.Write("readme.txt", "notes");
  MakeNewerThanCache(other);
  // The text file is no template, but its newer time forces the compile that at last picks up the
  // 2.
  EXPECT_EQ(Load(), 2);
}

TEST_F(EditorContentLoaderTest, IgnoringTheCacheAlwaysRecompilesAndRewritesIt) {
  ASSERT_EQ(Load(), 1);
  WriteOlderThanCache(coinsFile, Coins(3));
  EXPECT_EQ(Load(true), 3);
  // The rewritten cache holds the new library.
  WriteOlderThanCache(coinsFile, Coins(4));
  // The file says 4 and the cache 3; reading 3 shows that the forced compile also replaced the
  // cache.
  EXPECT_EQ(Load(), 3);
}

TEST_F(EditorContentLoaderTest, ADamagedCacheIsReplacedByAFreshCompile) {
  ASSERT_EQ(Load(), 1);
  WriteOlderThanCache(coinsFile, Coins(5));
  // The write gives the cache a fresh time, so it still counts as current and fails only when it
  // is parsed.
  std::ofstream(Cache(), std::ios::binary | std::ios::trunc) << "\x08\xff\xff garbage";
  EXPECT_EQ(Load(), 5);
  EXPECT_EQ(sink.Matching("Caught exception parsing from library, automatically regenerating - exception was ").size(),
            1u);
  EXPECT_EQ(Load(), 5);
}

// A lone brace is no valid JSON, so the compile gives nothing. No cache may be written then, and
// the overlay must still come down.
TEST_F(EditorContentLoaderTest, ACompileThatGivesNothingLeavesTheManagerEmpty) {
  tree.Write("broken.json", "{");
  RecordingLoadingScreen screen;
  EXPECT_EQ(Load(false, &screen), -1);
  EXPECT_EQ(sink.Matching("Failed to parse library").size(), 1u);
  EXPECT_EQ(managers.back()->Index(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Cache()));
  EXPECT_THAT(screen.calls, ElementsAre("show Compiling Levels / This can take up to 5 minutes", "hide"));
}

TEST_F(EditorContentLoaderTest, AFailedRecompileAfterADamagedCacheAborts) {
  ASSERT_EQ(Load(), 1);
  std::ofstream(Cache(), std::ios::binary | std::ios::trunc) << "\xff";
  // The broken file must be older than the cache. Otherwise the loader would take the ordinary
  // compile path, which logs a different message.
  WriteOlderThanCache(tree.ContentFolder() / "broken.json", "{");
  EXPECT_EQ(Load(), -1);
  EXPECT_EQ(sink.Matching("Failed to parse library after failing to read cached version, aborting").size(), 1u);
}

TEST_F(EditorContentLoaderTest, ShopShelvesKeepTheirAuthoredOrderFromTheCompileAndFromTheCache) {
  tree.Write("shop.json", R"({"entityTemplateId": "e_Shop", "tags": [], "components": {"shop": {"shelves":
      {"gems": {"priority": 1}, "coins": {"priority": 2}, "boosters": {"priority": 3}}}}})");
  // Deliberately not alphabetical: sorted names would give boosters, coins, gems and fail the
  // comparison.
  const std::vector<std::string> authored = {"gems", "coins", "boosters"};
  // The first pass finds no cache and compiles; the second reads the file which the first one
  // wrote.
  for (const char* path : {"compiled", "cached"}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(Load(), 1);
    EntityTemplateManager& manager = *managers.back();
    const game::EntityTemplate* shop = manager.GetEntityTemplateByNameThisIsExpensive("e_Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(manager.ShelfOrder(shop->components().shop()), authored);
  }
}

// With a library loaded through the editor path, an unknown id gives null and one logged message.
TEST_F(EditorContentLoaderTest, IdsTheLibraryLacksAreMissesWithoutAPack) {
  ASSERT_EQ(Load(), 1);
  EntityTemplateManager& manager = *managers.back();
  EXPECT_EQ(manager.GetEntityTemplateById(424242), nullptr);
  EXPECT_EQ(sink.Matching("Failed to find entity template by id 424242").size(), 1u);
  EXPECT_EQ(manager.GetEntityTemplateName(manager.GetEntityTemplateByNameThisIsExpensive("e_Coins")), "e_Coins");
}

}  // namespace
}  // namespace Vevidu::Game
