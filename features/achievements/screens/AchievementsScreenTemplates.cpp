#include "features/achievements/screens/AchievementsScreenTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/achievements/screens/AchievementHeader.h"
#include "features/achievements/screens/AchievementUI.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/AchievementUIDailyContainer.h"
#include "features/achievements/screens/AchievementUIDailyTaskContainer.h"
#include "features/achievements/screens/AchievementUIRewardItem.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/achievements/screens/AchievementsHUDButton.h"
#include "features/achievements/screens/AchievementsNewFeatureDialog.h"
#include "features/achievements/screens/AchievementsNotificationDialog.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/SeasonalAchievementListItem.h"
#include "features/achievements/screens/SeasonalAchievementTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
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
using TemplateParts::RowTemplate;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace Palette = TemplatePalette;

constexpr float kRowHeight = 260;
constexpr float kHeaderHeight = 90;
constexpr float kDailyGoalsHeight = 400;
constexpr float kDailyTasksHeight = 280;
constexpr float kTaskSlotHeight = 230;
constexpr int kTaskSlots = 5;
const Color kTrack(0.82F, 0.80F, 0.74F);
const Color kGold(1.0F, 0.80F, 0.30F);
const Color kSky = TemplatePalette::Blue;
const Color kCaption(0.96F, 0.92F, 0.78F);
const Color kDailyCard(0.90F, 0.95F, 0.99F);
// A deep orange under the white "new" (5:1).
const Color kNew(0.75F, 0.28F, 0.04F);
// The light green of a progress bar's fill, under its ink count.
const Color kFill(0.50F, 0.78F, 0.50F);

// A label that shrinks to its box, down to half its size.
TextLabel& FitText(NodeBuilder node, const std::string& text, float size, Color color,
                   Engine::Label::Alignment alignment) {
  TextLabel& label = *node.Label<TextLabel>(text, size, color, alignment).Get<TextLabel>();
  label.bestFit = true;
  label.minSize = size / 2;
  label.maxSize = size;
  return label;
}

TextLabel& LeftText(NodeBuilder node, const std::string& text, float size, Color color) {
  return FitText(node, text, size, color, Engine::Label::Alignment::MiddleLeft);
}

// A LeftText whose text is the key's.
TextLabel& LeftLocalized(NodeBuilder node, const char* key, float size, Color color) {
  TextLabel& label = LeftText(node, "", size, color);
  TemplateParts::Localize(node, key);
  return label;
}

// The icon on the left of the slot, the amount after it: a long amount shrinks
// into the rest of the slot rather than spread over the icon.
AchievementUIRewardItem& RewardItem(NodeBuilder node) {
  auto& item = node.Add<AchievementUIRewardItem>();
  item.includeX = true;
  item.rewardIcon =
      *node.Child("Icon").Anchor(AnchorPreset::Left, {0, 0}).Size(56, 56).Image(kGold).Get<Engine::Image>();
  TextLabel& amount = LeftText(node.Child("Amount").Stretch(64, 0, 0, 0), "", 36, Palette::Ink);
  // An amount is one word: it shrinks on one line rather than break in two.
  amount.wrap = false;
  item.rewardAmount = amount;
  return item;
}

// The achievements' dialogs: a dark panel over the shade.
NodeBuilder DarkPanel(NodeBuilder& root, float height) {
  root.Stretch();
  return TemplateParts::DialogPanel(root, 1000, height, {.fill = Palette::Backdrop});
}

