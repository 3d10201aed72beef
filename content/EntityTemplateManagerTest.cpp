/*
 * Drives a real EntityTemplateManager against a content pack on disk, with a scripted manifest
 * service in place of the shell's. A test shapes `pack` first; InitWithPack then writes it into a
 * temporary directory, starts Init and pumps the loop, after which lookups by id, name and tag
 * read from that file. What is added to `pack` after the write does not reach the manager, so the
 * order of these steps matters. Many expectations compare pointers, not contents, because a
 * template must keep its address once handed out. Log sinks are opened just before the calls whose
 * lines are to be counted.
 */
#include "content/EntityTemplateManager.h"

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "content/ET.h"
#include "content/IManifestManager.h"
#include "content/TesselErrors.h"
#include "content/TesselFile.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/EntityTag.h"
#include "schema/game/templates/EntityTemplate.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using game::EntityTag;

// Version(1, 4, 7) reads "1.4.007" as a string and in the pack's URL, since the build number is
// padded there to three digits.
game::ApplicationVersion Version(int major, int minor, int build) {
  game::ApplicationVersion version;
  version.set_major_version(major);
  version.set_minor_version(minor);
  version.set_build_version(build);
  return version;
}

// Stands in for the shell's manifest service: answers at once with a set
// outcome and records what it was asked.
class FakeManifest : public IManifestManager {
 public:
  // Touches no file: the task it returns is already complete, so the pack has to lie at
  // `dataFilePath` before Init runs. A failure or another version is set up by changing `result`
  // before that.
  Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string& manifestAssetName,
                                                                 const std::string& versionFilePath,
                                                                 const std::string& dataFilePath,
                                                                 UrlFromVersion generateUrlPathFromVersion,
                                                                 bool force) override {
    // The URL generator is a callback, so it is run here with 1.4.7 and its output recorded; that
    // is how a test sees the URL without a download.
    calls.push_back(
        {manifestAssetName, versionFilePath, dataFilePath, generateUrlPathFromVersion(Version(1, 4, 7)), force});
    return Engine::Task<LoadManifestFileResult>::FromResult(result);
  }
  std::optional<game::ApplicationVersion> LoadedVersion() const override { return std::nullopt; }

  struct Call {
    std::string assetName, versionFilePath, dataFilePath, url;
    bool force;
  };
  std::vector<Call> calls;
  // The success flag, the required version and the cached version, in that order. The two versions
  // differ so that a swap would show: RequiredVersion must give 1.4.007 and DataVersionString
  // 1.4.006.
  LoadManifestFileResult result{true, Version(1, 4, 7), Version(1, 4, 6)};
};

constexpr std::int32_t kCoins = KnownETs::Coins;
constexpr std::int32_t kGems = 200;
constexpr std::int32_t kBaseResource = 201;
constexpr std::int32_t kStarterPack = 300;
// Named and tagged in the index but without an entry in the pack, so a lookup by id misses while
// the index still knows the name.
constexpr std::int32_t kMissingFromPack = 404;

class EntityTemplateManagerTest : public ::testing::Test {
 protected:
  // Four entries go into the pack. The tag entry and the two names after them touch the index
  // alone, so the template count stays 4. The name "e_zero" points at id 0, which lookups by name
  // must treat as no template. The coins carry a digest that RewriteCoins can later find in the
  // file's bytes.
  EntityTemplateManagerTest() : manager(&manifest, "https://cdn.example/Assets/prod/android/", "android") {
    pack.Add(kCoins, "e_coins", {game::Resource}).mutable_components()->mutable_derived()->set_content_md5("digest-1");
    pack.Add(kGems, "e_gems", {game::Resource});
    pack.Add(kBaseResource, "e_base_resource", {game::Resource, game::Abstract});
    pack.Add(kStarterPack, "e_starter_pack", {game::IAP});
    pack.AddTagEntry(game::Resource, kMissingFromPack);
    pack.AddName(kMissingFromPack, "e_gone");
    pack.AddName(0, "e_zero");
  }

  // Must be the path the manager builds from its data directory and GameDataZipName, or Init would
  // not find the pack written here.
  std::string PackPath() const { return (dir.Path() / "GameData.zip").string(); }

  bool InitWithPack() {
    pack.Write(PackPath());
    return RunInit();
  }

  // Pump runs the loop's pending work before the result is read. A faulted task throws from
  // Result, so a test expecting a fault has to wrap that call and not the call to Init.
  bool RunInit() {
    auto init = manager.Init(dir.Path().string());
    loop.Pump();
    return init.Result();
  }

