#include "features/achievements/screens/AchievementsScreenTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/screens/AchievementHeader.h"
#include "features/achievements/screens/AchievementUI.h"
#include "features/achievements/screens/AchievementUIRewardItem.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/achievements/screens/AchievementsHUDButton.h"
#include "features/achievements/screens/AchievementsNewFeatureDialog.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Text;
using TemplateParts::WideButton;
namespace Palette = TemplatePalette;

constexpr float kRowHeight = 260;
constexpr float kHeaderHeight = 90;
const Color kTrack(0.82F, 0.80F, 0.74F);
const Color kGold(1.0F, 0.80F, 0.30F);
const Color kSky(0.30F, 0.62F, 0.90F);
const Color kCaption(0.96F, 0.92F, 0.78F);

TextLabel& LeftText(NodeBuilder node, const std::string& text, float size, Color color) {
  TextLabel& label = *node.Label<TextLabel>(text, size, color, Engine::Label::Alignment::MiddleLeft).Get<TextLabel>();
  label.bestFit = true;
  label.minSize = size / 2;
  label.maxSize = size;
  return label;
}

AchievementUIRewardItem& RewardItem(NodeBuilder node) {
  auto& item = node.Add<AchievementUIRewardItem>();
  item.includeX = true;
  item.rewardIcon =
      *node.Child("Icon").Anchor(AnchorPreset::Left, {30, 0}).Size(56, 56).Image(kGold).Get<Engine::Image>();
  item.rewardAmount = Text(node.Child("Amount").Stretch(64, 0, 0, 0), "", 36, Palette::Ink);
  return item;
}

// A button on the right of the row, where the claim and the action buttons take turns.
GameButton& RowButton(NodeBuilder card, const char* name, const std::string& caption, Color fill) {
  return WideButton(card.Child(name).Anchor(AnchorPreset::Right, {-140, -40}).Size(240, 100), caption, fill);
}

void BuildRow(NodeBuilder row, AchievementUI& view) {
  view.cellSize = kRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(20, 10, 20, 10).Panel(Palette::Panel, 28);
  view.iconImage = *card.Child("Icon")
                        .Anchor(AnchorPreset::TopLeft, {30, -30})
                        .Size(110, 110)
                        .Pivot(0, 1)
                        .Image(Color::White())
                        .Get<Engine::Image>();
  view.nameText = LeftText(card.Child("Name").Stretch(40, 20, 300, 180), "", 46, Palette::Ink);
  view.descriptionText = LeftText(card.Child("Description").Stretch(40, 80, 300, 110), "", 34, Palette::Grey);
  // The progress towards the current goal.
  NodeBuilder progress = card.Child("Progress").Stretch(40, 160, 300, 30).Panel(kTrack, 25);
  NodeBuilder fill = progress.Child("Fill").Stretch().Image(Palette::Green);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  view.progressBar = *fill.Get<Engine::Image>();
  view.progressText = Text(progress.Child("Text").Stretch(), "", 32, Palette::Ink);
  view.incompleteStateObjs.emplace_back(progress.GetNode());
  // The goal's rewards.
  NodeBuilder rewards = card.Child("Rewards").Anchor(AnchorPreset::TopRight, {-140, -50}).Size(240, 60);
  for (int i = 0; i < 2; ++i) {
    NodeBuilder slot =
        rewards.Child("Reward" + std::to_string(i)).Anchor(AnchorPreset::Left, {60.F + 120.F * i, 0}).Size(120, 60);
    view.rewardItems.emplace_back(RewardItem(slot));
  }
  GameButton& claim = RowButton(card, "ClaimButton", "Claim", Palette::Green);
  claim.onClick.Bind(view, &AchievementUI::OnClaimClicked);
  view.claimStateObjs.emplace_back(claim.GetNode());
  view.dooberFrom = claim.GetNode();
  NodeBuilder done = card.Child("Complete").Anchor(AnchorPreset::Right, {-140, 0}).Size(240, 100);
  Text(done, "Complete!", 44, Palette::Green);
  view.completeStateObjs.emplace_back(done.GetNode());
  GameButton& go = RowButton(card, "ActionButton", "", kSky);
  go.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.actionButton = go.GetNode();
  view.actionButtonText = *go.GetNode().Find("Text")->GetComponent<TextLabel>();
  GameButton& play = RowButton(card, "PlayButton", "Play", kSky);
  play.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.playActionButton = play.GetNode();
  GameButton& video = RowButton(card, "VideoButton", "", kGold);
  video.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.rvActionButton = video.GetNode();
  view.rvAmountText = *video.GetNode().Find("Text")->GetComponent<TextLabel>();
}

void BuildHeader(NodeBuilder row, AchievementHeader& view) {
  view.cellSize = kHeaderHeight;
  Text(row.Child("Label").Stretch(40, 10, 40, 10), "Achievements", 44, kCaption);
}