// A button on the right of the row, a finger's tap high, where the claim and
// the action buttons take turns; `below` the card's middle, under the rewards.
// Without a key its view sets the caption.
GameButton& RowButton(NodeBuilder card, const char* name, const char* captionKey, Color fill, float below) {
  NodeBuilder node = card.Child(name).Anchor(AnchorPreset::Right, {-140, -below}).Size(240, TemplateParts::kFingerSide);
  return captionKey != nullptr ? WideCaptionButton(node, captionKey, fill) : WideButton(node, "", fill);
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
  // The texts end short of the rewards (140 to 500 from the right edge, at the top) and the buttons (140 to 380).
  view.nameText = LeftText(card.Child("Name").Stretch(40, 20, 510, 180), "", 46, Palette::Ink);
  view.descriptionText = LeftText(card.Child("Description").Stretch(40, 80, 400, 110), "", 34, Palette::Grey);
  // The progress towards the current goal.
  // Short of the row's buttons, which stand 140 to 380 from its right edge.
  NodeBuilder progress = card.Child("Progress").Stretch(40, 160, 400, 30).Panel(kTrack, 25);
  NodeBuilder fill = progress.Child("Fill").Stretch().Image(kFill);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  view.progressBar = *fill.Get<Engine::Image>();
  view.progressText = Text(progress.Child("Text").Stretch(), "", 32, Palette::Ink);
  view.incompleteStateObjs.emplace_back(progress.GetNode());
  // The goal's rewards.
  // Above the buttons, which stand from 88 to the card's foot.
  NodeBuilder rewards = card.Child("Rewards").Anchor(AnchorPreset::TopRight, {-140, -20}).Size(360, 60);
  for (int i = 0; i < 2; ++i) {
    NodeBuilder slot =
        rewards.Child("Reward" + std::to_string(i)).Anchor(AnchorPreset::Left, {180.F * i, 0}).Size(180, 60);
    view.rewardItems.emplace_back(RewardItem(slot));
  }
  constexpr float kBelow = 40;
  GameButton& claim = RowButton(card, "ClaimButton", "ranking_challenge_claim", Palette::Green, kBelow);
  claim.onClick.Bind(view, &AchievementUI::OnClaimClicked);
  view.claimStateObjs.emplace_back(claim.GetNode());
  view.dooberFrom = claim.GetNode();
  NodeBuilder done = card.Child("Complete").Anchor(AnchorPreset::Right, {-140, 0}).Size(240, 100);
  LocalizedText(done, "achievementui_complete", 44, Palette::Green);
  view.completeStateObjs.emplace_back(done.GetNode());
  GameButton& go = RowButton(card, "ActionButton", nullptr, kSky, kBelow);
  go.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.actionButton = go.GetNode();
  view.actionButtonText = *go.GetNode().Find("Text")->GetComponent<TextLabel>();
  GameButton& play = RowButton(card, "PlayButton", "ranking_challenge_play", kSky, kBelow);
  play.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.playActionButton = play.GetNode();
  GameButton& video = RowButton(card, "VideoButton", nullptr, kGold, kBelow);
  video.onClick.Bind(view, &AchievementUI::OnActionButtonClicked);
  view.rvActionButton = video.GetNode();
  view.rvAmountText = *video.GetNode().Find("Text")->GetComponent<TextLabel>();
}

// A filled bar of `fill` on a track, its count written over it.
void ProgressBar(NodeBuilder bar, Engine::Ref<Engine::Image>& fillRef, Engine::Ref<TextLabel>& textRef,
                 float textSize) {
  bar.Panel(kTrack, 25);
  NodeBuilder fill = bar.Child("Fill").Stretch().Image(kFill);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  fillRef = *fill.Get<Engine::Image>();
  textRef = Text(bar.Child("Text").Stretch(), "", textSize, Palette::Ink);
}

// The "new" marker and the cool-down cover of a daily goal or task.
void DailyMarkers(NodeBuilder card, AchievementUIDaily& view, const char* cooldownKey) {
  NodeBuilder marker = card.Child("New").Anchor(AnchorPreset::TopLeft, {14, -14}).Size(110, 48).Pivot(0, 1);
  marker.Panel(kNew, 24).Active(false);
  LocalizedText(marker.Child("Text").Stretch(6, 2, 6, 2), "achievementui_new", 30, Color::White());
  view.newStateObjs.emplace_back(marker.GetNode());
  NodeBuilder cooldown = card.Child("Cooldown").Stretch().Panel(Color(0.84F, 0.86F, 0.90F), 28).Active(false);
  cooldown.Touchable(true);
  // A task's card has no cool-down look of its own, nor a text.
  if (*cooldownKey != 0) LocalizedText(cooldown.Child("Text").Stretch(30, 20, 30, 20), cooldownKey, 40, Palette::Ink);
  view.cooldownStateObjs.emplace_back(cooldown.GetNode());
}

