/*
 * Builds the event dialogs, HUD pieces and score screens in code, as node trees with their view
 * components attached. A builder lays out child nodes and hands the view references to the nodes,
 * labels and switches it drives later, and binds the buttons to its methods. States that exclude
 * one another are stacked in the same place, with the later ones mostly hidden from the start.
 * Register ties the builders to asset names in the main template registry, so it has to run before
 * any of those names is asked for. AddLeaderboardCell and AddRewardTier are shared pieces, so a
 * change to either shows in several screens.
 */
#include "features/events/EventScreenTemplates.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/events/EventDetailsDialog.h"
#include "features/events/EventDetailsDialogBase.h"
#include "features/events/EventHUDButton.h"
#include "features/events/EventHUDScore.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/EventNotRegisteredDialog.h"
#include "features/events/EventResultCells.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/EventsTutorialDialog.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/events/SimpleEventHUD.h"
#include "features/events/SoloEventDetailsDialog.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "services/social/events/EventConfiguration.h"
#include "ui/core/TemplatePalette.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/IconBadge.h"
#include "ui/widgets/ListCellItem.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Button;
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::ListViewport;

// The dialogs built here share this width. The two 420 wide footer buttons of the not-registered
// dialog are placed to fit it, so a narrower panel needs new offsets there.
constexpr float kDialogWidth = 960;
const Color Backdrop(0.13F, 0.16F, 0.30F);
const Color RowFill(0.97F, 0.95F, 0.90F);
const Color MeFill(1.0F, 0.88F, 0.55F);
// Besides the result header, this fills the splash area, the picture holder, the score frame and
// the default score icon. White text stands on it in several of them, so a lighter shade would
// cost legibility in places far from the header.
const Color HeaderFill(0.36F, 0.42F, 0.70F);
// The bar's event card: deeper than the header, so that the gold time left reads on it (6.5:1).
const Color kBarCard(0.20F, 0.24F, 0.50F);
// The three place colours serve both as chest fills and as the fill of the matching top place's
// tier in the results. Changing one moves both.
const Color Gold(1.0F, 0.80F, 0.25F);
const Color Silver(0.80F, 0.82F, 0.86F);
const Color Bronze(0.80F, 0.52F, 0.30F);
const Color Wood(0.55F, 0.38F, 0.22F);
// Deep enough for the white amounts and captions drawn on them (5:1 and more).
const Color Ticket(0.16F, 0.44F, 0.75F);
const Color Gem = TemplatePalette::Green;

// A named rounded button whose white caption is `caption` as it stands.
// Without a key its view sets the caption.
GameButton& TextButton(NodeBuilder parent, const char* name, const char* captionKey, Color fill) {
  // The button's node gets no position or size here: each caller wraps the returned button's node
  // in a NodeBuilder again and places it. "Text" has to stay the first child, because callers
  // reach the caption through Children().front().
  NodeBuilder node = parent.Child(name);
  GameButton& button = Button(node, fill, 30);
  NodeBuilder text = node.Child("Text").Stretch(12, 0, 12, 0);
  if (captionKey != nullptr) {
    TemplateParts::LocalizedText(text, captionKey, 44, Color::White());
  } else {
    Label(text, 44, Color::White());
  }
  return button;
}

// A dialog's footer, a finger's tap high with room round its buttons.
constexpr float kFooterHeight = 150;

