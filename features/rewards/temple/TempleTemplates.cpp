#include "features/rewards/temple/TempleTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TapHint.h"
#include "features/rewards/temple/TempleBoards.h"
#include "features/rewards/temple/TempleCarouselView.h"
#include "features/rewards/temple/TempleHudButton.h"
#include "features/rewards/temple/TemplePurchasePickaxeDialog.h"
#include "features/rewards/temple/TempleReminderDialog.h"
#include "features/rewards/temple/TempleScreenView.h"
#include "features/rewards/temple/TempleTutorialDialog.h"
#include "features/rewards/temple/TempleWidgets.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/FitParentScaler.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kSand(0.93F, 0.84F, 0.64F);
const Color kStone(0.55F, 0.50F, 0.44F);
const Color kStoneDark(0.36F, 0.32F, 0.28F);
const Color kTile(0.72F, 0.60F, 0.44F);
const Color kTileEdge(0.52F, 0.42F, 0.30F);
const Color kWood(0.60F, 0.38F, 0.20F);
const Color kGold(1.0F, 0.84F, 0.35F);
const Color kVideo(0.55F, 0.35F, 0.85F);
const Color kInk(0.20F, 0.14F, 0.10F);
// A price in gold on a green button, pale enough to read on it at 4.5:1.
const Color kPriceGold(1.0F, 0.95F, 0.70F);
const Color kGems[] = {Color(0.90F, 0.20F, 0.30F), Color(0.20F, 0.60F, 0.95F), Color(0.25F, 0.80F, 0.45F),
                       Color(0.75F, 0.35F, 0.90F), Color(1.0F, 0.70F, 0.15F)};

constexpr float kBoardSide = 780;
constexpr float kBoardRadius = 20;
constexpr float kDoorWidth = 640;
constexpr float kDoorHeight = 420;
constexpr float kDoorTop = 370;
// The pickaxes' button stands this high over the screen's foot, or over a banner's top while one shows.
constexpr float kPickaxesBottom = 36;
// The board's room runs from under the door to over the pickaxes, these gaps apart: a 9:16 phone has room for the
// whole board above a banner, and a shorter screen shrinks it to fit.
constexpr float kBoardRoomTop = kDoorTop + kDoorHeight + 5;
constexpr float kBoardRoomBottom = kPickaxesBottom + TemplateParts::kFingerSide + 6;

// A closed, current or opened chest: one look per state.
TempleChestUI& BuildChest(NodeBuilder chest) {
  auto& ui = chest.Add<TempleChestUI>();
  auto& states = chest.Add<StateSwitch>();
  NodeBuilder closed = chest.Child("Closed").Stretch().Panel(kStone, 16, kStoneDark, 4);
  NodeBuilder current = chest.Child("Current").Stretch().Panel(kWood, 16, kGold, 8);
  current.Child("Clasp").Anchor(AnchorPreset::Center).Size(24, 30).Panel(kGold, 6);
  NodeBuilder opened = chest.Child("Opened").Stretch(0, 30, 0, 0).Panel(kWood, 16, kGold, 4);
  opened.Child("Glow").Anchor(AnchorPreset::Top, {0, 26}).Size(70, 26).Panel(kGold, 12);
  states.Objects = {{"closed", {closed.GetNode()}}, {"current", {current.GetNode()}}, {"opened", {opened.GetNode()}}};
  ui.stateSwitch = states;
  // The rewards hang below the chest, in one row or, from three on, two (half a card's height and a gap
  // above and below the middle): the chests' row stands between the corner buttons and the header, which
  // a reward spread beside or above a chest would cover.
  NodeBuilder item =
      chest.Child("RewardItem").Anchor(AnchorPreset::Bottom).Pivot(0.5F, 1.5F).Size(140, 160).Active(false);
  ui.rewardItemTemplate = BuildBundleRow(item, {.width = 140, .height = 160});
  ui.rewardXOffset = 75;
  ui.rewardYOffset = 85;
  return ui;
}

