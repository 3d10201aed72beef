#include "features/tiles/TileDialogTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/SafeAreaFitter.h"
#include "features/tiles/CollectionLevelCellView.h"
#include "features/tiles/CollectionLevelDialog.h"
#include "features/tiles/TileEquipDialog.h"
#include "features/tiles/TileTemplates.h"
#include "features/tiles/TilesTabContent.h"
#include "features/tiles/TilesTabSectionCellView.h"
#include "features/tiles/UnlockTileSetDialog.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameCard.h"
#include "match/screen/RewardItemTemplates.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::ListViewport;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace Palette = TemplatePalette;

const Color kNight(0.12F, 0.16F, 0.26F, 0.96F);
const Color kTrack(0.20F, 0.24F, 0.36F);
const Color kBar(0.35F, 0.75F, 0.95F);
const Color kBlue = TemplatePalette::Blue;
// The hint's shop button (90 wide, 10 from the right end) and a gap before it.
constexpr float kHintShopWidth = 120;
constexpr float kFinger = TemplateParts::kFingerSide;

ResourceWidget& Counter(NodeBuilder parent, const std::string& name, AnchorPreset preset, Engine::Vec2 at) {
  NodeBuilder counter = parent.Child(name).Anchor(preset, at).Size(250, 90).Panel(kNight, 45);
  auto& widget = counter.Add<ResourceWidget>();
  NodeBuilder icon =
      counter.Child("Icon").Anchor(AnchorPreset::Left).Size(90, 90).Panel(Palette::Gold, 45, Palette::GoldBand, 6);
  widget.Icon = *icon.Get<Engine::Image>();
  widget.IconRt = icon.GetNode();
  widget.DooberMarker = icon.GetNode();
  widget.CurrencyLabel = Text(counter.Child("Amount").Stretch(100, 0, 24, 0), "0", 44, Color::White());
  return widget;
}

// A card placed in a slot of its own, since showing a tile replaces what the slot holds.
GameCard& Card(NodeBuilder slot, float scale) {
  Engine::Node& card =
      Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(CardTemplates::GameCardAsset), &slot.GetNode());
  NodeBuilder(card).Anchor(AnchorPreset::Center).Scale(scale);
  return *card.GetComponent<GameCard>();
}

// A price: currency icon and amount.
void Price(NodeBuilder row, std::vector<Engine::Ref<Engine::Image>>& icons,
           std::vector<Engine::Ref<TextLabel>>& labels) {
  NodeBuilder icon = row.Child("Icon").Anchor(AnchorPreset::Left, {40, 0}).Size(70, 70).Panel(Palette::Gold, 35);
  icons.emplace_back(*icon.Get<Engine::Image>());
  labels.emplace_back(Text(row.Child("Amount").Stretch(90, 0, 0, 0), "0", 44, Color::White()));
}

// A gain of collection levels at the right of an action panel, its icon before it.
TextLabel& Gain(NodeBuilder panel, TileEquipDialog& dialog) {
  NodeBuilder icon =
      panel.Child("GainIcon").Anchor(AnchorPreset::Right, {-180, 0}).Size(80, 80).Panel(Palette::Gold, 40);
  dialog.CollectionLevelGainIcons.emplace_back(*icon.Get<Engine::Image>());
  return Text(panel.Child("Gain").Anchor(AnchorPreset::Right).Size(170, 170), "+0", 56, kTileGoldInk);
}

StateSwitch& Switch(NodeBuilder& node, Engine::Node* shownWhenGreen) {
  auto& switcher = node.Add<StateSwitch>();
  switcher.Objects = {{"green", {Engine::Ref<Engine::Node>(shownWhenGreen)}}, {"off", {}}};
  return switcher;
}