template <class Dialog>
void CloseButton(NodeBuilder panel, Dialog& dialog, const char* captionKey = "close") {
  // This creates the panel's "Footer" itself, so a dialog calls it once and adds no footer of its
  // own. The footer takes the band from 30 to 180 above the panel's bottom edge, which is why the
  // dialogs' contents end 190 or 200 above it.
  GameButton& close = TextButton(panel.Child("Footer").StretchBottom(kFooterHeight, 30), "CloseButton", captionKey,
                                 TemplatePalette::Green);
  NodeBuilder(close.GetNode()).Anchor(AnchorPreset::Center).Size(420, TemplateParts::kFingerSide);
  // The casts make object and method agree on BaseDialog, so the template works for any dialog
  // derived from it and the button closes through the base class's Close.
  close.onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// A state per chest type, each a coloured box outlined in ink: a top place's banner is filled with that place's
// colour, on which a gold or silver chest without its outline would not show.
StateSwitch& Chests(NodeBuilder node) {
  constexpr float kOutline = 6;
  auto& chests = node.Add<StateSwitch>();
  // The four chests fill the same inset area and all start hidden, so a tier shows no chest until
  // its switch is given a type. The names are the switch's keys: whoever sets the state has to use
  // these spellings.
  for (const auto& [name, color] : std::vector<std::pair<std::string, Color>>{
           {"wood", Wood}, {"silver", Silver}, {"gold", Gold}, {"bronze", Bronze}}) {
    Engine::Node& chest =
        node.Child(name).Stretch(8, 8, 8, 8).Panel(color, 14, TemplatePalette::Ink, kOutline).Active(false).GetNode();
    chests.Objects.push_back({name, {chest}});
  }
  return chests;
}

void Amount(NodeBuilder parent, const char* name, Color color, float x, Engine::Ref<Engine::Node>& container,
            Engine::Ref<TextLabel>& amount) {
  // A right-anchored box is placed by its right edge, which lands x - 75 from the parent's right.
  // For x = -95 that is -170, so the 150 wide box covers 320 to 170 in from the right. The
  // container is returned apart from the label so that an amount can be hidden together with its
  // coloured box.
  NodeBuilder box = parent.Child(name).Anchor(AnchorPreset::Right, {x - 75, 0}).Size(150, 70).Panel(color, 20);
  container = box.GetNode();
  amount = Label(box.Child("Amount").Stretch(8, 0, 8, 0), 36, Color::White());
}

void BuildRewardsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EventRewardsDialog>();
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 960);
  // The coins have a row of their own above the header, which a longer language's header fills.
  dialog.CoinHUDLabel = Label(panel.Child("Coins").Anchor(AnchorPreset::TopRight, {-40, -20}).Size(240, 50), 36);
  dialog.HeaderText =
      TemplateParts::Localized(panel.Child("Header").StretchTop(120, 70), "eventrewardsdialog_header", 60);
  // Loading, Failed and Loaded share one area, and only Loading starts visible. It begins at 190,
  // where the header (70 + 120) ends, and stops 200 above the bottom, 20 clear of the footer's top
  // at 180.
  dialog.LoadingState = panel.Child("Loading").Stretch(0, 190, 0, 200).GetNode();
  TemplateParts::Localized(NodeBuilder(*dialog.LoadingState).Child("Text").Stretch(), "ranking_challenge_loading", 44);
  dialog.LoadingFailedState = panel.Child("Failed").Stretch(0, 190, 0, 200).Active(false).GetNode();
  NodeBuilder loaded = panel.Child("Loaded").Stretch(0, 190, 0, 200).Active(false);
  dialog.LoadedState = loaded.GetNode();
  dialog.BodyText = Label(loaded.Child("Body").StretchTop(200), 44);
  // Loaded is 960 - 190 - 200 = 570 high. The body takes the top 200 and the reward covers 250 to
  // 550, so the two keep 50 between them. The reward is a state of its own and starts hidden,
  // since the dialog can also be shown with text alone.
  NodeBuilder reward = loaded.Child("Reward").Anchor(AnchorPreset::Bottom, {0, 20}).Size(420, 300).Active(false);
  dialog.HasRewardState = reward.GetNode();
  // Pivoted at its centre: the reward's icon template is placed at the holder's pivot.
  NodeBuilder icon = reward.Child("Icon").Anchor(AnchorPreset::Center, {0, 50}).Size(200, 200).Panel(Gold, 30);
  dialog.IconHolder = *icon.Get<Engine::Image>();
  dialog.QuantityLabel = *reward.Child("Quantity")
                              .StretchBottom(90)
                              .Label<AnimatedTextLabel>("", 56, TemplatePalette::Ink)
                              .Get<AnimatedTextLabel>();
  // No caption key is given because the dialog writes the text itself, through ButtonText below.
  GameButton& button =
      TextButton(panel.Child("Footer").StretchBottom(kFooterHeight, 30), "Button", nullptr, TemplatePalette::Green);
  NodeBuilder(button.GetNode()).Anchor(AnchorPreset::Center).Size(420, TemplateParts::kFingerSide);
  button.onClick.Bind(dialog, &EventRewardsDialog::Close);
  // Relies on TextButton adding its "Text" node first: both the child list and the component
  // lookup are used without a check, so a child put before it would break this line.
  dialog.ButtonText = *button.GetNode().Children().front()->GetComponent<TextLabel>();
}

void BuildChestOverlay(NodeBuilder& root) {
  auto& dialog = root.Add<EventChestOverlayDialog>();
  root.Child("Underlay").Stretch().Image(Color(0, 0, 0, 0.8F)).Touchable(true);
  // The header covers 120 to 380 from the top, and the chest area below starts at 400. It starts
  // hidden and holds the banner and the rank, so both appear or vanish with this one node.
  NodeBuilder header = root.Child("EventHeader").StretchTop(260, 120).Active(false);
  dialog.EventHeader = header.GetNode();
  auto& types = header.Add<StateSwitch>();
  // Each banner's title in the ink that reads on its fill: dark on the light ones, white on the deep ones.
  const Color ink = TemplatePalette::Ink;
  for (const auto& [name, caption, color, text] : std::vector<std::tuple<std::string, std::string, Color, Color>>{
           {"high_score", "lobby_high_score_event", Gold, ink},
           {"total_score", "lobby_total_score_event", Ticket, Color::White()},
           {"daily_leaderboard", "eventchestoverlaydialog_daily_leaderboard", Gem, Color::White()},
           {"weekly_leaderboard", "eventchestoverlaydialog_weekly_leaderboard", Silver, ink}}) {
    // All the banners lie in the same spot at the header's top and start hidden; the switch picks
    // one. Each is 120 high and the rank takes the bottom 110 of the 260, which leaves 30 between
    // them.
    NodeBuilder banner = header.Child(name).Anchor(AnchorPreset::Top).Size(860, 120).Panel(color, 30).Active(false);
    TemplateParts::Localized(banner.Child("Title").Stretch(), caption.c_str(), 54, text);
    // The entry's name is the key the dialog selects the banner by, so a new event type needs a
    // row in the table above with exactly that key.
    types.Objects.push_back({name, {banner.GetNode()}});
  }
  dialog.EventTypeSwitch = types;
  dialog.RankLabel.push_back(Label(header.Child("Rank").StretchBottom(110), 52, Color::White()));
  dialog.ChestOverlay = TurnProgressChestTemplates::AddOverlay(root.Child("Chest").Stretch(0, 400, 0, 0).GetNode());
}

