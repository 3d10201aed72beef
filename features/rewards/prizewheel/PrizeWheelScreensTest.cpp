// Every wheel dialog headless at the phone sizes: each opens without errors,
// its shown buttons stay on screen and apart, no label shows a raw
// localization key, and its picture is saved, before a spin and while the
// wheel turns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Button.h"
#include "features/rewards/prizewheel/GameFinishedPrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheelItemUI.h"
#include "features/rewards/prizewheel/testing/PrizeWheelTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::PrizeWheelTestBed;

struct WheelScreen {
  const char* name;
  std::function<void()> open;
  // Taps that bring the dialog to the state pictured second (the wheel turning).
  const char* spinButton;
};

std::vector<WheelScreen> Screens() {
  return {
      {"PrizeWheelDialog",
       [] { PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, false, false, false, false); },
       "**/SpinButton"},
      {"DeluxeCpmPrizeWheelDialog",
       [] { PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheelHighCpm, true, false, true, false, false); },
       "**/SpinButton"},
      {"IapPrizeWheelDialog",
       [] { PrizeWheelDialog::Display(KnownETs::PrizeWheelIapNonPayer, false, false, false, true, false); },
       "**/BuyButton"},
      {"DeluxePrizeWheelDialog", [] { GameFinishedPrizeWheelDialog::DisplayGameFinished(); }, "**/SpinButton"},
      {"InfinitePrizeWheelDialog",
       [] { PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, true, false, false, false); },
       "**/FreeSpinButton"},
  };
}

// Shown buttons that leave the screen or overlap another shown button.
std::vector<std::string> ButtonFaults(PrizeWheelTestBed& bed, ScreenSize size) {
  std::vector<std::pair<std::string, Engine::Rect>> shown;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    const Engine::NodeQuery query({&node}, &bed.UI.Harness.Shown());
    if (query.Visible()) shown.emplace_back(node.Path(), query.ScreenRect());
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!Inside(shown[i].second, size)) faults.push_back(shown[i].first + " leaves the screen");
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(shown[i].second, shown[j].second)) faults.push_back(shown[i].first + " overlaps " + shown[j].first);
    }
  }
  return faults;
}

// Labels that show a key the localizer did not know ("<sheet>:<key>").
std::vector<std::string> RawKeys(PrizeWheelTestBed& bed) {
  std::vector<std::string> raw;
  for (TextLabel* label : bed.UI.Bindings.UI.Root->GetComponentsInChildren<TextLabel>()) {
    const std::string text = label->Text();
    const auto colon = text.find(':');
    if (colon != std::string::npos && colon > 0 && colon < 3 && text.find(' ') == std::string::npos)
      raw.push_back(text);
  }
  return raw;
}

// The findings on the wedges' cards; a disc turned off its rest stands nearer the dialog's buttons.
std::vector<std::string> WedgeFindings(PrizeWheelTestBed& bed, Engine::ScreenScan::Check check) {
  std::vector<std::string> onWedges;
  for (const std::string& finding : ScreenFindings(bed.UI.Harness, check)) {
    if (finding.find("/Wedge/") != std::string::npos) onWedges.push_back(finding);
  }
  return onWedges;
}

// Frames until two in a row pose alike, as a walk's screen check waits for them; whether they did within
// a few seconds.
bool ComesToRest(PrizeWheelTestBed& bed) {
  bed.UI.Harness.Frame();
  Engine::ScreenScan::Pose last = Engine::ScreenScan::PoseOf(bed.UI.Harness.Shown());
  for (int frame = 0; frame < 180; ++frame) {
    bed.UI.Harness.Frame();
    Engine::ScreenScan::Pose now = Engine::ScreenScan::PoseOf(bed.UI.Harness.Shown());
    if (now == last) return true;
    last = std::move(now);
  }
  return false;
}

void LoadFrench(PrizeWheelTestBed& bed) {
  const auto french = std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr";
  for (const auto sheet : {game::General, game::Shop}) Testing::LoadBakedSheet(bed.Localizer, sheet, french);
}

