/*
 * Builds the node trees of the list, the grid and the two carousels in code, and registers the
 * builders by path in the main template registry. RegisterListTemplates must run before one of
 * those paths is instantiated. A builder adds the widget, creates its child nodes and stores
 * references to them in the widget's fields, so most parts are reached through fields and not by
 * node name. The list and the grid share AddViewport and keep their template row beside the
 * viewport, outside the scrolled area.
 */
#include "ui/widgets/ListTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/CarouselScroller.h"
#include "ui/widgets/CarouselScrollerItem.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TestGridCellItem.h"
#include "ui/widgets/TestListCellItem.h"

namespace Vevidu::Game {

namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kListBackground = Color::FromBytes(24, 28, 52);
const Color kPanel = Color::FromBytes(60, 70, 130);
const Color kDotOn = Color::FromBytes(250, 250, 250);
const Color kDotOff = Color::FromBytes(110, 110, 140);

// A masked viewport that fills its parent and scrolls vertically through a recycling scroller.
Engine::RecyclingScroller& AddViewport(NodeBuilder& root) {
  auto viewport = root.Child("Viewport").Stretch().Image(kListBackground);
  // Cuts off rows that reach past the viewport's edges; without it a row part way out would draw
  // over its surroundings.
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  // The same gap goes between rows and at both ends, so n rows of height h take n * (h + 12) + 12:
  // ten rows of 160 take 1732.
  scroller.spacing = 12;
  scroller.paddingStart = 12;
  scroller.paddingEnd = 12;
  return scroller;
}

void BuildList(NodeBuilder& root) {
  root.Stretch();
  auto& list = root.Add<ScrollingListView>();
  list.Scroller = AddViewport(root);
  auto item = root.Child("ListItem").StretchTop(160).Image(Color::White());
  auto& cell = item.Add<TestListCellItem>();
  // Kept equal to the height given to StretchTop above, so that the height the cell states is the
  // one it is laid out with.
  cell.CellHeight = 160;
  cell.BackgroundColor = *item.Get<Engine::Image>();
  auto label = item.Child("Label").Stretch(24, 0, 24, 0).Label("", 56);
  cell.Label = *label.Get<Engine::Label>();
  list.ListItemPrefab = cell;
}

void BuildGrid(NodeBuilder& root) {
  root.Stretch();
  auto& grid = root.Add<ScrollingGridView>();
  grid.CellsPerRow = 3;
  // Has to agree with the StretchTop height of the row below; the cells are 280 high, which leaves
  // 20 to spare.
  grid.RowHeight = 300;
  grid.Scroller = AddViewport(root);
  auto row = root.Child("Row").StretchTop(300);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 24;
  layout.padding = {24, 24, 0, 0};
  layout.childAlignment = Engine::TextAnchor::MiddleLeft;
  auto& rowItem = row.Add<GridRowItem>();
  // Three cells of 328, two gaps of 24 and a padding of 24 at each side add up to 984 + 48 + 48 =
  // 1080, so a change to one of these widths or to CellsPerRow needs the others adjusted.
  auto item = row.Child("Cell").Size(328, 280).Image(Color::White());
  auto& cell = item.Add<TestGridCellItem>();
  cell.BackgroundColor = *item.Get<Engine::Image>();
  auto label = item.Child("Label").Stretch(12, 0, 12, 0).Label("", 48);
  cell.Label = *label.Get<Engine::Label>();
  // This cell is the one GridRowItem::SpawnItems clones for each column and then hides.
  rowItem.CanonicalItem = cell;
  grid.RowPrefab = rowItem;
}

// Five stops across the screen: small and clear at the edges, whole in the middle.
void BuildCarouselScroller(NodeBuilder& root) {
  root.Stretch();
  auto markers = root.Child("Markers").Stretch();
  auto items = root.Child("Items").Stretch().Image(Color::Clear());
  auto& carousel = items.Add<CarouselScroller>();
  carousel.animCurve = Engine::Curve::Of(Engine::Ease::OutCubic);
  // The three arrays are read with the same index, from left to right, and mirror each other about
  // index 2, the centre. The outermost stops have alpha 0, so an item has faded out by the time it
  // reaches them.
  const float xs[] = {-700, -370, 0, 370, 700};
  const float scales[] = {0.45f, 0.7f, 1, 0.7f, 0.45f};
  const float alphas[] = {0, 0.85f, 1, 0.85f, 0};
  for (int i = 0; i < 5; ++i) {
    auto marker = markers.Child("Marker" + std::to_string(i)).Anchor(AnchorPreset::Center, {xs[i], 0}).Size(10, 10);
    marker.Scale(scales[i]).Group(alphas[i]);
    PlacementMarker placement;
    placement.marker = marker.GetNode();
    // Relies on the Group call above having added the canvas group, since the result is
    // dereferenced unchecked.
    placement.canvasGroup = *marker.Get<Engine::CanvasGroup>();
    carousel.itemPlacementMarkers.push_back(placement);
  }
  // Inactive, so the template itself is not drawn over the carousel. No field of the carousel
  // refers to it: the owner finds it by its node name, which therefore has to stay the same.
  auto page = root.Child("ItemTemplate").Anchor(AnchorPreset::Center).Size(420, 600).Panel(kPanel, 36).Active(false);
  auto& item = page.Add<CarouselScrollerItem>();
  item.cellIdentifier = "Page";
  // The same 420 as the page's width above.
  item.cellSize = 420;
  page.Child("Label").Stretch(20, 20, 20, 20).Label("", 120);
}

void BuildCarousel(NodeBuilder& root) {
  root.Stretch().Image(Color::Clear());
  auto& carousel = root.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  carousel.AutoRotationSpeed = 5;
  carousel.AutoRotationDelay = 3;
  carousel.AutoRotationInitialDelay = 3;
  carousel.AutoAnimationSpeed = 0.5f;
  carousel.ManualAnimationSpeed = 0.3f;
  // A page is 860 wide, so at 1400 from the centre its near edge is at 1400 - 430 = 970, out of
  // sight on a canvas up to 1940 wide.
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  carousel.AnchorPositionCenter = {0, 0};
  auto pages = root.Child("Pages").Stretch();
  const Color colours[] = {Color::FromBytes(70, 90, 170), Color::FromBytes(150, 70, 120),
                           Color::FromBytes(60, 140, 100)};
  auto dots = root.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 190}).Size(300, 60);
  // Page i and dot i are added in the same pass, which keeps Contents and Dots the same length and
  // in the same order.
  for (int i = 0; i < 3; ++i) {
    auto page = pages.Child("Page" + std::to_string(i)).Anchor(AnchorPreset::Center, {0, 80}).Size(860, 1100);
    page.Panel(colours[i], 48).Child("Title").StretchTop(200, 80).Label("Page " + std::to_string(i + 1), 96);
    carousel.Contents.emplace_back(page.GetNode());
    // Centres the row of dots: i = 0, 1 and 2 give x = -120, 0 and 120, and dots 60 wide then span
    // exactly the 300 of their parent.
    auto dot = dots.Child("Dot" + std::to_string(i)).Anchor(AnchorPreset::Center, {120.0f * (i - 1), 0}).Size(60, 60);
    auto& toggle = dot.Add<CarouselDot>();
    // A corner radius of 30 is half the side of 60, which makes the panel a circle.
    toggle.ActiveState = dot.Child("On").Stretch().Panel(kDotOn, 30).GetNode();
    toggle.InactiveState = dot.Child("Off").Stretch().Panel(kDotOff, 30).GetNode();
    carousel.Dots.emplace_back(toggle);
  }
  auto back = root.Child("BackButton").Anchor(AnchorPreset::BottomLeft, {140, 160}).Size(160, 120);
  back.Panel(kPanel, 30).Button().Child("Label").Stretch().Label("<", 80);
  // Button() has to come before this Get, whose result is dereferenced without a check.
  back.Get<Engine::Button>()->onClick.Bind(carousel, &Carousel::OnBackClicked);
  auto forward = root.Child("ForwardButton").Anchor(AnchorPreset::BottomRight, {-140, 160}).Size(160, 120);
  forward.Panel(kPanel, 30).Button().Child("Label").Stretch().Label(">", 80);
  forward.Get<Engine::Button>()->onClick.Bind(carousel, &Carousel::OnForwardClicked);
  carousel.BackButton = back.GetNode();
  carousel.ForwardButton = forward.GetNode();
}

}  // namespace

void RegisterListTemplates() {
  // The builders are passed on without being called, so no nodes are created here. Callers
  // instantiate by these exact strings, so a path changed here has to change there too.
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Widgets/ScrollingListView", BuildList);
  registry.Register("UI/Widgets/ScrollingGridView", BuildGrid);
  registry.Register("UI/Widgets/CarouselScroller", BuildCarouselScroller);
  registry.Register("UI/Widgets/Carousel", BuildCarousel);
}

}  // namespace Vevidu::Game