// One of the two daily goals: its name, progress, reward and claim, in half the row.
void BuildDailyGoal(NodeBuilder card, AchievementUIDaily& view) {
  card.Panel(Palette::Panel, 28);
  // Name, description and progress from the top, short of the claim button that stands from 140 to the foot.
  view.nameText = LeftText(card.Child("Name").Stretch(30, 62, 30, 190), "", 38, Palette::Ink);
  view.descriptionText = LeftText(card.Child("Description").Stretch(30, 100, 30, 152), "", 30, Palette::Grey);
  NodeBuilder progress = card.Child("Progress").Stretch(30, 148, 250, 112);
  ProgressBar(progress, view.progressBar, view.progressText, 30);
  view.incompleteStateObjs.emplace_back(progress.GetNode());
  NodeBuilder reward = card.Child("Reward").Anchor(AnchorPreset::BottomLeft, {30, 30}).Size(200, 60).Pivot(0, 0);
  view.rewardItems.emplace_back(RewardItem(reward));
  GameButton& claim = WideCaptionButton(card.Child("ClaimButton")
                                            .Anchor(AnchorPreset::BottomRight, {-20, 6})
                                            .Size(200, TemplateParts::kFingerSide)
                                            .Pivot(1, 0),
                                        "ranking_challenge_claim", Palette::Green);
  claim.onClick.Bind(static_cast<AchievementUI&>(view), &AchievementUI::OnClaimClicked);
  view.claimStateObjs.emplace_back(claim.GetNode());
  view.dooberFrom = claim.GetNode();
  NodeBuilder done = card.Child("Complete").Anchor(AnchorPreset::Bottom, {0, 20}).Size(360, 70).Pivot(0.5F, 0);
  LocalizedText(done, "achievementui_done", 40, Palette::Green);
  view.completeStateObjs.emplace_back(done.GetNode());
  DailyMarkers(card, view, "achievementuidaily_cooldown");
}

void BuildDailyGoalsRow(NodeBuilder row, AchievementUIDailyContainer& view) {
  view.cellSize = kDailyGoalsHeight;
  NodeBuilder card = row.Child("Card").Stretch(20, 10, 20, 10).Panel(kDailyCard, 28);
  // The time left and its caption stand from the right edge, the caption ending where the time starts,
  // however wide the list and however long its language makes the caption.
  LeftLocalized(card.Child("Title").Stretch(30, 16, 540, 304), "achievementui_daily_goals", 44, Palette::Ink);
  NodeBuilder caption = card.Child("NextCaption").Anchor(AnchorPreset::TopRight, {-356, -22}).Size(170, 48);
  FitText(caption, "", 30, Palette::Grey, Engine::Label::Alignment::MiddleRight);
  TemplateParts::Localize(caption, "achievementui_new_in");
  view.timeLeftText =
      LeftText(card.Child("TimeLeft").Anchor(AnchorPreset::TopRight, {-20, -16}).Size(326, 60), "", 36, Palette::Ink);
  // Each goal in its half of the card, however wide the list.
  for (int i = 0; i < 2; ++i) {
    NodeBuilder slot = card.Child("Goal" + std::to_string(i));
    Engine::RectTransform& rect = slot.GetNode().Rect();
    const float half = 0.5F * static_cast<float>(i);
    rect.SetAnchors({half, 0}, {half + 0.5F, 0});
    rect.SetPivot({0, 0});
    rect.SetOffsetMin({i == 0 ? 20.0F : 10.0F, 16});
    rect.SetOffsetMax({i == 0 ? -10.0F : -20.0F, 16 + 290});
    auto& goal = slot.Add<AchievementUIDaily>();
    BuildDailyGoal(slot, goal);
    view.dailyUis.emplace_back(goal);
  }
}

