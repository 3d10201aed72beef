/*
 * Builds the node trees of the word game's dialogs, its round start overlay and two small letter
 * and word widgets in code, and registers each builder under a template path. A dialog builder
 * calls Frame for the underlay and panel, adds the dialog component to the root, fills the panel,
 * and hands the finished labels, nodes and widgets to the component's fields. Clicks are bound to
 * methods of the component, or of the carousel inside it. Where several states share one place,
 * they are stacked as siblings and the component receives references to them. Sibling order
 * matters throughout, because later siblings draw over earlier ones.
 */
#include "features/words/WordTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/words/BonusWordsDialog.h"
#include "features/words/ExtraLetterPowerupDialog.h"
#include "features/words/RoundStartOverlay.h"
#include "features/words/ScrambleTutorialDialog.h"
#include "features/words/StageDetailsDialog.h"
#include "features/words/WordHelpDialogs.h"
#include "features/words/WordLetterWidgets.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// These colours are shared: kTile, for one, fills unlocked stages, bonus word cells, the coin and
// the active round tile, so a change here shows in several templates.
const Color kTile(0.98F, 0.84F, 0.42F);
const Color kLocked(0.70F, 0.70F, 0.74F);
const Color kSlot(1, 1, 1);
const Color kBlue = TemplatePalette::Blue;

// The underlay is made before the panel so that it lies behind it, and it is touchable across the
// whole root. The returned builder is the panel: content goes there, while the dialog component
// goes on the root.
NodeBuilder Frame(NodeBuilder& root, float width, float height) {
  root.Stretch();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  return root.Child("Panel").Anchor(AnchorPreset::Center).Size(width, height).Panel(TemplatePalette::Panel, 40);
}

TextLabel* Text(NodeBuilder node, const std::string& text, float size, Color color = TemplatePalette::Ink) {
  return node.Label<TextLabel>(text, size, color).Get<TextLabel>();
}

// The caption must stay a child named "Text", since CaptionButton looks it up by that name. The
// height is fixed at 130; only the width varies.
GameButton& Button(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset,
                   const std::string& text, Color fill = TemplatePalette::Green, float width = 380) {
  NodeBuilder node = parent.Child(name).Anchor(anchor, offset).Size(width, 130).Panel(fill, 28).Button<GameButton>();
  Text(node.Child("Text").Stretch(), text, 48, Color::White());
  return *node.Get<GameButton>();
}

// A Button whose caption is the key's text.
GameButton& CaptionButton(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset,
                          const char* key, Color fill = TemplatePalette::Green, float width = 380) {
  GameButton& button = Button(parent, name, anchor, offset, "", fill, width);
  // Find's result is dereferenced unchecked, which holds as long as Button creates the "Text"
  // child.
  TemplateParts::Localize(NodeBuilder(*button.GetNode().Find("Text")), key);
  return button;
}

// Builds one row of empty letter labels over white slots and returns the labels from left to
// right. The pitch is 48 for slots 44 wide, which leaves gaps of 4: three letters make a row 144
// wide with offsets 2, 50 and 98. Slots and letters use the same offset formula, so change both
// together or the letters drift off their slots.
std::vector<Engine::Ref<TextLabel>> LetterRow(NodeBuilder& parent, int letters) {
  NodeBuilder row = parent.Child("Letters" + std::to_string(letters))
                        .Anchor(AnchorPreset::Bottom, {0, 24})
                        .Size(static_cast<float>(letters) * 48, 52);
  std::vector<Engine::Ref<TextLabel>> labels;
  // The slots first, so the letters, siblings under the row, draw over them.
  for (int i = 0; i < letters; ++i) {
    row.Child("Slot" + std::to_string(i))
        .Anchor(AnchorPreset::Left, {2.0F + 48.0F * static_cast<float>(i), 0})
        .Size(44, 48)
        .Panel(kSlot, 8);
  }
  for (int i = 0; i < letters; ++i) {
    NodeBuilder letter = row.Child("Letter" + std::to_string(i))
                             .Anchor(AnchorPreset::Left, {2.0F + 48.0F * static_cast<float>(i), 0})
                             .Size(44, 48);
    labels.emplace_back(*Text(letter, "", 34));
  }
  // BuildStageItem puts the rows for different word lengths at the same anchor, where they would
  // overlap, so each starts hidden.
  row.Active(false);
  return labels;
}

