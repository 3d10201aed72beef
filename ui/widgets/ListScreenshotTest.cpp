/*
 * Builds list, grid and carousel widgets from their registered templates at each phone size, saves
 * a screenshot of each and checks a few facts of layout. The tests share one order: a raster
 * harness, a screen, the instantiated widget, its Init and its data or input, then Save, which
 * runs frames before it captures. The harness is made inside the loop, so it lasts for one size.
 * Pages plays the owner that feeds the carousel scroller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselScroller.h"
#include "ui/widgets/CarouselScrollerItem.h"
#include "ui/widgets/ICarouselScrollerDelegate.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TestCellColors.h"
#include "ui/widgets/TestCellData.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// Numbered pages of the carousel's one kind of item.
struct Pages : ICarouselScrollerDelegate {
  // Has to be set before the scroller asks for an item, since GetItem dereferences it without a
  // check.
  const CarouselScrollerItem* itemTemplate = nullptr;
  std::int32_t GetItemCount() override { return 5; }
  CarouselScrollerItem* GetItem(CarouselScroller& scroller, int index) override {
    CarouselScrollerItem* item = scroller.RecycleOrCreateItem(*itemTemplate);
    // Set on each call, as a recycled item may still show the number of another page.
    item->GetNode().Find("Label")->GetComponent<Engine::Label>()->SetText(std::to_string(index + 1));
    return item;
  }
};

std::filesystem::path Save(Engine::Harness& harness, const std::string& what, const ScreenSize& size) {
  harness.Frame(2);
  // Both the widget and the size go into the name, so the sizes of one test do not overwrite each
  // other.
  auto png = Testing::OutputDirectory() / ("widgets_" + what + "_" + size.Name() + ".png");
  EXPECT_TRUE(harness.Screenshot(png)) << png;
  EXPECT_TRUE(std::filesystem::exists(png));
  return png;
}

// The pixel colour at a point given in fractions of the screen (from the bottom-left).
Engine::Color At(Engine::Harness& harness, float x, float y) {
  // Both fractions must stay below 1: exactly 1 gives the width or height itself, one past the
  // last pixel.
  const Engine::RgbaImage pixels = harness.Pixels();
  return pixels.PixelAt(static_cast<int>(x * static_cast<float>(pixels.width)),
                        static_cast<int>(y * static_cast<float>(pixels.height)));
}

TEST(ListScreenshotTest, AListOfTestCellsAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    Engine::Harness harness({.width = size.width, .height = size.height, .raster = true});
    Node& screen = Testing::MakeScreen();
    auto* list = Testing::Instantiate("UI/Widgets/ScrollingListView", screen).GetComponent<ScrollingListView>();
    list->Init();
    std::vector<std::shared_ptr<ListCellData>> items;
    // Sixty rows come to over 10000 in height, far more than a phone shows, so the active count
    // checked below follows from the viewport and not from the number of items.
    for (int i = 0; i < 60; ++i) {
      auto item = std::make_shared<TestListCellData>();
      item->TestPayload = "Row " + std::to_string(i + 1);
      items.push_back(item);
    }
    list->Populate(items);
    Save(harness, "list", size);
    // Rows of 160 and 12 between fill the screen to its bottom.
    const int rows = list->Scroller->ActiveCellCount();
    // Each row takes 160 + 12 = 172, and the active rows must reach the bottom to within one gap.
    // For a viewport of 1920, 11 rows cover 1892, short of the 1908 needed, so 12 are required.
    EXPECT_GE(static_cast<float>(rows) * 172, list->Scroller->ViewportSize() - 12) << size.Name();
    // The upper bound: without its last row the list must not be longer than the viewport. In the
    // same example 12 rows give 11 * 172 = 1892 and pass, while 13 give 2064 and fail.
    EXPECT_LE(static_cast<float>(rows - 1) * 172, list->Scroller->ViewportSize()) << size.Name();
  }
}

TEST(ListScreenshotTest, AGridOfTestCellsAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    Engine::Harness harness({.width = size.width, .height = size.height, .raster = true});
    Node& screen = Testing::MakeScreen();
    auto* grid = Testing::Instantiate("UI/Widgets/ScrollingGridView", screen).GetComponent<ScrollingGridView>();
    grid->Init();
    std::vector<std::shared_ptr<GridCellData>> items;
    // Seven items at three a row make rows of 3, 3 and 1, so the picture also covers a row with
    // hidden cells.
    for (int i = 0; i < 7; ++i) {
      auto item = std::make_shared<TestGridCellData>();
      item->TestPayload = "Cell " + std::to_string(i + 1);
      items.push_back(item);
    }
    grid->Populate(items);
    Save(harness, "grid", size);
    EXPECT_EQ(grid->Scroller->ActiveCellCount(), 3);
  }
}

TEST(ListScreenshotTest, TheCarouselScrollerAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    Engine::Harness harness({.width = size.width, .height = size.height, .raster = true});
    Node& screen = Testing::MakeScreen();
    Engine::NodeBuilder(screen).Child("Background").Stretch().Image(Engine::Color::FromBytes(20, 24, 48));
    Node& root = Testing::Instantiate("UI/Widgets/CarouselScroller", screen);
    Pages pages;
    pages.itemTemplate = root.Find("ItemTemplate")->GetComponent<CarouselScrollerItem>();
    auto* carousel = root.Find("Items")->GetComponent<CarouselScroller>();
    carousel->Delegate = &pages;
    carousel->Init();
    // Part way between two stops, as in a drag.
    Engine::PointerEvent event;
    event.delta = {120, 0};
    carousel->OnBeginDrag(event);
    carousel->OnDrag(event);
    // No end of drag is sent first, so the frames run by Save show the items still held between
    // stops.
    Save(harness, "carousel_scroller", size);
    // The drag of 120 is less than half of the 370 between the middle stops, so the first page
    // still counts as the middle one.
    EXPECT_EQ(carousel->MiddleIndex(), 0);
  }
}

TEST(ListScreenshotTest, ThePagedCarouselAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    Engine::Harness harness({.width = size.width, .height = size.height, .raster = true});
    Node& screen = Testing::MakeScreen();
    Engine::NodeBuilder(screen).Child("Background").Stretch().Image(Engine::Color::FromBytes(20, 24, 48));
    auto* carousel = Testing::Instantiate("UI/Widgets/Carousel", screen).GetComponent<Carousel>();
    carousel->Init();
    carousel->OnForwardClicked();
    // Lets the page change play out before the colour is sampled; a page still sliding could leave
    // another colour at that point.
    harness.Advance(0.5);
    Save(harness, "paged_carousel", size);
    // The second page fills the middle, in its own colour.
    const Engine::Color middle = At(harness, 0.5f, 0.45f);
    // The template fills its second page with (150, 70, 120). The tolerance of 0.02 is about 5
    // steps out of 255, enough for rounding but far less than the difference from the other pages.
    EXPECT_NEAR(middle.r, 150 / 255.0f, 0.02f) << size.Name();
    EXPECT_NEAR(middle.g, 70 / 255.0f, 0.02f) << size.Name();
  }
}

}  // namespace
}  // namespace Vevidu::Game