// Each door's caption has a key of its own, so that a language may word each number its way.
std::string DoorCaptionKey(std::size_t door) { return "templedoor_caption_" + std::to_string(door + 1); }

// The door art: a stone frame with sockets for the gems and a leaf that folds open.
TempleDoorUI& BuildDoorArt(NodeBuilder door, const std::string& captionKey) {
  auto& ui = door.Add<TempleDoorUI>();
  door.Child("Frame").Stretch().Panel(kStoneDark, 30);
  NodeBuilder chest = door.Child("Chest").Anchor(AnchorPreset::Center).Size(220, 160).Active(false);
  chest.Panel(kWood, 20, kGold, 8);
  ui.chest = chest.GetNode();
  NodeBuilder leaf = door.Child("Leaf").Stretch(20, 20, 20, 0).Panel(kStone, 24, kStoneDark, 6);
  // The caption stands on a dark plate of its own: white on the leaf's stone reads below 4.5:1.
  NodeBuilder plate = leaf.Child("Plate").Anchor(AnchorPreset::Bottom, {0, 12}).Size(300, 64).Panel(kStoneDark, 20);
  plate.Touchable(false);
  LocalizedText(leaf.Child("Caption").StretchBottom(70, 10), captionKey.c_str(), 40, Color::White());
  ui.leaf = leaf.GetNode();
  return ui;
}

// Which of a cell's sides lie on the board's outer edge.
struct BoardEdges {
  bool bottom;
  bool top;
  bool left;
  bool right;
};

// A standing tile: stone toward each neighbour, so that no gem shows through the gaps between faces, and
// its face inset. The stone reaches a little into each neighbour, short of its face, so that no seam opens
// where a cell's side falls between pixels; on the board's outer edges it keeps within the rounded corners.
NodeBuilder BuildTile(NodeBuilder cell, BoardEdges edges) {
  constexpr float kFaceInset = 4;
  constexpr float kStoneOverlap = kFaceInset / 2;
  constexpr float kStoneEdgeInset = kBoardRadius / 2;
  const auto inset = [](bool outer) { return outer ? kStoneEdgeInset : -kStoneOverlap; };
  NodeBuilder tile = cell.Child("Tile").Stretch();
  tile.Child("Stone")
      .Stretch(inset(edges.left), inset(edges.top), inset(edges.right), inset(edges.bottom))
      .Image(kStoneDark)
      .Touchable(false);
  tile.Child("Face")
      .Stretch(kFaceInset, kFaceInset, kFaceInset, kFaceInset)
      .Panel(kTile, 10, kTileEdge, 4)
      .Touchable(false);
  return tile;
}