void BuildTileEquip(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<TileEquipDialog>();
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);

  // The counters keep clear of the system bars and the camera's cut-out.
  NodeBuilder safe = root.Child("SafeArea").Stretch();
  safe.Add<Engine::SafeAreaFitter>();
  NodeBuilder hud = safe.Child("Hud").StretchTop(130, 40);
  dialog.Hud = hud.GetNode();
  dialog.CollectionLevelResourceWidget = Counter(hud, "CollectionLevel", AnchorPreset::Left, {190, 0});
  NodeBuilder currency = hud.Child("Currency01").Anchor(AnchorPreset::Right, {-40, 0}).Size(260, 90);
  dialog.ResourceWidget01Container = currency.GetNode();
  dialog.ResourceWidget01 = Counter(currency, "Widget", AnchorPreset::Center, {});
  NodeBuilder upgrade = hud.Child("Currency02").Anchor(AnchorPreset::Center, {40, 0}).Size(260, 90);
  dialog.ResourceWidget02Container = upgrade.GetNode();
  dialog.ResourceWidget02 = Counter(upgrade, "Widget", AnchorPreset::Center, {});
  NodeBuilder hudVariant = safe.Child("HudVariant").StretchTop(130, 40);
  dialog.HudVariant = hudVariant.GetNode();
  dialog.CollectionLevelResourceWidgetVariant = Counter(hudVariant, "CollectionLevel", AnchorPreset::Center, {});
  NodeBuilder ladder = hud.Child("Ladder").Anchor(AnchorPreset::Left, {40, 0}).Size(100, 90);
  WideButton(ladder, "#", kBlue).onClick.Bind(dialog, &TileEquipDialog::OnTapCollectionLevel);
  TemplateParts::FingerTouchArea(ladder);

  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center, {0, -40}).Size(960, 1500);
  panel.Panel(Palette::Panel, 48);
  NodeBuilder header = panel.Child("Header").StretchTop(200, 30);
  dialog.TileHeaderContainer = header.GetNode();
  dialog.TileName = Text(header.Child("Name").StretchTop(100, 0), "", 68, Palette::Ink);
  NodeBuilder levelLine = header.Child("Level").StretchTop(80, 105);
  dialog.TileLevelContainer = levelLine.GetNode();
  dialog.TileLevel = Text(levelLine, "", 44, kTileGoldInk);

  NodeBuilder tiles = panel.Child("TileContainer").AnchorTop(250).Size(700, 560);
  dialog.TileContainer = tiles.GetNode();
  dialog.TileCard = Card(tiles.Child("BackSlot").Anchor(AnchorPreset::Center, {-130, 0}).Size(300, 420), 0.95F);
  dialog.Tile = Card(tiles.Child("FrontSlot").Anchor(AnchorPreset::Center, {130, -30}).Size(300, 420), 1.05F);

  NodeBuilder particles = root.Child("Particles").Stretch().Touchable(false).Active(false);
  dialog.ParticlesContainer = particles.GetNode();
  for (int i = 0; i < 8; ++i) {
    const float x = static_cast<float>((i % 4) - 2) * 200 + 100;
    // Below the tiles and above the exclaim, so that the burst hides neither.
    const float y = i < 4 ? -330.0F : 600.0F;
    particles.Child("Spark" + std::to_string(i))
        .Anchor(AnchorPreset::Center, {x, y})
        .Size(40, 40)
        .Panel(Palette::Gold, 20);
  }
  NodeBuilder shine = root.Child("FullShine").Stretch().Image(Color(1, 0.95F, 0.7F, 0.35F)).Touchable(false);
  shine.Group(0, false, false);
  dialog.FullShine = *shine.Get<Engine::CanvasGroup>();
  // The gold exclaim stands over the cream panel and the shine: it reads on a night plate of its own,
  // above the tiles rather than over their tops.
  NodeBuilder exclaim =
      root.Child("Exclaim").Anchor(AnchorPreset::Center, {0, 480}).Size(900, 160).Panel(kNight, 80).Group(0);
  dialog.TileUpgradedTextCg = *exclaim.Get<Engine::CanvasGroup>();
  dialog.TileUpgradedText =
      exclaim.Child("Text").Stretch().Label<AnimatedTextLabel>("", 84, Palette::Gold).Get<AnimatedTextLabel>();
  NodeBuilder cta = root.Child("Confirm").Anchor(AnchorPreset::Bottom, {0, 260}).Size(520, kFinger).Group(0);
  dialog.TileUpgradedCtaCg = *cta.Get<Engine::CanvasGroup>();
  WideCaptionButton(cta.Child("Button").Stretch(), "pickprizerewardsdialog_close", Palette::Green)
      .onClick.Bind(dialog, &TileEquipDialog::OnUpgradedConfirmTapped);

  // The action panels share the lower part of the panel; one shows at a time.
  NodeBuilder get = panel.Child("Get").AnchorBottom(330).Size(860, 170);
  dialog.GetContainer = get.GetNode();
  GameButton& getButton = WideButton(get.Child("Button").Stretch(0, 0, 300, 0), "", Palette::Green);
  getButton.onClick.Bind(dialog, &TileEquipDialog::OnGetTapped);
  Price(NodeBuilder(getButton.GetNode()).Child("Price").Stretch(), dialog.GetCostIcon, dialog.GetCostLabel);
  dialog.GetCollectionLevelAmount.emplace_back(Gain(get, dialog));
  dialog.GetButtonSwitch = Switch(get, &getButton.GetNode());

  NodeBuilder boost = panel.Child("Boost").AnchorBottom(330).Size(860, 170);
  dialog.BoostContainer = boost.GetNode();
  GameButton& boostButton = WideButton(boost.Child("Button").Stretch(0, 0, 300, 0), "", kBlue);
  boostButton.onClick.Bind(dialog, &TileEquipDialog::OnBoostTapped);
  NodeBuilder upgradePrice = NodeBuilder(boostButton.GetNode()).Child("Upgrade").Stretch(0, 0, 280, 0);
  Price(upgradePrice, dialog.BoostCostIconUpgrade, dialog.BoostCostLabelUpgrade);
  NodeBuilder setPrice = NodeBuilder(boostButton.GetNode()).Child("Set").Stretch(280, 0, 0, 0);
  Price(setPrice, dialog.BoostCostIconSet, dialog.BoostCostLabelSet);
  dialog.BoostCollectionLevelAmount = Gain(boost, dialog);
  dialog.BoostButtonSwitch = Switch(boost, &boostButton.GetNode());

  NodeBuilder parts = panel.Child("Parts").AnchorBottom(330).Size(860, 200);
  dialog.PartsContainer = parts.GetNode();
  NodeBuilder track = parts.Child("Track").AnchorTop(10).Size(760, 56).Panel(kTrack, 28);
  NodeBuilder fill = track.Child("Fill").Stretch(4, 4, 4, 4).Image(kBar).Filled(Engine::Image::FillMethod::Horizontal);
  dialog.PartsSlider = *fill.Get<Engine::Image>();
  dialog.PartsText = Text(track.Child("Count").Stretch(), "0/0", 40, Color::White());
  dialog.PartsHintText = Text(parts.Child("Hint").StretchBottom(110), "", 40, Palette::Ink);

  NodeBuilder equip = panel.Child("Equip").AnchorBottom(160).Size(520, kFinger);
  dialog.EquipContainer = equip.GetNode();
  WideCaptionButton(equip.Child("Button").Stretch(), "tileequipdialog_equip", Palette::Green)
      .onClick.Bind(dialog, &TileEquipDialog::OnEquipTapped);
  // Raised off the panel's lower edge, where the Close button stands over the rim.
  NodeBuilder hint = panel.Child("Hint").AnchorBottom(70).Size(860, 110).Active(false);
  dialog.HintTextContainer = hint.GetNode();
  // The text wraps short of the shop button at the hint's right end.
  dialog.HintTextLabel = Text(hint.Child("Text").Stretch(0, 0, kHintShopWidth, 0), "", 38, Palette::Ink);
  dialog.HintTextLabel->wrap = true;
  NodeBuilder shop = hint.Child("Shop").Anchor(AnchorPreset::Right, {-10, 0}).Size(90, 90);
  WideButton(shop, "+", Palette::Green).onClick.Bind(dialog, &TileEquipDialog::OnTapOpenShop);
  TemplateParts::FingerTouchArea(shop);

  // On the panel, not the root, so that it keeps its place under the hint wherever the panel stands (a dialog rises
  // onto the ad bar's banner by less than its root's bottom edge does).
  WideCaptionButton(panel.Child("Close").Anchor(AnchorPreset::Bottom, {0, -90}).Size(420, kFinger), "close",
                    Palette::Ink)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

CollectionLevelCellView& BuildLadderCell(NodeBuilder cell) {
  cell.Size(900, 300);
  auto& view = cell.Add<CollectionLevelCellView>();
  view.HighlightableElement = cell.Add<UXHighlightableElement>();
  view.HighlightableElement->RegisterOnStart = false;
  view.HighlightableElement->RegisterOnEnable = false;
  // Each open ladder files its own first rung.
  view.HighlightableElement->DupeIsError = false;
  // The rung sits at the top of its cell; the markers hang below it.
  NodeBuilder rung = cell.Child("Rung").StretchTop(150);
  view.Container.emplace_back(rung.GetNode());
  // A plate no taller than the gap to the markers one level above and below it, so it leaves their numbers be.
  NodeBuilder node =
      rung.Child("Level").Anchor(AnchorPreset::Center).Size(130, 76).Panel(Palette::Gold, 38, Palette::GoldBand, 8);
  view.LevelLabels.emplace_back(Text(node.Child("Text").Stretch(12, 4, 12, 4), "0", 50, Palette::Ink));

  auto& align = cell.Add<StateSwitch>();
  // One switch picks the rung's reward on both sides, so the hidden side's kinds never stack on the shown one.
  StateSwitch* rewards = nullptr;
  for (const char* side : {"left", "right"}) {
    const bool left = std::string(side) == "left";
    NodeBuilder reward = rung.Child(std::string("Reward_") + side)
                             .Anchor(left ? AnchorPreset::Left : AnchorPreset::Right, {left ? 20.0F : -20.0F, 0})
                             .Size(360, 140)
                             .Panel(Color(1, 1, 1, 0.9F), 30);
    align.Objects.push_back({side, {Engine::Ref<Engine::Node>(&reward.GetNode())}});
    (left ? view.LeftResourceDooberSpawn : view.RightResourceDooberSpawn) = reward.GetNode();
    NodeBuilder chest =
        reward.Child("Chest").Anchor(AnchorPreset::Left, {70, 0}).Size(100, 90).Panel(Palette::GoldBand, 16);
    NodeBuilder tileSet = reward.Child("TileSet").Anchor(AnchorPreset::Left, {70, 0}).Size(90, 90).Panel(kBar, 45);
    view.TileSetIcons.emplace_back(*tileSet.Get<Engine::Image>());
    NodeBuilder resourceSlot = reward.Child("Resource").Anchor(AnchorPreset::Left, {70, 0}).Size(110, 110);
    view.ResourceReward.emplace_back(BuildChestOpenedRewardItem(resourceSlot, {.width = 110, .height = 110}));
    // At the plate's far end, clear of the reward's icon, which ends 180 in.
    NodeBuilder claim = reward.Child("Claim").Anchor(AnchorPreset::Right, {-15, 0}).Size(150, 90);
    WideCaptionButton(claim, "ranking_challenge_claim", Palette::Green)
        .onClick.Bind(view, &CollectionLevelCellView::OnClaimClicked);
    TemplateParts::FingerTouchArea(claim);
    view.ClaimContainers.emplace_back(claim.GetNode());
    NodeBuilder lock = reward.Child("Lock").Anchor(AnchorPreset::Right, {-80, 0}).Size(70, 70).Panel(Palette::Grey, 14);
    view.Locks.emplace_back(lock.GetNode());
    NodeBuilder check = reward.Child("Check").Anchor(AnchorPreset::Right, {-80, 0}).Size(70, 70);
    Text(check.Panel(Palette::Green, 35), "v", 44, Color::White());
    view.CheckMarks.emplace_back(check.GetNode());
    if (left) {
      rewards = &reward.Add<StateSwitch>();
      rewards->Objects = {{"chest", {}}, {"resource", {}}, {"tile_set", {}}};
      view.RewardSwitch = *rewards;
    }
    rewards->Objects[0].Objects.emplace_back(&chest.GetNode());
    rewards->Objects[1].Objects.emplace_back(&resourceSlot.GetNode());
    rewards->Objects[2].Objects.emplace_back(&tileSet.GetNode());
  }
  view.AlignmentSwitch = align;
  // Markers stand below the rung's centre, one level height apart; Render places them.
  NodeBuilder stubs = cell.Child("Stubs").Anchor(AnchorPreset::Top, {0, -75}).Size(60, 0);
  stubs.GetNode().SetAsFirstSibling();
  for (int j = 0; j < 12; ++j) {
    NodeBuilder stub = stubs.Child("Stub" + std::to_string(j)).Anchor(AnchorPreset::Center).Size(60, 40);
    stub.Panel(kTrack, 20);
    // On a child of its own, so the marker's plate is what its number is read against.
    view.CollectionLevelStubs.push_back({stub.GetNode(), Text(stub.Child("Text").Stretch(), "", 26, Color::White())});
  }
  return view;
}

