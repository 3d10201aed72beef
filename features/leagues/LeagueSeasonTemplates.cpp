// The season-end sequence and the league help dialogs, drawn in code.

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueDivisionPyramidView.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueReminderDialog.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueTemplateParts.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/RewardItemTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace LeagueTemplateParts;
using Engine::AnchorPreset;
using TemplateParts::Button;
using TemplateParts::Label;
using TemplateParts::ListViewport;

const Color kChest = Color::FromBytes(170, 110, 60);

// A full-screen slide of the sequence, hidden until the dialog shows it.
Engine::CanvasGroup& Slide(NodeBuilder& root, const char* name, LeagueRewardsDialog& dialog) {
  // Group(0) gives the slide a canvas group at zero alpha. The group is added to the dialog's
  // Canvases here and also returned, so that the caller can put it into its own field; the order
  // of the calls is therefore the order of Canvases.
  NodeBuilder slide = root.Child(name).Stretch().Group(0);
  auto& group = *slide.Get<Engine::CanvasGroup>();
  dialog.Canvases.emplace_back(group);
  return group;
}

// Stands 80 above the parent's bottom edge and grows upward from there, because the pivot is at
// the bottom middle. The button is returned with no click handler, so each caller must bind one.
GameButton& BottomButton(NodeBuilder parent, const char* name, const char* captionKey, Color color = Palette::Green) {
  NodeBuilder button =
      parent.Child(name).Anchor(AnchorPreset::Bottom, {0, 80}).Size(460, TemplateParts::kFingerSide).Pivot(0.5F, 0);
  button.Panel(color, 40);
  TemplateParts::Localized(button.Child("Label").Stretch(), captionKey, 56, Color::White());
  return Button(button);
}

