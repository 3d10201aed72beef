/*
 * Runs each entry of a table of overlays and fly-ups at each size in kPhoneSizes: shows it,
 * advances the clock until it has settled, then checks it and writes a screenshot. Each pairing
 * builds its own player, UI bed and phrases, so one case's canvas is not the next one's. Templates
 * and the culture are set once for the whole run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/UiTemplates.h"
#include "ui/loading/AdBreakLoadingScreen.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/LeaguePointsFlyup.h"

namespace Vevidu::Game {
namespace {

struct Overlay {
  const char* path;
  // Shows the template; the overlays are then left to settle, the fly-ups caught in place.
  std::function<void()> show;
  // Seconds of test time between showing and checking; too long a value would catch a fly-up after
  // it has gone.
  double settle;
};

const std::vector<Overlay>& Overlays() {
  // Built once and read by reference; the lambdas capture nothing, so the same entry can be shown
  // again at each size.
  static const std::vector<Overlay> overlays = {
      {LoadingScreen::DefaultAsset,
       [] { LoadingScreen::Display("Creating your match", 0, 0, LoadingScreen::DefaultAsset); }, 0.6},
      {AdBreakLoadingScreen::Asset, [] { AdBreakLoadingScreen::Display(); }, 0.6},
      {FlyUpText::ResourceAsset, [] { FlyUpText::Play(KnownETs::PremiumCurrency, 12500, 0, false); }, 0.55},
      {FlyUpText::GenericAsset, [] { FlyUpText::PlayGeneric("You joined the team!", 0, true); }, 0.55},
      {LeaguePointsFlyup::Asset, [] { LeaguePointsFlyup::Play(1500, 0, false); }, 0.55},
  };
  return overlays;
}

TestContentPack Gems() {
  TestContentPack pack;
  game::EntityTemplate& gems = pack.Add(KnownETs::PremiumCurrency, "e_Coins", {game::Resource});
  gems.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
  // The test registers a drawn panel under this same path, so the two strings must change
  // together.
  gems.mutable_components()->mutable_asset()->mutable_icon()->set_path("Tests/RegistryGem");
  return pack;
}

std::string FileName(const std::string& path, ScreenSize size) {
  // The part after the last slash names the picture: "A/B" at 100x200 gives B_100x200.png, and
  // entries that share a last part would overwrite each other. A path with no slash is kept whole,
  // since npos + 1 wraps to 0.
  return path.substr(path.rfind('/') + 1) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) +
         ".png";
}

TEST(BusyOverlayRegistryTest, EveryOverlayShowsHeadlessAtEachPhoneSize) {
  RegisterUiTemplates();
  const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "overlays";
  std::filesystem::create_directories(screens);
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  for (const Overlay& overlay : Overlays()) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(std::string(overlay.path) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      PlayerTestBed player(Gems());
      UiTestBed bed({.width = size.width, .height = size.height});
      Engine::TemplateRegistry::Main().Register(
          "Tests/RegistryGem", [](Engine::NodeBuilder& root) { root.Panel(Engine::Color(0.35F, 0.75F, 0.95F), 30); });
      Common::FakeLocalizer localizer;
      localizer.SetPhrase(game::General, "loading_title_generic", "Loading");
      localizer.SetPhrase(game::General, "adbreakloadingscreen_thanks", "Une courte pause, puis la partie reprend.");
      Engine::TestLogSink logs;
      ASSERT_TRUE(Engine::TemplateRegistry::Main().Has(overlay.path));
      overlay.show();
      bed.Harness.Advance(overlay.settle);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      // The phrase differs from the English text built into the template, so a match proves the
      // label was localised. Wrapping the path in std::string compares characters, not pointers.
      if (std::string(overlay.path) == AdBreakLoadingScreen::Asset)
        EXPECT_EQ(bed.Harness.Find("**/AdBreakLoadingScreen/Panel/Thanks").Text(),
                  "Une courte pause, puis la partie reprend.")
            << "in the player's language";
      if (LoadingScreen* live = LoadingScreen::Instance()) {
        // The shade covers the whole screen, so nothing beneath takes a touch.
        const Engine::Rect shade = bed.Harness.Find(live->GetNode().Path() + "/Shade").ScreenRect();
        EXPECT_NEAR(shade.width, size.width, 0.5);
        EXPECT_NEAR(shade.height, size.height, 0.5);
      }
      EXPECT_TRUE(bed.Harness.Screenshot(screens / FileName(overlay.path, size)));
      // Does nothing when no loading screen is live; otherwise it clears the live reference, so
      // that the next Display builds an overlay and does not retitle this one.
      LoadingScreen::HideImmediate();
    }
  }
  Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace Vevidu::Game
