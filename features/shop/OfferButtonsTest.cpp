// The home screen's offer strip and progressive offer button, headless.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "features/shop/LTOHUD.h"
#include "features/shop/LTOHUDButton.h"
#include "features/shop/LTOPromptDialog.h"
#include "features/shop/ProgressiveHUDButton.h"
#include "features/shop/ProgressiveIAPDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/store/lto/LTOCommands.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/LTOHUDWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;

// What each group of the strip shows: the offer of its button, 0 for its filler, -1 for nothing.
std::vector<std::int32_t> Groups(const LTOHUD& strip) {
  std::vector<std::int32_t> shown;
  for (const LTOHUD::LayoutGroup& group : strip.EventLayoutGroups) {
    // Stays -1 unless an active child turns out to be a button or a filler.
    std::int32_t what = -1;
    for (Engine::Node* child : group.container->Children()) {
      // A node marked for destruction can still be among the children, so it is skipped along with
      // the inactive ones.
      if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
      if (auto* button = child->GetComponent<LTOHUDButton>()) what = button->State().entity_template_id();
      // A filler counts only while nothing else was found, and a button overwrites a 0, so the
      // offer wins whichever child comes first.
      if (child->GetComponent<LTOHUDWidget>() != nullptr && what == -1) what = 0;
    }
    shown.push_back(what);
  }
  return shown;
}

LTOHUD* Strip(OfferDialogTestBed& bed, bool allInFirstGroup = false) {
  Engine::Node* node = bed.Instantiate("UI/LTO/LTOHUD");
  if (node == nullptr) return nullptr;
  auto* strip = node->GetComponent<LTOHUD>();
  // Set right after instantiation, before the caller runs any frames.
  strip->AllInFirstGroup = allInFirstGroup;
  return strip;
}

TEST(LTOHUDTest, BeforeTheOfferManagerIsReadyEveryGroupShowsItsFiller) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  LTOHUD* strip = Strip(bed);
  ASSERT_NE(strip, nullptr);
  // The offer is already running at this point, so the fillers are due to the offer manager not
  // being ready and not to a lack of offers.
  bed.shop.Frames(3);
  EXPECT_FALSE(strip->ltoEnabled);
  EXPECT_EQ(Groups(*strip), (std::vector<std::int32_t>{0, 0, 0}));
  bed.MakeOffersReady();
  // The same strip picks up the change over the next frames, without being built again.
  bed.shop.Frames(2);
  EXPECT_TRUE(strip->ltoEnabled);
  EXPECT_EQ(Groups(*strip), (std::vector<std::int32_t>{Content::SingleOffer, 0, 0}));
}

TEST(LTOHUDTest, TheOffersOfLowestPriorityTakeTheGroupsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> running;
    bool allInFirstGroup;
    std::vector<std::int32_t> groups;
  };
  // In the first case the offers are started in the reverse of the expected order, so the groups
  // cannot simply be following the start order. The fourth, EmptyMultiOffer, finds no group left.
  const std::vector<Case> cases = {
      {"four offers in three groups",
       {Content::EmptyMultiOffer, Content::MultiOffer, Content::HolidayOffer, Content::SingleOffer},
       false,
       {Content::SingleOffer, Content::HolidayOffer, Content::MultiOffer}},
      {"one offer", {Content::HolidayOffer}, false, {Content::HolidayOffer, 0, 0}},
      {"all in the first group, at most one",
       {Content::MultiOffer, Content::HolidayOffer},
       true,
       {Content::HolidayOffer, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so offers started for one do not run on into the next.
    OfferDialogTestBed bed;
    for (const std::int32_t offer : c.running) ASSERT_TRUE(bed.StartOffer(offer));
    LTOHUD* strip = Strip(bed, c.allInFirstGroup);
    ASSERT_NE(strip, nullptr);
    bed.MakeOffersReady();
    bed.shop.Frames(2);
    EXPECT_EQ(Groups(*strip), c.groups);
    // One button for each group at most: four running offers give 3, one gives 1, and the
    // first-group mode gives 1 even with two running.
    EXPECT_EQ(strip->CurrentLTOButtons.size(), c.allInFirstGroup ? 1U : std::min<std::size_t>(3, c.running.size()));
  }
}

TEST(LTOHUDTest, AnEmptyHudPathUsesTheDefaultButtonAndABoughtOfferGivesWayToAFiller) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::HolidayOffer));
  LTOHUD* strip = Strip(bed);
  bed.MakeOffersReady();
  bed.shop.Frames(2);
  // Checked before the operator[] below, which on a standard map would add an empty entry for a
  // missing offer.
  ASSERT_TRUE(strip->CurrentLTOButtons.contains(Content::HolidayOffer));
  Engine::Node* button = strip->CurrentLTOButtons[Content::HolidayOffer].Get();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<LTOHUDButton>()->discountLabel->Text(), "50% OFF");
  EXPECT_FALSE(button->GetComponent<LTOHUDButton>()->timeRemainingLabel->Text().empty());
  // Marks the offer complete directly, with no store purchase, and the strip has to notice by
  // itself within the next frames.
  ASSERT_TRUE(bed.Bed().Run(MarkLTOCompleteCommand::Create(Content::HolidayOffer, true)).successful());
  bed.shop.Frames(3);
  EXPECT_TRUE(strip->CurrentLTOButtons.empty());
  EXPECT_EQ(Groups(*strip), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(LTOHUDButtonTest, ATapOpensTheOffersDialog) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  LTOHUD* strip = Strip(bed);
  bed.MakeOffersReady();
  bed.shop.Frames(2);
  ASSERT_EQ(strip->CurrentLTOButtons.size(), 1U);
  // The tap goes to the button's node path through the UI harness, not to a handler, so the button
  // must really be reachable on screen.
  ASSERT_TRUE(bed.shop.ui.Harness.Tap(strip->CurrentLTOButtons.begin()->second->Path()));
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<LTOPromptDialog>(), nullptr);
  // The asset name is the one resolved from the offer's presentation, or the default; either way
  // it shows which kind of dialog opened.
  EXPECT_EQ(bed.Live<LTOPromptDialog>()->BaseParameters()->AssetName, "UI/Dialogs/LTOPromptDialog");
}