  // Members are destroyed in reverse order: the manager goes first, with the pack it holds open,
  // then the manifest it points to and the directory with the file. Moving `manager` above them
  // would break that.
  Engine::TestLoop loop;
  Common::TempDirectory dir;
  FakeManifest manifest;
  TestContentPack pack;
  EntityTemplateManager manager;
};

TEST_F(EntityTemplateManagerTest, InitAsksTheManifestForThePackAndLoadsItsIndex) {
  Engine::TestLogSink log;
  ASSERT_TRUE(InitWithPack());

  ASSERT_EQ(manifest.calls.size(), 1u);
  const auto& call = manifest.calls[0];
  EXPECT_EQ(call.assetName, "Data/GameData.bin");
  EXPECT_EQ(call.versionFilePath, (dir.Path() / "GameDataVersion.txt").string());
  EXPECT_EQ(call.dataFilePath, PackPath());
  // Base URL, "GameData-", padded version, "-", platform and ".bin": 1.4.7 on android gives
  // GameData-1.4.007-android.bin.
  EXPECT_EQ(call.url, "https://cdn.example/Assets/prod/android/GameData-1.4.007-android.bin");
  EXPECT_FALSE(call.force);

  ASSERT_NE(manager.Index(), nullptr);
  EXPECT_EQ(manager.Index()->entity_template_count(), 4);
  EXPECT_EQ(game::ToVersionString(*manager.RequiredVersion()), "1.4.007");
  EXPECT_EQ(manager.DataVersionString(), "1.4.006");
  EXPECT_EQ(log.Matching("Initializing ET repo with lazy ETs at path " + dir.Path().string()).size(), 1u);
  EXPECT_EQ(log.Matching("Begin parse tessel from " + PackPath()).size(), 1u);
  EXPECT_EQ(log.Matching("Finished tessel parse, begin index parse").size(), 1u);
  EXPECT_EQ(log.Matching("Finished index parse - found 4 entity templates").size(), 1u);
}

// InitLazily takes no path and works with the one an earlier Init was given. Its `force` reaches
// the manifest service unchanged, whereas Init asks with false.
TEST_F(EntityTemplateManagerTest, InitLazilyWithForceAsksForADownload) {
  ASSERT_TRUE(InitWithPack());
  auto again = manager.InitLazily(true);
  loop.Pump();
  EXPECT_TRUE(again.Result());
  ASSERT_EQ(manifest.calls.size(), 2u);
  EXPECT_TRUE(manifest.calls[1].force);
}

// The pack does lie on disk here, as InitWithPack writes it; the manager must still not open it
// once the manifest service reports failure. With no cached version the version string falls back
// to "Local".
TEST_F(EntityTemplateManagerTest, AManifestFailureCompletesWithFalseAndLoadsNothing) {
  manifest.result = LoadManifestFileResult{false, std::nullopt, std::nullopt};
  Engine::TestLogSink log;
  EXPECT_FALSE(InitWithPack());
  EXPECT_EQ(log.Matching("Failed to load game data zip file").size(), 1u);
  EXPECT_EQ(manager.Index(), nullptr);
  EXPECT_EQ(manager.DataVersionString(), "Local");
  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), nullptr);
}

TEST_F(EntityTemplateManagerTest, WithoutAManifestServiceInitFails) {
  EntityTemplateManager alone(nullptr, "https://cdn.example/", "android");
  Engine::TestLogSink log;
  auto init = alone.Init(dir.Path().string());
  loop.Pump();
  EXPECT_FALSE(init.Result());
  EXPECT_EQ(log.Matching("No service locator manifest, will not load requested file: Data/GameData.bin").size(), 1u);
}

// The three stages fail at later and later points: no file, a file that is no pack, and a sound
// pack whose global metadata is no index. Even in the last, where the pack itself opens, no index
// may be left behind.
TEST_F(EntityTemplateManagerTest, AMissingOrDamagedPackFaultsInitAndLeavesNothingLoaded) {
  {
    auto init = manager.Init(dir.Path().string());
    loop.Pump();
    EXPECT_THROW(init.Result(), Tessel::TesselFileNotFoundError);
  }
  {
    std::ofstream(PackPath(), std::ios::binary) << "not a pack";
    // Works although the Init before it faulted: the data path was kept, so a retry needs no
    // second Init.
    auto init = manager.InitLazily(false);
    loop.Pump();
    EXPECT_THROW(init.Result(), Tessel::TesselReadError);
  }
  {
    Tessel::TesselFile noIndex(true);
    // Three bytes of 0xff are a protobuf number that never ends, so parsing them as an index has
    // to fail.
    noIndex.AttachGlobalMeta(Tessel::Bytes{0xff, 0xff, 0xff});
    noIndex.Write(PackPath());
    auto init = manager.InitLazily(false);
    loop.Pump();
    EXPECT_THROW(init.Result(), std::runtime_error);
  }
  EXPECT_EQ(manager.Index(), nullptr);
  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), nullptr);
}

