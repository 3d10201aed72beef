/*
 * Exercises SetPresentation against live UI nodes: the fixture builds images and labels under a
 * dialog canvas and binds them by name, then each test fills a record, applies it and reads the
 * elements back. The elements start from a known colour, sprite or text, which lets a test tell a
 * skipped element from a written one. Log sinks count the parse failures.
 */
#include "features/shop/LTOPresentationComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TestLogSink.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/testing/ShopRewardTestBed.h"
#include "game/shop/tuning_offers.pb.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// No case or record below uses this colour, so an untouched image cannot be mistaken for a
// recoloured one.
const Engine::Color AssetColor(0.1F, 0.2F, 0.3F);

// A screen with a banner, a frame and a ribbon recoloured by name, a picture
// and two labels: what an offer dialog's template binds.
class LTOPresentationComponentsTest : public ::testing::Test {
 protected:
  LTOPresentationComponentsTest() {
    Engine::NodeBuilder root(Engine::Node::Create("Offer", bed.UI.Bindings.UI.DialogCanvas));
    const auto image = [&root](const char* name) {
      return root.Child(name).Size(100, 100).Image(AssetColor).Get<Engine::Image>();
    };
    banner = image("Banner");
    frame = image("Frame");
    ribbon = image("Ribbon");
    picture = image("Picture");
    // Kept for comparison: a sprite that fails to load must leave this same pointer on the
    // picture.
    assetSprite = picture->GetSprite();
    title = root.Child("Title").Label<TextLabel>("Asset title", 40).Get<TextLabel>();
    subtitle = root.Child("Subtitle").Label<TextLabel>("Asset subtitle", 30).Get<TextLabel>();
    // Two entries share the name main, so one record value must colour both banner and frame, and
    // one bad value is logged twice.
    bindings.colors = {{"main", *banner}, {"main", *frame}, {"accent", *ribbon}};
    bindings.sprites = {{"hero", *picture}};
    bindings.texts = {{"title", *title}, {"subtitle", *subtitle}};
    bed.Localizer.SetPhrase(game::Shop, "winter_sale_title", "Winter Sale");
  }

  // Declared before the bindings and therefore destroyed after them, since their handles refer to
  // nodes under this bed's canvas.
  ShopRewardTestBed bed;
  LTOPresentationComponents bindings;
  Engine::Image* banner = nullptr;
  Engine::Image* frame = nullptr;
  Engine::Image* ribbon = nullptr;
  Engine::Image* picture = nullptr;
  std::shared_ptr<Engine::Sprite> assetSprite;
  TextLabel* title = nullptr;
  TextLabel* subtitle = nullptr;
};

TEST_F(LTOPresentationComponentsTest, HtmlColoursParseOrAreLoggedAndSkipped) {
  struct Case {
    const char* value;
    std::optional<Engine::Color> color;  // none: not parsed, the asset's colour stays
  };
  // The short forms double each digit: the last 8 of #0F08 becomes 0x88, and 136 / 255 gives an
  // alpha of about 0.53. Two or five digits are refused, and so are digits without the leading
  // hash.
  const std::vector<Case> cases = {
      {"#F00", Engine::Color(1, 0, 0)},
      {"#0F08", Engine::Color(0, 1, 0, 0x88 / 255.0F)},
      {"#3366FF", Engine::Color(0x33 / 255.0F, 0x66 / 255.0F, 1)},
      {"#FFFFFF80", Engine::Color(1, 1, 1, 0x80 / 255.0F)},
      {"blue", Engine::Color(0, 0, 1)},
      {"#12", std::nullopt},
      {"#12345", std::nullopt},
      {"3366FF", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    // Undoes the previous case; otherwise a skipped colour would show the last parsed one instead
    // of the asset's.
    ribbon->SetColor(AssetColor);
    game::LTOPresentation presentation;
    (*presentation.mutable_colors())["accent"] = test.value;
    // A fresh sink for each case, made just before the call, keeps the counts below to this case's
    // own lines.
    const Engine::TestLogSink logs;
    bindings.SetPresentation(&presentation);
    EXPECT_EQ(ribbon->GetColor(), test.color.value_or(AssetColor));
    const std::string line = std::string("Failed to parse ") + test.value + " for accent";
    EXPECT_EQ(logs.Matching(line).size(), test.color ? 0U : 1U);
    // Together with the check above this shows that the parse failure is the sole error logged.
    EXPECT_EQ(logs.LinesAt(Engine::LogLevel::Error).size(), test.color ? 0U : 1U);
  }
}

TEST_F(LTOPresentationComponentsTest, ARecordChangesOnlyTheElementsItNames) {
  auto snow = Engine::Sprite::FromTexture(Engine::Texture::Create(4, 4));
  Engine::Assets::Main().Register("UI/Offers/Snow", snow);
  game::LTOPresentation presentation;
  (*presentation.mutable_colors())["main"] = "#FF000080";
  (*presentation.mutable_colors())["unbound"] = "#00FF00";
  (*presentation.mutable_sprites())["hero"] = "UI/Offers/Snow";
  game::LocalizationKey key;
  key.set_sheet(game::Shop);
  key.set_key("winter_sale_title");
  (*presentation.mutable_texts())["title"] = key;

  bindings.SetPresentation(&presentation);
  // The trailing 80 of #FF000080 is hexadecimal: 128 / 255, an alpha of about 0.50.
  const Engine::Color halfRed(1, 0, 0, 0x80 / 255.0F);
  EXPECT_EQ(banner->GetColor(), halfRed) << "every element bound to the name";
  EXPECT_EQ(frame->GetColor(), halfRed);
  EXPECT_EQ(ribbon->GetColor(), AssetColor) << "a name the record lacks keeps the asset's colour";
  EXPECT_EQ(picture->GetSprite(), snow) << "loaded within the call";
  EXPECT_EQ(title->Text(), "Winter Sale");
  EXPECT_EQ(subtitle->Text(), "Asset subtitle");
}

TEST_F(LTOPresentationComponentsTest, ABadColourStillLetsTheRestApplyAndNoRecordChangesNothing) {
  // Each kind of entry gets a value that cannot be used: a malformed colour, an unregistered
  // sprite path and an empty localisation key. The one good colour, accent, comes after the bad
  // ones in the binding list, so it proves that the loop goes on.
  game::LTOPresentation presentation;
  (*presentation.mutable_colors())["main"] = "#12";
  (*presentation.mutable_colors())["accent"] = "#00F";
  (*presentation.mutable_sprites())["hero"] = "UI/Offers/Missing";
  (*presentation.mutable_texts())["subtitle"] = game::LocalizationKey();
  const Engine::TestLogSink logs;
  bindings.SetPresentation(&presentation);
  EXPECT_EQ(logs.Matching("Failed to parse #12 for main").size(), 2U) << "once for each bound element";
  EXPECT_EQ(banner->GetColor(), AssetColor);
  EXPECT_EQ(ribbon->GetColor(), Engine::Color(0, 0, 1));
  EXPECT_EQ(picture->GetSprite(), assetSprite) << "a sprite that is not found leaves the image as it was";
  EXPECT_EQ(subtitle->Text(), "LocalizationKey NULL");
  EXPECT_EQ(title->Text(), "Asset title");

  // The ribbon keeps the blue from the call before, so a null record neither applies anything nor
  // resets to the asset's look.
  bindings.SetPresentation(nullptr);
  EXPECT_EQ(ribbon->GetColor(), Engine::Color(0, 0, 1));
}

}  // namespace
}  // namespace Vevidu::Game