// The offer's discount, however the content words it, stays inside the button's face.
TEST(LTOHUDButtonTest, TheDiscountFitsTheFace) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  LTOHUD* strip = Strip(bed);
  bed.MakeOffersReady();
  bed.shop.Frames(2);
  ASSERT_EQ(strip->CurrentLTOButtons.size(), 1U);
  auto* button = strip->CurrentLTOButtons.begin()->second->GetComponent<LTOHUDButton>();
  // The wordings grow from short to long, and each is written straight to the label, so the check
  // does not depend on what the content says today.
  for (const char* discount : {"60% OFF", "-50 %", "Save 75 percent today"}) {
    button->discountLabel->SetText(discount);
    // Frames run before the scan so that the layout reflects the new text.
    bed.shop.Frames(2);
    EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty())
        << discount;
  }
}

// The offers' discounts as the French sheet words them, key and phrase.
std::vector<std::pair<std::string, std::string>> FrenchDiscounts() {
  // The French sheet lies in a sibling of the configured sheets directory. If it cannot be opened
  // the list comes back empty, which the caller asserts against.
  std::ifstream sheet(std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / "fr" / "IAPLocalizationSheet.txt");
  std::vector<std::pair<std::string, std::string>> discounts;
  const std::string suffix = "_discount";
  for (std::string line; std::getline(sheet, line);) {
    const std::size_t equals = line.find('=');
    // Skips lines without an equals sign and those whose key is shorter than the 9 characters of
    // the suffix: title= has its sign at 5 and is passed over, single_discount= has it at 15 and
    // goes on to the suffix test.
    if (equals == std::string::npos || equals < suffix.size()) continue;
    const std::string key = line.substr(0, equals);
    // The phrase is everything after the first equals sign, so a phrase may contain further ones.
    if (key.ends_with(suffix)) discounts.emplace_back(key, line.substr(equals + 1));
  }
  return discounts;
}

// The offers HUD at rest on the feature bar, its discount in each of the French sheet's words: the words read on the
// button's face at each size.
TEST(LTOHUDButtonTest, TheFrenchDiscountsReadOnTheBarAtEachSize) {
  OfferDialogTestBed bed(true);
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(bed.shop.ui.UI, false);
  ASSERT_NE(bar, nullptr);
  bar->ShowImmediate();
  bed.MakeOffersReady();
  bed.shop.Frames(3);
  auto* button = bed.shop.ui.Bindings.UI.FeatureBarCanvas->GetComponentInChildren<LTOHUDButton>();
  ASSERT_NE(button, nullptr) << "the offer's button on the bar";
  const auto discounts = FrenchDiscounts();
  // Without this an unreadable sheet would leave the loops with nothing to check and the test
  // would pass.
  ASSERT_FALSE(discounts.empty());
  for (const auto& [key, discount] : discounts) {
    // The phrase is changed in the localizer as well as on the label, so a button that looks this
    // key up again during the frames gets the same words.
    bed.shop.localizer.SetPhrase(game::IAPLocalizationSheet, "single_discount", discount);
    button->discountLabel->SetText(discount);
    // Three sizes share the 9:16 shape at growing resolution; 1080x2400 is a taller 9:20 screen.
    for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
      SCOPED_TRACE(key + " at " + std::to_string(width) + "x" + std::to_string(height));
      bed.shop.ui.Harness.SetScreenSize(width, height);
      bed.shop.Frames(2);
      // Visibility and text are asserted before the scan, since a hidden label or one with other
      // words could give no findings and prove nothing about this discount.
      ASSERT_TRUE(bed.shop.ui.Harness.Find(button->discountLabel->GetNode().Path()).Visible());
      ASSERT_EQ(button->discountLabel->Text(), discount);
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    }
  }
}

TEST(ProgressiveHUDButtonTest, ItsLabelSaysWhetherTheNextStepIsFreeAndItHidesWhenTheLadderIsDone) {
  OfferDialogTestBed bed;
  Engine::Node* node = bed.Instantiate("UI/LTO/ProgressiveHUDButton");
  ASSERT_NE(node, nullptr);
  auto* button = node->GetComponent<ProgressiveHUDButton>();
  bed.shop.Frames(2);
  // The label follows each claim through the claim event.
  const std::vector<std::string> labels = {"Free gift", "Free gift", "Offers", "Free gift", "Free gift"};
  // Five steps, checked before each climb: the third, at index 2, is the one that is not free and
  // reads Offers.
  for (std::size_t step = 0; step < labels.size(); ++step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(button->CanShow());
    EXPECT_EQ(button->label->Text(), labels[step]);
    // Claims the current step; the frames after it let the button take up the change before the
    // next check.
    bed.ClimbLadder();
    bed.shop.Frames(2);
  }
  EXPECT_FALSE(button->CanShow()) << "the ladder is done";
  // With no step left the label falls back to the wording for a step that is not free.
  EXPECT_EQ(button->label->Text(), "Offers");
  // Calls the handler directly, so the test covers the handler's own refusal to open the dialog
  // and not just the button being hidden.
  button->OnClicked();
  bed.shop.Frames(3);
  EXPECT_EQ(bed.Live<ProgressiveIAPDialog>(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
