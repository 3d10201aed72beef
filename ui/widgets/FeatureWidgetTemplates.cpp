/*
 * Builds the UI node trees of the feature widgets in code and registers each builder under an
 * asset name. A builder takes a root node, adds children to it through NodeBuilder and wires the
 * resulting nodes, labels and click handlers into the fields of the widget components. Small
 * helpers draw the parts that repeat: captions, round bar buttons and teaser cards. The builders
 * share only the constant colours and sizes at the top and do not depend on one another, but
 * inside a builder the order of creation matters, because it sets the order of the siblings.
 */
#include "ui/widgets/FeatureWidgetTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TextAnimator.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureHudButton.h"
#include "ui/widgets/FeatureTeaserButton.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/HamburgerSettingsWindow.h"
#include "ui/widgets/ProgressionBar.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/RubberBanner.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TeamEmblem.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

// Translucent backing shared by the bar's frames, the teaser cards, the level dividers, the
// announcement and the boss's unknown cover; a change here shows in all of them.
const Color kStrip(0.12F, 0.10F, 0.22F, 0.85F);
// Too light for white glyphs: the discs of this colour are given Palette::Ink instead.
const Color kGold(1.0F, 0.86F, 0.35F);
// Dark enough for the white glyphs on its discs (5:1).
const Color kSky(0.10F, 0.45F, 0.70F);
const Color kPurple(0.58F, 0.40F, 0.85F);
// The purple deepened for a white glyph on a bar button's disc (6:1).
const Color kDeepPurple(0.45F, 0.26F, 0.75F);
// The lighter partner of kPurple for text on the dark strip. The gold teaser needs no such pair,
// as kGold serves for both its accent and its text.
const Color kLilac(0.80F, 0.70F, 1.0F);
// Also the backdrop behind the boss's character, not just the progression track.
const Color kTrack(0.25F, 0.22F, 0.35F);

// Taken from the component, so the cells and touch areas built here cannot drift from
// FeatureHudButton's own figure.
constexpr float kButtonSize = FeatureHudButton::BarCellSide;

// The text is shown as given, without localization and at the given size, which suits glyphs and
// labels that start empty. The returned reference belongs to the child node and must not outlive
// it.
TextLabel& Caption(NodeBuilder parent, const std::string& name, const std::string& text, float size, Color color) {
  return *parent.Child(name).Stretch().Label<TextLabel>(text, size, color).Get<TextLabel>();
}

// A localized caption under `parent`, fitted to its box.
TextLabel& LocalizedCaption(NodeBuilder parent, const std::string& name, const char* key, float size, Color color) {
  return TemplateParts::LocalizedText(parent.Child(name).Stretch(), key, size, color);
}

// A round feature button: a coloured disc, a glyph and a caption under it.
struct HudLook {
  const char* glyph;
  // The developers' name of the feature, for the notice of a feature not built yet.
  const char* placeholder;
  // A localization key, not the words themselves; TemplateParts::LocalizedText resolves it.
  const char* captionKey;
  Color color;
  Color glyphColor = Color::White();
};
// A disc takes its taps over its whole cell of the bar and its caption: at the bar's scale, a finger's tap.
void CellTouchArea(NodeBuilder disc) { disc.TouchArea(kButtonSize, kButtonSize); }

// Builds one cell of the bar. FeatureHudButton sits on the cell node and the disc and caption are
// its children, so the returned Ref leads to the whole cell. In a 170 cell the disc takes 8 to 128
// from the top and the caption the last 40, from 130, which leaves 2 between them.
Engine::Ref<FeatureHudButton> HudButton(NodeBuilder& row, const std::string& name, const HudLook& look) {
  NodeBuilder button = row.Child(name).Size(kButtonSize, kButtonSize);
  auto& hud = button.Add<FeatureHudButton>();
  hud.PlaceholderName = look.placeholder;
  // The radius of 60 is half of the 120 side, which makes the panel a circle; change the two
  // together.
  NodeBuilder disc =
      button.Child("Icon").Anchor(AnchorPreset::Top, {0, -8}).Size(120, 120).Panel(look.color, 60).Button();
  // Button() has to come before this Get, whose result is used unchecked. The handler belongs to
  // the component on the cell, not to the disc that takes the tap.
  disc.Get<Engine::Button>()->onClick.Bind(hud, &FeatureHudButton::OnClicked);
  CellTouchArea(disc);
  Caption(disc, "Glyph", look.glyph, 64, look.glyphColor);
  TemplateParts::LocalizedText(button.Child("Caption").StretchBottom(40), look.captionKey, 28, Color::White());
  return Engine::Ref<FeatureHudButton>(hud);
}

