/*
 * Builds the league booster dialog, the two division dialogs and the league table in code, node by
 * node, and registers the builders under the asset ids they are asked for by. A builder adds its
 * screen's component to the root first, then lays out children and stores their nodes, labels and
 * switches in the component's fields, so the component later drives nodes it did not create. State
 * names and tier ids double as child names and switch keys, which makes those strings part of the
 * contract with the components. Tier looks come from kTiers, so its order and ids shape the
 * table's badges, the ladder and the division rows alike. RegisterLeagueTemplates ties it together
 * and also sets up the icons and widget art.
 */
#include "features/leagues/LeagueTemplates.h"

#include "features/leagues/LeagueTemplateParts.h"

#include <array>
#include <string>
#include <utility>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "features/leagues/LeagueDivisionLineItem.h"
#include "features/leagues/LeagueDivisionPyramidView.h"
#include "features/leagues/LeagueDivisionView.h"
#include "features/leagues/LeagueDivisionsDialog.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueProfileFrame.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueTierListItem.h"
#include "features/leagues/OldLeagueDivisionsDialog.h"
#include "match/screen/ILeagueListView.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::LeagueTemplateParts {

using Engine::AnchorPreset;
using TemplateParts::Button;
using TemplateParts::Label;
using TemplateParts::ListViewport;

// Callers add the dialog component before calling, because the close cross is bound to it here.
// The returned panel is the parent for the dialog's own content. The title is 110 tall and starts
// 30 down, so content has to start at 140 or lower, as the subtitle and the badge of the pyramid
// do. The title argument is a localization key, not display text.
NodeBuilder Frame(NodeBuilder& root, float width, float height, const char* titleKey, BaseDialog& dialog) {
  root.Stretch();
  NodeBuilder panel = TemplateParts::DialogPanel(root, width, height);
  TemplateParts::Localized(panel.Child("Title").StretchTop(110, 30), titleKey, 60);
  TemplateParts::CloseCross(panel).onClick.Bind(dialog, &BaseDialog::Close);
  return panel;
}

// Adds the switch to the node itself and one stretched child per state, so the states lie on top
// of each other and fill the node. No state is picked here; that is left to whoever holds the
// returned switch. A radius of half the node's side gives a disc, as 75 does on the 150 swatch and
// 45 on the 90 rank.
StateSwitch& States(NodeBuilder node, std::initializer_list<std::pair<const char*, Color>> states, float radius) {
  auto& states_ = node.Add<StateSwitch>();
  for (const auto& [name, color] : states) {
    NodeBuilder shown = node.Child(name).Stretch().Panel(color, radius);
    // The same string names the child and keys the state, so renaming a state means changing the
    // code that selects it as well.
    states_.Objects.push_back({name, {shown.GetNode()}});
  }
  return states_;
}