// Stacks three full-size states in the cell. Loading is the one left active; locked and unlocked
// start hidden, so a new cell looks like it is loading until the item switches it. Each state has
// a number label of its own, and all three are handed to the item.
void BuildStageItem(NodeBuilder cell, StageDetailsItem& item) {
  NodeBuilder loading = cell.Child("Loading").Stretch().Panel(TemplatePalette::Grey, 24);
  item.LoadingState = loading.GetNode();
  item.LoadingLabel = *Text(loading.Child("Number").Stretch(0, 20, 0, 20), "", 56, Color::White());
  NodeBuilder locked = cell.Child("Locked").Stretch().Panel(kLocked, 24).Active(false);
  item.LockedState = locked.GetNode();
  // The larger bottom inset of 80 keeps the number clear of the lock below it.
  item.LockedLabel = *Text(locked.Child("Number").Stretch(0, 20, 0, 80), "", 56, Color::White());
  locked.Child("Lock").Anchor(AnchorPreset::Bottom, {0, 30}).Size(60, 50).Panel(TemplatePalette::Ink, 10);
  NodeBuilder unlocked = cell.Child("Unlocked").Stretch().Panel(kTile, 24).Active(false);
  item.UnlockedState = unlocked.GetNode();
  // The bottom inset of 90 leaves space for the letter rows, which are 52 high and sit 24 above
  // the edge.
  item.UnlockedLabel = *Text(unlocked.Child("Number").Stretch(0, 10, 0, 90), "", 56);
  item.ThreeLetters = LetterRow(unlocked, 3);
  item.FourLetters = LetterRow(unlocked, 4);
  item.FiveLetters = LetterRow(unlocked, 5);
  item.SixLetters = LetterRow(unlocked, 6);
  item.SevenLetters = LetterRow(unlocked, 7);
  // The button sits on the cell, not on one of the states, so it stays in place whichever state is
  // showing.
  cell.Button<GameButton>().Get<GameButton>()->onClick.Bind(item, &StageDetailsItem::OnClick);
}

void BuildStageDetails(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 980, 1500);
  auto& dialog = root.Add<StageDetailsDialog>();
  dialog.HeaderText = *Text(panel.Child("Header").StretchTop(110, 40), "", 64);
  dialog.LevelLabelText = *panel.Child("LevelRange")
                               .StretchTop(70, 160)
                               .Label<AnimatedTextLabel>("", 44, TemplatePalette::Ink)
                               .Get<AnimatedTextLabel>();
  NodeBuilder grid = panel.Child("LevelGrid").Stretch(40, 260, 40, 220);
  dialog.LevelGridContainer = grid.GetNode();
  constexpr int kColumns = 2;
  constexpr int kRows = 3;
  // Cells are laid out row by row around the grid's centre: index 0 is at (-225, 330), index 3 at
  // (225, 0) and index 5 at (225, -330). Steps of 450 across and 330 down leave gaps of 30 between
  // cells of 420 by 300. The offsets are written for two columns and three rows, so changing
  // either constant means changing them too.
  for (int i = 0; i < kColumns * kRows; ++i) {
    const float x = i % kColumns == 0 ? -225.0F : 225.0F;
    const int row = i / kColumns;
    const float y = 330.0F - 330.0F * static_cast<float>(row);
    NodeBuilder cell = grid.Child("Level" + std::to_string(i)).Anchor(AnchorPreset::Center, {x, y}).Size(420, 300);
    auto& item = cell.Add<StageDetailsItem>();
    BuildStageItem(cell, item);
    // StageDetails gets its items in reading order, left to right and then down.
    dialog.StageDetails.emplace_back(item);
  }
  GameButton& back = Button(panel, "BackButton", AnchorPreset::BottomLeft, {60, 50}, "<", kBlue, 200);
  back.onClick.Bind(dialog, &StageDetailsDialog::OnLeftClick);
  // The dialog is given the arrow's node, not the button component, and the same goes for the
  // forward arrow.
  dialog.BackButton = back.GetNode();
  GameButton& forward = Button(panel, "ForwardButton", AnchorPreset::BottomRight, {-60, 50}, ">", kBlue, 200);
  forward.onClick.Bind(dialog, &StageDetailsDialog::OnRightClick);
  dialog.ForwardButton = forward.GetNode();
  // At 300 it is narrower than the default 380, as it shares the bottom edge with the two arrows.
  CaptionButton(panel, "CloseButton", AnchorPreset::Bottom, {0, 50}, "close", TemplatePalette::Grey, 300)
      .onClick.Bind(dialog, &StageDetailsDialog::Close);
}