// Stacks five full-screen slides over one underlay that takes the touches: season over, final
// standings, closed chest, opened rewards and next season. The builder only fills the dialog's
// fields and binds each slide's button to a dialog method; moving from slide to slide is the
// dialog's work.
void BuildRewardsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueRewardsDialog>();
  root.Stretch();
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);

  dialog.IntroCanvas = Slide(root, "IntroCanvas", dialog);
  // Wraps the group's node in a builder again, so that children can be added to the slide.
  NodeBuilder introSlide(dialog.IntroCanvas->GetNode());
  NodeBuilder introPanel = introSlide.Child("Panel").Stretch(60, 200, 60, 200).Panel(Palette::Panel, 40);
  TemplateParts::Localized(introPanel.Child("Title").StretchTop(120, 40), "leaguerewardsdialog_season_over", 64);
  NodeBuilder outcome = introPanel.Child("Outcome").StretchTop(300, 200);
  // The three outcomes fill the same box and would be drawn over one another, so the dialog gets
  // each as a node of its own to switch.
  dialog.PromotedState =
      TemplateParts::Localized(outcome.Child("Promoted").Stretch(), "leaguerewardsdialog_promoted", 80, Palette::Green)
          .GetNode();
  dialog.DemotedState =
      TemplateParts::Localized(outcome.Child("Demoted").Stretch(), "leaguerewardsdialog_demoted", 80, Palette::Red)
          .GetNode();
  dialog.StayState =
      TemplateParts::Localized(outcome.Child("Stayed").Stretch(), "leaguerewardsdialog_stayed", 64).GetNode();
  // The margins run left, top, right, bottom. The outcome box starts at 200 and is 300 high, so it
  // ends at 500 and the body begins 60 below it.
  TemplateParts::Localized(introPanel.Child("Body").Stretch(60, 560, 60, 400), "leaguerewardsdialog_intro_body", 44,
                           Palette::Grey);
  BottomButton(introPanel, "ContinueButton", "ranking_challenge_continue")
      .onClick.Bind(dialog, &LeagueRewardsDialog::OnIntroContinueClicked);

  NodeBuilder board(Slide(root, "FinalLeaderboardCanvas", dialog).GetNode());
  dialog.FinalLeaderboardCanvas = *board.Get<Engine::CanvasGroup>();
  NodeBuilder boardPanel = board.Child("Panel").Stretch(40, 120, 40, 120).Panel(Palette::Panel, 40);
  TemplateParts::Localized(boardPanel.Child("Title").StretchTop(110, 30), "leaguerewardsdialog_final_standings", 60);
  NodeBuilder podium = boardPanel.Child("Podium").StretchTop(390, 150);
  const char* places[] = {"FirstPlace", "SecondPlace", "ThirdPlace"};
  // Pointers to the dialog's three separate fields, in the same order as the names above, so that
  // one loop can fill them.
  Engine::Ref<LeagueLeaderboardCell>* podiumRefs[] = {&dialog.FirstPlaceListItem, &dialog.SecondPlaceListItem,
                                                      &dialog.ThirdPlaceListItem};
  for (int i = 0; i < 3; ++i) {
    // The rows hang from their top edge at 0, 130 and 260. With 120 each they leave gaps of 10 and
    // end at 380, inside the podium's 390.
    NodeBuilder row = podium.Child(places[i]).Anchor(AnchorPreset::Top, {0, -static_cast<float>(i) * 130});
    row.Size(900, 120).Pivot(0.5F, 1);
    auto& cell = row.Add<LeagueLeaderboardCell>();
    // Repeats the row's own height; change the two together.
    cell.CellHeight = 120;
    BuildPlayerRow(row, cell);
    *podiumRefs[i] = cell;
  }
  // The podium ends at 150 + 390 = 540, so the table starts 20 below it. The 260 at the bottom
  // keep it clear of the button.
  NodeBuilder table = boardPanel.Child("Table").Stretch(20, 560, 20, 260);
  NodeBuilder tableRoot = table.Child("LeagueTable");
  // Must run before the next line, which fetches the list view that this call puts on the node.
  BuildLeagueTable(tableRoot);
  dialog.LeaderboardContents = *tableRoot.Get<LeagueListView>();
  BottomButton(boardPanel, "ContinueButton", "ranking_challenge_continue")
      .onClick.Bind(dialog, &LeagueRewardsDialog::OnLeaderboardSlideContinueClicked);

  NodeBuilder preview(Slide(root, "RewardPreviewCanvas", dialog).GetNode());
  dialog.RewardPreviewCanvas = *preview.Get<Engine::CanvasGroup>();
  TemplateParts::Localized(preview.Child("Title").Anchor(AnchorPreset::Center, {0, 520}).Size(900, 120),
                           "leaguerewardsdialog_your_reward", 72, Color::White());
  NodeBuilder closedChest = preview.Child("ClosedChest").Anchor(AnchorPreset::Center).Size(520, 420).Image(kChest);
  dialog.RewardClosedChest = *closedChest.Get<Engine::Image>();
  // The chest picture is itself the button, so a tap on the hint below it does not open it.
  Button(closedChest).onClick.Bind(dialog, &LeagueRewardsDialog::OnTapRewardChest);
  TemplateParts::Localized(preview.Child("Hint").Anchor(AnchorPreset::Center, {0, -330}).Size(900, 100),
                           "leaguerewardsdialog_tap_to_open", 52, Color::White());

  NodeBuilder details(Slide(root, "RewardDetailsCanvas", dialog).GetNode());
  dialog.RewardDetailsCanvas = *details.Get<Engine::CanvasGroup>();
  NodeBuilder openedChest =
      details.Child("OpenedChest").Anchor(AnchorPreset::Center, {0, 380}).Size(480, 300).Image(kChest.WithAlpha(0.6F));
  dialog.RewardOpenedChest = *openedChest.Get<Engine::Image>();
  NodeBuilder row = details.Child("Rewards").Anchor(AnchorPreset::Center, {0, -20}).Size(1000, 300);
  // Three tiles at -320, 0 and 320; at 280 wide they stand 40 apart and take 920 of the row's
  // 1000. Each starts inactive, so a tile that gets no reward leaves no empty box.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder tile =
        row.Child("Reward" + std::to_string(i)).Anchor(AnchorPreset::Center, {(static_cast<float>(i) - 1) * 320, 0});
    tile.Size(280, 300).Active(false);
    // The item is given the tile's own size, so the two pairs of numbers have to stay equal.
    dialog.Rewards.emplace_back(BuildChestOpenedRewardItem(tile, {.width = 280, .height = 300}));
  }
  BottomButton(details, "NextButton", "leaguerewardsdialog_next")
      .onClick.Bind(dialog, &LeagueRewardsDialog::OnRewardsNextClicked);

  NodeBuilder next(Slide(root, "NextSeasonCanvas", dialog).GetNode());
  dialog.NextSeasonCanvas = *next.Get<Engine::CanvasGroup>();
  NodeBuilder nextPanel = next.Child("Panel").Stretch(60, 120, 60, 120).Panel(Palette::Panel, 40);
  TemplateParts::Localized(nextPanel.Child("Title").StretchTop(110, 30), "leaguerewardsdialog_next_season", 60);
  dialog.DivisionsView = BuildPyramid(nextPanel, 150, 260);
  BottomButton(nextPanel, "OkButton", "ok").onClick.Bind(dialog, &LeagueRewardsDialog::OnNextSeasonOkClicked);
  // Starts inactive and is kept as a node, so that the dialog can turn it on when it wants it.
  dialog.Confetti = next.Child("Confetti").Anchor(AnchorPreset::Top, {0, -60}).Size(900, 90).Active(false).GetNode();
  Label(NodeBuilder(*dialog.Confetti.Get()).Child("Label").Stretch(), "* * * * *", 56, kGold);
}