void BuildFeatureBar(NodeBuilder& root) {
  root.Stretch();
  auto& bar = root.Add<FeatureBar>();
  bar.AspectRatioPivot = 1.5F;
  bar.ThinFormatSpacing = 4;
  bar.ThickFormatSpacing = 28;
  // Drawn smaller than laid out: a 170 cell is a finger's tap (144), and seven of them fit a phone's width.
  // Its top stands at the foot of the home tab's top HUD.
  NodeBuilder container = root.Child("Containiner").Anchor(AnchorPreset::Top, {0, -292}).Size(1240, 210).Scale(0.85F);
  bar.Containiner = container.GetNode();
  NodeBuilder visuals = container.Child("Visuals").Stretch();
  bar.Visuals = visuals.GetNode();
  // Both frames are built over the same area and handed to the bar; nothing here chooses between
  // them. They come before Buttons among the siblings, so they lie behind it.
  bar.WideFormat = visuals.Child("WideFormat").Stretch().Panel(kStrip, 40).GetNode();
  // Wide enough for a row of seven cells.
  bar.ThinFormat = visuals.Child("ThinFormat").Stretch(6, 10, 6, 10).Panel(kStrip, 60, kGold, 3).GetNode();
  // The insets leave 1240 − 24 = 1216 of width. Seven cells of 170 with six thin gaps of 4 need
  // 1214, so only 2 are to spare: a wider cell, gap or inset breaks the row of seven.
  NodeBuilder row = visuals.Child("Buttons").Stretch(12, 20, 12, 20);
  auto& layout = row.Add<FeatureBarRows>();
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  layout.rowSpacing = 10;
  bar.LayoutGroup = layout;
  // The sibling order the bar asserts every frame comes first; the rest follow.
  bar.LTOHUD = HudButton(row, "OffersHud", {"%", "Offers", "progressivehudbutton_label", Palette::Red});
  // Each call appends a cell to the row, so moving one of these lines changes the sibling order
  // and not only the picture.
  bar.AdLadderButton = HudButton(row, "AdLadderButton", {"^", "Ladder", "featurebar_ladder", Palette::Green});
  bar.EventHUD = HudButton(row, "EventHud", {"!", "Events", "guild_tab_events", kDeepPurple});
  bar.DailyBonusButton = HudButton(row, "DailyBonusButton", {"D", "Daily", "featurebar_daily", kGold, Palette::Ink});
  bar.TeamButton = HudButton(row, "TeamButton", {"T", "Team", "guild_hud_button", kSky});
  bar.DailyBonusRvLadderButton =
      HudButton(row, "DailyBonusRvLadderButton", {"+", "Bonus", "dailybonushudbutton_bonus", kGold, Palette::Ink});
  // Written out rather than sent through HudButton, as this cell carries no FeatureHudButton: the
  // tap goes to the bar's own handler and the bar keeps the plain node. The sizes repeat those in
  // HudButton and have to change with them.
  NodeBuilder leaderboards = row.Child("LeaderboardsButton").Size(kButtonSize, kButtonSize);
  NodeBuilder board =
      leaderboards.Child("Icon").Anchor(AnchorPreset::Top, {0, -8}).Size(120, 120).Panel(kSky, 60).Button();
  board.Get<Engine::Button>()->onClick.Bind(bar, &FeatureBar::OnLeaderboardsClicked);
  CellTouchArea(board);
  Caption(board, "Glyph", "#", 64, Color::White());
  TemplateParts::LocalizedText(leaderboards.Child("Caption").StretchBottom(40), "featurebar_ranks", 28, Color::White());
  bar.LeaderboardsButton = leaderboards.GetNode();
  bar.LeagueHud = HudButton(row, "LeagueHud", {"L", "League", "league_title", kDeepPurple});
  bar.AchievementsButton = HudButton(row, "AchievementsButton", {"A", "Goals", "lobby_tab_goals", Palette::Green});
  bar.DecorationButton = HudButton(row, "DecorationButton", {"*", "Decor", "featurebar_decor", Palette::Red});
}