TempleScreenView::TempleDoor BuildDoor(NodeBuilder doorArea, NodeBuilder boardArea, const TempleBoard& board,
                                       std::size_t index) {
  TempleScreenView::TempleDoor door;
  const std::string name = "Door" + std::to_string(index + 1);
  NodeBuilder art = doorArea.Child(name).Stretch().Active(false);
  door.door = BuildDoorArt(art, DoorCaptionKey(index));
  NodeBuilder sockets = art.Child("Sockets").Stretch(40, 40, 40, 90);
  const std::int32_t n = TempleGemLayout::GridSize(board.TileCount);
  const float cell = kBoardSide / static_cast<float>(n);
  NodeBuilder boardNode = boardArea.Child("Board" + std::to_string(index + 1))
                              .Anchor(AnchorPreset::Center)
                              .Size(kBoardSide, kBoardSide)
                              .Panel(kStoneDark, kBoardRadius)
                              .Active(false);
  boardNode.Add<FitParentScaler>().expand = false;
  door.board = boardNode.GetNode();
  NodeBuilder gems = boardNode.Child("Gems").Stretch();
  NodeBuilder cells = boardNode.Child("Cells").Stretch();
  const float socketStep = (kDoorWidth - 80) / static_cast<float>(board.Gems.size());
  for (std::size_t g = 0; g < board.Gems.size(); ++g) {
    const TempleGemFootprint footprint = board.Gems[g];
    const Color color = kGems[g % std::size(kGems)];
    TempleScreenView::TempleGem gem;
    gem.gridWidth = footprint.Width;
    gem.gridHeight = footprint.Height;
    gem.boardGem =
        gems.Child("Gem" + std::to_string(g + 1))
            .Anchor(AnchorPreset::BottomLeft)
            .Size(cell * static_cast<float>(footprint.Width) - 24, cell * static_cast<float>(footprint.Height) - 24)
            .Panel(color, 22, Color(1, 1, 1, 0.8F), 5)
            .GetNode();
    const float scale = 60 / cell;
    gem.doorGem = sockets.Child("Socket" + std::to_string(g + 1))
                      .Anchor(AnchorPreset::Left, {static_cast<float>(g) * socketStep + 10, 0})
                      .Size(cell * static_cast<float>(footprint.Width) * scale,
                            cell * static_cast<float>(footprint.Height) * scale)
                      .Panel(color, 12, Color(1, 1, 1, 0.8F), 3)
                      .Active(false)
                      .GetNode();
    door.gems.push_back(gem);
  }
  // Row 0 is the bottom row, so a footprint grows up and right from its origin.
  for (std::int32_t r = 0; r < n; ++r) {
    for (std::int32_t c = 0; c < n; ++c) {
      NodeBuilder cellNode =
          cells.Child("Cell" + std::to_string(r) + "_" + std::to_string(c))
              .Anchor(AnchorPreset::BottomLeft, {static_cast<float>(c) * cell, static_cast<float>(r) * cell})
              .Size(cell, cell)
              .Image(Color::Clear())
              .Touchable(true);
      auto& tile = cellNode.Add<TempleTile>();
      cellNode.Button<GameButton>().Get<GameButton>()->onClick.Bind(tile, &TempleTile::OnCicked);
      tile.tile =
          BuildTile(cellNode, {.bottom = r == 0, .top = r == n - 1, .left = c == 0, .right = c == n - 1}).GetNode();
      door.boardTiles.emplace_back(tile);
    }
  }
  return door;
}