// Used for both the row's node and its CellHeight, which have to agree for the list to space its
// rows rightly.
constexpr float kActionRowHeight = 200;

// An action row: icon, name, and either the points or the bonus with its countdown; the row jumps to the action.
void BuildActionRow(NodeBuilder row, LeagueActionLineItem& item) {
  row.Panel(Color::White(), 24, Palette::Grey, 2);
  NodeBuilder icon = row.Child("Icon").Anchor(AnchorPreset::Left, {24, 0}).Size(140, 140).Pivot(0, 0.5F);
  item.ActionImage = *icon.Image(kBlue).Get<Engine::Image>();
  // The margins keep the name clear of both neighbours: the icon ends at 24 + 140 = 164 and the
  // name starts at 190; the points box takes 24 + 250 = 274 from the right and the name stops at
  // 300.
  item.TitleLabel =
      Label(row.Child("Title").Stretch(190, 20, 300, 20), "", 40, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
  NodeBuilder points = row.Child("Points").Anchor(AnchorPreset::Right, {-24, 0}).Size(250, 150).Pivot(1, 0.5F);
  item.PointLabel = Label(points.Child("Base"), "", 56, Palette::Ink, Engine::Label::Alignment::MiddleRight);
  // Inactive at first, so a row shows its plain points until the bonus is turned on.
  NodeBuilder bonus = points.Child("Bonus").Stretch().Panel(kPurple, 24).Active(false);
  item.BonusState = bonus.GetNode();
  // The box's height in three bands that do not overlap: the multiplier, the points with the room of
  // their larger line, and the time left.
  item.BonusAmount = Label(bonus.Child("Amount").StretchTop(38, 6), "", 30, Color::White());
  // In the box's 150 the multiplier takes 6 to 44, the points 44 to 106 and the time left 106 to
  // 144. A change to one height or margin moves a border that its neighbour shares.
  item.BonusPointLabel = Label(bonus.Child("Points").Stretch(0, 44, 0, 44), "", 48, Color::White());
  item.BonusTimeRemaining = Label(bonus.Child("TimeLeft").StretchBottom(38, 6), "", 28, Color::White());
  Button(row).onClick.Bind(item, &LeagueActionLineItem::OnDeepLinkClicked);
}

// Builds a single row and hands it to the list as the prefab for its lines, so the number of
// actions is not fixed here.
void BuildActionsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueActionsDialog>();
  NodeBuilder panel = Frame(root, 1000, 1600, "leagueactionsdialog_title", dialog);
  NodeBuilder area = panel.Child("Actions").Stretch(40, 150, 40, 40);
  auto& list = area.Add<ScrollingListView>();
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(kTableBackground);
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 12;
  scroller.paddingStart = 12;
  // The list does not look for its scroller; it has to be given the one made on the viewport.
  list.Scroller = scroller;
  NodeBuilder row = area.Child("Row").StretchTop(kActionRowHeight);
  auto& item = row.Add<LeagueActionLineItem>();
  item.CellHeight = kActionRowHeight;
  BuildActionRow(row, item);
  list.ListItemPrefab = item;
  dialog.ActionList = list;
}

