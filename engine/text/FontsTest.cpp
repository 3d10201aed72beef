/*
 * Checks how font assets are shared, how fallback lists choose the font that draws a character,
 * and how atlas pages come and go. The fixture looks up three installed DejaVu fonts for each
 * test; several tests then lay out one character and compare the texture it came from with the
 * first atlas page of the expected font. Fonts and Assets::Main() are shared by the whole process,
 * so what a test adds has to be cleared before the next one.
 */
#include "engine/text/Fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

constexpr char32_t kAirplane = 0x2708;  // in DejaVu Sans and Sans Mono, not in DejaVu Serif

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    serif = Fonts::Find("DejaVu Serif");
    sans = Fonts::Find("DejaVu Sans");
    mono = Fonts::Find("DejaVu Sans Mono");
    // Stops the test here when a font is not installed, since the tests dereference these pointers
    // without checking.
    ASSERT_TRUE(serif && sans && mono);
    // Guards against two family names being answered with the same file, which would make the page
    // comparisons meaningless.
    ASSERT_NE(serif, sans);
    ASSERT_NE(sans, mono);
  }
  // Fallbacks are stored in the shared assets, so without this a list built by one test would
  // still be there in the next.
  void TearDown() override { Fonts::Reset(); }

  // The atlas page that drew the only glyph of `text`, laid out in `font` at 40 pixels.
  static std::shared_ptr<Texture> DrawnPage(const std::shared_ptr<FontAsset>& font, const char* text) {
    TextSettings settings;
    settings.font = font;
    settings.fontSize = 40;
    const TextLayout layout = TextLayoutBuilder::Build(RichText::Plain(text), settings);
    return layout.glyphs.size() == 1 ? layout.glyphs.front().texture : nullptr;
  }
  // Size and style must equal those DrawnPage uses, since the atlas is looked up by both.
  static std::shared_ptr<Texture> FirstPage(const FontAsset& font) { return font.Atlas(40, FontStyle::Normal).Page(0); }

  std::shared_ptr<FontAsset> serif, sans, mono;
};

TEST_F(FontsTest, TheSameFileIsOneAssetAndAMissingFileIsNone) {
  EXPECT_EQ(Fonts::Load(serif->File()), serif);
  EXPECT_EQ(Fonts::Load("/no/such/font.ttf"), nullptr);
  ASSERT_NE(Fonts::Default(), nullptr);
  EXPECT_TRUE(Fonts::Default()->HasGlyph('A'));
}

TEST_F(FontsTest, AGlyphTheFontLacksIsDrawnFromTheNextFallback) {
  ASSERT_FALSE(serif->HasGlyph(kAirplane));
  ASSERT_TRUE(mono->HasGlyph(kAirplane) && sans->HasGlyph(kAirplane));
  serif->InsertFallback(mono);
  EXPECT_EQ(&serif->FontFor(kAirplane), mono.get());
  EXPECT_EQ(&serif->FontFor('A'), serif.get());  // its own glyphs stay its own
  const auto page = DrawnPage(serif, "\u2708");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, FirstPage(*mono));
}

TEST_F(FontsTest, AFontInsertedAtTheFrontTakesOverForGlyphsBothHave) {
  serif->InsertFallback(mono);
  // Index 0 goes ahead of mono, so the order becomes sans, mono and sans answers first.
  serif->InsertFallback(sans, 0);
  ASSERT_EQ(serif->Fallbacks().size(), 2u);
  EXPECT_EQ(serif->Fallbacks().front(), sans);
  EXPECT_EQ(&serif->FontFor(kAirplane), sans.get());
  const auto page = DrawnPage(serif, "\u2708");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, FirstPage(*sans));
  // A second insertion of the same pack, or of the font itself, adds nothing.
  serif->InsertFallback(sans, 0);
  serif->InsertFallback(serif, 0);
  EXPECT_EQ(serif->Fallbacks().size(), 2u);
  EXPECT_TRUE(serif->HasFallback(*mono));
  EXPECT_FALSE(sans->HasFallback(*serif));
}

TEST_F(FontsTest, AGlyphNoFontHasIsLeftToTheFontItself) {
  constexpr char32_t kUnassigned = 0x0378;
  serif->InsertFallback(mono);
  EXPECT_EQ(&serif->FontFor(kUnassigned), serif.get());
}

TEST_F(FontsTest, AFallbackCycleEndsTheLookup) {
  serif->InsertFallback(mono);
  mono->InsertFallback(serif);
  // Serif leads to mono and mono back to serif; the lookup has to stop there and answer serif for
  // a character neither has.
  EXPECT_EQ(&serif->FontFor(0x0378), serif.get());
  mono->ClearFallbacks();  // the cycle would outlive the test
}

TEST_F(FontsTest, ReleasedAtlasesGiveTheirPagesBack) {
  // Other textures may be live already, so only the difference counts.
  const auto before = Texture::LiveCount();
  ASSERT_NE(DrawnPage(sans, "A"), nullptr);
  EXPECT_GT(Texture::LiveCount(), before);
  sans->ReleaseAtlases();
  EXPECT_EQ(Texture::LiveCount(), before);
  EXPECT_NE(DrawnPage(sans, "A"), nullptr);  // made again when needed
}

TEST_F(FontsTest, FontFilesUnderAnAssetRootLoadByPathAsFontAssets) {
  // The process id keeps two runs at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("vevidu-fonts-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Fonts");
  std::filesystem::copy_file(serif->File(), root / "Fonts" / "Body.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  Assets::Main().AddRoot(root);
  EXPECT_EQ(Assets::Main().KindAt("Fonts/Body"), Assets::Kind::Font);
  const auto body = Assets::Main().LoadFont("Fonts/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(Assets::Main().LoadFont("Fonts/Body"), body);
  EXPECT_TRUE(body->HasGlyph('A'));
  EXPECT_EQ(Assets::Main().LoadFont("Fonts/Missing"), nullptr);
  EXPECT_EQ(Assets::Main().LoadFont("../Fonts/Body"), nullptr);
  Assets::Main().Register("Fonts/Title", mono);
  EXPECT_EQ(Assets::Main().KindAt("Fonts/Title"), Assets::Kind::Font);
  EXPECT_EQ(Assets::Main().LoadFont("Fonts/Title"), mono);
  Assets::Main().Reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine
