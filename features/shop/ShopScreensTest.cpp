// The shop's dialogs and item views headless at phone sizes: each opens
// without errors, every item layout of the sample shop is on screen, no
// label shows a raw localization key, no two buttons overlap, and each passes
// the phone's scanner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/device/Screen.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Button.h"
#include "features/shop/ShopItemViewBase.h"
#include "features/shop/ShopListVerticalItemContainer.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "features/shop/testing/ShopDialogTestBed.h"
#include "features/shop/testing/ShopDialogTestContent.h"
#include "features/store/lto/LTOCommands.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"

namespace Vevidu::Game {
namespace {

namespace Content = ShopDialogTestContent;

std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "shop";
  std::filesystem::create_directories(directory);
  return directory;
}

Engine::NodeQuery Query(ShopDialogTestBed& bed, Engine::Node& node) {
  return Engine::NodeQuery({&node}, &bed.ui.Harness.Shown());
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x < b.x + b.width - 0.5F && b.x < a.x + a.width - 0.5F && a.y < b.y + b.height - 0.5F &&
         b.y < a.y + a.height - 0.5F;
}

// Visible buttons that overlap one another or leave the screen.
std::vector<std::string> ButtonFaults(ShopDialogTestBed& bed, ScreenSize size) {
  std::vector<Engine::Node*> shown;
  for (Engine::Button* button : bed.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    if (Query(bed, node).Visible()) shown.push_back(&node);
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Engine::Rect a = Query(bed, *shown[i]).ScreenRect();
    if (a.x < -0.5F || a.x + a.width > size.width + 0.5F) faults.push_back(shown[i]->Path() + " leaves the screen");
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i]->IsChildOf(*shown[j]) || shown[j]->IsChildOf(*shown[i])) continue;
      if (Overlap(a, Query(bed, *shown[j]).ScreenRect()))
        faults.push_back(shown[i]->Path() + " overlaps " + shown[j]->Path());
    }
  }
  return faults;
}

std::vector<std::string> LayoutsShown(ShopDialogTestBed& bed) {
  std::vector<std::string> layouts;
  for (auto* cell : bed.ui.Bindings.UI.Root->GetComponentsInChildren<ShopListVerticalItemContainer>()) {
    ShopItemViewBase* view = cell->LoadedItem.Get();
    if (view == nullptr || !view->ViewItem() || !Query(bed, view->GetNode()).Visible()) continue;
    const std::string path = view->Item().item_layout().path();
    if (std::find(layouts.begin(), layouts.end(), path) == layouts.end()) layouts.push_back(path);
  }
  std::sort(layouts.begin(), layouts.end());
  return layouts;
}

// The window's size and the phone sizes.
std::vector<ScreenSize> Sizes() {
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  return sizes;
}

void Check(ShopDialogTestBed& bed, ScreenSize size, const std::string& name) {
  EXPECT_EQ(bed.RawKeysShown(), std::vector<std::string>{});
  EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
  // As the phone's scanner sees it: each control a finger's tap, nothing covered, every text readable, each
  // amount naming what it counts.
  for (const Engine::ScreenScan::Check check : kEveryScreenCheck)
    EXPECT_THAT(ScreenFindings(bed.ui.Harness, check), ::testing::IsEmpty());
  EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
}

TEST(ShopScreensTest, TheShopShowsEveryItemLayoutAtEachPhoneSize) {
  for (const ScreenSize size : Sizes()) {
    SCOPED_TRACE(size.Name());
    ShopDialogTestBed bed(true, false);
    bed.ui.Harness.SetScreenSize(size.width, size.height);
    // The tall phone has a camera's cut-out at the top, 32 dp high.
    if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
    bed.Give(Content::Premium, 120);
    ASSERT_TRUE(bed.store.Bed.Run(StartLTOCommand::Create(Content::SpringOffer)).successful());
    auto answer = bed.Open();
    bed.Frames(5);
    EXPECT_EQ(LayoutsShown(bed), (std::vector<std::string>{"UI/Shop/Items/BundleItem", "UI/Shop/Items/CurrencyItem",
                                                           "UI/Shop/Items/LTOItem", "UI/Shop/Items/StoreItem"}));
    Check(bed, size, "ShopDialog_V3");
    Engine::Screen::SetSafeArea(std::nullopt);
  }
}

// French words the cards' badges and lines longer ("MEILLEURE OFFRE", "+20 % de bonus"): at the window's size
// each keeps to its box and off the item's name and description.
TEST(ShopScreensTest, TheShopInFrenchAtTheWindowsSize) {
  ShopDialogTestBed bed(true, false);
  bed.ReadSheetsOf("fr");
  bed.ui.Harness.SetScreenSize(540, 960);
  bed.Give(Content::Premium, 120);
  ASSERT_TRUE(bed.store.Bed.Run(StartLTOCommand::Create(Content::SpringOffer)).successful());
  auto answer = bed.Open();
  bed.Frames(5);
  Check(bed, {540, 960}, "ShopDialog_V3_fr");
}

TEST(ShopScreensTest, TheTicketDialogAtEachPhoneSize) {
  for (const ScreenSize size : Sizes()) {
    SCOPED_TRACE(size.Name());
    ShopDialogTestBed bed(true, false);
    bed.ui.Harness.SetScreenSize(size.width, size.height);
    bed.Give(Content::Premium, 40);
    auto closed = TicketPurchaseDialog::Display();
    bed.Frames(5);
    ASSERT_NE(bed.ui.Bindings.UI.Root->GetComponentInChildren<TicketPurchaseDialog>(), nullptr);
    Check(bed, size, "TicketPurchaseDialog");
  }
}

TEST(ShopScreensTest, EveryShopAssetIsRegistered) {
  ShopDialogTestBed bed;
  for (const char* path :
       {"UI/Dialogs/ShopDialog_V3", "UI/Dialogs/TicketPurchaseDialog", "UI/Shop/ShopListCell", "UI/Shop/ShopTabButton",
        "UI/Shop/Shelves/VerticalList", "UI/Shop/Shelves/Special", "UI/Shop/Shelves/VerticalGrid",
        "UI/Shop/Items/CurrencyItem", "UI/Shop/Items/StoreItem", "UI/Shop/Items/BundleItem", "UI/Shop/Items/LTOItem"}) {
    EXPECT_TRUE(Engine::TemplateRegistry::Main().Has(path)) << path;
  }
}

}  // namespace
}  // namespace Vevidu::Game