// `levelInk` is the accent light enough to read on the strip's dark panel.
void BuildTeaserButton(NodeBuilder parent, const std::string& name, Engine::Ref<FeatureTeaserButton>& out, Color accent,
                       Color levelInk) {
  NodeBuilder node = parent.Child(name).Size(480, 150);
  auto& button = node.Add<FeatureTeaserButton>();
  // The group sits on the card's root, so its alpha covers the panel, the lock and both lines
  // together.
  button.Container = node.Add<Engine::CanvasGroup>();
  NodeBuilder panel = node.Child("Panel").Stretch().Panel(kStrip, 30, accent, 4);
  // The lock ends at 25 + 90 = 115 from the left, which leaves 20 before the two lines, inset by
  // 135.
  panel.Child("Lock").Anchor(AnchorPreset::Left, {25, 0}).Size(90, 90).Panel(accent, 45);
  // Both lines shrink to fit, for the longer names and phrasings of other languages.
  TextLabel& title = TemplateParts::Text(panel.Child("FeatureName").Stretch(135, 18, 15, 75), "", 40, Color::White());
  title.alignment = Engine::Label::Alignment::MiddleLeft;
  button.FeatureName = title;
  TextLabel& level = TemplateParts::Text(panel.Child("UnlocksAtLevel").Stretch(135, 80, 15, 18), "", 30, levelInk);
  level.alignment = Engine::Label::Alignment::MiddleLeft;
  button.UnlocksAtLevel = level;
  // Has to be set before returning, because the caller reaches through this Ref to position the
  // card.
  out = button;
}

void BuildFeatureTeaserHud(NodeBuilder& root) {
  root.Anchor(AnchorPreset::Bottom, {0, 420}).Size(1000, 170);
  auto& hud = root.Add<FeatureTeaserHUD>();
  hud.Container = root.Add<Engine::CanvasGroup>();
  // The strip only tells: taps go through to what lies beneath.
  hud.Container->blocksRaycasts = false;
  BuildTeaserButton(root, "PrimaryButton", hud.PrimaryButton, kGold, kGold);
  // The cards are 480 wide and their positions 510 apart, so 30 stays clear between them and the
  // pair spans 990 of the strip's 1000.
  hud.PrimaryButton->GetNode().Rect().SetAnchoredPosition({-255, 0});
  BuildTeaserButton(root, "AspirationButton", hud.AspirationButton, kPurple, kLilac);
  hud.AspirationButton->GetNode().Rect().SetAnchoredPosition({255, 0});
}

void BuildHamburgerWindow(NodeBuilder& root) {
  root.Stretch();
  auto& window = root.Add<HamburgerSettingsWindow>();
  // Created first, so it lies behind the panel and everything on it.
  root.Child("Underlay").Stretch().Image(Palette::Underlay);
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::TopRight, {-300, -420}).Size(520, 700).Panel(Palette::Panel, 32);
  TemplateParts::Localized(panel.Child("Title").StretchTop(110), "settings_title", 52, Palette::Ink);
  // Each pair is a row's node name and its localization key; the node name stays the same in every
  // language.
  const std::pair<const char*, const char*> rows[] = {{"Sound", "settings_sound"},
                                                      {"Music", "settings_music"},
                                                      {"Haptics", "settings_haptics"},
                                                      {"Support", "hamburgersettingswindow_support"}};
  // The rows land at −170, −290, −410 and −530. A step of 120 for a height of 100 leaves gaps of
  // 20, and the last row ends at 630 of the panel's 700, so a fifth would run past its foot.
  float y = -170;
  for (const auto& [row, key] : rows) {
    NodeBuilder line = panel.Child(row).Anchor(AnchorPreset::Top, {0, y}).Size(440, 100).Panel(Palette::Grey, 20);
    LocalizedCaption(line, "Label", key, 40, Color::White());
    y -= 120;
  }
  // Created after the title, whose strip spans the same corner, so the button lies on top there.
  NodeBuilder close =
      panel.Child("Close").Anchor(AnchorPreset::TopRight, {-10, -10}).Size(90, 90).Panel(Palette::Red, 45).Button();
  close.Get<Engine::Button>()->onClick.Bind(window, &HamburgerSettingsWindow::OnCloseClicked);
  Caption(close, "X", "X", 48, Color::White());
}