void BuildBonusTilesHelp(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 900, 1100);
  auto& dialog = root.Add<BonusTilesHelpDialog>();
  TemplateParts::LocalizedText(panel.Child("Header").StretchTop(110, 40), "player_stats_bonus_tiles", 64,
                               TemplatePalette::Ink);
  struct Tile {
    const char* name;
    const char* label;
    const char* key;
    Color color;
  };
  // The order must match the labels array below, because the loop pairs the two by index.
  const Tile tiles[] = {{"DL", "DL", "player_stats_double_letter", Color(0.45F, 0.70F, 0.95F)},
                        {"TL", "TL", "player_stats_triple_letter", Color(0.20F, 0.45F, 0.85F)},
                        {"DW", "DW", "player_stats_double_word", Color(0.95F, 0.60F, 0.55F)},
                        {"TW", "TW", "player_stats_triple_word", Color(0.85F, 0.25F, 0.25F)}};
  // Pointers to the dialog's own fields let the loop fill them; a fifth tile needs an entry in
  // both arrays and a higher loop bound.
  Engine::Ref<TextLabel>* labels[] = {&dialog.DL, &dialog.TL, &dialog.DW, &dialog.TW};
  for (int i = 0; i < 4; ++i) {
    // Rows are 150 high and start 170 apart, at 200, 370, 540 and 710. The last ends at 860 in a
    // panel of 1100, above the button.
    NodeBuilder row =
        panel.Child(std::string(tiles[i].name) + "Row").StretchTop(150, 200.0F + 170.0F * static_cast<float>(i));
    NodeBuilder tile = row.Child("Tile").Anchor(AnchorPreset::Left, {130, 0}).Size(130, 130).Panel(tiles[i].color, 20);
    *labels[i] = *Text(tile.Child("Label").Stretch(), tiles[i].label, 52, Color::White());
    TemplateParts::LocalizedText(row.Child("Explanation").Stretch(240, 0, 40, 0), tiles[i].key, 44,
                                 TemplatePalette::Ink);
  }
  CaptionButton(panel, "OkButton", AnchorPreset::Bottom, {0, 50}, "ok")
      .onClick.Bind(dialog, &BonusTilesHelpDialog::Close);
}

void BuildWordSubmitHelp(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 900, 900);
  auto& dialog = root.Add<WordSubmitHelpDialog>();
  TemplateParts::LocalizedText(panel.Child("Header").StretchTop(110, 40), "wordsubmithelpdialog_header", 64,
                               TemplatePalette::Ink);
  // LocalizedText returns the label it made, so wrapping can be switched on in the same statement.
  // The body is running text and needs more than one line.
  TemplateParts::LocalizedText(panel.Child("Body").Stretch(60, 180, 60, 230), "wordsubmithelpdialog_body", 44,
                               TemplatePalette::Ink)
      .wrap = true;
  CaptionButton(panel, "OkButton", AnchorPreset::Bottom, {0, 50}, "skip_it_intro_ok")
      .onClick.Bind(dialog, &WordSubmitHelpDialog::Close);
}