TEST_F(EntityTemplateManagerTest, LookupByIdFindsTheTemplateOrLogsOneError) {
  ASSERT_TRUE(InitWithPack());
  const game::EntityTemplate* coins = manager.GetEntityTemplateById(kCoins);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->entity_template_id(), kCoins);
  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), coins);

  // Opened after the successful lookups, so the single error counted belongs to the miss of id
  // 999.
  Engine::TestLogSink log;
  EXPECT_EQ(manager.GetEntityTemplateById(999), nullptr);
  ASSERT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error)[0].message, "Failed to find entity template by id 999");
}

TEST_F(EntityTemplateManagerTest, LookupByIdBeforeInitLogsAndGivesNull) {
  Engine::TestLogSink log;
  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), nullptr);
  EXPECT_EQ(log.Matching("Failed to find entity template by id 105191").size(), 1u);
}

// Equal pointers mean one cached template: both constants have to name the same id, not two
// templates with like contents.
TEST_F(EntityTemplateManagerTest, MainCurrencyIsFoundUnderEitherName) {
  ASSERT_TRUE(InitWithPack());
  EXPECT_EQ(manager.GetEntityTemplateById(KnownETs::Coins), manager.GetEntityTemplateById(KnownETs::PremiumCurrency));
}

// Rewrites the pack in place (same file, same layout) with coins carrying another digest.
void RewriteCoins(const std::string& path, const std::string& digest) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = bytes.find("digest-");
  // Inside a helper, ASSERT leaves just the helper and the calling test goes on. The search works
  // because the digest lies in the file as plain bytes.
  ASSERT_NE(at, std::string::npos);
  // Replaces as many bytes as the new digest has, so it must be as long as the old one. "digest-1"
  // and "digest-2" are both 8 bytes, which keeps the length prefixes and the entries' offsets
  // valid; a longer one would run over the bytes behind it.
  bytes.replace(at, digest.size(), digest);
  // Opening for both reading and writing keeps the existing file instead of truncating it, so the
  // pack the manager already has open sees the new bytes.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(EntityTemplateManagerTest, TemplatesAreReadAtFirstLookupAndThenKept) {
  ASSERT_TRUE(InitWithPack());
  RewriteCoins(PackPath(), "digest-2");
  const game::EntityTemplate* coins = manager.GetEntityTemplateById(kCoins);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->components().derived().content_md5(), "digest-2");  // read after the rewrite, not at Init

  // This second rewrite shows two things: the next lookup does not read the file again, and the
  // cached template holds its own copy of the digest rather than a view into the file.
  RewriteCoins(PackPath(), "digest-3");
  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), coins);
  EXPECT_EQ(coins->components().derived().content_md5(), "digest-2");
}

TEST_F(EntityTemplateManagerTest, AnEntryHoldingAnotherIdIsCachedUnderItsOwnId) {
  game::EntityTemplate other;
  other.set_entity_template_id(501);
  pack.SetRawEntry(500, other.SerializeAsString());
  ASSERT_TRUE(InitWithPack());

  const game::EntityTemplate* first = manager.GetEntityTemplateById(500);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->entity_template_id(), 501);
  // The pack has no entry 501. The id is found because the lookup of 500 filed the template under
  // the id it carries.
  EXPECT_EQ(manager.GetEntityTemplateById(501), first);
  // Nothing is cached under 500, so the entry is read again; its id 501 is then found in the cache
  // with the same contents, and that template is returned.
  EXPECT_EQ(manager.GetEntityTemplateById(500), first);
}