void BuildProgressionBar(NodeBuilder& root) {
  root.Stretch();
  auto& bar = root.Add<ProgressionBar>();
  NodeBuilder container = root.Child("Containiner").Anchor(AnchorPreset::Bottom, {0, 230}).Size(1000, 260);
  bar.Containiner = container.GetNode();
  // The track with its two fills and the dividers over them.
  NodeBuilder track = container.Child("Track").Anchor(AnchorPreset::Top, {-70, 10}).Size(780, 70).Panel(kTrack, 35);
  // Comes before the solid fill, so the green covers it and the preview shows only where it
  // reaches further.
  NodeBuilder preview = track.Child("PreviewFill").Stretch(6, 6, 6, 6).Image(Color(0.55F, 0.85F, 0.55F, 0.6F));
  preview.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  bar.PreviewFillBar = *preview.Get<Engine::Image>();
  NodeBuilder fill = track.Child("Fill").Stretch(6, 6, 6, 6).Image(Palette::Green);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  bar.FillBar = *fill.Get<Engine::Image>();
  NodeBuilder dividers = track.Child("Dividers").Stretch(6, 0, 6, 0);
  auto& dividerLayout = dividers.Add<Engine::HorizontalLayoutGroup>();
  dividerLayout.childAlignment = Engine::TextAnchor::MiddleCenter;
  bar.DividerLayoutGroup = dividerLayout;
  constexpr int kMaxLevels = 10;
  // The track's 780 less the inset of 6 at each end. It has to follow any change to either, or the
  // dividers stop matching the fills.
  constexpr float kTrackWidth = 768;
  constexpr float kDividerWidth = 6;
  // Ten levels have nine boundaries between them. All nine dividers are made here, however many
  // levels the bar later shows.
  for (int i = 0; i < kMaxLevels - 1; ++i)
    bar.LevelDividers.emplace_back(
        dividers.Child("Divider" + std::to_string(i)).Size(kDividerWidth, 70).Image(kStrip).GetNode());
  // Spacing that splits the track evenly for n segments (n − 1 dividers).
  bar.DividerSpacing.assign(kMaxLevels + 1, 0);
  // The table is indexed directly by segment count, hence its eleven entries; 0 and 1 stay zero,
  // having no divider to space. For n = 4, three dividers take 18 and each segment gets (768 − 18)
  // / 4 = 187.5; for n = 10 it is 71.4.
  for (int n = 2; n <= kMaxLevels; ++n)
    bar.DividerSpacing[n] = (kTrackWidth - (n - 1) * kDividerWidth) / static_cast<float>(n);
  bar.GiftIcon =
      container.Child("Gift").Anchor(AnchorPreset::TopRight, {-40, 10}).Size(110, 110).Panel(kGold, 20).GetNode();
  // The bar keeps the gift as a plain node, so a new NodeBuilder is wrapped round it to add the
  // child.
  Caption(NodeBuilder(*bar.GiftIcon), "Bow", "+", 72, Palette::Red);
  // The play button with the next level's number.
  NodeBuilder play = container.Child("PlayNextLevel").Anchor(AnchorPreset::Bottom, {0, 20}).Size(520, 130);
  // This section and LevelComplete below stand in the same place at the container's foot; a
  // CanvasGroup each lets them be faded separately.
  bar.PlayNextLevelSection = play.Add<Engine::CanvasGroup>();
  NodeBuilder playButton = play.Child("PlayButton").Stretch().Panel(Palette::Green, 40).Button();
  playButton.Get<Engine::Button>()->onClick.Bind(bar, &ProgressionBar::OnPlayButtonClicked);
  bar.ButtonLevelLabel = Caption(playButton, "Level", "", 56, Color::White());
  // The level-complete announcement.
  NodeBuilder complete = container.Child("LevelComplete").Anchor(AnchorPreset::Bottom, {0, 20}).Size(760, 130);
  bar.LevelCompleteSection = complete.Add<Engine::CanvasGroup>();
  complete.Child("Back").Stretch().Panel(kStrip, 40, kGold, 4);
  NodeBuilder label = complete.Child("Label").Stretch();
  auto& animated = label.Label<AnimatedTextLabel>("", 60, kGold).Add<Engine::TextAnimator>();
  // Keeps the animation from running by itself at start, so it has to be begun explicitly.
  animated.beginOnStart = false;
  bar.LevelCompleteLabel = *label.Get<AnimatedTextLabel>();
  bar.LevelCompleteTargetAnchor = {0, 150};
  bar.LevelCompleteTargetScale = {0.7F, 0.7F, 1};
}