void DetailsCommon(NodeBuilder panel, EventDetailsDialogBase& dialog) {
  dialog.HeaderText = Label(panel.Child("Header").StretchTop(110, 30), 56);
  dialog.SplashImageContainer = panel.Child("Splash").StretchTop(220, 150).Panel(HeaderFill, 24).GetNode();
  dialog.RulesText = Label(panel.Child("Rules").StretchTop(140, 380), 38);
  dialog.EventActiveState = panel.Child("Active").StretchTop(80, 530).GetNode();
  NodeBuilder timer = NodeBuilder(*dialog.EventActiveState).Child("EndingIn").Stretch();
  dialog.EndingInTimer = timer.GetNode();
  dialog.EndingInLabel = Label(timer.Child("Label").Stretch(), 44, TemplatePalette::Red);
  // Takes the same band as the active state, 530 to 610, and starts hidden. The two are meant to
  // replace each other, since their texts would overlap if both were shown.
  NodeBuilder over = panel.Child("Over").StretchTop(80, 530).Active(false);
  dialog.EventOverState = over.GetNode();
  TemplateParts::Localized(over.Child("Label").Stretch(), "event_over", 48, TemplatePalette::Red);
}

void BuildDetailsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EventDetailsDialog>();
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 1500);
  DetailsCommon(panel, dialog);
  // Fills what DetailsCommon leaves free above the footer: from 630 down to 1500 - 190 = 1310,
  // which is 680 high.
  NodeBuilder board = panel.Child("Leaderboard").Stretch(30, 630, 30, 190);
  dialog.LoadedState = board.GetNode();
  auto& list = board.Add<ScrollingListView>();
  NodeBuilder viewport = board.Child("Viewport").Stretch().Image(Backdrop);
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 8;
  list.Scroller = scroller;
  NodeBuilder row = board.Child("Row").StretchTop(EventScreenTemplates::RowHeight);
  EventLeaderboardCell& cell = EventScreenTemplates::AddLeaderboardCell(row);
  // The cell's height and the row node's height both come from RowHeight. They have to stay equal,
  // or the list would space its rows by a size other than the one they are drawn at.
  cell.CellHeight = EventScreenTemplates::RowHeight;
  // This single row is the pattern for the list's items. It sits beside the viewport rather than
  // in it, so it is not itself one of the scrolled entries.
  list.ListItemPrefab = cell;
  dialog.LeaderboardContents = list;
  dialog.LoadingScreen = panel.Child("Refreshing").Anchor(AnchorPreset::Bottom, {0, 170}).Size(400, 50).GetNode();
  TemplateParts::Localized(NodeBuilder(*dialog.LoadingScreen).Child("Text").Stretch(), "eventdetailsdialog_refreshing",
                           34);
  // Has the same insets as the leaderboard, so the failure text stands exactly where the list
  // would be. It starts hidden.
  dialog.EventLeaderboardFailedState = panel.Child("Failed").Stretch(30, 630, 30, 190).Active(false).GetNode();
  TemplateParts::Localized(NodeBuilder(*dialog.EventLeaderboardFailedState).Child("Text").Stretch(),
                           "eventdetailsdialog_failed", 40);
  CloseButton(panel, dialog);
}

void BuildSoloDetailsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<SoloEventDetailsDialog>();
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 1200);
  DetailsCommon(panel, dialog);
  // Covers 640 to 1200 - 200 = 1000 of the panel, 360 high: 30 below the time line and 20 above
  // the footer.
  NodeBuilder threshold = panel.Child("Threshold").Stretch(40, 640, 40, 200).Panel(RowFill, 24);
  dialog.EventIcon = *threshold.Child("EventIcon")
                          .Anchor(AnchorPreset::Left, {90, 40})
                          .Size(110, 110)
                          .Image(Ticket)
                          .Get<Engine::Image>();
  dialog.EventRewardIcon = *threshold.Child("RewardIcon")
                                .Anchor(AnchorPreset::Right, {-90, 40})
                                .Size(110, 110)
                                .Image(Gold)
                                .Get<Engine::Image>();
  dialog.ThresholdRewardAmount =
      Label(threshold.Child("RewardAmount").Anchor(AnchorPreset::Right, {-90, -60}).Size(220, 50), 36);
  NodeBuilder bar =
      threshold.Child("Bar").Anchor(AnchorPreset::Center, {0, 40}).Size(500, 50).Panel(TemplatePalette::Grey, 20);
  // The image spans the whole bar, and progress is shown by how much of it is filled horizontally.
  // The rectangle is not resized, so the bar's layout stays the same at any progress.
  dialog.ThresholdProgressBar = *bar.Child("Fill")
                                     .Stretch()
                                     .Image(TemplatePalette::Green)
                                     .Filled(Engine::Image::FillMethod::Horizontal, 0, 0)
                                     .Get<Engine::Image>();
  dialog.ThresholdProgressAmount =
      Label(threshold.Child("Progress").Anchor(AnchorPreset::Center, {0, -40}).Size(500, 50), 36);
  dialog.ThresholdRewardClaimedState = threshold.Child("Claimed")
                                           .Anchor(AnchorPreset::Bottom, {0, 30})
                                           .Size(300, 50)
                                           .Panel(TemplatePalette::Green, 20)
                                           .Active(false)
                                           .GetNode();
  TemplateParts::Localized(NodeBuilder(*dialog.ThresholdRewardClaimedState).Child("Text").Stretch(),
                           "dailybonusrvladderdialog_claimed", 32, Color::White());
  CloseButton(panel, dialog);
}