// One booster tier: its bonus and duration, and by state the countdown, the
// coin or video button, the lock text or the spent mark.
LeagueBoosterTier& BuildBoosterTier(NodeBuilder root, bool embedded) {
  // The component goes on first: the lines below fill its fields and bind the buttons to it.
  auto& tier = root.Add<LeagueBoosterTier>();
  root.Panel(Color::White(), 30, Palette::Grey, 3);
  NodeBuilder swatch = root.Child("TierIndex").Anchor(AnchorPreset::Left, {30, 0}).Size(150, 150);
  // Deep swatches, the third an amber rather than the gold: the white percentage reads on each.
  tier.TierIndexSwitch = States(swatch, {{"0", kBlue}, {"1", kPurple}, {"2", Color::FromBytes(168, 92, 12)}}, 75);
  // The percentage is a child of the swatch but not one of its switch's objects, so one label
  // serves all three colours.
  tier.PercentLabel.emplace_back(Label(swatch.Child("Percent").Stretch(), "", 48, Color::White()));
  NodeBuilder time = root.Child("Duration").Anchor(AnchorPreset::TopLeft, {210, -30}).Size(330, 70).Pivot(0, 1);
  tier.TimeAmountLabel.emplace_back(
      Label(time.Child("Amount").Anchor(AnchorPreset::Left).Size(90, 70).Pivot(0, 0.5F), "", 56));
  tier.TimeUnitLabel.emplace_back(
      Label(time.Child("Unit").Stretch(100, 0, 0, 0), "", 40, Palette::Grey, Engine::Label::Alignment::MiddleLeft));

  // Starts 110 down, just under the duration line, which begins at 30 and is 70 tall, and shares
  // its left edge at 210.
  NodeBuilder states = root.Child("States").Stretch(210, 110, 20, 20);
  // Wired by hand rather than through States, which would paint a coloured panel behind each
  // state. Here a state is a bare container for its own labels or buttons.
  auto& stateSwitch = states.Add<StateSwitch>();
  NodeBuilder active = states.Child("Active").Stretch();
  TemplateParts::Localized(active.Child("Running").Anchor(AnchorPreset::Left).Size(200, 60).Pivot(0, 0.5F),
                           "leagueboostertier_running", 38, Palette::Green, Engine::Label::Alignment::MiddleLeft);
  tier.TimeLeftLabel =
      Label(active.Child("TimeLeft").Stretch(210, 0, 0, 0), "", 40, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
  NodeBuilder buy = states.Child("Buy").Stretch();
  // A second switch nested inside the Buy state: the outer one decides whether the tier can be
  // bought, this one whether by coin or by video. Both buttons take the same place and size, so
  // only one of them is meant to show at a time.
  auto& buyMode = buy.Add<StateSwitch>();
  NodeBuilder coin =
      buy.Child("CoinButton").Anchor(AnchorPreset::Right).Size(260, TemplateParts::kFingerSide).Pivot(1, 0.5F);
  coin.Panel(kBlue, 28);
  tier.CoinCostLabel.emplace_back(Label(coin.Child("Cost").Stretch(), "", 42, Color::White()));
  Button(coin).onClick.Bind(tier, &LeagueBoosterTier::OnCoinBuyTapped);
  NodeBuilder video =
      buy.Child("WatchButton").Anchor(AnchorPreset::Right).Size(260, TemplateParts::kFingerSide).Pivot(1, 0.5F);
  video.Panel(Palette::Green, 28);
  TemplateParts::Localized(video.Child("Label").Stretch(), "hardbotofferdialog_watch", 42, Color::White());
  Button(video).onClick.Bind(tier, &LeagueBoosterTier::OnWatchTapped);
  // The keys "coin" and "w2e" are what BuyStateSwitch is selected by; they differ from the node
  // names CoinButton and WatchButton.
  buyMode.Objects.push_back({"coin", {coin.GetNode()}});
  buyMode.Objects.push_back({"w2e", {video.GetNode()}});
  tier.BuyStateSwitch = buyMode;
  NodeBuilder lock = states.Child("Lock").Stretch();
  tier.LockedLabel = Label(lock.Child("Text").Stretch(), "", 34, Palette::Grey, Engine::Label::Alignment::MiddleLeft);
  NodeBuilder spent = states.Child("Inactive").Stretch();
  TemplateParts::Localized(spent.Child("Text").Stretch(), "leagueboostertier_used", 38, Palette::Grey,
                           Engine::Label::Alignment::MiddleLeft);
  // Assigned in one go once the four containers exist. The keys match the child names, capitals
  // included.
  stateSwitch.Objects = {{"Active", {active.GetNode()}},
                         {"Buy", {buy.GetNode()}},
                         {"Lock", {lock.GetNode()}},
                         {"Inactive", {spent.GetNode()}}};
  tier.StateSwitch = stateSwitch;
  // Nothing shows until a render picks the tier's state.
  for (NodeBuilder* shown : {&active, &buy, &lock, &spent}) shown->GetNode().SetActive(false);
  // Only the embedded form gets this button, so GetMoreButton stays unassigned for tiers built
  // inside the booster dialog.
  if (embedded) {
    // Its taps reach a finger's height and stop short of the buy buttons below it.
    NodeBuilder more = root.Child("GetMoreButton").Anchor(AnchorPreset::TopRight, {-20, -12}).Size(200, 70);
    more.Pivot(1, 1).Panel(kGold, 24).TouchArea(200, TemplateParts::kFingerSide);
    TemplateParts::Localized(more.Child("Label").Stretch(), "leagueboostertier_more", 36);
    Button(more).onClick.Bind(tier, &LeagueBoosterTier::OnGetMoreTapped);
    tier.GetMoreButton = more.GetNode();
  }
  return tier;
}

// Stacks three tiers under the subtitle, which ends at 210.
void BuildBoosterDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueBoosterDialog>();
  NodeBuilder panel = Frame(root, 1000, 1300, "leagueboosterdialog_title", dialog);
  TemplateParts::Localized(panel.Child("Subtitle").StretchTop(70, 140), "leagueboosterdialog_subtitle", 38,
                           Palette::Grey);
  // Tops fall at 240, 570 and 900. With a height of 300 that leaves 30 between tiers, and the last
  // one ends at 1200 in a panel of 1300. A fourth tier would need a taller panel.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder slot = panel.Child("Tier" + std::to_string(i))
                           .Anchor(AnchorPreset::Top, {0, -(240 + i * 330.0F)})
                           .Size(920, 300)
                           .Pivot(0.5F, 1);
    // Tiers are appended from top to bottom, so the position in the list equals the number in the
    // slot's name.
    dialog.Tiers.emplace_back(BuildBoosterTier(slot, false));
  }
}