void BuildRewardLineItem(NodeBuilder& root) {
  root.Size(640, 140);
  auto& line = root.Add<RewardLineItem>();
  NodeBuilder container = root.Child("Container").Stretch().Panel(Palette::Panel, 28, Palette::Grey, 3);
  line.Container = container.GetNode();
  // The image starts fully transparent, so the slot draws nothing visible until its look is
  // changed.
  line.IconContainer = *container.Child("Icon")
                            .Anchor(AnchorPreset::Left, {80, 0})
                            .Size(100, 100)
                            .Image(Color::Clear())
                            .Get<Engine::Image>();
  // Insets of 200 leave 240 of the 640 width for the text and clear the icon, which ends at 180.
  line.QuantityLabel = *container.Child("Quantity")
                            .Stretch(200, 0, 200, 0)
                            .Label<TextLabel>("", 48, Palette::Ink, Engine::Label::Alignment::MiddleLeft)
                            .Get<TextLabel>();
  NodeBuilder timer = container.Child("Timer").Anchor(AnchorPreset::Right, {-100, 0}).Size(170, 70).Panel(kSky, 35);
  // Container and label are handed over separately, so the whole pill can be switched while its
  // text is set on its own. The discount follows the same pattern.
  line.TimerContainer = timer.GetNode();
  line.TimerLabel = Caption(timer, "Text", "", 38, Color::White());
  NodeBuilder discount =
      container.Child("Discount").Anchor(AnchorPreset::Left, {190, 0}).Size(170, 70).Panel(Palette::Red, 35);
  line.DiscountContainer = discount.GetNode();
  line.DiscountLabel = Caption(discount, "Text", "", 32, Color::White());
}

void BuildAdFreeIcon(NodeBuilder& root) {
  root.Stretch().Panel(Palette::Grey, 50);
  Caption(root, "Glyph", "AD", 40, Color::White());
  // Added after the glyph, so the bar crosses over the letters.
  root.Child("Strike").Anchor(AnchorPreset::Center).Size(90, 10).Rotation({0, 0, 45}).Image(Palette::Red);
}

void BuildRubberBanner(NodeBuilder& root) {
  root.Anchor(AnchorPreset::Center).Size(900, 160).Image(Palette::Red);
  root.Add<RubberBanner>();
  Caption(root, "Text", "", 64, Color::White());
}

void BuildTeamEmblem(NodeBuilder& root) {
  root.Size(120, 120);
  auto& emblem = root.Add<TeamEmblem>();
  emblem.TeamIconHolder = root.Child("Holder").Stretch().GetNode();
}