void BuildDailyTasksRow(NodeBuilder row, AchievementUIDailyTaskContainer& view) {
  view.cellSize = kDailyTasksHeight;
  NodeBuilder card = row.Child("Card").Stretch(20, 10, 20, 10).Panel(kDailyCard, 28);
  LeftLocalized(card.Child("Title").Stretch(30, 20, 420, 190), "lobby_daily_tasks", 44, Palette::Ink);
  // A caption of its own width, so that the time left after it keeps clear however wide the list.
  LeftLocalized(card.Child("NextCaption").Anchor(AnchorPreset::TopLeft, {30, -80}).Size(290, 40),
                "achievementui_new_in", 30, Palette::Grey);
  view.timeLeftText = LeftText(card.Child("TimeLeft").Stretch(330, 76, 420, 136), "", 34, Palette::Ink);
  NodeBuilder progress = card.Child("Progress").Stretch(30, 150, 420, 60);
  ProgressBar(progress, view.taskProgressBar, view.taskProgressText, 34);
  NodeBuilder buttons =
      card.Child("Buttons").Anchor(AnchorPreset::Right, {-150, 0}).Size(260, TemplateParts::kFingerSide);
  auto& states = buttons.Add<StateSwitch>();
  GameButton& open = WideCaptionButton(buttons.Child("view").Stretch(), "achievementui_view", kSky);
  open.onClick.Bind(view, &AchievementUIDailyTaskContainer::OnOpenTasksDialog);
  GameButton& claim =
      WideCaptionButton(buttons.Child("claim").Stretch().Active(false), "ranking_challenge_claim", Palette::Green);
  claim.onClick.Bind(view, &AchievementUIDailyTaskContainer::OnClaimGroupClicked);
  states.Objects = {{"view", {open.GetNode()}}, {"claim", {claim.GetNode()}}};
  view.buttonSwitch = states;
  // The count of tasks to claim stands over the button's corner, on no part of it and clear of the texts beside it.
  NodeBuilder badge = buttons.Child("Badge").Anchor(AnchorPreset::TopRight, {8, 58}).Size(56, 56).Active(false);
  badge.Panel(Palette::Red, 28);
  view.badgeContainer = badge.GetNode();
  view.badgeLabel = Text(badge.Child("Count").Stretch(4, 4, 4, 4), "", 30, Color::White());
}

// One task of the dialog: like an achievement row, without a button that leads away.
void BuildTaskSlot(NodeBuilder slot, AchievementUIDaily& view) {
  auto* element = &slot.Add<Engine::LayoutElement>();
  element->preferredHeight = kTaskSlotHeight;
  NodeBuilder card = slot.Child("Card").Stretch(0, 8, 0, 8).Panel(Palette::Panel, 28);
  view.nameText = LeftText(card.Child("Name").Stretch(150, 14, 400, 150), "", 42, Palette::Ink);
  view.descriptionText = LeftText(card.Child("Description").Stretch(40, 70, 420, 100), "", 30, Palette::Grey);
  NodeBuilder progress = card.Child("Progress").Stretch(40, 130, 420, 36);
  ProgressBar(progress, view.progressBar, view.progressText, 32);
  view.incompleteStateObjs.emplace_back(progress.GetNode());
  NodeBuilder rewards = card.Child("Rewards").Anchor(AnchorPreset::TopRight, {-150, -8}).Size(240, 60);
  NodeBuilder slotReward = rewards.Child("Reward0").Anchor(AnchorPreset::Center).Size(160, 60);
  view.rewardItems.emplace_back(RewardItem(slotReward));
  GameButton& claim = RowButton(card, "ClaimButton", "ranking_challenge_claim", Palette::Green, 34);
  claim.onClick.Bind(static_cast<AchievementUI&>(view), &AchievementUI::OnClaimClicked);
  view.claimStateObjs.emplace_back(claim.GetNode());
  view.dooberFrom = claim.GetNode();
  NodeBuilder done = card.Child("Complete").Anchor(AnchorPreset::Right, {-140, 0}).Size(240, 100);
  LocalizedText(done, "achievementui_done", 44, Palette::Green);
  view.completeStateObjs.emplace_back(done.GetNode());
  DailyMarkers(card, view, "");
  // A task of the dialog always shows; the cool-down look is the goals'.
  view.cooldownStateObjs.clear();
}