void BuildScrambleTutorial(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 940, 1500);
  auto& dialog = root.Add<ScrambleTutorialDialog>();
  // The clear image paints nothing but gives the node that carries the carousel a graphic over its
  // full area.
  NodeBuilder slides = panel.Child("Slides").Stretch(20, 40, 20, 220).Image(Color::Clear());
  auto& carousel = slides.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  carousel.ManualAnimationSpeed = 0.3F;
  carousel.AutoAnimationSpeed = 0.5F;
  // The slides are 820 wide, so one centred at 1400 begins 990 from the middle, well beyond the
  // panel's half width of 470. Wider slides or a wider panel need this distance checked again.
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  const char* pages[] = {"scrambletutorialdialog_page_1", "scrambletutorialdialog_page_2",
                         "scrambletutorialdialog_page_3"};
  const Color colours[] = {Color(0.30F, 0.40F, 0.70F), Color(0.55F, 0.30F, 0.50F), Color(0.25F, 0.55F, 0.40F)};
  NodeBuilder dots = slides.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 30}).Size(300, 50);
  // Page text, colour, slide and dot share one index, so Contents and Dots stay in step. The
  // slides are all built on the same spot and left active; placing them is up to the carousel.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder page = slides.Child("Slide" + std::to_string(i)).Anchor(AnchorPreset::Center, {0, 40}).Size(820, 1000);
    page.Panel(colours[i], 40);
    TemplateParts::LocalizedText(page.Child("Text").Stretch(50, 50, 50, 50), pages[i], 56, Color::White());
    carousel.Contents.emplace_back(page.GetNode());
    // The index is shifted by one to centre the three dots, at -90, 0 and 90. A fourth dot would
    // need a new shift.
    NodeBuilder dot =
        dots.Child("Dot" + std::to_string(i)).Anchor(AnchorPreset::Center, {90.0F * (i - 1), 0}).Size(44, 44);
    auto& toggle = dot.Add<CarouselDot>();
    // Both faces of the dot are built active and on top of each other, and the CarouselDot holds a
    // reference to each.
    toggle.ActiveState = dot.Child("On").Stretch().Panel(TemplatePalette::Ink, 22).GetNode();
    toggle.InactiveState = dot.Child("Off").Stretch().Panel(TemplatePalette::Grey, 22).GetNode();
    carousel.Dots.emplace_back(toggle);
  }
  // The next and play buttons occupy the same place, so the dialog gets both nodes in order to
  // show one at a time. Next moves the carousel on without passing through the dialog, while play
  // closes the dialog.
  GameButton& next =
      CaptionButton(panel, "ContinueButton", AnchorPreset::Bottom, {0, 50}, "leaguerewardsdialog_next", kBlue);
  next.onClick.Bind(carousel, &Carousel::OnForwardClicked);
  dialog.ContinueButton = next.GetNode();
  GameButton& close = CaptionButton(panel, "CloseButton", AnchorPreset::Bottom, {0, 50}, "ranking_challenge_play");
  close.onClick.Bind(dialog, &ScrambleTutorialDialog::Close);
  dialog.CloseButton = close.GetNode();
  dialog.Slides = carousel;
}

