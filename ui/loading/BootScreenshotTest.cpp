/*
 * Renders the boot screens off their templates, saves a picture of them for people to look at, and
 * checks pixels, texts and scanner findings. Each case builds a fresh test bed and a fake shell,
 * instantiates a template on the system canvas, sets its Build and then fills or shows it. The
 * popup tests also set the process's culture and load that language's sheet before they fetch any
 * text, and reset the culture at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/loading/PanicPopup.h"
#include "ui/testing/FakeBootShell.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Runs two frames, so that what the test has just set is on screen, and writes a file such as
// "boot_panic_update_fr_" followed by the size's name. The language and size belong in the name,
// or one case would overwrite another's picture.
void Save(Engine::Harness& harness, const std::string& what, const ScreenSize& size) {
  harness.Frame(2);
  auto png = Testing::OutputDirectory() / ("boot_" + what + "_" + size.Name() + ".png");
  EXPECT_TRUE(harness.Screenshot(png)) << png;
  EXPECT_TRUE(std::filesystem::exists(png));
}

// The pixel colour at a point given in fractions of the screen (from the bottom-left).
Engine::Color At(Engine::Harness& harness, float x, float y) {
  // Fractions must stay below 1, since 1 would give an index one past the last pixel. In an image
  // 1080 wide, x = 0.02 gives 21.6 and so column 21.
  const Engine::RgbaImage pixels = harness.Pixels();
  return pixels.PixelAt(static_cast<int>(x * static_cast<float>(pixels.width)),
                        static_cast<int>(y * static_cast<float>(pixels.height)));
}

TEST(BootScreenshotTest, TheMainLoadingScreenAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    UiTestBed bed({.width = size.width, .height = size.height, .raster = true});
    FakeBootShell shell;
    shell.Version = "1.4.007";
    Engine::Node& node = Testing::Instantiate("UI/Loading/MainLoadingScreen", *bed.Bindings.UI.SystemCanvas);
    auto* screen = node.GetComponent<MainLoadingScreen>();
    // The shell stands in for the real build information, and the screen is given it before any
    // frame runs.
    screen->Build = &shell;
    screen->LoadingBar->SetFillAmount(0.4F);
    screen->PercentProgress->SetText("40%");
    screen->CurrentTaskLabel->SetText("Preparing the content");
    Save(bed.Harness, "main_loading", size);
    // The backdrop fills the corners, the gold logo the middle.
    const Engine::Color corner = At(bed.Harness, 0.02F, 0.98F);
    // Both stripe colours of the backdrop have more blue than red (0.45 against 0.16 and 0.58
    // against 0.22), so the check holds whichever stripe lies under the point.
    EXPECT_GT(corner.b, corner.r) << size.Name();
    const Engine::Color logo = At(bed.Harness, 0.25F, 0.53F);
    // The logo's gold has a red of 0.98 and the backdrop's stripes reach 0.22 at most, so 0.8
    // tells them apart.
    EXPECT_GT(logo.r, 0.8F) << size.Name();
  }
}

// The percentage sits over the bar: it reads over the empty track and over the fill alike.
TEST(BootScreenshotTest, ThePercentageReadsHoweverFarTheBarHasFilled) {
  // The label is centred on the bar, so these values put it over the empty track, across the edge
  // of the fill, and over the fill.
  for (const float filled : {0.05F, 0.5F, 0.95F}) {
    SCOPED_TRACE(filled);
    UiTestBed bed({.width = 1080, .height = 1920, .raster = true});
    FakeBootShell shell;
    Engine::Node& node = Testing::Instantiate("UI/Loading/MainLoadingScreen", *bed.Bindings.UI.SystemCanvas);
    auto* screen = node.GetComponent<MainLoadingScreen>();
    screen->Build = &shell;
    screen->LoadingBar->SetFillAmount(filled);
    screen->PercentProgress->SetText(std::to_string(static_cast<int>(filled * 100)) + "%");
    bed.Harness.Frame(2);
    EXPECT_THAT(ScreenFindings(bed.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

// As a player meets it, in each language: every check of the phone's scanner
// passes, so each button takes a finger's tap and every text reads.
TEST(BootScreenshotTest, ThePanicPopupsAtEachPhoneSize) {
  // One way to open the popup: the solution offered, whether the shell reports a release build,
  // and whether ShowAsError is used instead of Show. The name goes into the picture's file name
  // and the failure trace.
  struct Popup {
    const char* name;
    PanicSolution solution;
    bool release;
    bool asError;
  };
  const Popup popups[] = {
      {"panic_update", PanicSolution::Update, true, false},
      {"panic_restart", PanicSolution::Restart, true, false},
      {"panic_restart_developer", PanicSolution::Restart, false, false},
      {"panic_error_developer", PanicSolution::Restart, false, true},
  };
  for (const std::string language : {"en-US", "fr"}) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(language));
    Common::FakeLocalizer localizer;
    // Each language has its own folder beside the default sheets' folder, hence the step up. The
    // localizer must be filled before the two texts below are looked up.
    Testing::LoadBakedSheet(localizer, game::System, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / language);
    const std::string header = Common::Loc::alize(game::System, "disk_full_header");
    const std::string body = Common::Loc::alize(game::System, "disk_full_body");
    for (const ScreenSize& size : kWalkSizes) {
      for (const Popup& p : popups) {
        SCOPED_TRACE(std::string(p.name) + " " + language + " " + size.Name());
        // A new bed for each popup keeps the previous one out of the picture and the scan.
        UiTestBed bed({.width = size.width, .height = size.height, .raster = true});
        FakeBootShell shell;
        shell.ReleaseBuild = p.release;
        auto* popup =
            Testing::Instantiate("UI/Loading/PanicPopup", *bed.Bindings.UI.SystemCanvas).GetComponent<PanicPopup>();
        popup->Build = &shell;
        if (p.asError) {
          popup->ShowAsError(header, body, body, p.solution);
        } else {
          popup->Show(header, body, body, p.solution);
        }
        Save(bed.Harness, std::string(p.name) + "_" + language, size);
        // The shade darkens the whole screen around the panel.
        const Engine::Color edge = At(bed.Harness, 0.02F, 0.5F);
        // With plain alpha blending the shade adds 0.85 × (0.05 + 0.04 + 0.10), about 0.16, to the
        // sum of the channels. The limit of 0.6 leaves room for the little that shows through, and
        // fails if the shade is missing over a bright background.
        EXPECT_LT(edge.r + edge.g + edge.b, 0.6F);
        EXPECT_THAT(EveryScreenFinding(bed.Harness), ::testing::IsEmpty());
      }
    }
  }
  // The culture outlives the test, so without this later tests would run in French. A failed
  // EXPECT does not leave the function, so the reset is still reached.
  Common::CultureInfo::ResetCurrentCulture();
}

// The developer's form of the error in each language: the header names the type with the language's own spacing
// ("Type : " in French), and the reset and log buttons below the panel speak it too.
TEST(BootScreenshotTest, TheErrorFormSpeaksThePlayersLanguage) {
  // The expected texts are written out here instead of being read from the sheets, so a missing or
  // changed translation fails the test.
  const struct {
    const char* language;
    const char* header;
    const char* reset;
    const char* upload;
  } cases[] = {
      {"en-US", "Type: Storage is full", "Reset", "Upload logs"},
      {"fr", "Type\u00A0: Stockage plein", "Réinitialiser", "Envoyer les journaux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(c.language));
    Common::FakeLocalizer localizer;
    Testing::LoadBakedSheet(localizer, game::System, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / c.language);
    UiTestBed bed({.width = 540, .height = 960, .raster = true});
    FakeBootShell shell;
    shell.ReleaseBuild = false;
    auto* popup =
        Testing::Instantiate("UI/Loading/PanicPopup", *bed.Bindings.UI.SystemCanvas).GetComponent<PanicPopup>();
    popup->Build = &shell;
    const std::string body = Common::Loc::alize(game::System, "disk_full_body");
    popup->ShowAsError(Common::Loc::alize(game::System, "disk_full_header"), body, body, PanicSolution::Restart);
    Save(bed.Harness, std::string("panic_error_type_") + c.language, {540, 960});
    // The paths start from the popup's own node: the header lies inside the panel, while the two
    // developer buttons are its siblings.
    const std::string root = popup->GetNode().Path();
    EXPECT_EQ(bed.Harness.Find(root + "/Panel/Header").Text(), c.header);
    EXPECT_EQ(bed.Harness.Find(root + "/ResetButton/Text").Text(), c.reset);
    EXPECT_EQ(bed.Harness.Find(root + "/UploadLogsButton/Text").Text(), c.upload);
    EXPECT_TRUE(bed.Harness.Find(root + "/ResetButton").Visible()) << "a developer build offers the reset";
    EXPECT_THAT(EveryScreenFinding(bed.Harness), ::testing::IsEmpty());
  }
  Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace Vevidu::Game