void BuildDailyTasksDialog(NodeBuilder& root) {
  NodeBuilder panel = DarkPanel(root, 1640);
  auto& dialog = root.Add<DailyTasksDialog>();
  LocalizedText(panel.Child("Title").StretchTop(120, 20), "lobby_daily_tasks", 60, kCaption);
  WideButton(panel.Child("CloseButton")
                 .Anchor(AnchorPreset::TopRight, {-24, -8})
                 .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide),
             "X", Palette::Red)
      .onClick.Bind(dialog, &DailyTasksDialog::OnCloseClicked);
  NodeBuilder timer = panel.Child("Timer").Anchor(AnchorPreset::Top, {0, -180}).Size(800, 60);
  LocalizedText(timer.Child("Caption").Stretch(0, 0, 400, 0), "dailytasksdialog_new_tasks_in", 36, kCaption);
  dialog.timerText = Text(timer.Child("Time").Stretch(400, 0, 0, 0), "", 40, Color::White());
  dialog.timerContainer = timer.GetNode();
  NodeBuilder progress = panel.Child("Progress").Anchor(AnchorPreset::Top, {0, -270}).Size(800, 60);
  ProgressBar(progress, dialog.taskProgressBar, dialog.taskProgressText, 38);
  dialog.dooberXpTo = progress.GetNode();
  dialog.completedHeader =
      LocalizedText(panel.Child("CompletedHeader").Anchor(AnchorPreset::Top, {0, -345}).Size(860, 60),
                    "dailytasksdialog_completedheader", 34, kCaption)
          .GetNode();
  dialog.allCompletedHeader =
      LocalizedText(panel.Child("AllCompletedHeader").Anchor(AnchorPreset::Top, {0, -345}).Size(860, 60),
                    "dailytasksdialog_allcompletedheader", 38, kGold)
          .GetNode();

  NodeBuilder viewport = panel.Child("Tasks").Stretch(40, 395, 40, 230);
  viewport.Add<Engine::RectMask>();
  auto& scroll = viewport.Add<Engine::ScrollRect>();
  NodeBuilder content = viewport.Child("Content").StretchTop(kTaskSlotHeight * kTaskSlots);
  auto& layout = content.Add<Engine::VerticalLayoutGroup>();
  layout.childControlWidth = true;
  layout.childControlHeight = true;
  layout.childForceExpandWidth = true;
  layout.childForceExpandHeight = false;
  scroll.viewport = viewport.GetNode();
  scroll.content = content.GetNode();
  scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
  dialog.scrollRect = scroll;
  for (int i = 0; i < kTaskSlots; ++i) {
    NodeBuilder slot = content.Child("Task" + std::to_string(i));
    auto& task = slot.Add<AchievementUIDaily>();
    BuildTaskSlot(slot, task);
    dialog.dailyUis.emplace_back(task);
  }

  NodeBuilder group = panel.Child("GroupReward").Anchor(AnchorPreset::Bottom, {0, 40}).Size(900, 150).Pivot(0.5F, 0);
  auto& claimState = group.Add<StateSwitch>();
  GameButton& claim = WideCaptionButton(
      group.Child("claim").Anchor(AnchorPreset::Center).Size(480, TemplateParts::kFingerSide).Active(false),
      "dailytasksdialog_claim_chest", Palette::Green);
  claim.onClick.Bind(dialog, &DailyTasksDialog::OnClaimGroupClicked);
  NodeBuilder hint = group.Child("not_claim").Stretch();
  LocalizedText(hint, "dailytasksdialog_hint", 40, kCaption);
  claimState.Objects = {{"claim", {claim.GetNode()}}, {"not_claim", {hint.GetNode()}}};
  dialog.taskClaimState = claimState;
}

void BuildHeader(NodeBuilder row, AchievementHeader& view) {
  view.cellSize = kHeaderHeight;
  LocalizedText(row.Child("Label").Stretch(40, 10, 40, 10), "lobby_achievements", 44, kCaption);
}