// The rows of one reminder state, under its message.
std::vector<Engine::Ref<LeagueLeaderboardCell>> ReminderRows(NodeBuilder state, int count) {
  // The message above is 110 high and the first row starts at 130. With a step of 130 a fourth row
  // starts at 520 and ends at 640, still inside the 700 of the states' box; a sixth would not fit.
  std::vector<Engine::Ref<LeagueLeaderboardCell>> cells;
  for (int i = 0; i < count; ++i) {
    NodeBuilder row = state.Child("Row" + std::to_string(i)).Anchor(AnchorPreset::Top, {0, -130 - i * 130.0F});
    row.Size(900, 120).Pivot(0.5F, 1);
    auto& cell = row.Add<LeagueLeaderboardCell>();
    cell.CellHeight = 120;
    BuildPlayerRow(row, cell);
    cells.emplace_back(cell);
  }
  return cells;
}

// Lays out three alternative states in one box and, below them, five slots for ways to earn
// points. The texts that depend on the player's standing are left empty for the dialog to fill;
// the fixed ones are localized here.
void BuildReminderDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueReminderDialog>();
  NodeBuilder panel = Frame(root, 1000, 1650, "league_title", dialog);
  dialog.TimeLeftLabel = Label(panel.Child("TimeLeft").StretchTop(70, 130), "", 40, Palette::Grey);
  NodeBuilder states = panel.Child("States").StretchTop(700, 220);
  auto& stateSwitch = states.Add<StateSwitch>();
  NodeBuilder first = states.Child("First").Stretch();
  TemplateParts::Localized(first.Child("Message").StretchTop(110), "leaguereminderdialog_first", 48, Palette::Green);
  // The number of rows belongs to the state: three here, two for almost first, four for almost
  // promoted.
  dialog.FirstPlaceStateCells = ReminderRows(first, 3);
  // The missing points, shrunk to their line where a language says them at length.
  NodeBuilder almostFirst = states.Child("AlmostFirst").Stretch();
  dialog.AlmostFirstText =
      TemplateParts::Text(almostFirst.Child("Message").StretchTop(110), "", 46, TemplatePalette::Ink);
  dialog.AlmostFirstStateCells = ReminderRows(almostFirst, 2);
  NodeBuilder almostPromotion = states.Child("AlmostPromotion").Stretch();
  dialog.AlmostPromotionText =
      TemplateParts::Text(almostPromotion.Child("Message").StretchTop(110), "", 46, TemplatePalette::Ink);
  dialog.AlmostPromotionStateCells = ReminderRows(almostPromotion, 4);
  // Each name leads to the node that holds both a message and its rows, so one switch changes them
  // together. The names are plain strings, so a renamed state has to be renamed wherever it is
  // selected.
  stateSwitch.Objects = {{"First", {first.GetNode()}},
                         {"AlmostFirst", {almostFirst.GetNode()}},
                         {"AlmostPromotion", {almostPromotion.GetNode()}}};
  dialog.StateSwitch = stateSwitch;
  // The states end at 220 + 700 = 920, this title runs from 950 to 1020 and the first slot starts
  // at 1030. With a step of 110 the fifth starts at 1470 and ends at 1566, inside the panel's
  // 1650.
  TemplateParts::Localized(panel.Child("WaysTitle").StretchTop(70, 950), "leaguereminderdialog_ways", 44);
  for (int i = 0; i < 5; ++i) {
    NodeBuilder slot = panel.Child("Action" + std::to_string(i)).Anchor(AnchorPreset::Top, {0, -1030 - i * 110.0F});
    slot.Size(900, 96).Pivot(0.5F, 1).Panel(Color::White(), 20);
    LeagueReminderCupActions cup;
    cup.Container = slot.GetNode();
    cup.LeagueActionName =
        Label(slot.Child("Name").Stretch(30, 0, 220, 0), "", 38, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
    // In the slot's 900 the amount ends at 810 and the mark stands from 820 to 870, so the 90 on
    // the right is the mark's room and must grow with it.
    cup.LeagueActionPoints =
        Label(slot.Child("Points").Stretch(640, 0, 90, 0), "", 40, kPurple, Engine::Label::Alignment::MiddleRight);
    // The league points' mark beside the amount, so that "x3" says what it counts.
    NodeBuilder mark = slot.Child("PointsIcon").Anchor(AnchorPreset::Right, {-30, 0}).Size(50, 50).Pivot(1, 0.5F);
    mark.Panel(kGold, 25).Touchable(false);
    // The slot's references are stored as a copy, in order from top to bottom.
    dialog.Actions.push_back(cup);
  }
}