// The row views and their tier widgets of the result lists.
template <class View>
View& ResultRow(NodeBuilder parent, const char* name, bool withTier, Color fill) {
  // A top place's row is taller because the tier is added below the member's cell. A plain row is
  // exactly one cell high.
  const float height = withTier ? EventScreenTemplates::TopPlaceRowHeight : EventScreenTemplates::RowHeight;
  NodeBuilder row = parent.Child(name).StretchTop(height);
  auto& view = row.Add<View>();
  // The scroller reads its spacing from the view and not from the node, so both are set from the
  // same height.
  view.cellSize = height;
  NodeBuilder cellNode = row.Child("Cell").StretchTop(EventScreenTemplates::RowHeight);
  view.LeaderboardCell = EventScreenTemplates::AddLeaderboardCell(cellNode);
  if (withTier) {
    // Under the member's row, so that it covers neither the score nor the next row: the place's chest and amounts.
    NodeBuilder tier = row.Child("Tier").Stretch(120, EventScreenTemplates::RowHeight + 4, 120, 4).Panel(fill, 20);
    view.RewardTier = EventScreenTemplates::AddRewardTier(tier, true);
  }
  // Without a tier, RewardTier is left unset here, so code that fills the rows has to allow for
  // its absence in the ordinary ones.
  return view;
}

void BuildNotRegisteredDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EventNotRegisteredDialog>();
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 1000);
  dialog.HeaderText = Label(panel.Child("Header").StretchTop(110, 30), 56);
  dialog.SplashImageContainer = panel.Child("Splash").StretchTop(220, 150).Panel(HeaderFill, 24).GetNode();
  dialog.RulesText = Label(panel.Child("Rules").StretchTop(140, 380), 38);
  // The timers' lines take the height their 44 text needs.
  NodeBuilder starting = panel.Child("StartingIn").StretchTop(100, 530);
  dialog.StartingInTimer = starting.GetNode();
  TemplateParts::Localized(starting.Child("Caption").StretchTop(40), "event_starts_in", 32);
  dialog.StartingInLabel = Label(starting.Child("Label").StretchBottom(60), 44, Ticket);
  // Shares the band from 530 to 630 with the starting timer and begins hidden, so the dialog has
  // to switch between the two. In each, the 40 high caption and the 60 high time fill the 100
  // exactly.
  NodeBuilder ending = panel.Child("EndingIn").StretchTop(100, 530).Active(false);
  dialog.EndingInTimer = ending.GetNode();
  TemplateParts::Localized(ending.Child("Caption").StretchTop(40), "ranking_challenge_time_left", 32);
  dialog.EndingInLabel = Label(ending.Child("Label").StretchBottom(60), 44, TemplatePalette::Red);
  NodeBuilder footer = panel.Child("Footer").StretchBottom(kFooterHeight, 30);
  GameButton& ok = TextButton(footer, "OKButton", "skip_it_intro_ok", TemplatePalette::Green);
  // The buttons' centres lie 230 either side of the middle. At 420 wide they cover -440 to -20 and
  // 20 to 440: 40 between them, and 40 to each edge of the 960 wide panel. OK starts hidden.
  NodeBuilder(ok.GetNode()).Anchor(AnchorPreset::Center, {-230, 0}).Size(420, TemplateParts::kFingerSide).Active(false);
  ok.onClick.Bind(dialog, &EventNotRegisteredDialog::OnOkClicked);
  dialog.OKButton = ok.GetNode();
  // This keeps the caption's node, where ButtonText below keeps the label component. Both depend
  // on "Text" being the button's first child.
  dialog.OKButtonText = ok.GetNode().Children().front();
  GameButton& close = TextButton(footer, "CloseButton", "close", TemplatePalette::Grey);
  NodeBuilder(close.GetNode()).Anchor(AnchorPreset::Center, {230, 0}).Size(420, TemplateParts::kFingerSide);
  close.onClick.Bind(dialog, &EventNotRegisteredDialog::OnCloseClicked);
  dialog.ButtonText = *close.GetNode().Children().front()->GetComponent<TextLabel>();
}

void BuildEventsTutorialDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EventsTutorialDialog>();
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 1000);
  TemplateParts::Localized(panel.Child("Header").StretchTop(110, 30), "guild_tab_events", 56);
  const std::vector<std::pair<const char*, Color>> steps = {{"eventstutorialdialog_step1", Ticket},
                                                            {"eventstutorialdialog_step2", Gold},
                                                            {"eventstutorialdialog_step3", Gem}};
  // The steps are 170 high and 190 apart, so their tops are 170, 360 and 550 and the last ends at
  // 720. The footer starts at 1000 - 180 = 820: a fourth step, ending at 910, would run into it
  // unless the panel grows.
  float top = 170;
  for (const auto& [key, color] : steps) {
    NodeBuilder step = panel.Child("Step").StretchTop(170, top);
    step.Child("Icon").Anchor(AnchorPreset::Left, {110, 0}).Size(130, 130).Panel(color, 30);
    // The icon covers 110 to 240 from the left, so the text starts 30 after it. The text is set to
    // the left because lines of differing length would otherwise not line up under each other.
    TemplateParts::Localized(step.Child("Text").Stretch(270, 0, 40, 0), key, 40, TemplatePalette::Ink,
                             Engine::Label::Alignment::MiddleLeft);
    top += 190;
  }
  GameButton& close = TextButton(panel.Child("Footer").StretchBottom(kFooterHeight, 30), "CloseButton",
                                 "pickprizelandingdialog_first", TemplatePalette::Green);
  NodeBuilder(close.GetNode()).Anchor(AnchorPreset::Center).Size(420, TemplateParts::kFingerSide);
  close.onClick.Bind(dialog, &EventsTutorialDialog::OnCloseClicked);
}

// The strip: its buttons in a row, centred.
void BuildEventStrip(NodeBuilder& root) {
  // As wide as its one event button, so that the feature bar keeps room for the others.
  root.Size(320, SimpleEventHUD::BarCellSide);
  auto& strip = root.Add<SimpleEventHUD>();
  NodeBuilder row = root.Child("EventLayoutGroup").Stretch();
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 20;
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  // The view gets the row rather than the strip's root, so event buttons put into it are spaced
  // and centred by the layout group.
  strip.EventLayoutGroup = row.GetNode();
}

// A sample event's button: a card with the short name, one of three looks and the rank badge.
void BuildEventHudButton(NodeBuilder& root) {
  // As tall as the bar's cells: a finger's tap at the bar's scale.
  root.Size(300, SimpleEventHUD::BarCellSide).Panel(kBarCard, 30);
  auto& button = root.Add<EventHUDButton>();
  // The button component sits on the card's root, so the whole card is the tap target and not only
  // its caption.
  Button(root).onClick.Bind(button, &EventHUDButton::OnClick);
  // The name stops short of the rank badge in the corner and shrinks to fit beside it.
  auto& name = *root.Child("EventName")
                    .Stretch(16, 10, 100, 100)
                    .Label<AnimatedTextLabel>("", 34, Color::White())
                    .Get<AnimatedTextLabel>();
  name.bestFit = true;
  name.minSize = 16;
  name.maxSize = 34;
  button.EventNameLabel = name;
  // StartingSoon, Active and Over take the same band at the card's bottom and all start hidden, so
  // the card shows no state until its view has picked one.
  NodeBuilder soon = root.Child("StartingSoon").StretchBottom(70, 14).Panel(Ticket, 20).Active(false);
  TemplateParts::Localized(soon.Child("Text").Stretch(), "eventhudbutton_soon", 32, Color::White());
  button.StartingSoonState = soon.GetNode();
  NodeBuilder active = root.Child("Active").StretchBottom(70, 14).Active(false);
  button.TimeRemainingLabel = Label(active.Child("TimeRemaining").Stretch(), 36, Gold);
  button.ActiveState = active.GetNode();
  NodeBuilder over = root.Child("Over").StretchBottom(70, 14).Panel(TemplatePalette::Red, 20).Active(false);
  TemplateParts::Localized(over.Child("Text").Stretch(), "racemodehudbutton_over", 32, Color::White());
  button.OverState = over.GetNode();
  NodeBuilder badge = root.Child("Position").Anchor(AnchorPreset::TopRight, {-10, -10}).Size(80, 60).Panel(Gold, 30);
  button.PositionBadge = badge.GetNode();
  button.PositionNameLabel =
      *badge.Child("Rank").Stretch().Label<AnimatedTextLabel>("", 32, TemplatePalette::Ink).Get<AnimatedTextLabel>();
  button.RewardsClaimedCheckBox = root.Child("Claimed")
                                      .Anchor(AnchorPreset::TopLeft, {25, -25})
                                      .Size(40, 40)
                                      .Panel(Gem, 20)
                                      .Active(false)
                                      .GetNode();
}

void BuildEventScore(NodeBuilder& root) {
  root.Size(320, 110);
  auto& score = root.Add<EventHUDScore>();
  Button(root).onClick.Bind(score, &EventHUDScore::OnClicked);
  // The corner radius of 55 is half the 110 height, which makes the ends round; change the two
  // together. The frame starts hidden while the root, with the view and the button on it, stays
  // active, so the view can turn it on later.
  NodeBuilder frame = root.Child("DisplayContainer").Stretch().Panel(HeaderFill, 55).Active(false);
  score.DisplayContainer = frame.GetNode();
  score.ScoreIcon =
      *frame.Child("ScoreIcon").Anchor(AnchorPreset::Left, {60, 0}).Size(80, 80).Image(Gold).Get<Engine::Image>();
  score.AmountLabel = Label(frame.Child("Amount").Stretch(110, 0, 20, 0), 44, Color::White());
}

// The room kept on each side of the title: the tickets' width and margin, and a gap.
constexpr float kBesideTheTopControls = 250;

