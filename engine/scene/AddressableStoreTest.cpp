/*
 * Runs the store against a local HTTP server and a private data directory, with a real font file
 * as the payload. The store, the data path and the font registry are shared by the whole process,
 * so the fixture resets them around each test. Shipped packs are expected to be complete when
 * LoadFont returns, while downloads finish only once the loop is pumped. The server's request
 * count shows whether a pack came from the network, the disk or memory.
 */
#include "engine/scene/AddressableStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/device/Files.h"
#include "engine/net/TestHttpServer.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

const std::string kJapanese = "Assets/Art/UI/Fonts/LanguageFonts/Japanese/Static.asset";
const std::string kKorean = "Assets/Art/UI/Fonts/LanguageFonts/Korean/Static.asset";

// A store over a data directory of its own, with the system's default font
// standing in for a language pack.
class AddressableStoreTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so `directory` and `store` are ready. A
  // directory left by an earlier process with the same id is removed first, or its downloads would
  // count as already fetched.
  AddressableStoreTest() {
    std::filesystem::remove_all(directory);
    Files::SetPersistentDataPath(directory);
    AddressableStore::Main().Reset();
    fontBytes = *Files::ReadAllBytes(Fonts::Default()->File());
    // The same bytes as a string, which is what the server's response takes; zero bytes survive
    // because the length is kept.
    fontText.assign(fontBytes.begin(), fontBytes.end());
  }
  ~AddressableStoreTest() override {
    AddressableStore::Main().Reset();
    // Drops the default font and the fallback that a test may have set, which would otherwise
    // carry over to the next one.
    Fonts::Reset();
    Files::SetPersistentDataPath({});
    std::filesystem::remove_all(directory);
  }

  std::filesystem::path Ship(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto file = directory / "shipped" / name;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that gives one.
    EXPECT_TRUE(Files::WriteAllBytes(file, bytes));
    return file;
  }
  void ServeFont() {
    // The handler reads `fontText` when a request comes in, so the string has to outlive the
    // server.
    server.Respond([this](const httplib::Request&, httplib::Response& response) {
      response.set_content(fontText, "application/octet-stream");
    });
  }
  static std::string Fault(const auto& task) {
    try {
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    // Contains none of the expected reasons, so a load that wrongly succeeds fails the comparison
    // with a readable message.
    return "<no fault>";
  }

  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("vevidu-addressables-" + std::to_string(getpid()));
  std::vector<std::uint8_t> fontBytes;
  std::string fontText;
  AddressableStore& store = AddressableStore::Main();
  TestLoop loop;
  // Declared last and so destroyed first, before the font text its handler reads.
  TestHttpServer server;
};

TEST_F(AddressableStoreTest, AShippedPackNeedsNoDownloadAndLoadsOnceAsTheSamePack) {
  const auto file = Ship("Static.ttf", fontBytes);
  store.AddShipped(kJapanese, file);

  const auto size = store.GetDownloadSize(kJapanese);
  ASSERT_TRUE(size.IsCompleted());
  EXPECT_EQ(size.Result(), 0u);

  const auto first = store.LoadFont(kJapanese);
  ASSERT_TRUE(first.IsCompleted());
  const auto& pack = first.Result();
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->key, kJapanese);
  EXPECT_EQ(pack->name, "Static");
  EXPECT_EQ(pack->file, file);
  EXPECT_EQ(pack->bytes, fontBytes);
  // Compares pointers, so an equal pack loaded a second time would not pass.
  EXPECT_EQ(store.LoadFont(kJapanese).Result(), pack);
  EXPECT_EQ(server.Count(), 0u);
}

TEST_F(AddressableStoreTest, AFontPackPutFirstOnTheFallbackListDrawsAGlyphTheDefaultFontLacks) {
  constexpr char32_t kAirplane = 0x2708;  // in DejaVu Sans Mono, not in DejaVu Serif
  const auto serif = Fonts::Find("DejaVu Serif");
  const auto mono = Fonts::Find("DejaVu Sans Mono");
  ASSERT_TRUE(serif && mono);
  ASSERT_FALSE(serif->HasGlyph(kAirplane));
  // Makes the default a font known to lack the glyph, so only a fallback can supply it.
  Fonts::SetDefault(serif);
  store.AddShipped(kJapanese, Ship("Static.ttf", *Files::ReadAllBytes(mono->File())));

  const auto pack = store.LoadFont(kJapanese);
  ASSERT_TRUE(pack.IsCompleted() && pack.Result());
  // The store gives bytes and a path but registers no font; loading the pack's file through Fonts
  // is a separate step.
  const auto packFont = Fonts::Load(pack.Result()->file);
  ASSERT_NE(packFont, nullptr);
  // Index 0 puts the pack ahead of other fallbacks that may also have the glyph.
  Fonts::Default()->InsertFallback(packFont, 0);

  TextSettings settings;
  settings.font = Fonts::Default();
  settings.fontSize = 40;
  const TextLayout layout = TextLayoutBuilder::Build(RichText::Plain("\u2708"), settings);
  ASSERT_EQ(layout.glyphs.size(), 1u);
  EXPECT_EQ(&Fonts::Default()->FontFor(kAirplane), packFont.get());
  // The size has to match the settings above: the glyph must come from the pack font's own atlas
  // for size 40.
  EXPECT_EQ(layout.glyphs.front().texture, packFont->Atlas(40, FontStyle::Normal).Page(0));
}