void BuildLadder(NodeBuilder& root) {
  root.Stretch().Image(kNight).Touchable(true);
  auto& dialog = root.Add<CollectionLevelDialog>();
  dialog.HeightPerCollectionLevel = 60;
  dialog.MinProgressHeight = 120;

  // The top row and the close cross stand below a tall phone's camera cut-out (32 dp).
  NodeBuilder top = root.Child("Top").StretchTop(300, 110);
  // The card scaled whole into the row, not squeezed: its name, streak and level keep their room.
  dialog.MyProfile = TemplateParts::ProfileCard(top, "PlayerProfileWidget", AnchorPreset::Left, {20, 0}, 0.6F);
  NodeBuilder level =
      top.Child("Level").Anchor(AnchorPreset::Right, {-150, -20}).Size(170, 170).Panel(Palette::Gold, 85);
  dialog.CollectionLevelResource = Text(level.Child("Text").Stretch(20, 20, 20, 20), "0", 80, Palette::Ink);
  // Its finger-sized touch area ends above the list, so rungs scrolling up to the list's edge never take its taps.
  NodeBuilder help = top.Child("Help").Anchor(AnchorPreset::Right, {-30, -80}).Size(100, 100);
  WideButton(help, "?", kBlue).onClick.Bind(dialog, &CollectionLevelDialog::OnHelpClicked);
  TemplateParts::FingerTouchArea(help);

  NodeBuilder area = root.Child("List").Stretch(20, 420, 20, 220);
  NodeBuilder viewport = area.Child("Viewport").Stretch();
  auto& scroller = ListViewport(viewport);
  scroller.paddingStart = 40;
  scroller.paddingEnd = 40;
  scroller.Init();
  dialog.Scroller = scroller;
  // The bars scroll with the rungs, behind them, from level 0 at the foot of the list.
  NodeBuilder content(*scroller.Container());
  dialog.ContentRt = content.GetNode();
  NodeBuilder barTrack = content.Child("BarTrack").Anchor(AnchorPreset::Bottom, {0, 40}).Size(40, 100).Pivot(0.5F, 0);
  barTrack.Panel(kTrack, 20).Touchable(false);
  barTrack.GetNode().SetAsFirstSibling();
  dialog.ProgressContainerRt = barTrack.GetNode();
  NodeBuilder bar = barTrack.Child("Bar").Anchor(AnchorPreset::Bottom).Size(40, 120).Pivot(0.5F, 0).Panel(kBar, 20);
  dialog.ProgressRt = bar.GetNode();
  dialog.ProgressContainerCurrency = barTrack.GetNode();
  dialog.ProgressCurrency = bar.GetNode();

  NodeBuilder holder = root.Child("Templates").Active(false);
  dialog.TemplateContainer = holder.GetNode();
  dialog.CollectionLevelTemplate = BuildLadderCell(holder.Child("Cell"));

  // A picture flying to the level's counter: the help button beside the counter keeps its taps. Grown by its
  // flight's 1.3 it is still no wider than the counter and the gap beside it, so it lands clear of the help.
  // It grows in above the profile card, left of the close cross, so from start to counter it stays in the top
  // row and never crosses the rungs' markers.
  NodeBuilder badge =
      root.Child("IncreaseBadge").Anchor(AnchorPreset::Top, {180, -95}).Size(150, 110).Panel(Palette::Gold, 55);
  badge.Touchable(false);
  dialog.AnimatingCollectionLevelIncrease = badge.GetNode();
  dialog.AnimatingCollectionLevelIncreaseLabel = Text(badge.Child("Text").Stretch(), "+0", 64, Palette::Ink);

  NodeBuilder continueButton = root.Child("Continue").Anchor(AnchorPreset::Bottom, {0, 60}).Size(480, kFinger).Group(0);
  dialog.AnimatingCollectionContinueButton = *continueButton.Get<Engine::CanvasGroup>();
  WideCaptionButton(continueButton.Child("Button").Stretch(), "ranking_challenge_continue", Palette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  NodeBuilder close = root.Child("Close").Anchor(AnchorPreset::TopRight, {-70, -100}).Size(100, 100);
  WideButton(close, "X", Palette::Ink).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  TemplateParts::FingerTouchArea(close);
  dialog.ChestOverlay = TurnProgressChestTemplates::AddOverlay(root.GetNode());
}

void BuildUnlockTileSet(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<UnlockTileSetDialog>();
  NodeBuilder underlay = root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  underlay.Button().Get<Engine::Button>()->onClick.Bind(dialog, &UnlockTileSetDialog::OnCloseClicked);
  LocalizedText(root.Child("Title").Anchor(AnchorPreset::Center, {0, 520}).Size(900, 140), "tileunlockdialog_title", 84,
                Palette::Gold);
  NodeBuilder reveal = root.Child("Reveal").Anchor(AnchorPreset::Center, {0, 120}).Size(420, 420);
  NodeBuilder icon = reveal.Child("Icon").Stretch().Panel(Palette::Gold, 210, Palette::GoldBand, 12);
  dialog.TileSetImage = *icon.Get<Engine::Image>();
  // The set's badge grows in with a small overshoot and settles.
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "UnlockTileSet";
  clip->length = 1.2F;
  const Engine::Curve grow = Engine::Curve::FromKeys({{0, 0.2F, 0, 0}, {0.8F, 1.15F, 0, 0}, {1.2F, 1, 0, 0}});
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleX, grow);
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleY, grow);
  auto& animation = reveal.Add<Engine::AnimationPlayer>();
  animation.clip = clip;
  animation.clips = {clip};
  dialog.UnlockAnimation = animation;
  dialog.UnlockAnimationClip = clip->name;
  NodeBuilder name = root.Child("Name").Anchor(AnchorPreset::Center, {0, -220}).Size(900, 140).Group(0);
  dialog.TileSetNameCG = *name.Get<Engine::CanvasGroup>();
  dialog.TileSetName = Text(name, "", 72, Color::White());
  NodeBuilder tap = root.Child("TapToContinue").Anchor(AnchorPreset::Bottom, {0, 200}).Size(800, 100).Group(0);
  dialog.TapToContinue = *tap.Get<Engine::CanvasGroup>();
  LocalizedText(tap, "turnprogresschest_tap_to_continue", 48, Color::White());
}