// Entries 200 and 500 both carry id 200. A second entry of a cached id is accepted when its
// contents match the cached ones; here the digest differs, so it must throw.
TEST_F(EntityTemplateManagerTest, TwoEntriesHoldingDifferentTemplatesOfOneIdAreRefused) {
  game::EntityTemplate impostor;
  impostor.set_entity_template_id(kGems);
  impostor.mutable_components()->mutable_derived()->set_content_md5("not the gems");
  pack.SetRawEntry(500, impostor.SerializeAsString());
  ASSERT_TRUE(InitWithPack());

  const game::EntityTemplate* gems = manager.GetEntityTemplateById(kGems);
  ASSERT_NE(gems, nullptr);
  // Looks up twice because a refusal must leave no trace: the second attempt has to throw again,
  // and the gems must still be the same object after both.
  for (int lookup = 0; lookup < 2; ++lookup) {
    try {
      manager.GetEntityTemplateById(500);
      FAIL() << "the impostor displaced the gems";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Entry 500 of the content pack holds entity template " +
                                               std::to_string(kGems) +
                                               ", which another entry holds with other contents");
    }
    EXPECT_EQ(manager.GetEntityTemplateById(kGems), gems);
  }
  // The gems were written without a digest, so an empty one shows that the other entry was not
  // parsed over the cached template.
  EXPECT_TRUE(gems->components().derived().content_md5().empty());
}

TEST_F(EntityTemplateManagerTest, AnEntryThatDoesNotParseThrowsAndIsNotCached) {
  pack.SetRawEntry(600, std::string("\xff\xff\xff", 3));
  ASSERT_TRUE(InitWithPack());
  EXPECT_THROW(manager.GetEntityTemplateById(600), std::runtime_error);
  // The failure is not remembered as a miss either: a second lookup parses again and throws, and
  // does not give null or a half-filled template.
  EXPECT_THROW(manager.GetEntityTemplateById(600), std::runtime_error);
}

// A template is parsed in place, with the entries after it in memory: one of
// any size, read in any order, the last of the file too, parses to the
// template as written and no further.
TEST_F(EntityTemplateManagerTest, EveryTemplateParsesToItselfWhateverLiesAfterIt) {
  constexpr std::int32_t kFirst = 900;
  constexpr int kCount = 48;
  std::vector<game::EntityTemplate> written;
  for (int i = 0; i < kCount; ++i) {
    game::EntityTemplate& et = pack.Add(kFirst + i, "e_sized_" + std::to_string(i), {game::Collectible});
    // The digest grows from 0 to 47 bytes, and entries with an even number also get a resource, so
    // neighbours differ in both size and shape.
    et.mutable_components()->mutable_derived()->set_content_md5(std::string(static_cast<std::size_t>(i), 'm'));
    if (i % 2 == 0) et.mutable_components()->mutable_resource()->set_max_value(i);
    written.push_back(et);
  }
  ASSERT_TRUE(InitWithPack());

  // Reads the last one first, then the first, then 5 before 4, so that no lookup can lean on its
  // neighbour having been read before it.
  for (const int i : {kCount - 1, 0, 5, 4}) {
    const game::EntityTemplate* et = manager.GetEntityTemplateById(kFirst + i);
    ASSERT_NE(et, nullptr);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*et, written[static_cast<std::size_t>(i)])) << i;
  }
  // Four of the 48 are cached by now and 44 are parsed here. The result still follows the index,
  // not the order of the lookups.
  const std::vector<const game::EntityTemplate*> all = manager.GetEntityTemplatesByTag(game::Collectible, false);
  ASSERT_EQ(all.size(), written.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*all[i], written[i])) << i;
  }
}

// An entry of no bytes is an empty template, also when nothing of the file
// lies after it.
TEST_F(EntityTemplateManagerTest, AnEntryOfNoBytesIsAnEmptyTemplateWhereverItLies) {
  pack.Add(10, "e_first", {game::Collectible});
  pack.SetRawEntry(20, "");
  pack.Add(30, "e_between", {game::Collectible});
  pack.SetRawEntry(40, "");
  ASSERT_TRUE(InitWithPack());

  // Both entries parse to a template with the unset id 0. The second therefore meets the first in
  // the cache, and is accepted because the two are equally empty.
  for (const std::int32_t id : {40, 20}) {
    const game::EntityTemplate* et = manager.GetEntityTemplateById(id);
    ASSERT_NE(et, nullptr) << id;
    EXPECT_EQ(et->ByteSizeLong(), 0u) << id;
  }
}