TEST_F(AddressableStoreTest, ADownloadablePackCountsItsBytesUntilItsFirstLoadFetchesAndKeepsIt) {
  ServeFont();
  store.AddDownloadable(kKorean, server.Url("/packs/korean?sig=x"), fontBytes.size());
  EXPECT_EQ(store.GetDownloadSize(kKorean).Result(), fontBytes.size());

  // Two loads while the download runs share it.
  const auto first = store.LoadFont(kKorean);
  const auto second = store.LoadFont(kKorean);
  // The answer can only arrive while the loop is pumped, so the load is still pending here and the
  // second call joins it.
  EXPECT_FALSE(first.IsCompleted());
  const auto pack = AwaitNetwork(loop, first);
  // Read without another wait: both calls hold the same load, so the first one's end completes the
  // second.
  EXPECT_EQ(second.Result(), pack);
  EXPECT_EQ(pack->bytes, fontBytes);
  EXPECT_EQ(server.Count(), 1u);
  EXPECT_EQ(store.GetDownloadSize(kKorean).Result(), 0u);

  // A later run finds the download on disk.
  store.Reset();
  store.AddDownloadable(kKorean, server.Url("/packs/korean?sig=x"), fontBytes.size());
  EXPECT_EQ(store.GetDownloadSize(kKorean).Result(), 0u);
  const auto again = store.LoadFont(kKorean);
  // Complete without pumping, since a file of the expected length is on disk and nothing is
  // awaited.
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result()->bytes, fontBytes);
  EXPECT_EQ(server.Count(), 1u);
}

TEST_F(AddressableStoreTest, LoadsThatCannotGiveAFontFaultWithTheReason) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"unknown key", [] {}, "No addressable asset has the key"},
      {"missing shipped file", [&] { store.AddShipped(kKorean, directory / "shipped" / "none.ttf"); },
       "could not be read"},
      {"not a font",
       [&] {
         // Five bytes are enough to get past the length guard, so it is the comparison of the
         // first four that refuses this file.
         store.AddShipped(kKorean, Ship("text.ttf", {'h', 'e', 'l', 'l', 'o'}));
       },
       "is not a font"},
      {"refused download",
       [&] {
         server.RespondWith(404, "gone");
         store.AddDownloadable(kKorean, server.Url("/packs/korean"), fontBytes.size());
       },
       "failed with status 404"},
      {"short download",
       [&] {
         ServeFont();
         // The entry expects one byte more than the server sends, so the status passes and the
         // length check faults.
         store.AddDownloadable(kKorean, server.Url("/packs/korean"), fontBytes.size() + 1);
       },
       "bytes, not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one key, so the entry and task of the previous case must go. The failed
    // downloads leave nothing on disk that a later case could pick up.
    store.Reset();
    c.arrange();
    const auto task = store.LoadFont(kKorean);
    // The first three cases have already faulted here; only the two downloads need the loop.
    PumpUntil(loop, [&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(Fault(task).find(c.reason), std::string::npos) << Fault(task);
  }
  store.Reset();
  EXPECT_TRUE(store.GetDownloadSize(kKorean).IsFaulted());
}

TEST_F(AddressableStoreTest, AFailedDownloadIsTriedAgainByTheNextLoad) {
  server.RespondWith(503, "busy");
  store.AddDownloadable(kKorean, server.Url("/packs/korean"), fontBytes.size());
  const auto failed = store.LoadFont(kKorean);
  PumpUntil(loop, [&] { return failed.IsCompleted(); });
  ASSERT_TRUE(failed.IsFaulted());
  // The full size is still due, as the refused body was not written to disk.
  EXPECT_EQ(store.GetDownloadSize(kKorean).Result(), fontBytes.size());

  ServeFont();
  const auto pack = AwaitNetwork(loop, store.LoadFont(kKorean));
  EXPECT_EQ(pack->bytes, fontBytes);
  // One request for each load: the faulted task was dropped, not given again.
  EXPECT_EQ(server.Count(), 2u);
}

TEST_F(AddressableStoreTest, ADownloadableKeyMustStayInsideTheDownloadFolder) {
  // In order: an empty key, an absolute one, one that climbs out with "..", and one with a "."
  // part.
  for (const std::string key : {"", "/etc/fonts/x.asset", "Assets/../../x.asset", "./x.asset"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(store.AddDownloadable(key, server.Url("/x"), 1), std::invalid_argument);
  }
}

}  // namespace
}  // namespace Engine