void BuildBonusWords(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 900, 1400);
  auto& dialog = root.Add<BonusWordsDialog>();
  dialog.HeaderText = TemplateParts::LocalizedText(panel.Child("Header").StretchTop(110, 40), "bonuswordsdialog_header",
                                                   64, TemplatePalette::Ink);
  dialog.FoundTotalText = *Text(panel.Child("FoundTotal").StretchTop(70, 160), "", 44);
  NodeBuilder list = panel.Child("Words").Stretch(40, 250, 40, 220);
  // The grid view sits on the list node, with the scroller on a viewport below it and the row
  // template beside that viewport. RowHeight must agree with the height of 110 given to the row.
  auto& grid = list.Add<ScrollingGridView>();
  grid.CellsPerRow = 3;
  grid.RowHeight = 110;
  NodeBuilder viewport = list.Child("Viewport").Stretch().Image(Color(0.90F, 0.88F, 0.84F));
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 10;
  scroller.paddingStart = 10;
  scroller.paddingEnd = 10;
  grid.Scroller = scroller;
  NodeBuilder row = list.Child("Row").StretchTop(110);
  // Three cells of 250, two gaps of 16 and 16 of padding at each side come to 814, just inside the
  // list's width of 820 (the panel's 900 less 40 on either side). A fourth cell or wider cells
  // would not fit.
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 16;
  layout.padding = {16, 16, 0, 0};
  layout.childAlignment = Engine::TextAnchor::MiddleLeft;
  auto& rowItem = row.Add<GridRowItem>();
  NodeBuilder cell = row.Child("Word").Size(250, 96).Panel(kTile, 20);
  auto& word = cell.Add<FoundBonusWord>();
  word.TextLabel = *Text(cell.Child("Text").Stretch(8, 0, 8, 0), "", 40);
  // The row is built with a single cell, which it receives as its CanonicalItem, although the grid
  // is set to three cells per row.
  rowItem.CanonicalItem = word;
  grid.RowPrefab = rowItem;
  dialog.View = grid;
  GameButton& ok = Button(panel, "OKButton", AnchorPreset::Bottom, {0, 50}, "OK");
  ok.onClick.Bind(dialog, &BonusWordsDialog::Close);
  dialog.OKButton = ok.GetNode();
}

void BuildExtraLetter(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 900, 900);
  auto& dialog = root.Add<ExtraLetterPowerupDialog>();
  TemplateParts::LocalizedText(panel.Child("Header").StretchTop(110, 40), "extraletterpowerupdialog_header", 64,
                               TemplatePalette::Ink);
  auto& states = panel.Add<StateSwitch>();
  // Variants 0 and 2 use the same text but remain separate states.
  const char* offers[] = {"extraletterpowerupdialog_offer", "extraletterpowerupdialog_sale",
                          "extraletterpowerupdialog_offer"};
  for (int variant = 0; variant < 3; ++variant) {
    NodeBuilder offer = panel.Child("Offer" + std::to_string(variant)).Stretch(60, 170, 60, 330);
    TemplateParts::LocalizedText(offer.Child("Text").Stretch(), offers[variant], 46, TemplatePalette::Ink);
    // The state names are the variant numbers as text, "0", "1" and "2"; whatever selects a state
    // must use these strings. All three offers cover the same area and are left active here, so
    // they overlap until the switch picks one.
    states.Objects.push_back({std::to_string(variant), {offer.GetNode()}});
  }
  dialog.StateSwitch = states;
  // The price stands outside the offers, so it doesn't change with the variant.
  NodeBuilder cost = panel.Child("Cost").Anchor(AnchorPreset::Bottom, {0, 220}).Size(300, 90);
  cost.Child("Coin").Anchor(AnchorPreset::Left, {45, 0}).Size(70, 70).Panel(kTile, 35);
  dialog.costLabel = *Text(cost.Child("Amount").Stretch(100, 0, 0, 0), "", 56);
  CaptionButton(panel, "CloseButton", AnchorPreset::BottomLeft, {50, 50}, "rate_app_cancel_button",
                TemplatePalette::Grey)
      .onClick.Bind(dialog, &ExtraLetterPowerupDialog::Close);
  CaptionButton(panel, "BuyButton", AnchorPreset::BottomRight, {-50, 50}, "buy_button_text")
      .onClick.Bind(dialog, &ExtraLetterPowerupDialog::OnBuyClicked);
}

