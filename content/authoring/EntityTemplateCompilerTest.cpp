/*
 * Exercises the whole content build, from files in a folder to a set and on to a pack that a
 * manager opens. Results are checked through the manager's lookups, the content hash and the log.
 * Two kinds of failure are kept apart: bad files give an empty result, while preprocessing errors
 * and a missing folder fault the task.
 */
#include "content/authoring/EntityTemplateCompiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/ContentPackWriter.h"
#include "content/authoring/testing/AuthoringTestBed.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/EntityTemplate.h"

namespace Vevidu::Game {
namespace {

using ::testing::ElementsAre;

// Has only the Resource tag, but its initial value makes the build add ResourceWithIV, which a
// test below looks up.
const std::string kCoins =
    R"({"entityTemplateId": "e_Coins", "tags": ["Resource"],
  "components": {"resource": {"storage": "WalletStorageLocation", "initialValues": [{"value": 100}]}}})";
// The same template with one custom shop item, so that two results differ in nothing but `item`.
std::string ShopItem(const std::string& item) {
  return R"({"entityTemplateId": "e_Coins", "tags": ["Resource"],
  "components": {"resource": {"storage": "WalletStorageLocation", "customShopItems": [")" +
         item + R"("]}}})";
}
const std::string kBase = R"({"entityTemplateId": "e_BaseFeature", "tags": ["Abstract", "Feature"], "components": {}})";
const std::string kFeature =
    R"({"entityTemplateId": "e_FeatureA", "inherits": "e_BaseFeature", "tags": ["Feature"], "components": {}})";

class EntityTemplateCompilerTest : public ::testing::Test {
 protected:
  void WriteSample() {
    tree.Write("resources/coins.json", kCoins);
    tree.Write("features/base.json", kBase);
    tree.Write("features/a.json", kFeature);
  }
  // Compiles the tree anew on each call, so it reflects the files as they are now. A failed
  // compile is reported and gives an empty text.
  std::string Hash() {
    const auto set = tree.Compile();
    EXPECT_TRUE(set);
    return set ? set->index().content_hash() : "";
  }

  Engine::TestLogSink sink;
  AuthoringTestBed tree;
};

TEST_F(EntityTemplateCompilerTest, CompilesTheJsonFilesOfATreeIntoAPackTheManagerOpens) {
  WriteSample();
  // Neither this nor the text file is valid JSON, so the compile would fail if it read either of
  // them.
  tree.Write("features/a.json.meta", "not json at all");
  tree.Write("notes.txt", "not json either");

  const auto set = tree.Compile();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->index().entity_template_count(), 3);
  const std::filesystem::path packFile = tree.Root() / "pack.bin";
  ContentPackWriter::Write(*set, packFile.string());

  TestContentManager content(packFile);
  EntityTemplateManager& manager = content.Manager();
  const game::EntityTemplate* coins = manager.GetEntityTemplateByNameThisIsExpensive("e_Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->components().resource().initial_values(0).value(), 100);
  // The tag is not in the authored file; it is derived from the initial values and survives the
  // trip through the pack.
  EXPECT_EQ(manager.GetEntityTemplatesByTag(game::ResourceWithIV, false).size(), 1u);
  // With false, abstract templates are left out, so only `e_FeatureA` is found; with true,
  // `e_BaseFeature` joins it and the count is 2. The child is not abstract, because its own tag
  // list replaced the inherited one.
  const auto features = manager.GetEntityTemplatesByTag(game::Feature, false);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(manager.GetEntityTemplateName(features[0]), "e_FeatureA");
  EXPECT_EQ(manager.GetEntityTemplatesByTag(game::Feature, true).size(), 2u);
  EXPECT_TRUE(game::IsAbstract(*manager.GetEntityTemplateByNameThisIsExpensive("e_BaseFeature")));
}