void BuildDialog(NodeBuilder& root) {
  NodeBuilder panel = DarkPanel(root, 1640);
  auto& dialog = root.Add<AchievementsDialog>();
  LocalizedText(panel.Child("Title").StretchTop(120, 20), "lobby_achievements", 60, kCaption);
  // Before the corners' buttons, so that they stand over a row scrolled up to them.
  NodeBuilder list = panel.Child("List").Stretch(0, 160, 0, 30);
  dialog.achievementsUI = BuildAchievementsList(list);
  // The corners' buttons take a finger's tap, above the list, which starts at 160.
  constexpr float kCorner = TemplateParts::kFingerSide;
  WideButton(panel.Child("HelpButton").Anchor(AnchorPreset::TopLeft, {24, -8}).Size(kCorner, kCorner), "?",
             Palette::Grey)
      .onClick.Bind(dialog, &AchievementsDialog::OnHelpClicked);
  WideButton(panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-24, -8}).Size(kCorner, kCorner), "X",
             Palette::Red)
      .onClick.Bind(dialog, &AchievementsDialog::OnCloseClicked);
}

void BuildTutorial(NodeBuilder& root) {
  NodeBuilder panel = DarkPanel(root, 900);
  auto& dialog = root.Add<AchievementsTutorialDialog>();
  LocalizedText(panel.Child("Title").StretchTop(120, 30), "lobby_achievements", 60, kCaption);
  LocalizedText(panel.Child("Body").Stretch(60, 170, 60, 230), "achievementstutorialdialog_body", 42, Color::White())
      .wrap = true;
  WideCaptionButton(panel.Child("OkButton")
                        .Anchor(AnchorPreset::Bottom, {0, 60})
                        .Size(360, TemplateParts::kFingerSide)
                        .Pivot(0.5F, 0),
                    "skip_it_intro_ok", Palette::Green)
      .onClick.Bind(dialog, &AchievementsTutorialDialog::OnCloseClicked);
}

void BuildNewFeature(NodeBuilder& root) {
  NodeBuilder panel = DarkPanel(root, 700);
  auto& dialog = root.Add<AchievementsNewFeatureDialog>();
  LocalizedText(panel.Child("Title").StretchTop(120, 30), "achievementsnewfeaturedialog_title", 60, kCaption);
  LocalizedText(panel.Child("Body").Stretch(60, 170, 60, 230), "achievementsnewfeaturedialog_body", 42, Color::White())
      .wrap = true;
  WideCaptionButton(panel.Child("OkButton").Anchor(AnchorPreset::Bottom, {0, 60}).Size(360, 120).Pivot(0.5F, 0),
                    "achievementsnewfeaturedialog_ok", Palette::Green)
      .onClick.Bind(dialog, &AchievementsNewFeatureDialog::OnCloseClicked);
}

// A card across the top of the screen that slides in from the left edge. It
// has no shade and takes no hits, so the match beneath plays on. Its heading,
// description and rewards stand in three rows, so a long description or a
// large amount takes none of the others' room.
void BuildNotification(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<AchievementsNotificationDialog>();
  dialog.notifStartX = -1100;
  dialog.notifOffsetX = 1100;
  dialog.notifAnimDuration = 0.35F;
  dialog.notifStayDuration = 2.5F;
  NodeBuilder toast = root.Child("Toast")
                          .Anchor(AnchorPreset::Top, {dialog.notifStartX, -140})
                          .Size(960, 260)
                          .Panel(Palette::Panel, 28);
  auto& group = toast.Add<Engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  group.interactable = false;
  dialog.notifContainer = group;
  dialog.notifIcon = *toast.Child("Icon")
                          .Anchor(AnchorPreset::Left, {90, 0})
                          .Size(120, 120)
                          .Image(Color::White())
                          .Get<Engine::Image>();
  NodeBuilder heading = toast.Child("Heading").Stretch(180, 16, 40, 184);
  auto& states = heading.Add<StateSwitch>();
  NodeBuilder achievement = heading.Child("achievement").Stretch();
  LeftLocalized(achievement, "achievementsnotificationdialog_achievement", 40, Palette::Ink);
  NodeBuilder dailyGoal = heading.Child("daily_goal").Stretch().Active(false);
  LeftLocalized(dailyGoal, "achievementsnotificationdialog_daily_goal", 40, Palette::Ink);
  states.Objects = {{"achievement", {achievement.GetNode()}}, {"daily_goal", {dailyGoal.GetNode()}}};
  dialog.stateSwitch = states;
  dialog.notifDesc.emplace_back(LeftText(toast.Child("Description").Stretch(180, 80, 40, 90), "", 32, Palette::Grey));
  NodeBuilder rewards = toast.Child("Rewards").Stretch(180, 180, 40, 16);
  for (int i = 0; i < 3; ++i) {
    NodeBuilder slot = rewards.Child("Reward" + std::to_string(i))
                           .Anchor(AnchorPreset::Left, {240.F * static_cast<float>(i), 0})
                           .Size(240, 64);
    dialog.rewardItems.emplace_back(RewardItem(slot));
  }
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
  // Its taps over its whole cell of the bar.
  disc.TouchArea(AchievementsHUDButton::BarCellSide, AchievementsHUDButton::BarCellSide);
  Text(disc.Child("Glyph").Stretch(), "A", 64, Color::White());
  LocalizedText(root.Child("Caption").StretchBottom(40), "lobby_tab_goals", 28, Color::White());
  // The count sits on the disc's shoulder as the disc's own, so a tap on it is the button's and it hides no part
  // of another.
  NodeBuilder badge = disc.Child("Badge").Anchor(AnchorPreset::TopRight).Size(52, 52).Panel(Palette::Red, 26);
  badge.Get<Engine::Image>()->SetRaycastTarget(false);
  button.badge = badge.GetNode();
  button.badgeText = Text(badge.Child("Count").Stretch(4, 4, 4, 4), "", 30, Color::White());
}

}  // namespace