void BuildScreen(NodeBuilder& root) {
  root.Stretch().Image(kSand);
  auto& screen = root.Add<TempleScreenView>();
  screen.headerLabel = Text(root.Child("Header").StretchTop(110, 60), "", 70, kInk);

  WideButton(root.Child("Back")
                 .Anchor(AnchorPreset::TopLeft, {30, -60})
                 .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide),
             "<", kStoneDark)
      .onClick.Bind(static_cast<ScreenView&>(screen), &ScreenView::Back);
  WideButton(root.Child("Help")
                 .Anchor(AnchorPreset::TopRight, {-30, -60})
                 .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide),
             "?", kStoneDark)
      .onClick.Bind(screen, &TempleScreenView::onHelpClicked);

  NodeBuilder doorArea = root.Child("DoorArea").AnchorTop(kDoorTop).Size(kDoorWidth, kDoorHeight);
  // The boards stand in the middle of their room, which shrinks with the screen while it stands on a banner.
  NodeBuilder boardArea = root.Child("BoardArea").Stretch(0, kBoardRoomTop, 0, kBoardRoomBottom);
  // After the doors, so that the rewards a chest spreads are drawn over the door below it.
  NodeBuilder progress = root.Child("Progress").StretchTop(140, 200);
  // The chests keep a reward's width and half from the screen's edges: the first and last spread theirs sideways.
  NodeBuilder track = progress.Child("Track").Anchor(AnchorPreset::Center).Size(640, 24).Panel(kStoneDark, 12);
  NodeBuilder fill = track.Child("Fill").Stretch().Image(kGold).Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  screen.progressBar = *fill.Get<Engine::Image>();

  const auto& boards = TempleBoards::Doors();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    screen.doors.push_back(BuildDoor(doorArea, boardArea, boards[i], i));
    const float x = (static_cast<float>(i) - 2) * 160;
    NodeBuilder chest =
        progress.Child("Chest" + std::to_string(i + 1)).Anchor(AnchorPreset::Center, {x, 0}).Size(96, 80);
    screen.doors.back().chest = BuildChest(chest);
  }
  NodeBuilder last = doorArea.Child("LastTemple").Stretch().Active(false);
  screen.lastTemple = BuildDoorArt(last, "templedoor_treasury");

  NodeBuilder overlay = root.Child("BoardOverlay").Stretch(0, kBoardRoomTop, 0, kBoardRoomBottom);
  overlay.Group(0, false, false).Active(false);
  overlay.Child("Shade")
      .Anchor(AnchorPreset::Center)
      .Size(kBoardSide, kBoardSide)
      .Panel(Color(0, 0, 0, 0.35F), 20)
      .Add<FitParentScaler>()
      .expand = false;
  screen.boardOverlay = *overlay.Get<Engine::CanvasGroup>();
  screen.gemAnimContainer = root.Child("GemFlight").Stretch().Touchable(false).GetNode();

  NodeBuilder pickaxes =
      root.Child("Pickaxes").Anchor(AnchorPreset::Bottom, {0, kPickaxesBottom}).Size(420, TemplateParts::kFingerSide);
  pickaxes.Panel(kStoneDark, 40)
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(screen, &TempleScreenView::OnPickaxesClicked);
  pickaxes.Child("Icon").Anchor(AnchorPreset::Left, {30, 0}).Size(70, 70).Panel(kGold, 14);
  screen.pickaxeAmountLabel.emplace_back(
      Text(pickaxes.Child("Amount").Stretch(120, 10, 30, 10), "0", 60, Color::White()));

  NodeBuilder axe = root.Child("Pickaxe").Anchor(AnchorPreset::Center).Size(90, 150).Pivot(0.5F, 0).Active(false);
  axe.Child("Handle").Anchor(AnchorPreset::Bottom).Size(20, 150).Panel(kWood, 6).Touchable(false);
  axe.Child("Head").Anchor(AnchorPreset::Top).Size(110, 34).Panel(Color(0.75F, 0.78F, 0.82F), 12).Touchable(false);
  screen.pickaxe = axe.Add<TemplePickaxe>();

  NodeBuilder tutorial = root.Child("Tutorial").Stretch().Active(false);
  tutorial.Child("Dim").Stretch().Image(Color(0, 0, 0, 0.4F)).Touchable(false);
  screen.tutorialContainer = tutorial.GetNode();
  // The hand's node is its fingertip, placed on the cell it points at; the finger and palm stand beside it.
  NodeBuilder hand = tutorial.Child("Hand").Anchor(AnchorPreset::Center).Size(0, 0);
  hand.Add<Engine::TapHint>();
  hand.Child("Finger").Anchor(AnchorPreset::Center, {16, 0}).Size(32, 24).Panel(Color::White(), 12).Touchable(false);
  hand.Child("Palm").Anchor(AnchorPreset::Center, {72, 0}).Size(90, 90).Panel(Color::White(), 45).Touchable(false);
  screen.tutorialHand = hand.GetNode();

  screen.clickCatch = root.Child("ClickCatch").Stretch().Image(Color::Clear()).Touchable(true).Active(false).GetNode();
}

NodeBuilder TitledPanel(NodeBuilder& root, const char* titleKey, float height) {
  root.Stretch();
  NodeBuilder panel =
      DialogPanel(root, 920, height, {.fill = kSand, .radius = 48, .outline = kStoneDark, .outlineWidth = 8});
  LocalizedText(panel.Child("Title").StretchTop(120, 40), titleKey, 68, kInk);
  return panel;
}