// A carousel of three pages that does not loop. The forward button drives the carousel itself, the
// continue button and the cross close the dialog, and a tap outside the panel goes to the dialog's
// own handler, which decides what it means.
void BuildTutorialDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueTutorialDialog>();
  root.Stretch();
  NodeBuilder underlay = root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  Button(underlay).onClick.Bind(dialog, &LeagueTutorialDialog::OnUnderlayClicked);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(960, 1500).Panel(Palette::Panel, 40);
  TemplateParts::Localized(panel.Child("Title").StretchTop(110, 30), "lobby_tab_leagues", 64);
  NodeBuilder slides = panel.Child("Slides").Stretch(20, 150, 20, 240).Image(Color::Clear());
  auto& carousel = slides.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  carousel.ManualAnimationSpeed = 0.3F;
  carousel.ShouldLoop = false;
  // Pages wait 1400 to either side. At 860 wide, such a page has its near edge 970 from the
  // middle, well outside the panel, whose half is 480.
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  const char* pages[] = {"leaguetutorialdialog_page1", "leaguetutorialdialog_page2", "leaguetutorialdialog_page3"};
  const Color colours[] = {kBlue, kPurple, kGold};
  NodeBuilder dots = slides.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 20}).Size(300, 50);
  // Page and dot are made in the same pass, so the dot at an index belongs to the page at that
  // index.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder page = slides.Child("Slide" + std::to_string(i)).Anchor(AnchorPreset::Center, {0, 40}).Size(860, 960);
    page.Panel(colours[i], 40);
    // The text colour is chosen from the page's own colour, so a new page colour needs no second
    // edit here.
    TemplateParts::Localized(page.Child("Text").Stretch(50, 50, 50, 50), pages[i], 56, InkOn(colours[i]));
    carousel.Contents.emplace_back(page.GetNode());
    // The dots stand at -90, 0 and 90, centred under the pages.
    NodeBuilder dot = dots.Child("Dot" + std::to_string(i)).Anchor(AnchorPreset::Center, {90.0F * (i - 1), 0});
    dot.Size(44, 44);
    auto& toggle = dot.Add<CarouselDot>();
    // Both states fill the same dot, so just one of them should be active at a time.
    toggle.ActiveState = dot.Child("On").Stretch().Panel(Palette::Ink, 22).GetNode();
    toggle.InactiveState = dot.Child("Off").Stretch().Panel(Palette::Grey, 22).GetNode();
    carousel.Dots.emplace_back(toggle);
  }
  // Shares the bottom of the panel with the continue button: that one is 460 wide and centred in
  // 960, so it ends at 710, and this one runs from 760 to 920.
  NodeBuilder forward =
      panel.Child("NextSlideButton").Anchor(AnchorPreset::BottomRight, {-40, 70}).Size(160, TemplateParts::kFingerSide);
  forward.Pivot(1, 0).Panel(kBlue, 36);
  Label(forward.Child("Label").Stretch(), ">", 60, Color::White());
  Button(forward).onClick.Bind(carousel, &Carousel::OnForwardClicked);
  dialog.Slides = carousel;
  GameButton& next = BottomButton(panel, "ContinueButton", "ranking_challenge_continue");
  // The cast makes the object and the method pointer name the same class, since Close belongs to
  // the base dialog.
  next.onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // The dialog gets the buttons' nodes, not the buttons, as their clicks are already bound here.
  dialog.ContinueButton = next.GetNode();
  GameButton& close = TemplateParts::CloseCross(panel);
  close.onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  dialog.CloseButton = close.GetNode();
}

}  // namespace

// Ties each dialog's asset name to its builder. Nothing is drawn yet: the registry keeps the
// functions, so this has to run before the first of these dialogs is opened.
void RegisterLeagueSeasonTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LeagueRewardsDialogParams::Asset, BuildRewardsDialog);
  registry.Register(LeagueActionsDialogParams::Asset, BuildActionsDialog);
  registry.Register(LeagueReminderDialogParams::Asset, BuildReminderDialog);
  registry.Register(LeagueTutorialDialogParams::Asset, BuildTutorialDialog);
}

}  // namespace Vevidu::Game