void BuildScoreScreen(NodeBuilder& root, BaseEventScreenView& screen, const char* titleKey) {
  root.Stretch().Image(Backdrop);
  // The title stands between Back on the left and the tickets on the right, clear of both.
  NodeBuilder title = root.Child("Title").StretchTop(120, 60);
  // Across the stretched width the delta is added to the parent's width: -500 leaves 250 free on
  // each side, so a 1080 wide screen gives the title 580. It has to follow StretchTop, which lays
  // out the node first, and it repeats the height of 120 because both axes are set at once.
  title.GetNode().Rect().SetSizeDelta({-2 * kBesideTheTopControls, 120});
  auto& titleLabel = TemplateParts::Localized(title, titleKey, 64, Color::White());
  // A long title (French) shrinks to its room rather than run out of it.
  titleLabel.bestFit = true;
  titleLabel.minSize = 36;
  titleLabel.maxSize = 64;
  GameButton& back = TextButton(root, "Back", "account_back", TemplatePalette::Grey);
  // Back over home, each a finger's tap high; the rewards and results start below them.
  NodeBuilder(back.GetNode()).Anchor(AnchorPreset::TopLeft, {30, -40}).Size(170, TemplateParts::kFingerSide);
  // The method cast names the form of Back that takes no arguments, so that Bind can tell which
  // function is meant. The object is cast to ScreenView to match it.
  back.onClick.Bind(static_cast<ScreenView&>(screen), static_cast<void (ScreenView::*)()>(&ScreenView::Back));
  GameButton& home = TextButton(root, "Home", "lobby_tab_home", TemplatePalette::Grey);
  // Home starts 160 below Back's top and the content starts at 370, 170 below Home's top.
  // kFingerSide therefore has to stay under 160 to keep the three apart.
  NodeBuilder(home.GetNode()).Anchor(AnchorPreset::TopLeft, {30, -200}).Size(170, TemplateParts::kFingerSide);
  home.onClick.Bind(screen, &BaseEventScreenView::OnHomeClicked);
  screen.TimeLabel = Label(root.Child("Time").StretchTop(70, 180), 42, Gold);
  NodeBuilder tickets =
      root.Child("Tickets").Anchor(AnchorPreset::TopRight, {-30, -40}).Size(200, 70).Panel(Ticket, 20);
  auto& ticketWidget = tickets.Add<ResourceWidget>();
  ticketWidget.CurrencyLabel = Label(tickets.Child("Amount").Stretch(10, 0, 10, 0), 36, Color::White());
  screen.TicketResourceWidget = ticketWidget;

  auto& states = root.Add<StateSwitch>();
  NodeBuilder rewards = root.Child("Rewards").Stretch(40, 370, 40, 260);
  NodeBuilder results = root.Child("Results").Stretch(40, 370, 40, 260);
  // Rewards and results fill the same area, so one of them is to be shown at a time. The keys are
  // the view's own constants, which keeps the names here and in the view from drifting apart.
  states.Objects = {{BaseEventScreenView::RewardState, {rewards.GetNode()}},
                    {BaseEventScreenView::ResultsState, {results.GetNode()}}};
  screen.StateSwitch = states;
  // Five bands, each 150 high and 170 apart: their tops are 10, 180, 350, 520 and 690, and the
  // last ends at 840. The order of the pushes is the order from top to bottom, so an index in
  // RewardBandScrollItem matches a place on the screen.
  for (int i = 0; i < 5; ++i) {
    NodeBuilder slot = rewards.Child("Tier" + std::to_string(i))
                           .StretchTop(150, 10 + 170.0F * static_cast<float>(i))
                           .Panel(RowFill, 24);
    screen.RewardBandScrollItem.push_back(EventScreenTemplates::AddRewardTier(slot));
  }
  NodeBuilder viewport = results.Child("Viewport").Stretch().Image(Color(0, 0, 0, 0.2F));
  auto& scroller = ListViewport(viewport);
  // The cells carry their own 4 wide margins, so the scroller adds no gap between rows.
  scroller.spacing = 0;
  screen.ResultsScroller = scroller;
  NodeBuilder templates = results.Child("Templates").StretchTop(EventScreenTemplates::RowHeight);
  NodeBuilder header = templates.Child("Header").StretchTop(EventScreenTemplates::HeaderHeight).Panel(HeaderFill, 16);
  auto& headerView = header.Add<EventHighScoreResultHeaderCellView>();
  headerView.cellSize = EventScreenTemplates::HeaderHeight;
  NodeBuilder headerTier = header.Child("Tier").Stretch(10, 10, 10, 10);
  headerView.RewardTier = EventScreenTemplates::AddRewardTier(headerTier);
  // The places read white on the header's blue (5:1), where the bands' ink would not.
  headerView.RewardTier->RankLabel->SetColor(Color::White());
  screen.ResultHeaderTemplate = headerView;
  // Ordinary places use the plain row, while the first three get templates of their own, because
  // each has a taller row and a tier in its place's colour.
  screen.LeaderboardCellTemplate = ResultRow<EventHighScoreResultLeaderboardCellView>(templates, "Row", false, RowFill);
  screen.Leaderboard1CellTemplate = ResultRow<EventHighScoreResultLeaderboardCellView>(templates, "First", true, Gold);
  screen.Leaderboard2CellTemplate =
      ResultRow<EventHighScoreResultLeaderboardCellView>(templates, "Second", true, Silver);
  screen.Leaderboard3CellTemplate =
      ResultRow<EventHighScoreResultLeaderboardCellView>(templates, "Third", true, Bronze);

  NodeBuilder play = root.Child("Play").StretchBottom(150, 60);
  auto& playStates = play.Add<StateSwitch>();
  // Makes one play button, hidden and centred in the shared spot, and enters it in the switch
  // under its own name. The button is returned so that the caller can bind its click; "ended" is
  // left without a handler, as there is nothing to play.
  const auto state = [&](const char* name, const char* captionKey, Color fill) -> GameButton& {
    GameButton& button = TextButton(play, name, captionKey, fill);
    NodeBuilder(button.GetNode()).Anchor(AnchorPreset::Center).Size(560, TemplateParts::kFingerSide);
    button.GetNode().SetActive(false);
    playStates.Objects.push_back({name, {button.GetNode()}});
    return button;
  };
  state("ended", "eventscreen_ended", TemplatePalette::Grey);
  screen.PlayButtonSwitch = playStates;
  // The play handlers belong to the concrete views, so their type decides which methods are bound.
  // A screen of another kind would have just the "ended" button and no ticket cost label, so a new
  // kind needs a branch of its own.
  if (auto* high = dynamic_cast<HighScoreEventScreenView*>(&screen)) {
    state("free", "eventscreen_free", TemplatePalette::Green)
        .onClick.Bind(*high, &HighScoreEventScreenView::OnPlayEvent);
    state("rv", "eventscreen_rv", Ticket).onClick.Bind(*high, &HighScoreEventScreenView::OnPlayEventRV);
    GameButton& ticket = state("ticket", "ranking_challenge_play", Gold);
    ticket.onClick.Bind(*high, &HighScoreEventScreenView::OnPlayEventTicket);
    // The cost is added after TextButton has made the caption, so "Text" remains the ticket
    // button's first child.
    screen.TicketCostLabel.push_back(
        Label(NodeBuilder(ticket.GetNode()).Child("Cost").Anchor(AnchorPreset::Right, {-70, 0}).Size(100, 60), 40,
              Color::White()));
  } else if (auto* total = dynamic_cast<TotalScoreEventScreenView*>(&screen)) {
    state("free", "eventscreen_free", TemplatePalette::Green)
        .onClick.Bind(*total, &TotalScoreEventScreenView::OnPlayEvent);
    state("rv", "eventscreen_rv", Ticket).onClick.Bind(*total, &TotalScoreEventScreenView::OnPlayEventRV);
    GameButton& ticket = state("ticket", "ranking_challenge_play", Gold);
    ticket.onClick.Bind(*total, &TotalScoreEventScreenView::OnPlayEventTicket);
    screen.TicketCostLabel.push_back(
        Label(NodeBuilder(ticket.GetNode()).Child("Cost").Anchor(AnchorPreset::Right, {-70, 0}).Size(100, 60), 40,
              Color::White()));
  }
}