AchievementsUI& BuildAchievementsList(NodeBuilder& list) {
  auto& achievements = list.Add<AchievementsUI>();
  NodeBuilder viewport = list.Child("Viewport").Stretch();
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 6;
  scroller.paddingStart = 10;
  scroller.paddingEnd = 40;
  achievements.Scroller = scroller;
  NodeBuilder templates = list.Child("Templates").Stretch();
  achievements.AchievementUITemplate =
      RowTemplate<AchievementUI>(templates, "AchievementTemplate", kRowHeight, BuildRow);
  achievements.AchievementsHeader =
      RowTemplate<AchievementHeader>(templates, "HeaderTemplate", kHeaderHeight, BuildHeader);
  achievements.AchievementDailyUITemplate =
      RowTemplate<AchievementUIDailyContainer>(templates, "DailyGoalsTemplate", kDailyGoalsHeight, BuildDailyGoalsRow);
  achievements.AchievementDailyTaskUITemplate = RowTemplate<AchievementUIDailyTaskContainer>(
      templates, "DailyTasksTemplate", kDailyTasksHeight, BuildDailyTasksRow);
  NodeBuilder seasonal = templates.Child("SeasonalTemplate").StretchTop(SeasonalAchievementTemplates::ListRowHeight);
  achievements.SeasonalAchievementListItem = SeasonalAchievementTemplates::BuildListRow(seasonal);
  // A pool of recycled rows per kind: a row scrolled in never takes a view of another kind.
  for (Engine::CellView* row : {static_cast<Engine::CellView*>(achievements.AchievementUITemplate.Get()),
                                static_cast<Engine::CellView*>(achievements.AchievementsHeader.Get()),
                                static_cast<Engine::CellView*>(achievements.AchievementDailyUITemplate.Get()),
                                static_cast<Engine::CellView*>(achievements.AchievementDailyTaskUITemplate.Get()),
                                static_cast<Engine::CellView*>(achievements.SeasonalAchievementListItem.Get())})
    row->cellIdentifier = row->GetNode().Name();
  achievements.DooberXpTo = list.Child("DooberTarget").Anchor(AnchorPreset::Top, {0, 0}).Size(10, 10).GetNode();
  return achievements;
}

void RegisterAchievementsScreenTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(AchievementsDialog::AssetPath, BuildDialog);
  registry.Register(AchievementsTutorialDialog::AssetPath, BuildTutorial);
  registry.Register(AchievementsNewFeatureDialog::AssetPath, BuildNewFeature);
  registry.Register(AchievementsNotificationDialog::AssetPath, BuildNotification);
  registry.Register(AchievementsHUDButton::AssetPath, BuildHudButton);
  registry.Register(DailyTasksDialogParameters::Asset, BuildDailyTasksDialog);
  SeasonalAchievementTemplates::Register();
}

}  // namespace Vevidu::Game