// Each wheel at rest, as a player reads it before a spin, in both languages at the walks' four sizes.
TEST(PrizeWheelScreensTest, EveryWheelDialogOpensAndTurnsAtEachPhoneSize) {
  for (const WheelScreen& screen : Screens()) {
    for (const std::string language : {"en-US", "fr"}) {
      for (const ScreenSize size : kWalkSizes) {
        SCOPED_TRACE(std::string(screen.name) + " in " + language + " at " + size.Name());
        // Frames are only listed; a picture draws the last one.
        PrizeWheelTestBed bed({.width = size.width, .height = size.height});
        if (language == "fr") LoadFrench(bed);
        Engine::TestLogSink logs;
        screen.open();
        bed.Run(0.5);
        ASSERT_TRUE(ComesToRest(bed));
        ASSERT_TRUE(bed.Exists(std::string("**/") + screen.name + "/Panel"));
        EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
        EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
        EXPECT_EQ(RawKeys(bed), std::vector<std::string>{});
        // As the player sees the wheel at rest: every check of the phone's scanner passes.
        for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                                 Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                                 Engine::ScreenScan::Check::ValueRange})
          EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
        const auto directory = PrizeWheelTestBed::ScreenshotDirectory();
        const std::string named = std::string(screen.name) + "_" + language + "_" + size.Name();
        EXPECT_TRUE(bed.UI.Harness.Screenshot(directory / (named + ".png")));
        ASSERT_TRUE(bed.Click(screen.spinButton));
        bed.Run(1.5);
        EXPECT_TRUE(bed.UI.Harness.Screenshot(directory / (named + "_spinning.png")));
        bed.Run(5);  // the spin ends, so nothing waits on it when the world goes
      }
    }
  }
}

// A chest prize shows its chest with its amount beside it: on a wedge turned any way across the disc the
// chest hides no part of the amount, and the amount still reads as the chest's.
TEST(PrizeWheelScreensTest, AChestStandsBesideItsAmountOnAWedgeTurnedAnyWay) {
  const std::vector<std::pair<std::string, ScreenSize>> screens = {{"en-US", {540, 960}},
                                                                   {"en-US", kPhoneSizes[0]},
                                                                   {"en-US", kPhoneSizes[1]},
                                                                   {"en-US", kPhoneSizes[2]},
                                                                   {"fr", {540, 960}}};
  for (const auto& [language, size] : screens) {
    PrizeWheelTestBed bed({.width = size.width, .height = size.height});
    if (language == "fr") LoadFrench(bed);
    PrizeWheelDialog::Display(KnownETs::PrizeWheelIapNonPayer, false, false, false, true, false);
    bed.Run(0.5);
    Engine::Node& root = *bed.UI.Bindings.UI.Root;
    for (PrizeWheelItemUI* wedge : root.GetComponentsInChildren<PrizeWheelItemUI>()) {
      wedge->ChestSwitch->SetState("gold");
      wedge->amountText->SetText("x10");
    }
    // Eight wedges stand 45 degrees apart, so these turns bring a wedge to every eighth of a quarter turn;
    // the wheel comes to rest last, as the picture shows it.
    for (const float degrees : {11.25F, 22.5F, 33.75F, 0.0F}) {
      SCOPED_TRACE(language + " at " + size.Name() + " turned " + std::to_string(degrees));
      root.GetComponentInChildren<PrizeWheel>()->wedgeContainer->Rect().SetLocalEulerAngles({0, 0, degrees});
      bed.Run(0.1);
      for (const auto check : kEveryScreenCheck) EXPECT_THAT(WedgeFindings(bed, check), ::testing::IsEmpty());
    }
    EXPECT_TRUE(bed.UI.Harness.Screenshot(PrizeWheelTestBed::ScreenshotDirectory() /
                                          ("IapPrizeWheelDialog_chests_" + language + "_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