TEST_F(EntityTemplateCompilerTest, ThePackKeepsTheAuthoredOrderOfAShopsShelves) {
  tree.Write("shop.json", R"({"entityTemplateId": "e_Shop", "tags": [], "components": {"shop": {"shelves":
      {"gems": {"priority": 1}, "coins": {"priority": 2}, "boosters": {"priority": 3}}}}})");
  game::ShelfOrders shelfOrders;
  // Calls the compiler directly, because the shelf orders are wanted beside the set. They have to
  // be passed on to the pack writer as well, since the set's maps do not keep them.
  auto task = tree.Compiler().LoadContentSetFromFolder(tree.ContentFolder().string(), &shelfOrders);
  ASSERT_TRUE(task.IsCompleted());
  // Refers to the result held by the task, so the task has to stay alive while `set` is used.
  const std::optional<game::ContentSet>& set = task.Result();
  ASSERT_TRUE(set);
  const std::filesystem::path packFile = tree.Root() / "pack.bin";
  ContentPackWriter::Write(*set, packFile.string(), shelfOrders);

  TestContentManager content(packFile);
  EntityTemplateManager& manager = content.Manager();
  const game::EntityTemplate* shop = manager.GetEntityTemplateByNameThisIsExpensive("e_Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(manager.ShelfOrder(shop->components().shop()), (std::vector<std::string>{"gems", "coins", "boosters"}));
  EXPECT_EQ(shop->components().shop().shelves().at("boosters").priority(), 3) << "the shelves themselves are whole";
}

TEST_F(EntityTemplateCompilerTest, TheContentHashChangesWithTheTextsAndOnlyThen) {
  WriteSample();
  const std::string hash = Hash();
  EXPECT_EQ(Hash(), hash);

  // Moving and renaming files, or touching them, changes no text.
  std::filesystem::rename(tree.ContentFolder() / "features" / "a.json", tree.ContentFolder() / "zz_feature.json");
  std::filesystem::last_write_time(tree.ContentFolder() / "resources" / "coins.json",
                                   std::filesystem::file_time_type::clock::now());
  EXPECT_EQ(Hash(), hash);

  // Each edit must change the hash and give the same hash again; letters
  // beyond ASCII count as themselves, not as one placeholder.
  const std::vector<std::string> edits = {kCoins + " ", ShopItem("\xc3\xa9"), ShopItem("\xc3\xbc")};
  std::vector<std::string> hashes = {hash};
  for (const std::string& text : edits) {
    SCOPED_TRACE(text);
    tree.Write("resources/coins.json", text);
    const std::string edited = Hash();
    // Compares with every hash so far, not just the last, so an edit cannot fall back to an
    // earlier value unnoticed.
    for (const std::string& earlier : hashes) EXPECT_NE(edited, earlier);
    EXPECT_EQ(Hash(), edited);
    hashes.push_back(edited);
  }
}

// The text breaks off after a comma. Two messages are expected: one from the parse with its
// exception, one from the compiler naming the file it gave up on.
TEST_F(EntityTemplateCompilerTest, AFileThatIsNoJsonGivesNothing) {
  WriteSample();
  const auto bad = tree.Write("features/broken.json", R"({"entityTemplateId": "e_Broken", )");
  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching("Caught exception parsing " + bad.string() + " ").size(), 1u);
  EXPECT_EQ(sink.Matching("Failed to JSON parse file " + bad.string()).size(), 1u);
}

// The file is valid JSON, but a list at the top level cannot be a template.
TEST_F(EntityTemplateCompilerTest, AFileThatIsNoDictionaryGivesNothing) {
  const auto bad = tree.Write("list.json", "[1, 2]");
  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching(bad.string() + " didn't contain a dictionary, might be invalid JSON").size(), 1u);
}

// Two files claim the same name. This surfaces as an exception from the preprocessing, not as an
// empty result, so the test starts the compile and inspects the task itself.
TEST_F(EntityTemplateCompilerTest, APreprocessingFailureFaultsTheCompile) {
  tree.Write("a.json", R"({"entityTemplateId": "e_A", "components": {}})");
  tree.Write("b.json", R"({"entityTemplateId": "e_A", "components": {}})");
  const auto task = tree.StartCompile();
  ASSERT_TRUE(task.IsFaulted());
  // Reading the result of a faulted task throws the stored exception again, with its type kept.
  EXPECT_THROW(task.Result(), InvalidDataException);
}

// A missing folder is an error and is not taken for an empty one, which would have no bad file to
// report.
TEST_F(EntityTemplateCompilerTest, AMissingFolderFaultsTheCompile) {
  EntityTemplateCompiler& compiler = tree.Compiler();
  const auto task = compiler.LoadContentSetFromFolder((tree.Root() / "nowhere").string());
  EXPECT_TRUE(task.IsFaulted());
}

TEST(EntityTemplateCompilerFolderTest, TheDataFolderIsThreeLevelsAboveTheApplicationData) {
  // From "data", three steps up pass "app" and "build" and end in "pellmora". The path need not
  // exist on the machine that runs the test.
  EXPECT_EQ(EntityTemplateCompiler::ContentFolder("/games/pellmora/build/app/data"),
            std::filesystem::path("/games/pellmora/Data"));
}

}  // namespace
}  // namespace Vevidu::Game
