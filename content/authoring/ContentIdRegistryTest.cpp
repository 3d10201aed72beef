/*
 * Runs ContentIdRegistry over a real file in a temporary directory, mostly through
 * EntityTemplatePreprocessor::MapContentIds, so that the reply text is also read by a client of
 * the service. The tests compare the returned mapping and the exact bytes of the file.
 */
#include "content/authoring/ContentIdRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/testing/TempDirectory.h"
#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/EntityTemplatePreprocessor.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Game {
namespace {

using ::testing::HasSubstr;
using Mapping = EntityTemplatePreprocessor::ContentIdMapping;

class ContentIdRegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / "ids.tsv"; }
  // Binary mode keeps line feeds as given on every platform. The temporary stream closes at the
  // end of the statement, so the text is on file before a registry opens it.
  void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  std::string ReadFile() const {
    std::ifstream file(File(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  Mapping Map(ContentIdRegistry& registry, std::vector<std::string> names) {
    EntityTemplatePreprocessor preprocessor(registry, "", 3);
    return preprocessor.MapContentIds(std::move(names)).Result();
  }

  Engine::TestLoop loop;
  Common::TempDirectory dir;
};

TEST_F(ContentIdRegistryTest, KnownNamesKeepTheirIdsAndNewOnesGetFreshIdsInNameOrder) {
  WriteFile("e_Coins\t105191\ne_PremiumCurrency\t105191\ne_Xp\t105196\n");
  ContentIdRegistry registry(File());
  const Mapping mapping = Map(registry, {"e_Zeta", "e_Coins", "e_Alpha"});
  // The mapping also has names that were not asked for, since the reply lists the whole registry.
  // The highest id is 105196, so e_Alpha gets 105197 and e_Zeta 105198, although e_Zeta was asked
  // for first.
  EXPECT_EQ(mapping, (Mapping{{"e_Coins", 105191},
                              {"e_PremiumCurrency", 105191},
                              {"e_Xp", 105196},
                              {"e_Alpha", 105197},
                              {"e_Zeta", 105198}}));
  EXPECT_EQ(ReadFile(), "e_Coins\t105191\ne_PremiumCurrency\t105191\ne_Xp\t105196\ne_Alpha\t105197\ne_Zeta\t105198\n");

  // A later build, by another registry object over the same file, sees the same ids.
  ContentIdRegistry later(File());
  EXPECT_EQ(Map(later, {"e_Alpha", "e_Beta"}).at("e_Alpha"), 105197);
  // e_Beta sorts before e_Zeta but comes in a later batch, so it gets the next id and e_Zeta keeps
  // its own.
  EXPECT_EQ(later.Ids().at("e_Beta"), 105199);
}

TEST_F(ContentIdRegistryTest, TheFileIsRewrittenOnlyForNewNames) {
  // The blank second line acts as a marker: it survives while the file is left alone and
  // disappears with the first rewrite.
  WriteFile("e_A\t5\n\n");
  ContentIdRegistry registry(File());
  Map(registry, {"e_A"});
  EXPECT_EQ(ReadFile(), "e_A\t5\n\n");
  Map(registry, {"e_A", "e_B"});
  EXPECT_EQ(ReadFile(), "e_A\t5\ne_B\t6\n");
}

TEST_F(ContentIdRegistryTest, AMissingFileStartsAnEmptyRegistry) {
  ContentIdRegistry registry(File());
  EXPECT_EQ(Map(registry, {"e_First"}), (Mapping{{"e_First", 1}}));
  EXPECT_EQ(ReadFile(), "e_First\t1\n");
}

TEST_F(ContentIdRegistryTest, ADamagedFileIsRefusedWithItsLine) {
  // Each text has a valid first line and a bad second one: no tab, an id that is no number, an
  // empty name, an id of zero, a repeated name.
  for (const std::string text :
       {"e_A\t1\ne_B\n", "e_A\t1\ne_B\tx\n", "e_A\t1\n\t2\n", "e_A\t1\ne_B\t0\n", "e_A\t1\ne_A\t2\n"}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    try {
      ContentIdRegistry registry(File());
      ADD_FAILURE() << "no failure";
    } catch (const InvalidDataException& error) {
      EXPECT_THAT(error.what(), HasSubstr(File().string() + ":2: "));
    }
  }
}

TEST_F(ContentIdRegistryTest, OnlyTheMappingActionIsAnswered) {
  ContentIdRegistry registry(File());
  const auto reply = registry.Post("", "e_A\n", {{"Action", "DeleteEverything"}}).Result();
  EXPECT_FALSE(reply.Success);
  EXPECT_EQ(reply.StatusCode, 400);
  // The body named e_A, so a file here would mean that the refused request had registered it.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace Vevidu::Game
