// Every reward dialog opened headless at each phone size with sample content
// and saved as a picture: nothing logged as an error, every button on
// screen and apart, and no label that shows a localization key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "features/rewards/presentation/ChestHelpDialog.h"
#include "features/rewards/presentation/ChestOpenedDialog.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/rewards/presentation/SingleTimeGrantDialog.h"
#include "features/rewards/presentation/testing/RewardPresentationTestBed.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"

namespace Vevidu::Game {
namespace {

using Bed = RewardPresentationTestBed;

game::Grant Make(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  return Bed::MakeGrant(type, subject, amount);
}

// One picture of a dialog: how it is opened and brought to the state shown.
struct Sample {
  // Also the start of the picture's file name, so it must differ between samples.
  std::string name;
  // The template path of the dialog, compared with the registered paths at the end of the test.
  // Several samples may share one.
  std::string path;
  std::function<void(Bed&)> open;
  // Ends what the sample left waiting, so no sequence outlives its test.
  std::function<void(Bed&)> finish = [](Bed&) {};
};

// Throws when the dialog is missing, so a sample that failed to open ends with a message and not
// with a null dereference.
template <class Dialog>
Dialog& Shown(Bed& bed) {
  auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>();
  if (dialogs.empty()) throw std::logic_error("The dialog did not open");
  return *dialogs.front();
}

// Three grants, one of them expiring after 5,400 seconds, which is an hour and a half, so the
// picture includes an item with a time limit.
std::vector<game::Grant> ChestGrants() {
  game::Grant expiring = Make(game::ExpiringResourceGrant, Bed::Gems, 3);
  expiring.set_expiring_seconds(5400);
  return {Make(game::ResourceGrant, Bed::Coins, 1500), Make(game::ResourceGrant, Bed::Gems, 25), expiring};
}

// Builds the list of pictures. Every dialog the feature registers needs at least one entry, or the
// comparison at the end of the test fails.
std::vector<Sample> Samples() {
  game::Grant discount = Make(game::DiscountedResourceGrant, Bed::Gems, 25);
  discount.set_expiring_seconds(3600);
  // A random grant has no fixed amount; the item has to show the range from 10 to 20 instead.
  game::Grant random = Make(game::RandomResourceGrant, Bed::Tickets, 0);
  random.set_min_amount(10);
  random.set_max_amount(20);
  // Five grants of different kinds, enough to fill both rows of the opened-chest dialog with two
  // and three items.
  const std::vector<game::Grant> five = {Make(game::ResourceGrant, Bed::Gems, 40),
                                         Make(game::ResourceGrant, Bed::Coins, 2500), discount, random,
                                         Make(game::LeagueScoreGrant, 0, 30)};
  // Makes an opener for one variant of the overlay. The inner lambda captures the two flags by
  // value because it is called long after this call has returned.
  const auto overlay = [](bool doubled, bool opened) {
    return [doubled, opened](Bed& bed) {
      // Set before Display, because the dialog reads the variant as soon as it is shown.
      if (doubled) bed.Variants[ChestOverlayDialog::DoubleRewardsExperiment] = 1;
      (void)ChestOverlayDialog::Display("gold", ChestGrants(), false);
      bed.Harness().Advance(1);
      // The closed sample stops here, with the chest still waiting for its tap.
      if (!opened) return;
      Shown<ChestOverlayDialog>(bed).ChestOverlay->OnTapToOpen();
      bed.Harness().Advance(3);
    };
  };
  // The overlay samples all leave the display sequence waiting for the player. This opens the
  // chest and collects, so the sequence ends before the bed is destroyed.
  const auto collect = [](Bed& bed) {
    TurnProgressChestOverlay& chest = *Shown<ChestOverlayDialog>(bed).ChestOverlay;
    chest.OnTapToOpen();
    bed.Harness().Advance(3);
    chest.OnCollectClicked();
    bed.Harness().Advance(2);
  };
  return {
      {"ChestOverlayDialog_closed", ChestOverlayDialogParameters::Asset, overlay(false, false), collect},
      {"ChestOverlayDialog_opened", ChestOverlayDialogParameters::Asset, overlay(false, true), collect},
      {"ChestOverlayDialog_claim_2x", ChestOverlayDialogParameters::Asset, overlay(true, true), collect},
      {"ChestOpenedDialog_three", ChestOpenedDialog::Asset,
       [](Bed& bed) {
         ChestOpenedDialog::Display(ChestGrants());
         bed.Harness().Advance(4);
       }},
      {"ChestOpenedDialog_five_w2e", ChestOpenedDialog::Asset,
       [five](Bed& bed) {
         // The callback does nothing, since only the layout with the watch-again button matters
         // for the picture.
         ChestOpenedDialog::DisplayWithWatchAgain(five, [] {});
         bed.Harness().Advance(5);
       }},
      {"ChestHelpDialog", ChestHelpDialogParameters::Asset,
       [](Bed& bed) {
         (void)ChestHelpDialog::Display();
         bed.Harness().Advance(1);
       }},
      {"SingleTimeGrantDialog", SingleTimeGrantDialogParams::Asset,
       [](Bed& bed) {
         (void)SingleTimeGrantDialog::Display(Bed::WelcomeGift);
         bed.Harness().Advance(1);
       }},
  };
}

// Buttons that are hidden, or sit under a hidden parent, take no part in the position checks.
std::vector<Engine::Node*> ActiveButtons(Bed& bed) {
  std::vector<Engine::Node*> buttons;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    if (button->GetNode().ActiveInHierarchy()) buttons.push_back(&button->GetNode());
  }
  return buttons;
}

// Labels whose text is a key the localizer did not have ("sheet:key") or an unfilled substitution.
std::vector<std::string> RawKeys(Bed& bed) {
  // A missing key shows as digits, a colon and an identifier, such as "12:welcome_title". A time
  // such as "12:30" does not match, because the part after the colon must start with a letter or
  // an underscore.
  static const std::regex missing("^[0-9]+:[A-Za-z_][A-Za-z0-9_]*$");
  static const std::regex unfilled("\\{[A-Za-z]+\\}");
  std::vector<std::string> raw;
  for (Engine::Label* label : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Label>()) {
    const std::string& text = label->Text();
    if (!label->GetNode().ActiveInHierarchy() || text.empty()) continue;
    // A missing key makes up the whole text, so that pattern must match all of it, while an
    // unfilled "{count}" can stand anywhere in a sentence and is searched for.
    if (std::regex_match(text, missing) || std::regex_search(text, unfilled))
      raw.push_back(label->GetNode().Path() + " = " + text);
  }
  return raw;
}

// First collects the dialog paths that installing the feature adds to the registry, then opens
// each sample at each size and runs the checks on it, and at the end compares the two sets of
// paths.
TEST(RewardPresentationScreensTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  std::set<std::string> registered;
  {
    UiTestBed ui;
    // Taken before the install, so dialogs already registered by others are not demanded from the
    // samples.
    const std::vector<std::string> before = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
    InstallRewardPresentation();
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Dialogs/")) {
      if (std::find(before.begin(), before.end(), path) == before.end()) registered.insert(path);
    }
  }
  std::set<std::string> sampled;
  const auto directory = Bed::ScreenshotDirectory("reward-presentation");
  for (const Sample& sample : Samples()) {
    sampled.insert(sample.path);
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      Bed bed({.width = size.width, .height = size.height});
      // The tall phone has a camera's cut-out at the top, 32 dp high.
      if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
      // Created before the dialog opens, so that errors logged while it is being built are caught
      // too.
      const Engine::TestLogSink logs;
      sample.open(bed);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      const std::vector<Engine::Node*> buttons = ActiveButtons(bed);
      EXPECT_FALSE(buttons.empty());
      // The inner loop starts after i, so each pair of buttons is compared once and no button with
      // itself.
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Engine::Rect rect = bed.Harness().Find(buttons[i]->Path()).ScreenRect();
        // Measured against the whole screen, not against the safe area set above.
        EXPECT_TRUE(Inside(rect, size)) << buttons[i]->Name() << " leaves the screen";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          const Engine::Rect other = bed.Harness().Find(buttons[j]->Path()).ScreenRect();
          // A full-screen button is a backdrop that catches taps, not a button beside others.
          if (rect.width >= static_cast<float>(size.width) || other.width >= static_cast<float>(size.width)) continue;
          EXPECT_FALSE(Overlap(rect, other)) << buttons[i]->Name() << " overlaps " << buttons[j]->Name();
        }
      }
      EXPECT_EQ(RawKeys(bed), std::vector<std::string>{});
      EXPECT_TRUE(bed.Harness().Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
      // As the player sees it: every check of the phone's scanner passes.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                               Engine::ScreenScan::Check::ValueRange})
        EXPECT_THAT(ScreenFindings(bed.Harness(), check), ::testing::IsEmpty());
      // Last of the steps on the dialog, since it may close what the picture and the scans need.
      sample.finish(bed);
      // The safe area belongs to the screen and not to the bed, so without this reset the cut-out
      // would carry over to the next size.
      Engine::Screen::SetSafeArea(std::nullopt);
    }
  }
  // Fails both ways: for a registered dialog without a sample and for a sample whose path was not
  // registered.
  EXPECT_EQ(sampled, registered) << "every registered dialog has a sample";
}

}  // namespace
}  // namespace Vevidu::Game