constexpr float kTileCellWidth = 200;
constexpr float kTileCellHeight = 300;

StateSwitch& Backgrounds(NodeBuilder& node) {
  auto& backgrounds = node.Add<StateSwitch>();
  NodeBuilder current = node.Child("Current").Stretch().Panel(Color(0.98F, 0.86F, 0.35F), 20, Palette::GoldBand, 6);
  NodeBuilder plain = node.Child("Default").Stretch().Panel(Color(1, 1, 1, 0.85F), 20);
  NodeBuilder disabled = node.Child("Disabled").Stretch().Panel(Color(0.8F, 0.8F, 0.82F), 20);
  for (NodeBuilder* back : {&current, &plain, &disabled}) back->Touchable(false).GetNode().SetAsFirstSibling();
  backgrounds.Objects = {
      {"current", {current.GetNode()}}, {"default", {plain.GetNode()}}, {"disabled", {disabled.GetNode()}}};
  return backgrounds;
}

TilesTabSectionTileView& BuildTileView(NodeBuilder node) {
  node.Size(kTileCellWidth, kTileCellHeight);
  auto& view = node.Add<TilesTabSectionTileView>();
  NodeBuilder container = node.Child("Container").Stretch(6, 6, 6, 6);
  view.Container = container.GetNode();
  container.Image(Color::Clear())
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(view, &TilesTabSectionTileView::OnTapTile);
  view.BackgroundSwitch = Backgrounds(container);
  // The card is a picture here: a tap on it reaches the view's button, not the card's own.
  NodeBuilder tile = container.Child("Tile").StretchTop(210, 8).Group(1, true, false);
  view.TileCanvasGroup = *tile.Get<Engine::CanvasGroup>();
  view.DefaultTile = Card(tile.Child("Slot").Anchor(AnchorPreset::Center).Size(140, 196), 0.5F);
  auto& locked = tile.Add<StateSwitch>();
  locked.Objects = {{"unlocked", {}}, {"locked", {}}};
  view.LockedSwitch = locked;

  NodeBuilder cost = container.Child("Cost").StretchBottom(70, 6);
  view.CostContainer = cost.GetNode();
  NodeBuilder buy = cost.Child("Buy").Stretch().Panel(Palette::Green, 20).Touchable(false);
  view.BuyButton = buy.GetNode();
  NodeBuilder short_ = cost.Child("Short").Stretch().Panel(Palette::Grey, 20).Touchable(false);
  view.CostContainer2 = short_.GetNode();
  NodeBuilder icon = cost.Child("Icon").Anchor(AnchorPreset::Left, {14, 0}).Size(48, 48).Panel(Palette::Gold, 24);
  view.CostIcon.emplace_back(*icon.Get<Engine::Image>());
  view.CostLabel.emplace_back(Text(cost.Child("Amount").Stretch(66, 0, 8, 0), "0", 36, Color::White()));

  NodeBuilder parts = container.Child("Parts").StretchBottom(70, 6);
  view.PartsContainer = parts.GetNode();
  NodeBuilder track = parts.Child("Track").Stretch(6, 14, 6, 14).Panel(kTrack, 20);
  NodeBuilder fill = track.Child("Fill").Stretch(3, 3, 3, 3).Image(kBar);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0).Touchable(false);
  view.PartsBar = *fill.Get<Engine::Image>();
  view.PartsText =
      *Text(track.Child("Count").Stretch(), "0/0", 30, Color::White()).GetNode().GetComponent<Engine::Label>();

  // The button drawn along the bottom as the cost is, its taps taken a finger's height up over the card, which is
  // a picture.
  NodeBuilder equip = container.Child("Equip").StretchBottom(TemplateParts::kFingerSide, 6).Image(Color::Clear());
  view.EquipButtonContainer = equip.GetNode();
  TemplateParts::Button(equip).onClick.Bind(view, &TilesTabSectionTileView::OnEquipTile);
  NodeBuilder equipLook = equip.Child("Look").StretchBottom(70).Panel(Palette::Green, 36).Touchable(false);
  LocalizedText(equipLook.Child("Text").Stretch(20, 0, 20, 0), "tileequipdialog_equip", 50, Color::White());
  // The mark's glyph stays inside its disc, off the card's pale corner.
  NodeBuilder upgrade = container.Child("Upgrade").Anchor(AnchorPreset::TopRight, {-4, -4}).Size(56, 56);
  Text(upgrade.Panel(Palette::Green, 28).Touchable(false).Child("Mark").Stretch(10, 10, 10, 10), "^", 36,
       Color::White());
  view.UpgradeContainer = upgrade.GetNode();
  NodeBuilder lock = container.Child("Lock").Anchor(AnchorPreset::Center, {0, 40}).Size(70, 70);
  Text(lock.Panel(Palette::Ink, 14).Touchable(false), "L", 40, Color::White());
  view.LockIconContainer = lock.GetNode();
  return view;
}