// Where our service seeds name their events' pictures: a tier's reward icon
// ("Gold", "Silver", "Bronze", "Wood", "Journey") and the splash of a kind of event.
constexpr const char* kRewardIconFolder = "UI/Events/Rewards/";
constexpr const char* kSplashFolder = "UI/Events/Splash/";

struct SplashKind {
  // Joined to kSplashFolder to give the registered name: "Wins" becomes "UI/Events/Splash/Wins".
  // Renaming one breaks the configurations that point to it.
  const char* name;
  Color fill;
};

// Each fill deep enough that the event's white name reads on it at 4.5:1.
constexpr SplashKind kSplashKinds[] = {
    {"HighScore", {0.76F, 0.31F, 0.27F}}, {"TotalScore", {0.27F, 0.45F, 0.76F}}, {"Wins", {0.24F, 0.51F, 0.28F}},
    {"Journey", {0.55F, 0.35F, 0.80F}},   {"Milestone", {0.65F, 0.40F, 0.14F}},  {"Ranking", {0.17F, 0.50F, 0.54F}},
    {"Seasonal", {0.24F, 0.48F, 0.62F}},
};

// A banner across the details dialog's splash area, tinted by the kind of
// event and carrying the event's short name.
void BuildSplash(NodeBuilder& root, Color fill) {
  // Stretches over whatever holder it is placed in. The corner radius of 24 matches the dialogs'
  // splash container, so the container's own fill does not show at the corners.
  root.Stretch().Panel(fill, 24);
  auto& splash = root.Add<EventSplashImage>();
  splash.TextLabel = *root.Child("Name")
                          .Stretch(30, 20, 30, 20)
                          .Label<AnimatedTextLabel>("", 56, Color::White())
                          .Get<AnimatedTextLabel>();
}

void RegisterEventPictures(Engine::TemplateRegistry& registry) {
  GameIconTemplates::RegisterRewardChests(kRewardIconFolder);
  for (const SplashKind& kind : kSplashKinds)
    registry.Register(std::string(kSplashFolder) + kind.name,
                      [fill = kind.fill](NodeBuilder& root) { BuildSplash(root, fill); });
  // Registered under the name that the presentation configuration uses by default, taken from its
  // constant so that the two cannot differ.
  IconBadge{.mark = "#", .fill = HeaderFill, .rim = Backdrop}.Register(
      std::string(Services::Social::EventPresentationConfiguration::DefaultScoreIconPrefab), "WeeklyEventScoreIcon");
}

}  // namespace