// An entry cut short fails to parse as it did on its own, though the bytes
// after it in the file would complete it.
TEST_F(EntityTemplateManagerTest, AnEntryCutShortDoesNotParseThoughTheNextEntryWouldCompleteIt) {
  game::EntityTemplate whole;
  whole.set_entity_template_id(1'000'000);
  whole.mutable_components()->mutable_derived()->set_content_md5("abcdefghijklmnopqrstuvwxyz");
  whole.add_tags(game::Resource);
  const std::string bytes = whole.SerializeAsString();
  // A message cut between two fields still parses, just with fewer fields, so each cut has to fall
  // inside one. 1'000'000 takes three bytes as a varint: a cut at 2 leaves the field's key and the
  // first of them. Dropping the last byte leaves the packed tags shorter than their stated length.
  const struct {
    const char* where;
    std::size_t cut;
  } cuts[] = {
      {"inside the id", 2},
      {"inside the component set", 12},
      {"inside the packed tags", bytes.size() - 1},
  };
  std::int32_t id = 800;
  for (const auto& cut : cuts) {
    pack.SetRawEntry(id, bytes.substr(0, cut.cut));
    // The rest goes into the next id, 801 after 800, so that a parser running past the entry's end
    // would find exactly the missing bytes and succeed wrongly. The step of 10 keeps the pairs
    // apart.
    pack.SetRawEntry(id + 1, bytes.substr(cut.cut));
    id += 10;
  }
  ASSERT_TRUE(InitWithPack());

  id = 800;
  for (const auto& cut : cuts) {
    EXPECT_THROW(manager.GetEntityTemplateById(id), std::runtime_error) << cut.where;
    id += 10;
  }
}

// A template read from the pack stays whole and at its address for the life
// of the manager, whatever is read after it: thousands of other templates, an
// entry of an id already cached, an entry that does not parse, and a library
// that replaces it.
TEST_F(EntityTemplateManagerTest, ALookedUpTemplateStaysWholeAndInPlaceWhileOthersAreRead) {
  constexpr std::int32_t kShop = 700;
  constexpr std::int32_t kFirstFiller = 1000;
  constexpr int kFillers = 3000;
  game::EntityTemplate& shop = pack.Add(kShop, "e_shop", {game::Feature});
  shop.mutable_components()->mutable_derived()->set_content_md5(std::string(64, 'd'));  // no short string
  (*shop.mutable_components()->mutable_shop()->mutable_shelves())["gems"].set_priority(3);
  // Filler i has id 1000 + i and maximum i, so a template overwritten by or mixed up with another
  // shows as a mismatch of the two numbers.
  for (int i = 0; i < kFillers; ++i) {
    pack.Add(kFirstFiller + i, "e_filler_" + std::to_string(i), {game::Collectible})
        .mutable_components()
        ->mutable_resource()
        ->set_max_value(i);
  }
  game::EntityTemplate other;
  other.set_entity_template_id(501);
  pack.SetRawEntry(500, other.SerializeAsString());
  pack.SetRawEntry(600, std::string("\xff\xff\xff", 3));
  ASSERT_TRUE(InitWithPack());

  const game::EntityTemplate* first = manager.GetEntityTemplateById(kShop);
  ASSERT_NE(first, nullptr);
  // A separate copy, read without touching the cache and owned by the test. It is the yardstick
  // for `first` after the thousands of reads that follow.
  const std::unique_ptr<game::EntityTemplate> asWritten = manager.LoadEntityTemplateFromDisk(kShop);
  const game::EntityTemplate* moved = manager.GetEntityTemplateById(500);
  EXPECT_EQ(manager.GetEntityTemplateById(500), moved);  // read again, and not kept
  EXPECT_THROW(manager.GetEntityTemplateById(600), std::runtime_error);
  const std::vector<const game::EntityTemplate*> fillers = manager.GetEntityTemplatesByTag(game::Collectible, false);

  ASSERT_EQ(fillers.size(), static_cast<std::size_t>(kFillers));
  for (int i = 0; i < kFillers; ++i) {
    const game::EntityTemplate& filler = *fillers[static_cast<std::size_t>(i)];
    ASSERT_EQ(filler.entity_template_id(), kFirstFiller + i);
    ASSERT_EQ(filler.components().resource().max_value(), i);
  }
  EXPECT_EQ(moved->entity_template_id(), 501);
  EXPECT_EQ(manager.GetEntityTemplateById(kShop), first);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*first, *asWritten));
  // Shelf orders are filed by the address of the shop component, so the cached template's own
  // component must be passed; the equal one in `asWritten` would give an empty order.
  EXPECT_EQ(manager.ShelfOrder(first->components().shop()), (std::vector<std::string>{"gems"}));

  game::ContentSet library;
  (*library.mutable_entity_templates())[kShop].set_entity_template_id(kShop);
  // A library's template shadows the pack's from now on, so the id leads to another object, while
  // pointers handed out earlier must stay readable.
  manager.InitFromContentLibrary(library);
  EXPECT_NE(manager.GetEntityTemplateById(kShop), first);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*first, *asWritten));
  EXPECT_EQ(fillers.front()->components().resource().max_value(), 0);
}