TilesTabSectionCellView& BuildSectionCell(NodeBuilder cell) {
  cell.Size(1000, 500);
  auto& view = cell.Add<TilesTabSectionCellView>();
  view.HighlightableElement = cell.Add<UXHighlightableElement>();
  view.HighlightableElement->RegisterOnStart = false;
  view.HighlightableElement->RegisterOnEnable = false;
  view.HeaderSize = 130;
  NodeBuilder background = cell.Child("Background").Stretch(0, 0, 0, 12).Panel(Color::White(), 30);
  view.BackgroundImage = *background.Get<Engine::Image>();
  NodeBuilder ribbon = cell.Child("Ribbon").StretchTop(100, 14).Panel(Color::White(), 24);
  view.RibbonImage = *ribbon.Get<Engine::Image>();
  NodeBuilder setIcon = ribbon.Child("Icon").Anchor(AnchorPreset::Left, {24, 0}).Size(80, 80).Panel(Palette::Gold, 40);
  view.TileSetIconImage = *setIcon.Get<Engine::Image>();
  view.TileSetNameLabels.emplace_back(Text(ribbon.Child("Name").Stretch(120, 0, 330, 0), "", 52, Palette::Ink));
  view.TileSetCurrencyWidget = Counter(ribbon, "Currency", AnchorPreset::Right, {-20, 0});
  NodeBuilder lockedBadge = ribbon.Child("Locked").Anchor(AnchorPreset::Right, {-290, 0}).Size(150, 80);
  lockedBadge.Panel(Palette::Ink, 40);
  view.LockedLabel = Text(lockedBadge.Child("Level").Stretch(10, 0, 10, 0), "?", 40, Palette::Gold);
  auto& lockedSwitch = cell.Add<StateSwitch>();
  lockedSwitch.Objects = {{"unlocked", {}}, {"locked", {lockedBadge.GetNode()}}};
  view.LockedSwitch = lockedSwitch;
  auto& visible = ribbon.Add<StateSwitch>();
  visible.Objects = {{"unlocked", {view.TileSetNameLabels.front()->GetNode()}}, {"locked", {}}};
  view.VisibleSwitch = visible;

  // The grid's margins inside the section, read when the section is measured.
  auto& layout = cell.Child("Margins").Add<Engine::VerticalLayoutGroup>();
  layout.padding = {20, 20, 10, 20};
  view.SectionLayout = layout;
  NodeBuilder content = cell.Child("Content").Stretch(20, 140, 20, 20);
  view.ContentSize = cell.GetNode();
  auto& grid = content.Add<Engine::GridLayoutGroup>();
  grid.cellSize = {kTileCellWidth, kTileCellHeight};
  view.GridLayout = grid;
  view.TilesParent = content.GetNode();
  NodeBuilder holder = cell.Child("TileTemplate").Active(false);
  view.TileViewTemplate = BuildTileView(holder.Child("TileView"));
  return view;
}