void BuildTutorial(NodeBuilder& root) {
  auto& dialog = root.Add<TempleTutorialDialog>();
  NodeBuilder panel = TitledPanel(root, "templetutorialdialog_title", 1200);
  for (std::size_t i = 0; i < 3; ++i) {
    NodeBuilder row =
        panel.Child("Page" + std::to_string(i + 1)).AnchorTop(200 + static_cast<float>(i) * 250).Size(820, 220);
    row.Panel(Color(1, 1, 1, 0.6F), 30);
    row.Child("Picture").Anchor(AnchorPreset::Left, {30, 0}).Size(150, 150).Panel(kGems[i], 30);
    const std::string key = "templetutorialdialog_page" + std::to_string(i + 1);
    LocalizedText(row.Child("Text").Stretch(210, 20, 30, 20), key.c_str(), 42, kInk).wrap = true;
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, TemplateParts::kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildReminder(NodeBuilder& root) {
  auto& dialog = root.Add<TempleReminderDialog>();
  NodeBuilder panel = TitledPanel(root, "templereminderdialog_title", 1000);
  auto& states = panel.Add<StateSwitch>();
  NodeBuilder looks = panel.Child("Doors").AnchorTop(190).Size(800, 360);
  for (int door = 0; door < TempleManager::DoorCount; ++door) {
    NodeBuilder look = looks.Child("Look" + std::to_string(door)).Stretch().Active(false);
    BuildDoorArt(look.Child("Door").Anchor(AnchorPreset::Center).Size(460, 340),
                 DoorCaptionKey(static_cast<std::size_t>(door)));
    states.Objects.push_back({std::to_string(door), {look.GetNode()}});
  }
  dialog.stateSwitch = states;
  NodeBuilder count = panel.Child("Pickaxes").AnchorTop(590).Size(400, 110).Panel(kStoneDark, 40);
  count.Child("Icon").Anchor(AnchorPreset::Left, {26, 0}).Size(64, 64).Panel(kGold, 12);
  dialog.pickaxeLabel = Text(count.Child("Amount").Stretch(110, 10, 30, 10), "0", 56, Color::White());
  WideCaptionButton(panel.Child("Play").AnchorBottom(60).Size(520, TemplateParts::kFingerSide), "temple_dig",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// An offer button in its enabled look, and a grey look without a button when disabled.
// Without a key the offer's button draws its own caption.
StateSwitch& OfferSwitch(NodeBuilder offer, const char* captionKey, Color fill, GameButton*& button,
                         Engine::Node*& disabledLook) {
  auto& states = offer.Add<StateSwitch>();
  NodeBuilder enabled = offer.Child("Enabled").Stretch();
  NodeBuilder face = enabled.Child("Button").Stretch();
  button = captionKey != nullptr ? &WideCaptionButton(face, captionKey, fill) : &WideButton(face, "", fill);
  NodeBuilder disabled = offer.Child("Disabled").Stretch().Panel(TemplatePalette::Grey, 36).Active(false);
  disabledLook = &disabled.GetNode();
  states.Objects = {{"enabled", {enabled.GetNode()}}, {"disabled", {disabled.GetNode()}}};
  return states;
}

void BuildPurchase(NodeBuilder& root) {
  auto& dialog = root.Add<TemplePurchasePickaxeDialog>();
  NodeBuilder panel = TitledPanel(root, "templepurchasepickaxedialog_title", 1150);
  panel.Child("Pickaxe").AnchorTop(190).Size(200, 200).Panel(kGold, 40);

  GameButton* video = nullptr;
  Engine::Node* videoOff = nullptr;
  NodeBuilder videoOffer = panel.Child("VideoOffer").AnchorTop(450).Size(720, 150);
  dialog.rvStateSwitch = OfferSwitch(videoOffer, "templepurchasepickaxedialog_video", kVideo, video, videoOff);
  video->onClick.Bind(dialog, &TemplePurchasePickaxeDialog::OnVideoClicked);
  dialog.rvCooldownLabel = Text(NodeBuilder(*videoOff).Child("Cooldown").Stretch(20, 0, 20, 0), "", 46, Color::White());

  GameButton* gems = nullptr;
  Engine::Node* gemsOff = nullptr;
  NodeBuilder gemOffer = panel.Child("GemOffer").AnchorTop(650).Size(720, 150);
  dialog.gemStateSwitch = OfferSwitch(gemOffer, nullptr, TemplatePalette::Green, gems, gemsOff);
  gems->onClick.Bind(dialog, &TemplePurchasePickaxeDialog::OnGemsClicked);
  LocalizedText(NodeBuilder(gems->GetNode()).Child("Caption").Stretch(30, 0, 250, 0),
                "templepurchasepickaxedialog_gems", 46, Color::White());
  dialog.gemCostLabel.emplace_back(
      Text(NodeBuilder(gems->GetNode()).Child("Cost").Stretch(480, 0, 30, 0), "20", 50, kPriceGold));
  LocalizedText(NodeBuilder(*gemsOff).Child("SoldOut").Stretch(20, 0, 20, 0), "templepurchasepickaxedialog_soldout", 44,
                Color::White());
  dialog.gemsPurchasedLabel = Text(panel.Child("Purchased").AnchorTop(820).Size(400, 70), "0/5", 44, kInk);

  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(420, TemplateParts::kFingerSide), "close",
                    TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildHudButton(NodeBuilder& root) {
  root.Size(300, 150).Panel(kStoneDark, 36, kGold, 4);
  auto& button = root.Add<TempleHudButton>();
  root.Button<GameButton>().Get<GameButton>()->onClick.Bind(button, &TempleHudButton::OnPlayClicked);
  root.Child("Door").Anchor(AnchorPreset::Left, {16, 0}).Size(90, 118).Panel(kStone, 14, kGold, 3).Touchable(false);
  button.timerLabel = Text(root.Child("Timer").Stretch(120, 10, 14, 76), "", 34, Color::White());
  root.Child("Icon").Anchor(AnchorPreset::BottomLeft, {124, 16}).Size(44, 44).Panel(kGold, 10).Touchable(false);
  button.pickaxeLabel = Text(root.Child("Pickaxes").Stretch(176, 80, 14, 10), "0", 40, Color::White());
}

void BuildCarouselView(NodeBuilder& root) {
  root.Size(900, 420).Panel(kSand, 40, kStoneDark, 6);
  auto& view = root.Add<TempleCarouselView>();
  // The carousel pools its pages by this name; a page without one is left out.
  view.cellIdentifier = "Temple";
  view.cellSize = 900;
  BuildDoorArt(root.Child("Door").Anchor(AnchorPreset::Left, {40, 0}).Size(300, 340), "templedoor_temple");
  LocalizedText(root.Child("Title").Stretch(380, 40, 40, 300), "templecarouselview_title", 60, kInk);
  view.timerLabel = Text(root.Child("Timer").Stretch(380, 130, 40, 220), "", 44, kInk);
  NodeBuilder count = root.Child("Pickaxes").Anchor(AnchorPreset::TopLeft, {380, -210}).Size(200, 80);
  count.Panel(kStoneDark, 30).Touchable(false);
  count.Child("Icon").Anchor(AnchorPreset::Left, {16, 0}).Size(48, 48).Panel(kGold, 10).Touchable(false);
  view.pickaxeLabel = Text(count.Child("Amount").Stretch(76, 6, 16, 6), "0", 44, Color::White());
  // A finger's tap tall, and narrow enough to keep right of the count.
  WideCaptionButton(
      root.Child("Play").Anchor(AnchorPreset::BottomRight, {-40, 24}).Size(280, TemplateParts::kFingerSide),
      "temple_dig", TemplatePalette::Green)
      .onClick.Bind(view, &TempleCarouselView::OnPlayClicked);
}

}  // namespace

void RegisterTempleTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(MainScene::ScreenAssetPath(TempleScreenView::Id), BuildScreen);
  registry.Register(TempleTutorialDialog::Asset, BuildTutorial);
  registry.Register(TempleReminderDialog::Asset, BuildReminder);
  registry.Register(TemplePurchasePickaxeDialog::Asset, BuildPurchase);
  registry.Register(TempleHudButton::Asset, BuildHudButton);
  registry.Register(TempleCarouselView::Asset, BuildCarouselView);
}

}  // namespace Vevidu::Game