TEST_F(EntityTemplateManagerTest, LookupByNameGoesThroughTheIndex) {
  ASSERT_TRUE(InitWithPack());
  Engine::TestLogSink log;
  ASSERT_NE(manager.GetEntityTemplateByNameThisIsExpensive("e_gems"), nullptr);
  EXPECT_EQ(manager.GetEntityTemplateByNameThisIsExpensive("e_gems")->entity_template_id(), kGems);
  EXPECT_EQ(manager.GetEntityTemplateByNameThisIsExpensive("e_nothing"), nullptr);
  EXPECT_EQ(manager.GetEntityTemplateByNameThisIsExpensive("e_zero"), nullptr);
  // With an index loaded, a name it lacks, or one that leads to id 0, is a silent miss, unlike an
  // unknown id, which logs an error.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_TRUE(manager.EntityTemplateExists("e_coins"));
  // Existence is answered from the index without reading the pack, so true does not promise that a
  // lookup gives a template.
  EXPECT_TRUE(manager.EntityTemplateExists("e_gone"));  // the index knows it, though the pack lacks it
  EXPECT_FALSE(manager.EntityTemplateExists("e_nothing"));
  EXPECT_FALSE(manager.EntityTemplateExists("e_zero"));
}

TEST_F(EntityTemplateManagerTest, NamesOfIds) {
  Engine::TestLogSink log;
  EXPECT_EQ(manager.GetEntityTemplateName(kCoins), "INDEX_UNSET");
  EXPECT_EQ(log.Matching("Called GetEntityTemplateName when index was unset (maybe during a restart)").size(), 1u);
  // A null pointer picks the overload taking a template. It answers the same before and after
  // Init; just the log line tells whether an index was there.
  EXPECT_EQ(manager.GetEntityTemplateName(nullptr), "NULL_ET");
  EXPECT_EQ(log.Matching("Called GetEntityTemplateName with null et, returning NULL_ET, index was null").size(), 1u);
  EXPECT_EQ(manager.GetEntityTemplateByNameThisIsExpensive("e_coins"), nullptr);
  EXPECT_FALSE(manager.EntityTemplateExists("e_coins"));
  // The three are the name of an id, the lookup by name and the existence check. The call with a
  // null template logs a different text and is not among them.
  EXPECT_EQ(log.Matching("when index was unset (maybe during a restart)").size(), 3u);

  ASSERT_TRUE(InitWithPack());
  EXPECT_EQ(manager.GetEntityTemplateName(kGems), "e_gems");
  EXPECT_EQ(manager.GetEntityTemplateName(12345), "unknown");
  EXPECT_EQ(manager.GetEntityTemplateName(manager.GetEntityTemplateById(kStarterPack)), "e_starter_pack");
  EXPECT_EQ(manager.GetEntityTemplateName(nullptr), "NULL_ET");
  EXPECT_EQ(log.Matching("returning NULL_ET, index was set").size(), 1u);
}

// Reads through each pointer, which relies on lookups by tag leaving out ids without a template
// instead of returning null for them.
std::vector<std::int32_t> Ids(const std::vector<const game::EntityTemplate*>& templates) {
  std::vector<std::int32_t> ids;
  for (const auto* et : templates) ids.push_back(et->entity_template_id());
  return ids;
}