void BuildTilesTab(NodeBuilder& root) {
  root.Stretch().Image(kNight);
  auto& tab = root.Add<TilesTabContent>();
  NodeBuilder hud = root.Child("Hud").StretchTop(130, 30);
  tab.CollectionLevelWidget = Counter(hud, "CollectionLevel", AnchorPreset::Left, {40, 0});
  WideCaptionButton(hud.Child("Ladder").Anchor(AnchorPreset::Right, {-40, 0}).Size(300, TemplateParts::kFingerSide),
                    "tilestab_collection", kBlue)
      .onClick.Bind(tab, &TilesTabContent::OnCollectionLevelClicked);
  NodeBuilder viewport = root.Child("Viewport").Stretch(20, 180, 20, 20);
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 20;
  tab.Scroller = scroller;
  NodeBuilder holder = root.Child("Templates").Active(false);
  tab.CellTemplate = BuildSectionCell(holder.Child("Section"));
}

}  // namespace

void RegisterTileDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(TileEquipDialogParameters::Asset, BuildTileEquip);
  registry.Register(CollectionLevelDialogParameters::Asset, BuildLadder);
  registry.Register(UnlockTileSetDialogParameters::Asset, BuildUnlockTileSet);
  registry.Register(TilesTabContent::Asset, BuildTilesTab);
}

}  // namespace Vevidu::Game