EventLeaderboardCell& EventScreenTemplates::AddLeaderboardCell(NodeBuilder& row) {
  auto& cell = row.Add<EventLeaderboardCell>();
  // The two backgrounds cover the same area, the normal one visible and the other hidden, so the
  // cell marks the player's own row by swapping nodes and not by recolouring.
  cell.NormalBackground = row.Child("Normal").Stretch(4, 4, 4, 4).Panel(RowFill, 18).GetNode();
  cell.MeBackground = row.Child("Me").Stretch(4, 4, 4, 4).Panel(MeFill, 18).Active(false).GetNode();
  cell.Ranklabels.push_back(Label(row.Child("Rank").Anchor(AnchorPreset::Left, {60, 0}).Size(100, 80), 44));
  // The radius of 45 is half the 90 side, which makes the holder round.
  cell.ProfilePicContainer =
      row.Child("Picture").Anchor(AnchorPreset::Left, {160, 0}).Size(90, 90).Panel(HeaderFill, 45).GetNode();
  // The names start clear of the picture, which ends 250 in.
  cell.ScreenName = Label(row.Child("Name").Stretch(270, 0, 330, 0), 38);
  cell.ScreenName->bestFit = true;
  cell.ScreenName->minSize = 18;
  cell.ScreenName->maxSize = 38;
  cell.ScreenName->alignment = Engine::Label::Alignment::MiddleLeft;
  // The player's own name has a label of its own in the same place as ScreenName, so the cell
  // should fill one and leave the other empty.
  cell.MyScreenName = Label(row.Child("MyName").Stretch(270, 0, 330, 0), 38);
  cell.MyScreenName->alignment = Engine::Label::Alignment::MiddleLeft;
  cell.ScoreLabel = Label(row.Child("Score").Anchor(AnchorPreset::Right, {-230, 0}).Size(200, 80), 36);
  NodeBuilder reward = row.Child("Reward").Anchor(AnchorPreset::Right, {-70, 0}).Size(120, 90).Active(false);
  cell.RewardState = reward.GetNode();
  cell.RewardContainer = reward.Child("Icon").Anchor(AnchorPreset::Top).Size(60, 60).GetNode();
  cell.RewardLabel = Label(reward.Child("Amount").StretchBottom(34), 28);
  return cell;
}

BaseEventRewardTier& EventScreenTemplates::AddRewardTier(NodeBuilder& node, bool compact) {
  auto& tier = node.Add<BaseEventRewardTier>();
  // Compact, the chest stands at the left edge and the amounts from the right edge in, the premium currency
  // last: a tier beside a list's row is only CompactRewardTierWidth wide.
  tier.ChestSwtich = Chests(node.Child("Chest").Anchor(AnchorPreset::Left, {compact ? 10.0F : 55.0F, 0}).Size(90, 80));
  // A compact tier stands under a row that already shows the rank, so it gets no label. Code that
  // fills tiers has to check RankLabel before using it.
  if (!compact) tier.RankLabel = Label(node.Child("Rank").Anchor(AnchorPreset::Left, {260, 0}).Size(230, 80), 40);
  Engine::Ref<Engine::Node> tickets;
  Engine::Ref<Engine::Node> gems;
  // Measured in from the right edge, the wide layout puts tickets at 485 to 335 and gems at 320 to
  // 170. The compact one puts them at 320 to 170 and 160 to 10, so the pairs never overlap in
  // either.
  Amount(node, "Tickets", Ticket, compact ? -95 : -260, tickets, tier.TicketAmount);
  Amount(node, "Gems", Gem, compact ? 65 : -95, gems, tier.GemAmount);
  tier.TicketContainer = tickets;
  tier.GemContainer = gems;
  return tier;
}

void EventScreenTemplates::Register() {
  // The chest overlay shows card tiles.
  RegisterCardTemplates();
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register(EventRewardsDialogParams::Asset, BuildRewardsDialog);
  registry.Register(EventChestOverlayDialogParameters::Asset, BuildChestOverlay);
  registry.Register(EventDetailsDialogParams::Asset, BuildDetailsDialog);
  registry.Register(SoloEventDetailsDialogParams::Asset, BuildSoloDetailsDialog);
  registry.Register(EventNotRegisteredDialogParams::Asset, BuildNotRegisteredDialog);
  registry.Register(EventsTutorialDialogParams::Asset, BuildEventsTutorialDialog);
  registry.Register(EventStrip, BuildEventStrip);
  registry.Register(SampleEventHudButton, BuildEventHudButton);
  registry.Register(EventScore, BuildEventScore);
  RegisterEventPictures(registry);
  registry.Register(HighScoreScreen, [](NodeBuilder& root) {
    // Adding the concrete view first gives BuildScoreScreen a real HighScoreEventScreenView behind
    // its base reference, which is what its dynamic_cast looks for when binding the play buttons.
    BuildScoreScreen(root, root.Add<HighScoreEventScreenView>(), "lobby_high_score_event");
  });
  registry.Register(TotalScoreScreen, [](NodeBuilder& root) {
    BuildScoreScreen(root, root.Add<TotalScoreEventScreenView>(), "lobby_total_score_event");
  });
}

}  // namespace Vevidu::Game