// A drawing without a component. It stretches to whatever parent it is put under, but the chevron
// keeps its size: a 60 square turned by 45 degrees is about 85 across, which fits a 120 emblem.
void BuildSampleEmblem(NodeBuilder& root) {
  root.Stretch().Panel(kSky, 30, kGold, 6);
  root.Child("Chevron").Anchor(AnchorPreset::Center).Size(60, 60).Rotation({0, 0, 45}).Image(kGold);
}

void BuildDuelJourneyBoss(NodeBuilder& root) {
  root.Size(300, 380);
  auto& boss = root.Add<DuelJourneyBoss>();
  boss.frameColor = kPurple;
  // The panel is left white here and the purple goes into frameColor, so the tint is the
  // component's to apply.
  NodeBuilder frame = root.Child("Frame").Stretch().Panel(Color::White(), 30);
  boss.frameImages.emplace_back(*frame.Get<Engine::Image>());
  // The bottom inset of 70 leaves room for the stats band, 60 high, with 10 to spare.
  NodeBuilder background = frame.Child("Background").Stretch(12, 12, 12, 70).Image(kTrack);
  boss.bkgImages.emplace_back(*background.Get<Engine::Image>());
  NodeBuilder character =
      background.Child("Character").Anchor(AnchorPreset::Bottom, {0, 0}).Size(180, 230).Panel(Palette::Grey, 90);
  boss.characterImages.emplace_back(*character.Get<Engine::Image>());
  // The asset's own look: the placeholder drawings it was built with.
  boss.characterSprite = character.Get<Engine::Image>()->GetSprite();
  boss.bkgSprite = background.Get<Engine::Image>()->GetSprite();
  // The looks: normal, normal with the defeat count, unknown.
  auto& looks = root.Add<StateSwitch>();
  // The defeat count on a dark band: white on the frame's tint reads below 4.5:1.
  NodeBuilder stats = frame.Child("Stats").StretchBottom(60).Panel(Color(0.22F, 0.14F, 0.32F), 20);
  boss.statsDefeatText.emplace_back(Caption(stats, "Defeats", "", 40, Color::White()));
  // Uses the same insets as Background, so it covers just the portrait and leaves the frame's rim
  // and foot clear.
  NodeBuilder unknown = frame.Child("Unknown").Stretch(12, 12, 12, 70).Panel(kStrip, 20);
  Caption(unknown, "Mark", "?", 160, Color::White());
  // Each entry pairs a state's name with the nodes that belong to it. The plain normal state lists
  // none, the suffixed one has the stats band and the unknown one the cover. A state added to the
  // component needs its entry here.
  looks.Objects = {{DuelJourneyBoss::NormalState, {}},
                   {std::string(DuelJourneyBoss::NormalState) + DuelJourneyBoss::StatsSuffix, {stats.GetNode()}},
                   {DuelJourneyBoss::UnknownState, {unknown.GetNode()}}};
  boss.stateSwitch = looks;
}

}  // namespace

// Hands over functions with their names and builds nothing yet; it has to run before any of these
// templates is requested. The names written as literals must match the text used by whoever
// requests them.
void RegisterFeatureWidgetTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(FeatureBar::Asset, BuildFeatureBar);
  registry.Register(FeatureTeaserHUD::Asset, BuildFeatureTeaserHud);
  registry.Register(HamburgerSettingsWindow::Asset, BuildHamburgerWindow);
  registry.Register("UI/Widgets/ProgressionBar", BuildProgressionBar);
  registry.Register("UI/Widgets/RewardLineItem", BuildRewardLineItem);
  registry.Register(RewardLineItem::AdFreeIconAsset, BuildAdFreeIcon);
  registry.Register("UI/Widgets/RubberBanner", BuildRubberBanner);
  registry.Register("UI/Widgets/TeamEmblem", BuildTeamEmblem);
  registry.Register("UI/TeamEmblems/Chevron", BuildSampleEmblem);
  registry.Register("UI/Widgets/DuelJourneyBoss", BuildDuelJourneyBoss);
}

}  // namespace Vevidu::Game
