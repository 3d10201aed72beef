// Every dialog of the reward screens and the promotion-code entry, opened
// headless at each phone size with sample content and saved as a picture:
// nothing logged as an error, every button on screen and apart, and no
// label that shows a localization key instead of its text.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "features/analytics/AnalyticsDialogTemplates.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/testing/ShopRewardTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using Bed = ShopRewardTestBed;

game::Grant Make(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  return Bed::MakeGrant(type, subject, amount);
}

// One picture of a dialog: how it is opened, and what is done once it is up.
struct Sample {
  std::string name;
  std::string path;
  std::function<void(Bed&)> open;
};

// Builds the cases to picture. The bundle mixes grant kinds in one celebration: plain and expiring
// resources, a discount, ad-free time, a tile style and a random amount. Two dialogs appear twice,
// in different states, under the same asset path.
std::vector<Sample> Samples() {
  game::Grant expiring = Make(game::ExpiringResourceGrant, Bed::Tickets, 3);
  // 7200 seconds are 2 hours; the discount below gets 5400, which is an hour and a half.
  expiring.set_expiring_seconds(7200);
  game::Grant discount = Make(game::DiscountedResourceGrant, Bed::Gems, 30);
  discount.set_expiring_seconds(5400);
  game::Grant random = Make(game::RandomResourceGrant, Bed::Tickets, 0);
  // The grant's own amount is 0; the range from 10 to 25 carries the quantity.
  random.set_min_amount(10);
  random.set_max_amount(25);
  const std::vector<game::Grant> bundle = {Make(game::ResourceGrant, Bed::Gems, 40),
                                           Make(game::ExtendAdFreeGrant, 0, 2880),
                                           Make(game::ResourceGrant, KnownETs::PremiumCurrency, 2500),
                                           expiring,
                                           discount,
                                           Make(game::TileStyleGrant, Bed::TileStyle, 1),
                                           random};
  return {
      {"IAPCelebrationDialog_bundle", IAPCelebrationDialog::Asset,
       [bundle](Bed&) { (void)IAPCelebrationDialog::Display(bundle, true); }},
      {"IAPCelebrationDialog_single", IAPCelebrationDialog::Asset,
       [](Bed&) { (void)IAPCelebrationDialog::Display(KnownETs::PremiumCurrency, 50, false); }},
      {"PromotionCodeEntryDialog", PromotionCodeEntryDialogParams::Asset,
       [](Bed&) { (void)PromotionCodeEntryDialog::Display(); }},
      {"PromotionCodeEntryDialog_error", PromotionCodeEntryDialogParams::Asset,
       [](Bed& bed) {
         (void)PromotionCodeEntryDialog::Display();
         // The result of Display is dropped, so the open dialog is found through the UI root.
         auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<PromotionCodeEntryDialog>();
         ASSERT_FALSE(dialogs.empty());
         dialogs.front()->UpdateErrorLabel(1004);  // no text of its own: the generic error
       }},
  };
}

std::vector<Engine::Node*> ActiveButtons(Bed& bed) {
  std::vector<Engine::Node*> buttons;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    // A button under an inactive parent counts as hidden too, so it takes no part in the position
    // and overlap checks.
    if (button->GetNode().ActiveInHierarchy()) buttons.push_back(&button->GetNode());
  }
  return buttons;
}

// Labels whose text is a key: a phrase the localizer did not have ("sheet:key"),
// a key of the baked sheets, or a substitution left unfilled.
std::vector<std::string> RawKeys(Bed& bed) {
  // Matches a whole text such as "12:some_key", so a sentence that merely contains a colon passes.
  static const std::regex missing("^[0-9]+:[a-z0-9_]+$");
  // Searched anywhere in the text: "{num} days" is reported, while "{0}" is not, as only letters
  // count between the braces.
  static const std::regex unfilled("\\{[A-Za-z]+\\}");
  std::vector<std::string> raw;
  for (Engine::Label* label : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Label>()) {
    const std::string& text = label->Text();
    if (!label->GetNode().ActiveInHierarchy() || text.empty()) continue;
    // HasKey gets the complete label text, so a real phrase is reported only if it equals a key of
    // the General or Shop sheet.
    const bool key = std::regex_match(text, missing) || std::regex_search(text, unfilled) ||
                     bed.Localizer.HasKey(game::General, text) || bed.Localizer.HasKey(game::Shop, text);
    if (key) raw.push_back(label->GetNode().Path() + " = " + text);
  }
  return raw;
}

// First collects the dialog paths that the two register functions add, then opens each sample at
// each phone size in a new bed, and finally compares the two sets of paths.
TEST(ShopRewardScreensTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  std::set<std::string> registered;
  {
    UiTestBed ui;
    // Taken before registration, so dialogs that were already there are left out and need no
    // sample here.
    const std::vector<std::string> before = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
    RegisterShopRewardTemplates();
    RegisterAnalyticsDialogTemplates();
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Dialogs/")) {
      if (std::find(before.begin(), before.end(), path) == before.end()) registered.insert(path);
    }
  }
  std::set<std::string> sampled;
  const auto directory = Bed::ScreenshotDirectory("shop-rewards");
  for (const Sample& sample : Samples()) {
    // A set, so the two samples of one dialog count once in the final comparison.
    sampled.insert(sample.path);
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      // Each combination gets its own bed, so a dialog opened by one sample is not on screen for
      // the next.
      Bed bed({.width = size.width, .height = size.height});
      RegisterAnalyticsDialogTemplates();
      // Created after the setup and before the dialog opens, so the error check covers the opening
      // and the time advanced after it.
      const Engine::TestLogSink logs;
      sample.open(bed);
      bed.UI.Harness.Advance(4);  // past every reveal
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      const std::vector<Engine::Node*> buttons = ActiveButtons(bed);
      // Without this check a dialog that shows no button would pass the loops below without
      // testing anything.
      EXPECT_FALSE(buttons.empty());
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Engine::Rect rect = bed.UI.Harness.Find(buttons[i]->Path()).ScreenRect();
        EXPECT_TRUE(Inside(rect, size)) << buttons[i]->Name() << " leaves the screen";
        // Starting at i + 1 compares each pair once and no button with itself: 3 buttons make 3
        // comparisons.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          EXPECT_FALSE(Overlap(rect, bed.UI.Harness.Find(buttons[j]->Path()).ScreenRect()))
              << buttons[i]->Name() << " overlaps " << buttons[j]->Name();
        }
      }
      EXPECT_EQ(RawKeys(bed), std::vector<std::string>{});
      // The file name joins sample name and size, so sample names must differ or one picture would
      // replace another.
      EXPECT_TRUE(bed.UI.Harness.Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
    }
  }
  // Equality works both ways: a newly registered dialog without a sample fails, and so does a
  // sample whose path these functions did not add.
  EXPECT_EQ(sampled, registered) << "every registered dialog has a sample";
}

}  // namespace
}  // namespace Vevidu::Game