// Opening the pack again keeps what was looked up in the one before, and
// finds everything else in the new one, whose entries lie in another order.
TEST_F(EntityTemplateManagerTest, APackOpenedAgainKeepsWhatWasLookedUpAndFindsTheRestAfresh) {
  // Builds up two kinds of kept templates before the second pack: the coins, read from the first
  // pack, and the starter pack, taken from a library. The gems are deliberately not looked up, so
  // they must come from the new pack.
  ASSERT_TRUE(InitWithPack());
  const game::EntityTemplate* coins = manager.GetEntityTemplateById(kCoins);
  ASSERT_NE(coins, nullptr);
  game::ContentSet library;
  (*library.mutable_entity_templates())[kStarterPack].set_entity_template_id(kStarterPack);
  manager.InitFromContentLibrary(library);
  const game::EntityTemplate* fromLibrary = manager.GetEntityTemplateById(kStarterPack);

  constexpr std::int32_t kNewcomer = 50;
  TestContentPack next;
  next.Add(kNewcomer, "e_newcomer", {game::Resource});
  next.Add(kStarterPack, "e_starter_pack", {game::IAP});
  next.Add(kGems, "e_gems", {game::Resource}).mutable_components()->mutable_derived()->set_content_md5("next");
  // The coins, added first in the old pack, come last in this one. Pack templates are cached by
  // their entry's place, so slots carried over as they stand could answer for the wrong id; the
  // kept ones have to be refiled by id first.
  next.Add(kCoins, "e_coins", {game::Resource}).mutable_components()->mutable_derived()->set_content_md5("next");
  next.Write(PackPath());
  auto again = manager.InitLazily(false);
  loop.Pump();
  ASSERT_TRUE(again.Result());

  EXPECT_EQ(manager.GetEntityTemplateById(kCoins), coins);
  EXPECT_EQ(coins->components().derived().content_md5(), "digest-1");
  // The new pack has an entry for this id too, but library templates are looked up first, also
  // after another pack is opened.
  EXPECT_EQ(manager.GetEntityTemplateById(kStarterPack), fromLibrary);
  const game::EntityTemplate* newcomer = manager.GetEntityTemplateById(kNewcomer);
  ASSERT_NE(newcomer, nullptr);
  EXPECT_EQ(newcomer->entity_template_id(), kNewcomer);
  const game::EntityTemplate* gems = manager.GetEntityTemplateById(kGems);
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->components().derived().content_md5(), "next");
  EXPECT_EQ(manager.GetEntityTemplateById(kBaseResource), nullptr);  // only the pack before had it
  // The list comes from the new index, so the base resource is gone from it. The coins in it are
  // still the object read from the first pack.
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::Resource, false)),
            (std::vector<std::int32_t>{kNewcomer, kGems, kCoins}));
}

TEST_F(EntityTemplateManagerTest, LookupByTagLeavesAbstractTemplatesOutUnlessAsked) {
  ASSERT_TRUE(InitWithPack());
  Engine::TestLogSink log;
  // The index lists four ids: 105191, 200, 201 and 404. Abstract 201 is left out as not asked for,
  // and 404 has no entry, which leaves two.
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::Resource, false)), (std::vector<std::int32_t>{kCoins, kGems}));
  // The id the pack lacks is skipped after its error line.
  EXPECT_EQ(log.Matching("Failed to find entity template by id 404").size(), 1u);
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::Resource, true)),
            (std::vector<std::int32_t>{kCoins, kGems, kBaseResource}));
  EXPECT_TRUE(game::IsAbstract(*manager.GetEntityTemplateById(kBaseResource)));
  EXPECT_FALSE(game::IsAbstract(*manager.GetEntityTemplateById(kGems)));
}

// The index alone says which templates carry a tag and in what order: not the
// order of the pack's entries or of the ids, not what earlier lookups cached,
// and not the templates' own tags.
TEST_F(EntityTemplateManagerTest, LookupByTagKeepsTheIndexOrderWhateverThePackAndTheCacheHold) {
  constexpr std::int32_t kUntagged = 150;
  pack.Add(kUntagged, "e_untagged");
  // Rewrites the tag's list by hand to 200, 150, 201, 404, 105191, which is neither the order of
  // the ids nor that in which the entries were added. It includes a template without tags, to show
  // that the index decides.
  auto& resources = (*pack.Index().mutable_entity_template_by_tag())[game::EntityTagMemberName(game::Resource)];
  resources.clear_entity_template_ids();
  for (const std::int32_t id : {kGems, kUntagged, kBaseResource, kMissingFromPack, kCoins}) {
    resources.add_entity_template_ids(id);
  }
  ASSERT_TRUE(InitWithPack());
  const game::EntityTemplate* coins = manager.GetEntityTemplateById(kCoins);

  const auto first = manager.GetEntityTemplatesByTag(game::Resource, true);
  EXPECT_EQ(Ids(first), (std::vector<std::int32_t>{kGems, kUntagged, kBaseResource, kCoins}));
  // Cached before the call yet last in the result: what is already in memory must not move to the
  // front.
  EXPECT_EQ(first.back(), coins);
  EXPECT_EQ(manager.GetEntityTemplatesByTag(game::Resource, true), first);
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::Resource, false)),
            (std::vector<std::int32_t>{kGems, kUntagged, kCoins}));
  EXPECT_TRUE(manager.GetEntityTemplateById(kUntagged)->tags().empty());
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::IAP, true)), (std::vector<std::int32_t>{kStarterPack}));
}