void BuildRoundStartOverlay(NodeBuilder& root) {
  root.Stretch();
  // The component is added before the tiles because their sizes are read from its TileWidth and
  // TileActiveWidth.
  auto& overlay = root.Add<RoundStartOverlay>();
  NodeBuilder banner =
      root.Child("Banner").Anchor(AnchorPreset::Center).Size(1000, 620).Panel(TemplatePalette::Panel, 40);
  overlay.RoundText = *Text(banner.Child("RoundText").StretchTop(110, 30), "", 64);
  overlay.BottomText = TemplateParts::LocalizedText(banner.Child("BottomText").StretchBottom(80, 30),
                                                    "roundstartoverlay_bottom", 40, TemplatePalette::Ink);
  // The row has no width and its tiles share the centre anchor, so as built they lie on top of one
  // another; their places along the row are not set here.
  NodeBuilder row = banner.Child("Tiles").Anchor(AnchorPreset::Center, {0, 0}).Size(0, 320);
  for (int i = 0; i < 3; ++i) {
    NodeBuilder tile =
        row.Child("Round" + std::to_string(i + 1)).Anchor(AnchorPreset::Center).Size(overlay.TileWidth, 300);
    auto& states = tile.Add<StateSwitch>();
    // The active face has its own fixed width and is centred, so it can be wider than its tile,
    // whereas the inactive face stretches with the tile.
    NodeBuilder active =
        tile.Child("Active").Anchor(AnchorPreset::Center).Size(overlay.TileActiveWidth, 300).Panel(kTile, 28);
    NodeBuilder inactive = tile.Child("Inactive").Stretch().Panel(kLocked, 28);
    states.Objects.push_back({"active", {active.GetNode()}});
    states.Objects.push_back({"inactive", {inactive.GetNode()}});
    overlay.RoundContainers.emplace_back(states);
    // The multiplier is added after both faces, so it draws over whichever is active and needs no
    // copy per state.
    overlay.RoundMultiplierLabels.emplace_back(*Text(tile.Child("Multiplier").Stretch(), "", 72));
  }
  // The overlay starts hidden, unlike the dialogs, and has to be activated to appear.
  root.Active(false);
}

void BuildDishLetter(NodeBuilder& root) {
  root.Anchor(AnchorPreset::Center).Size(180, 180);
  auto& letter = root.Add<DishLetter>();
  // Negative insets push the outline 10 beyond the root on each side, making it 200 across around
  // a face of 180. Being the first child, it lies behind the face and shows as a ring. It starts
  // hidden.
  NodeBuilder outline = root.Child("Outline").Stretch(-10, -10, -10, -10).Panel(Color::Clear(), 90, Color::White(), 10);
  outline.Active(false);
  letter.Outline = *outline.Get<Engine::Image>();
  // The radius of 90 is half the root's size of 180, which makes the face a circle; resize one and
  // the other must follow.
  root.Child("Face").Stretch().Panel(TemplatePalette::Panel, 90);
  letter.Letter = *Text(root.Child("Letter").Stretch(), "", 100);
}

void BuildDebugBonusWord(NodeBuilder& root) {
  root.Anchor(AnchorPreset::Center).Size(400, 90).Panel(kTile, 20);
  auto& word = root.Add<DebugBonusWord>();
  word.Word = *Text(root.Child("Word").Stretch(), "", 48);
}

}  // namespace

// Must run before one of these paths is requested from the main registry. The paths are lookup
// keys and don't always mirror the class names: BonusWordsDialog is registered as
// "BonusWordDialog", without the s.
void RegisterWordTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Dialogs/StageDetailsDialog/StageDetailsDialog", BuildStageDetails);
  registry.Register("UI/Dialogs/BonusTilesHelpDialog", BuildBonusTilesHelp);
  registry.Register("UI/Dialogs/WordSubmitHelpDialog", BuildWordSubmitHelp);
  registry.Register("UI/Dialogs/ScrambleTutorialDialog", BuildScrambleTutorial);
  registry.Register("UI/Dialogs/BonusWordDialog", BuildBonusWords);
  registry.Register("UI/Dialogs/ExtraLetterPowerupDialog", BuildExtraLetter);
  registry.Register("UI/Words/RoundStartOverlay", BuildRoundStartOverlay);
  registry.Register("UI/Words/DishLetter", BuildDishLetter);
  registry.Register("UI/Words/DebugBonusWord", BuildDebugBonusWord);
}

}  // namespace Vevidu::Game