NodeBuilder DialogPanel(NodeBuilder& root, float height) {
  root.Stretch();
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  return root.Child("Panel").Anchor(AnchorPreset::Center).Size(1000, height).Panel(Color(0.11F, 0.14F, 0.24F), 40);
}

void BuildDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 1640);
  auto& dialog = root.Add<AchievementsDialog>();
  Text(panel.Child("Title").StretchTop(120, 20), "Achievements", 60, kCaption);
  WideButton(panel.Child("HelpButton").Anchor(AnchorPreset::TopLeft, {80, -80}).Size(100, 100), "?", Palette::Grey)
      .onClick.Bind(dialog, &AchievementsDialog::OnHelpClicked);
  WideButton(panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-80, -80}).Size(100, 100), "X", Palette::Red)
      .onClick.Bind(dialog, &AchievementsDialog::OnCloseClicked);
  NodeBuilder list = panel.Child("List").Stretch(0, 160, 0, 30);
  dialog.achievementsUI = BuildAchievementsList(list);
}

void BuildTutorial(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 900);
  auto& dialog = root.Add<AchievementsTutorialDialog>();
  Text(panel.Child("Title").StretchTop(120, 30), "Achievements", 60, kCaption);
  Text(panel.Child("Body").Stretch(60, 170, 60, 230),
       "Play matches to make progress on your achievements. When you reach a goal, claim its rewards and the "
       "next goal begins.",
       42, Color::White());
  WideButton(panel.Child("OkButton").Anchor(AnchorPreset::Bottom, {0, 60}).Size(360, 120).Pivot(0.5F, 0), "Got it",
             Palette::Green)
      .onClick.Bind(dialog, &AchievementsTutorialDialog::OnCloseClicked);
}

void BuildNewFeature(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 700);
  auto& dialog = root.Add<AchievementsNewFeatureDialog>();
  Text(panel.Child("Title").StretchTop(120, 30), "New: achievements!", 60, kCaption);
  Text(panel.Child("Body").Stretch(60, 170, 60, 230), "Reach goals in your matches and claim rewards.", 42,
       Color::White());
  WideButton(panel.Child("OkButton").Anchor(AnchorPreset::Bottom, {0, 60}).Size(360, 120).Pivot(0.5F, 0), "Great",
             Palette::Green)
      .onClick.Bind(dialog, &AchievementsNewFeatureDialog::OnCloseClicked);
}

// A round button like the bar's others, with the count of claimable achievements on its badge.
void BuildHudButton(NodeBuilder& root) {
  root.Size(170, 170);
  auto& button = root.Add<AchievementsHUDButton>();
  button.PlaceholderName = "Goals";
  NodeBuilder disc = root.Child("Icon")
                         .Anchor(AnchorPreset::Top, {0, -8})
                         .Size(120, 120)
                         .Panel(Palette::Green, 60)
                         .Button<GameButton>();
  disc.Get<GameButton>()->onClick.Bind(button, &AchievementsHUDButton::OnButtonClicked);
  Text(disc.Child("Glyph").Stretch(), "A", 64, Color::White());
  root.Child("Caption").StretchBottom(40).Label<TextLabel>("Goals", 28, Color::White());
  NodeBuilder badge =
      root.Child("Badge").Anchor(AnchorPreset::TopRight, {-24, -8}).Size(52, 52).Panel(Palette::Red, 26);
  button.badge = badge.GetNode();
  button.badgeText = Text(badge.Child("Count").Stretch(4, 4, 4, 4), "", 30, Color::White());
}

}  // namespace

AchievementsUI& BuildAchievementsList(NodeBuilder& list) {
  auto& achievements = list.Add<AchievementsUI>();
  NodeBuilder viewport = list.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 6;
  scroller.paddingStart = 10;
  scroller.paddingEnd = 40;
  achievements.Scroller = scroller;
  NodeBuilder templates = list.Child("Templates").Stretch();
  NodeBuilder row = templates.Child("AchievementTemplate").StretchTop(kRowHeight);
  auto& rowView = row.Add<AchievementUI>();
  BuildRow(row, rowView);
  achievements.AchievementUITemplate = rowView;
  NodeBuilder header = templates.Child("HeaderTemplate").StretchTop(kHeaderHeight);
  auto& headerView = header.Add<AchievementHeader>();
  BuildHeader(header, headerView);
  achievements.AchievementsHeader = headerView;
  achievements.DooberXpTo = list.Child("DooberTarget").Anchor(AnchorPreset::Top, {0, 0}).Size(10, 10).GetNode();
  return achievements;
}

void RegisterAchievementsScreenTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(AchievementsDialog::AssetPath, BuildDialog);
  registry.Register(AchievementsTutorialDialog::AssetPath, BuildTutorial);
  registry.Register(AchievementsNewFeatureDialog::AssetPath, BuildNewFeature);
  registry.Register(AchievementsHUDButton::AssetPath, BuildHudButton);
}

}  // namespace Vevidu::Game