TEST_F(EntityTemplateManagerTest, TagsAreFiledUnderTheirMemberNames) {
  ASSERT_TRUE(InitWithPack());
  // The index files tags under their member names as strings, so the key for IAP is "Iap"; writer
  // and reader have to use the same spelling.
  EXPECT_TRUE(manager.Index()->entity_template_by_tag().contains("Iap"));
  EXPECT_EQ(Ids(manager.GetEntityTemplatesByTag(game::IAP, false)), (std::vector<std::int32_t>{kStarterPack}));
  Engine::TestLogSink log;
  // A tag the index does not list gives an empty result without a log line, whereas a lookup
  // before Init logs that there is no index.
  EXPECT_TRUE(manager.GetEntityTemplatesByTag(game::LTO, true).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EntityTemplateManagerTest, LookupByTagBeforeInitIsEmpty) {
  Engine::TestLogSink log;
  EXPECT_TRUE(manager.GetEntityTemplatesByTag(game::Resource, true).empty());
  EXPECT_EQ(log.Matching("No index was set in entity template manager").size(), 1u);
}

TEST_F(EntityTemplateManagerTest, InstancesTakeConsecutiveIdsFromThePlayer) {
  // The component can stay empty: calling its mutable accessor is enough to mark it present, and
  // presence is what calls for the matching persistent record.
  pack.Add(700, "e_stage_one", {game::WordStage}).mutable_components()->mutable_word_stage();
  ASSERT_TRUE(InitWithPack());
  // Fixes the time before the first instance is made, so that its creation stamp can be compared
  // exactly.
  Engine::Clock::Main().SetUtcSource([] { return std::chrono::system_clock::from_time_t(1'700'000'000); });
  game::Player player;
  player.set_last_entity_id(1000);  // as a new player record starts

  // The player's counter is advanced first and then used: 1000 gives 1001, the next instance 1002,
  // and the counter ends on the last id given out.
  const game::EntityInstance first = manager.CreateEntityInstance(manager.GetEntityTemplateById(kCoins), player);
  EXPECT_EQ(first.instance_id(), 1001);
  EXPECT_EQ(first.entity_template_id(), kCoins);
  EXPECT_EQ(first.created_on().seconds(), 1'700'000'000);
  // The persistent data is there even for the coins; the word stage record inside it is added just
  // for a template with that component.
  ASSERT_TRUE(first.has_persistent_data());
  EXPECT_FALSE(first.persistent_data().has_word_stage());

  const game::EntityInstance stage = manager.CreateEntityInstance(manager.GetEntityTemplateById(700), player);
  EXPECT_EQ(stage.instance_id(), 1002);
  EXPECT_TRUE(stage.persistent_data().has_word_stage());
  EXPECT_EQ(player.last_entity_id(), 1002);
}

TEST_F(EntityTemplateManagerTest, InstanceCreationRefusesAnAbsentTemplateAndTheBareId) {
  ASSERT_TRUE(InitWithPack());
  game::Player player;
  player.set_last_entity_id(1000);
  EXPECT_THROW(manager.CreateEntityInstance(nullptr, player), std::invalid_argument);
  // The check comes before the counter moves, so a refused creation uses up no id.
  EXPECT_EQ(player.last_entity_id(), 1000);
  // The id is a valid one here, so the throw comes from the call itself and not from a failed
  // lookup.
  EXPECT_THROW(manager.CreateEntityInstance(kCoins), std::logic_error);
}

TEST_F(EntityTemplateManagerTest, ShortcutsGoThroughTheCurrentPlayersManager) {
  // The manager is loaded, but without a current player the shortcuts cannot reach it: each of the
  // two calls logs one error and falls back to null or "unknown".
  ASSERT_TRUE(InitWithPack());
  {
    Engine::TestLogSink log;
    EXPECT_EQ(ET::Get(kCoins), nullptr);
    EXPECT_EQ(ET::GetName(kCoins), "unknown");
    EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 2u);
  }
  // The scope has to exist before the manager is registered; from then on the shortcuts return the
  // very pointers the manager holds.
  HubScope player;
  ServiceLocator::SetGlobalEntityTemplateManager(&manager);
  EXPECT_EQ(ET::Get(kCoins), manager.GetEntityTemplateById(kCoins));
  EXPECT_EQ(ET::GetName(kCoins), "e_coins");
  EXPECT_EQ(ET::GetName(ET::Get(kGems)), "e_gems");
  EXPECT_EQ(ET::GetName(nullptr), "NULL_ET");
}

}  // namespace
}  // namespace Vevidu::Game