// A member row: rank, player, score and reward, tinted by zone, highlighted for the player.
void BuildPlayerRow(NodeBuilder row, LeagueLeaderboardCell& cell) {
  // Group must come before the next line, which dereferences the CanvasGroup it fetches from this
  // node.
  NodeBuilder content = row.Child("Content").Stretch().Group();
  cell.Content = *content.Get<Engine::CanvasGroup>();
  cell.ZoneStateSwitch = States(content.Child("Zone").Stretch(),
                                {{"promotion", kPromotion}, {"stay", kStay}, {"demotion", kDemotion}}, 20);
  NodeBuilder me = content.Child("Me").Stretch();
  // The switch is created here but gets its objects further down, because its "me" state also
  // covers the league badge, which sits in another branch and is not built yet.
  auto& players = me.Add<StateSwitch>();
  // A clear fill with a border of 8, so the zone's tint stays visible inside the highlight.
  NodeBuilder mine = me.Child("me").Stretch().Panel(Color::Clear(), 20, kMe, 8);
  cell.PlayeStateSwitch = players;

  NodeBuilder rank = content.Child("Rank").Anchor(AnchorPreset::Left, {20, 0}).Size(90, 90).Pivot(0, 0.5F);
  cell.RankContainer = rank.GetNode();
  // The first three places get a coloured disc. The "other" state is clear, leaving the bare
  // number, which lies outside the switch and so shows in each state.
  cell.RankStateSwitch = States(rank,
                                {{"1", kGold},
                                 {"2", Color::FromBytes(196, 200, 210)},
                                 {"3", Color::FromBytes(210, 140, 90)},
                                 {"other", Color::Clear()}},
                                45);
  cell.Ranklabels.emplace_back(Label(rank.Child("Position").Stretch(), "", 40));

  // The side margins keep the player clear of its neighbours: the rank ends at 20 + 90 = 110 on
  // the left, and the score reaches 200 + 210 = 410 in from the right.
  NodeBuilder profile = content.Child("Player").Stretch(130, 10, 420, 10);
  auto& widget = profile.Add<PlayerProfileWidget>();
  NodeBuilder picture = profile.Child("Picture").Anchor(AnchorPreset::Left).Size(90, 90).Pivot(0, 0.5F);
  widget.pictureContainer = picture.GetNode();
  // The question mark picture starts hidden; the profile widget receives its node to show in place
  // of a real picture.
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(Palette::Grey, 45).Active(false);
  Label(unknown.Child("Mark").Stretch(), "?", 50, Color::White());
  widget.unknownPicture = unknown.GetNode();
  TextLabel& name =
      Label(profile.Child("Name").Stretch(110, 0, 0, 0), "", 40, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
  // The match end's table is narrower than the lobby's: a name keeps its one line, shrinks, then ends in an
  // ellipsis rather than break between its letters.
  name.wrap = false;
  name.bestFit = true;
  name.minSize = 26;
  name.maxSize = 40;
  name.overflow = Engine::TextOverflow::Ellipsis;
  widget.nameText = name;
  cell.PlayerProfile = widget;
  // The frame is positioned by its centre: the picture starts at 0 and is 90 wide, so its centre
  // is at 45. Resizing or moving the picture means changing this offset too.
  cell.Frame = BuildProfileFrame(profile.Child("LeagueFrame").Anchor(AnchorPreset::Left, {45, 0}));
  // The tier's badge on the corner of the player's own picture: the "me" state shows it.
  NodeBuilder badge = profile.Child("LeagueBadge").Anchor(AnchorPreset::Left, {70, -22}).Size(44, 44).Pivot(0, 0.5F);
  cell.Badge = badge.Add<LeagueBadgeView>();
  // "me" turns on two nodes from different branches, the border and the badge. "opponent" has an
  // empty list on purpose: it is a valid state that shows neither.
  players.Objects = {{"me", {mine.GetNode(), badge.GetNode()}}, {"opponent", {}}};

  NodeBuilder score = content.Child("Score").Anchor(AnchorPreset::Right, {-200, 0}).Size(210, 80).Pivot(1, 0.5F);
  cell.ScoreLabel.emplace_back(Label(score, "", 42, Palette::Ink, Engine::Label::Alignment::MiddleRight));
  cell.MyScoreIcon = score.Child("MyScoreIcon").Anchor(AnchorPreset::Right).Size(10, 10).GetNode();

  NodeBuilder reward = content.Child("Reward").Anchor(AnchorPreset::Right, {-20, 0}).Size(160, 80).Pivot(1, 0.5F);
  reward.Panel(Color::FromBytes(255, 244, 214), 24);
  cell.RewardState = reward.GetNode();
  // No image: the cell then builds the tier's reward icon, drawn in code, into the container.
  cell.RewardContainer = reward.Child("Icon").Anchor(AnchorPreset::Left, {10, 0}).Size(60, 60).Pivot(0, 0.5F).GetNode();
  // Begins at 70, where the icon ends: its offset of 10 plus its width of 60.
  NodeBuilder quantity = reward.Child("Quantity").Stretch(70, 0, 8, 0);
  cell.QuantityContainer = quantity.GetNode();
  cell.RewardLabel = Label(quantity, "", 34, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
}

// The promotion or demotion line between two zones.
void BuildBreakerRow(NodeBuilder row, LeagueBreakerListItem& breaker) {
  // Both lines are built over the same area and neither is hidden here; the row's component holds
  // the two nodes to choose between. Margins of 16 above and below leave a bar 38 tall in the 70
  // row.
  NodeBuilder promotion = row.Child("PromotionState").Stretch(0, 16, 0, 16).Panel(Palette::Green, 12);
  TemplateParts::Localized(promotion.Child("Label").Stretch(), "leaguelistview_promotion", 30, Color::White());
  NodeBuilder demotion = row.Child("DemotionState").Stretch(0, 16, 0, 16).Panel(Palette::Red, 12);
  TemplateParts::Localized(demotion.Child("Label").Stretch(), "leaguelistview_demotion", 30, Color::White());
  breaker.PromotionState = promotion.GetNode();
  breaker.DemotionState = demotion.GetNode();
}

// Uses one value for the gap between rows and for the padding at both ends, so the edges match the
// gaps. The league table passes 8; the old divisions list passes 0, so its rows touch.
Engine::RecyclingScroller& Viewport(NodeBuilder& area, float spacing) {
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(kTableBackground);
  auto& scroller = ListViewport(viewport);
  scroller.spacing = spacing;
  scroller.paddingStart = spacing;
  scroller.paddingEnd = spacing;
  return scroller;
}

// The coaching message and the countdown above the rows.
void BuildLeagueTable(NodeBuilder& root) {
  root.Stretch().Panel(Palette::Panel, 0);
  auto& list = root.Add<LeagueListView>();
  NodeBuilder header = root.Child("Header").StretchTop(220);
  NodeBuilder badge = header.Child("Badge").Anchor(AnchorPreset::Left, {40, 0}).Size(150, 150).Pivot(0, 0.5F);
  auto& badges = badge.Add<StateSwitch>();
  // Each tier's look off until the table names the player's tier: never all of them stacked.
  for (const auto& [id, color] : kTiers) {
    NodeBuilder look = badge.Child(id).Stretch().Panel(color, 75).Active(false);
    // The mark is the id's first letter, so Genius, Genius2 and Genius3 all read "G" and only the
    // colour tells them apart. An empty id in kTiers would leave no usable letter.
    Label(look.Child("Initial").Stretch(), std::string(1, id[0]), 70, InkOn(color));
    badges.Objects.push_back({id, {look.GetNode()}});
  }
  list.BadgeSwitch = badges;
  // In the 220 header the timer fills 30 to 100 from the top and the message 110 to 200, so the
  // two texts do not overlap. The left margin of 220 clears the badge, which ends at 190.
  list.TimerLabel = Label(header.Child("Timer").Stretch(220, 30, 40, 120), "", 44, Palette::Ink,
                          Engine::Label::Alignment::MiddleLeft);
  list.MessageLabel = Label(header.Child("Message").Stretch(220, 110, 40, 20), "", 36, Palette::Grey,
                            Engine::Label::Alignment::MiddleLeft);
  NodeBuilder area = root.Child("Rows").Stretch(20, 230, 20, 20);
  list.Scroller = Viewport(area, 8);
  // One player row and one breaker row are built beside the viewport and handed to the list as its
  // cells.
  NodeBuilder playerRow = area.Child("PlayerCell").StretchTop(120);
  auto& cell = playerRow.Add<LeagueLeaderboardCell>();
  // CellHeight repeats the height given to the node above; change the two together, or the list's
  // idea of a row no longer fits what is drawn.
  cell.CellHeight = 120;
  BuildPlayerRow(playerRow, cell);
  list.PlayerCell = cell;
  NodeBuilder breakerRow = area.Child("BreakerCell").StretchTop(70);
  auto& breaker = breakerRow.Add<LeagueBreakerListItem>();
  breaker.CellHeight = 70;
  BuildBreakerRow(breakerRow, breaker);
  list.BreakerCell = breaker;
}

// The distance from one ladder row to the next. A row is drawn 16 shorter, at 134, which makes the
// gap between rows.
constexpr float kTierStep = 150;
constexpr float kTierPadding = 30;

// Fills the panel with the badge and the scrolling ladder and leaves the bottom margin free for
// the caller, who adds the OK button there and sets OkButtonCanvasGroup on the returned view.
LeagueDivisionPyramidView& BuildPyramid(NodeBuilder& panel, float top, float bottom) {
  auto& view = panel.Add<LeagueDivisionPyramidView>();
  NodeBuilder icons = panel.Child("Icons").Anchor(AnchorPreset::Top, {0, -top}).Size(220, 220).Pivot(0.5F, 1);
  for (const auto& [id, color] : kTiers) {
    NodeBuilder icon = icons.Child(id).Stretch().Panel(color, 110);
    Label(icon.Child("Name").Stretch(), id, 34, InkOn(color));
    // Icons are stored by position in ladder order, with no key, so index 0 is the lowest tier
    // here just as in TierItems.
    view.LeagueIcons.emplace_back(icon.GetNode());
  }
  // The badge is 220 tall, so top + 240 leaves a gap of 20 beneath it: with a top of 140 the badge
  // ends at 360 and the ladder starts at 380.
  NodeBuilder area = panel.Child("Ladder").Stretch(40, top + 240, 40, bottom).Group();
  view.ScrollCanvasGroup = *area.Get<Engine::CanvasGroup>();
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(kTableBackground);
  viewport.Add<Engine::RectMask>();
  auto& scroll = viewport.Add<Engine::ScrollRect>();
  // Derived from the number of tiers, so the scroll length follows kTiers: 13 tiers give 2 * 30 +
  // 13 * 150 = 2010.
  const float contentHeight = kTierPadding * 2 + kTierStep * static_cast<float>(kTiers.size());
  NodeBuilder content = viewport.Child("Content").StretchTop(contentHeight);
  scroll.viewport = viewport.GetNode();
  scroll.content = content.GetNode();
  scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
  view.ScrollRect = scroll;
  for (std::size_t i = 0; i < kTiers.size(); ++i) {
    // Turns the order round so that the highest tier is at the top, and adds half a step to reach
    // the row's middle. For Beginner1, i = 0, this is 30 + 150 * 12 + 75 = 1905; for Champion, i =
    // 12, it is 30 + 0 + 75 = 105.
    const float fromTop = kTierPadding + kTierStep * static_cast<float>(kTiers.size() - 1 - i) + kTierStep * 0.5F;
    NodeBuilder item = content.Child(std::string("Tier_") + kTiers[i].first)
                           .Anchor(AnchorPreset::Top, {0, -fromTop})
                           .Size(820, kTierStep - 16);
    auto& tierItem = item.Add<LeagueTierListItem>();
    NodeBuilder mark = item.Child("Mark").Stretch();
    tierItem.stateSwitch = States(
        mark, {{"current", kMe}, {"next", Color::FromBytes(214, 210, 204)}, {"prev", Color::FromBytes(236, 242, 232)}},
        24);
    NodeBuilder look = item.Child("Look").Anchor(AnchorPreset::Left, {30, 0}).Size(110, 110).Pivot(0, 0.5F);
    auto& looks = look.Add<StateSwitch>();
    // Each ladder row holds a look for each of the 13 tiers, 169 in total, and its switch picks
    // one by id. The name beside it is fixed by the row's own index instead.
    for (const auto& [id, color] : kTiers) {
      NodeBuilder shown = look.Child(id).Stretch().Panel(color, 55);
      Label(shown.Child("Initial").Stretch(), std::string(1, id[0]), 54, InkOn(color));
      looks.Objects.push_back({id, {shown.GetNode()}});
    }
    tierItem.tierStateSwitch = looks;
    Label(item.Child("Name").Stretch(170, 0, 200, 0), kTiers[i].first, 44, Palette::Ink,
          Engine::Label::Alignment::MiddleLeft);
    NodeBuilder you = item.Child("You").Anchor(AnchorPreset::Right, {-30, 0}).Size(150, 80).Pivot(1, 0.5F);
    // Hidden from the start, so no row claims the player until the marker is turned on through
    // youContainer.
    you.Panel(Palette::Red, 40).Active(false);
    TemplateParts::Localized(you.Child("Label").Stretch(), "leaguedivisionpyramidview_you", 38, Color::White());
    tierItem.youContainer = you.GetNode();
    // Appended lowest tier first, the reverse of the order seen from top to bottom on screen, so
    // an index here matches kTiers and LeagueIcons.
    view.TierItems.emplace_back(tierItem);
  }
  return view;
}

void BuildDivisionsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeagueDivisionsDialog>();
  NodeBuilder panel = Frame(root, 1000, 1700, "leaguedivisionsdialog_title", dialog);
  // In the 1700 panel this leaves a ladder window of 1700 - 380 - 190 = 1130 for 2010 of content,
  // so it has to scroll. The 190 at the bottom is the OK button's room.
  LeagueDivisionPyramidView& view = BuildPyramid(panel, 140, 190);
  dialog.divisionsView = view;
  NodeBuilder ok = panel.Child("OkButton")
                       .Anchor(AnchorPreset::Bottom, {0, 40})
                       .Size(360, TemplateParts::kFingerSide)
                       .Pivot(0.5F, 0);
  // Group supplies the CanvasGroup that is dereferenced below and given to the view, so the view
  // can control a button that belongs to the dialog.
  ok.Panel(Palette::Green, 36).Group();
  TemplateParts::Localized(ok.Child("Label").Stretch(), "ok", 56, Color::White());
  // The cast makes the target's type the same class that the member pointer is written with.
  Button(ok).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  view.OkButtonCanvasGroup = *ok.Get<Engine::CanvasGroup>();
}

// A division row: the tier's badge, name and bonus on its tint.
void BuildDivisionLine(NodeBuilder row, LeagueDivisionLineItem& line) {
  // The image has to be added before the next line, which dereferences it.
  row.Image(Color::White());
  line.BackgroundImage = *row.Get<Engine::Image>();
  // The tier's badge, and each tier's name beside it.
  NodeBuilder look = row.Child("Look").Anchor(AnchorPreset::TopLeft, {30, -20}).Size(600, 110).Pivot(0, 1);
  line.Badge = look.Child("Badge").Anchor(AnchorPreset::Left).Size(110, 110).Pivot(0, 0.5F).Add<LeagueBadgeView>();
  NodeBuilder names = look.Child("Names").Stretch(140, 0, 0, 0);
  // These are the tiers' names, although the field they go to is called LeagueBadgeSwitch. The
  // badge picture is the separate LeagueBadgeView in line.Badge.
  auto& badges = names.Add<StateSwitch>();
  for (const auto& [id, color] : kTiers) {
    NodeBuilder shown = names.Child(id).Stretch();
    Label(shown.Child("Name").Stretch(), id, 44, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
    badges.Objects.push_back({id, {shown.GetNode()}});
  }
  line.LeagueBadgeSwitch = badges;
  NodeBuilder bonus = row.Child("Bonus").Anchor(AnchorPreset::TopRight, {-30, -35}).Size(200, 80).Pivot(1, 1);
  bonus.Panel(kPurple, 30);
  line.BonusPercentageContainer = bonus.GetNode();
  line.BonusPercentageLabel = Label(bonus.Child("Label").Stretch(), "", 40, Color::White());
}

void BuildOldDivisionsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<OldLeagueDivisionsDialog>();
  NodeBuilder panel = Frame(root, 1000, 1600, "leaguedivisionsdialog_title", dialog);
  NodeBuilder area = panel.Child("List").Stretch(40, 150, 40, 40);
  auto& list = area.Add<LeagueDivisionView>();
  dialog.LeagueDivisionList = list;
  list.Scroller = Viewport(area, 0);
  NodeBuilder tierRow = area.Child("PlayerCell").StretchTop(150);
  auto& tier = tierRow.Add<LeagueDivisionLineItem>();
  tier.CellHeight = 150;
  BuildDivisionLine(tierRow, tier);
  list.PlayerCell = tier;
  // The player's own row is the usual 150 plus 120 for the card. BuildDivisionLine anchors its
  // parts to the top, so the same builder serves both heights and the extra room falls at the
  // bottom.
  NodeBuilder myRow = area.Child("MyCell").StretchTop(270);
  auto& mine = myRow.Add<LeagueDivisionLineItemMe>();
  mine.CellHeight = 270;
  BuildDivisionLine(myRow, mine);
  // The player's card: the picture in the tier's frame, then the name.
  NodeBuilder card = myRow.Child("Player").Anchor(AnchorPreset::Bottom, {0, 12}).Size(700, 114).Pivot(0.5F, 0);
  // The card is 114 tall and 12 above the row's bottom, so it starts 144 down, clear of the badge
  // and name, which end at 130.
  card.Panel(kMe, 40);
  auto& widget = card.Add<PlayerProfileWidget>();
  NodeBuilder picture = card.Child("Picture").Anchor(AnchorPreset::Left, {12, 0}).Size(90, 90).Pivot(0, 0.5F);
  widget.pictureContainer = picture.GetNode();
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(Palette::Grey, 45).Active(false);
  Label(unknown.Child("Mark").Stretch(), "?", 50, Color::White());
  widget.unknownPicture = unknown.GetNode();
  // The picture starts at 12 here, so its centre, and the frame's, is at 12 + 45 = 57.
  mine.Frame = BuildProfileFrame(card.Child("LeagueFrame").Anchor(AnchorPreset::Left, {57, 0}));
  TemplateParts::Localized(card.Child("Here").Anchor(AnchorPreset::Left, {130, 0}).Size(170, 80).Pivot(0, 0.5F),
                           "find_player_you", 40, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
  // Starts at 310, just past the "you" text, which runs from 130 to 300.
  widget.nameText =
      Label(card.Child("Name").Stretch(310, 0, 20, 0), "", 40, Palette::Ink, Engine::Label::Alignment::MiddleLeft);
  mine.PlayerProfile = widget;
  list.MyCell = mine;
  NodeBuilder breakerRow = area.Child("BreakerCell").StretchTop(30);
  auto& breaker = breakerRow.Add<LeagueDivisionBreakerItem>();
  breaker.CellHeight = 30;
  breakerRow.Child("Line").Stretch(200, 12, 200, 12).Image(Palette::Grey);
  list.BreakerCell = breaker;
}

}  // namespace Vevidu::Game::LeagueTemplateParts

namespace Vevidu::Game {

// Connects asset ids with builders. The dialogs take their ids from their parameter types, while
// the table and the booster tier use literal paths that must match the ones they are requested by.
void RegisterLeagueTemplates() {
  using namespace LeagueTemplateParts;
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LeagueBoosterDialogParams::Asset, BuildBoosterDialog);
  registry.Register(LeagueDivisionDialogParams::Asset, BuildDivisionsDialog);
  registry.Register(OldLeagueDivisionDialogParams::Asset, BuildOldDivisionsDialog);
  registry.Register("UI/Leagues/LeagueTable", BuildLeagueTable);
  // The match end's league panel draws the same table.
  ILeagueListView::Install([](Engine::Node& parent) {
    // The builder takes a non-const reference, so the new child needs a named variable; a
    // temporary would not bind to it.
    NodeBuilder table = NodeBuilder(parent).Child("LeagueTable");
    BuildLeagueTable(table);
  });
  registry.Register("UI/Leagues/LeagueBoosterTier", [](NodeBuilder& root) {
    // In the booster dialog the slot sets the tier's size. Here no slot does, so the root gets its
    // own size first, 20 wider than the dialog's 920.
    root.Size(940, 300);
    BuildBoosterTier(root, true);
  });
  // A tier's reward shows as an icon on its rows and as the chest of the season's end.
  GameIconTemplates::RegisterRewardChests(LeagueLeaderboardCell::RewardIconFolder);
  GameIconTemplates::RegisterRewardChestSprites(LeagueRewardsDialog::ChestFolder);
  GameIconTemplates::RegisterLeagueActionIcons(LeagueActionLineItem::IconFolder);
  RegisterLeagueWidgetArt();
  RegisterLeagueSeasonTemplates();
  RegisterLeagueViewTemplates();
}

}  // namespace Vevidu::Game
