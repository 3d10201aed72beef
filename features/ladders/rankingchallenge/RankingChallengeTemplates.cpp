/*
 * Builds in code the node trees of the ranking challenge's screen, carousel page, dialogs and
 * start sequence, and registers each builder under its component's asset name. A builder adds the
 * component to the root, lays out children with the shared helpers, stores references to them in
 * the component's fields and binds taps to its methods. Most variation goes through state
 * switches: Looks makes one hidden child per state name, and Look finds that child again so it can
 * be filled. A name must therefore have been given to Looks before Look is asked for it. Positions
 * are fixed numbers, so moving one part often means moving its neighbours.
 */
#include "features/ladders/rankingchallenge/RankingChallengeTemplates.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDayItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardView.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeMatchScreenLink.h"
#include "features/ladders/rankingchallenge/RankingChallengeStartSequence.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/RewardItemTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/TextLabelLocalizer.h"

namespace Vevidu::Game {
using TemplateParts::Text;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// Serves two ways: as the fill of dark plates under white or gold text, and as the ink on light
// ones.
const Color kNight(0.13F, 0.16F, 0.32F);
const Color kDusk(0.26F, 0.30F, 0.55F);
const Color kMist(0.88F, 0.90F, 0.97F);
// Gold, silver and bronze mark ranks 1 to 3 on the board and the three steps of the intro dialog.
// Gold and silver also colour the status lines and the day tiles.
const Color kGold(1.0F, 0.80F, 0.30F);
const Color kSilver(0.80F, 0.82F, 0.88F);
const Color kBronze(0.82F, 0.55F, 0.32F);
// Marks what belongs to the player: their row in the list, the strip pinned below it and the
// filled part of the XP bar.
const Color kMine(0.55F, 0.85F, 0.55F);
// Deep enough that a white caption or mark reads on it at 4.5:1.
const Color kFaded(0.36F, 0.38F, 0.48F);
const Color kCopper(0.60F, 0.36F, 0.16F);
// Deep enough to read at 4.5:1 as text on the dialogs' mist.
const Color kDeepGreen(0.08F, 0.40F, 0.18F);

// Shared by the fixed rows, the list's cells, the row prefab and the player's strip. Board works
// out its list insets from it, so changing it moves them all together.
constexpr float kRowHeight = 120;
// Also decides where the scrolling list begins, since the list starts below the last fixed row.
constexpr int kTopItems = 3;
// The week strip subtracts a fixed 3 from the tile index, which centres the row only for seven
// days.
constexpr int kDays = RankingChallengeManager::DaysInWeek;
// The finished dialog subtracts a fixed 1 from the tile index, which centres the row only for
// three tiles.
constexpr int kRewardItems = 3;

// A label whose text is the General sheet's `key`, set when it starts.
TextLabel& Localized(NodeBuilder node, const char* key, float size, Color color) {
  TextLabel& label = Text(node, "", size, color);
  auto& localizer = node.Add<TextLabelLocalizer>();
  localizer.textLabel = label;
  localizer.locSheet = game::General;
  localizer.locKey = key;
  return label;
}

// Nothing fills in the text here. The component is returned, not the text, so that its owner can
// hand it a date through Set, as the start sequence does.
RankingChallengeDateLabel& DateLabel(NodeBuilder node, const char* key, float size, Color color) {
  TextLabel& text = Text(node, "", size, color);
  auto& label = node.Add<RankingChallengeDateLabel>();
  label.locKey = key;
  label.label = text;
  return label;
}

// Returns the button so that callers can chain onClick.Bind. The caption keeps 20 clear at each
// side, so a button 170 wide leaves 130 for its text.
GameButton& Button(NodeBuilder node, const char* key, Color fill, Color ink = Color::White()) {
  node.Panel(fill, 40).Button<GameButton>();
  Localized(node.Child("Text").Stretch(20, 0, 20, 0), key, 50, ink);
  return *node.Get<GameButton>();
}

// One child of `parent` per name, each shown by the switch's state of that name.
StateSwitch& Looks(NodeBuilder parent, const std::vector<std::string>& names) {
  auto& states = parent.Add<StateSwitch>();
  for (const std::string& name : names) {
    // Each look starts hidden, so nothing of the switch shows until a state is set.
    NodeBuilder look = parent.Child("Look_" + name).Stretch().Active(false);
    // Each state begins with a single node, but the list can grow: BuildScreen later adds a shared
    // button to two states.
    states.Objects.push_back({name, {look.GetNode()}});
  }
  return states;
}

// Matches by name, so the order given to Looks doesn't matter. It returns the first node of the
// state, so the look itself must stay at the front and extra nodes must go behind it.
NodeBuilder Look(StateSwitch& states, const std::string& name) {
  for (const auto& entry : states.Objects) {
    if (entry.Name == name) return NodeBuilder(*entry.Objects.front().Get());
  }
  // A misspelt name stops the build of the template here, where it would otherwise end as a look
  // that stays blank.
  throw std::logic_error("No look " + name);
}

// A round picture with the name beside it.
PlayerProfileWidget& Profile(NodeBuilder node, Color color) {
  auto& profile = node.Add<PlayerProfileWidget>();
  // The corner radius of 45 is half the side of 90, which turns the square into a circle.
  NodeBuilder picture = node.Child("Picture").Anchor(AnchorPreset::Left).Size(90, 90).Panel(color, 45, kNight, 4);
  profile.pictureContainer = picture.GetNode();
  // A cover of the same size and rounding as the picture, hidden at first. The widget holds it
  // apart from the container so it can be shown on its own.
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(kFaded, 45).Active(false);
  Text(unknown.Child("Mark").Stretch(), "?", 50, Color::White());
  profile.unknownPicture = unknown.GetNode();
  // Starts at 110, which leaves 20 between the name and the picture, 90 wide.
  profile.nameText = Text(node.Child("Name").Stretch(110, 0, 0, 0), "", 40, kNight);
  profile.nameText->alignment = Engine::Label::Alignment::MiddleLeft;
  return profile;
}

// A board row: rank badge, profile, score, and the tier's prize.
RankingChallengeLeaderboardItem& Row(NodeBuilder node) {
  auto& item = node.Add<RankingChallengeLeaderboardItem>();
  // Equal to the height Board gives the row prefab. If the two differ, rows in the list overlap or
  // stand apart.
  item.CellHeight = kRowHeight;
  // The inset of 6 at top and bottom parts neighbouring rows by 12: with rows at 0 and 120, one
  // plate ends at 114 and the next begins at 126. It takes no touches, being decoration only.
  item.stateSwitch =
      Looks(node.Child("Background").Stretch(0, 6, 0, 6).Touchable(false), {"player", "default", "empty"});
  Look(*item.stateSwitch, "player").Panel(kMine, 30);
  Look(*item.stateSwitch, "default").Panel(Color::White(), 30);
  Look(*item.stateSwitch, "empty").Panel(Color(1, 1, 1, 0.45F), 30);
  NodeBuilder rank = node.Child("Rank").Anchor(AnchorPreset::Left, {20, 0}).Size(96, 96);
  // The "default" look is left without a panel, so a row in that state shows its bare number with
  // no medal behind it.
  item.rankStateSwitch = Looks(rank.Child("Badge").Stretch(), {"1", "2", "3", "default"});
  Look(*item.rankStateSwitch, "1").Panel(kGold, 48);
  Look(*item.rankStateSwitch, "2").Panel(kSilver, 48);
  Look(*item.rankStateSwitch, "3").Panel(kBronze, 48);
  item.rankLabel = Text(rank.Child("Value").Stretch(6, 6, 6, 6), "", 44, kNight);
  // The left inset is 20 + 96 for the badge plus a gap of 20. The right inset of 400 clears the
  // prize, which reaches 190 in from the right edge, and the score, which reaches 390.
  NodeBuilder member = node.Child("Member").Stretch(136, 12, 400, 12);
  item.profileWidget = Profile(member, kDusk);
  item.scoreLabel = Text(node.Child("Score").Anchor(AnchorPreset::Right, {-200, 0}).Size(190, 80), "", 46, kNight);
  NodeBuilder reward = node.Child("Reward").Anchor(AnchorPreset::Right, {-20, 0}).Size(170, 76).Panel(kNight, 38);
  reward.Touchable(false);
  // The plate is kept as well as its icon and amount, so the whole prize can be hidden on a row
  // that has none.
  item.rewardContainer = reward.GetNode();
  item.rewardIcon = reward.Child("Icon").Anchor(AnchorPreset::Left, {10, 0}).Size(56, 56).Panel(kGold, 28).GetNode();
  item.rewardAmountLabel = Text(reward.Child("Amount").Stretch(72, 4, 10, 4), "", 40, kGold);
  return item;
}

// Stacks the fixed top rows, a recycling list and the player's own strip. Both the main screen and
// the leaderboard dialog call it, so a change here shows in each.
RankingChallengeLeaderboardView& Board(NodeBuilder node) {
  auto& view = node.Add<RankingChallengeLeaderboardView>();
  for (int i = 0; i < kTopItems; ++i) {
    // The rows meet edge to edge at 0, 120 and 240; the visible gaps come from the inset of their
    // background plates.
    NodeBuilder top = node.Child("Top" + std::to_string(i + 1)).StretchTop(kRowHeight, i * kRowHeight);
    view.topLeaderboardItems.emplace_back(Row(top));
  }
  // The top inset is 3 * 120 + 10 = 370, just below the fixed rows. The bottom inset is 120 + 20 =
  // 140, which keeps the list 20 above the player's strip.
  NodeBuilder listNode = node.Child("List").Stretch(0, kTopItems * kRowHeight + 10, 0, kRowHeight + 20);
  listNode.Panel(Color(1, 1, 1, 0.25F), 30);
  auto& list = listNode.Add<ScrollingListView>();
  NodeBuilder viewport = listNode.Child("Viewport").Stretch(0, 6, 0, 6);
  // Cuts rows off at the viewport's edge. Without it, rows scrolled past the edge would draw over
  // the fixed rows and the player's strip.
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  list.Scroller = viewport.Add<Engine::RecyclingScroller>();
  // Hidden and kept outside the viewport: it is the pattern for the list's rows, not a row to be
  // seen. It comes from the same Row helper as the top three, so both kinds look alike.
  NodeBuilder prefab = listNode.Child("RowPrefab").StretchTop(kRowHeight).Active(false);
  list.ListItemPrefab = Row(prefab);
  view.scrollingListView = list;

  // Not built by Row: it shows no prize, so the name may run to 240 from the right edge, where a
  // row stops at 400. It starts hidden.
  NodeBuilder mine = node.Child("Player").StretchBottom(kRowHeight, 0).Panel(kMine, 30, kNight, 4).Active(false);
  view.playerContainer = mine.GetNode();
  view.playerRankLabel = Text(mine.Child("Rank").Anchor(AnchorPreset::Left, {20, 0}).Size(96, 96), "", 44, kNight);
  view.playerProfileWidget = Profile(mine.Child("Member").Stretch(136, 12, 240, 12), kGold);
  view.playerScoreLabel = Text(mine.Child("Score").Anchor(AnchorPreset::Right, {-20, 0}).Size(200, 80), "", 46, kNight);

  // Spans the whole board, the player's strip included, and stays hidden until it is turned on
  // through the view's reference.
  NodeBuilder loading = node.Child("Loading").Stretch().Panel(Color(0, 0, 0, 0.35F), 30).Active(false);
  Localized(loading.Child("Text").Anchor(AnchorPreset::Center).Size(600, 100), "ranking_challenge_loading", 50,
            Color::White());
  view.loadingScreen = loading.GetNode();
  return view;
}

// Three switches work side by side: the selection ring, the look of the day, and the done mark. A
// tile can thus be past, selected and completed at once.
RankingChallengeDayItem& DayTile(NodeBuilder node, int index) {
  auto& tile = node.Add<RankingChallengeDayItem>();
  tile.dayIndex = index;
  // The negative insets push the ring 8 outside the tile, so a tile of 126 by 150 gets a ring of
  // 142 by 166. With tiles 146 apart, that still leaves 4 between a ring and the space of the
  // next. The "default" look stays empty and shows no ring.
  tile.selectedSwitch =
      Looks(node.Child("Selection").Stretch(-8, -8, -8, -8).Touchable(false), {"selected", "default"});
  Look(*tile.selectedSwitch, "selected").Panel(Color::Clear(), 30, kGold, 8);
  NodeBuilder face = node.Child("Face").Stretch();
  tile.stateSwitch = Looks(face, {"today", "prev", "next"});
  Look(*tile.stateSwitch, "today").Panel(kGold, 26);
  Look(*tile.stateSwitch, "prev").Panel(kSilver, 26);
  // Half white over the dusk: the date's night ink reads on it.
  Look(*tile.stateSwitch, "next").Panel(Color(1, 1, 1, 0.5F), 26);
  // A child of the face and not of one look, so the date stays while the looks behind it change.
  tile.dayLabels.emplace_back(
      DateLabel(face.Child("Date").Stretch(6, 10, 6, 50), "ranking_challenge_day_tile", 34, kNight));
  NodeBuilder done = node.Child("Done").Anchor(AnchorPreset::Bottom, {0, 10}).Size(40, 40).Touchable(false);
  // Only "complete" is given a panel, so "default" shows no mark.
  tile.completedSwitch = Looks(done, {"complete", "default"});
  Look(*tile.completedSwitch, "complete").Panel(TemplatePalette::Green, 20, Color::White(), 4);
  // A clear face takes the taps for the whole tile.
  node.Image(Color::Clear())
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(tile, &RankingChallengeDayItem::OnClicked);
  return tile;
}

void BuildScreen(NodeBuilder& root) {
  root.Stretch().Image(kDusk);
  auto& view = root.Add<RankingChallengeView>();
  NodeBuilder header = root.Child("Header").StretchTop(170, 0).Image(kNight);
  GameButton& back =
      Button(header.Child("Back").Anchor(AnchorPreset::Left, {30, 0}).Size(170, TemplateParts::kFingerSide),
             "ranking_challenge_back", kFaded);
  // The cast makes the receiver's type agree with the class named in the method pointer.
  back.onClick.Bind(static_cast<ScreenView&>(view), &ScreenView::Back);
  Localized(header.Child("Title").Stretch(220, 20, 240, 20), "ranking_challenge_title", 62, Color::White());
  Button(header.Child("Week").Anchor(AnchorPreset::Right, {-30, 0}).Size(190, TemplateParts::kFingerSide),
         "ranking_challenge_week_button", kGold, kNight)
      .onClick.Bind(view, &RankingChallengeView::OnWeeklyLeaderboardClicked);

  NodeBuilder strip = root.Child("Week").StretchTop(170, 200);
  for (int i = 0; i < kDays; ++i) {
    // Centres the row on its fourth tile: the first stands at -438, the fourth at 0 and the
    // seventh at 438. With a half width of 63 the row reaches 501 to each side.
    const float x = (static_cast<float>(i) - 3) * 146;
    NodeBuilder tile = strip.Child("Day" + std::to_string(i + 1)).Anchor(AnchorPreset::Center, {x, 0}).Size(126, 150);
    RankingChallengeDayItem& item = DayTile(tile, i);
    // The tiles stand 146 apart: a finger's square each leaves them apart.
    TemplateParts::FingerTouchArea(tile);
    item.onClicked.Bind(view, &RankingChallengeView::OnDayItemClicked);
    // Added in index order, so a tile's place in this list equals its dayIndex.
    view.dayItems.emplace_back(item);
  }

  // Night under the gold and silver status lines, which read on it.
  NodeBuilder today = root.Child("Today").StretchTop(110, 390).Panel(kNight, 30);
  // The right inset of 560 and the status line's left inset of 520 fit together at a width of
  // 1080: the date ends at 520, just where the status begins.
  view.dayLabel =
      DateLabel(today.Child("Date").Stretch(40, 0, 560, 0), "ranking_challenge_day_label", 52, Color::White());
  view.stateSwitch = Looks(today.Child("Status").Stretch(520, 0, 300, 0), {"active", "complete", "view"});
  Localized(Look(*view.stateSwitch, "active").Child("Text").Stretch(), "ranking_challenge_status_active", 38, kGold);
  Localized(Look(*view.stateSwitch, "complete").Child("Text").Stretch(), "ranking_challenge_status_complete", 38,
            kGold);
  Localized(Look(*view.stateSwitch, "view").Child("Text").Stretch(), "ranking_challenge_status_view", 38, kSilver);
  // Reaches from 30 to 280 in from the right edge, inside the 300 that the status line leaves
  // free.
  NodeBuilder timer = today.Child("Timer").Anchor(AnchorPreset::Right, {-30, 0}).Size(250, 80).Panel(kDusk, 30);
  view.timerLabel = Text(timer.Child("Value").Stretch(10, 4, 10, 4), "", 42, Color::White());

  NodeBuilder play = root.Child("Play").StretchTop(170, 520);
  // Exactly one of these fills the play area at a time. Inside "complete" a second switch picks
  // the buttons, so that one matters only while "complete" is shown.
  view.playStateSwitch = Looks(play, {"active", "complete", "view", "prev-complete", "prev-incomplete"});
  Button(Look(*view.playStateSwitch, "active").Child("Play").Anchor(AnchorPreset::Center).Size(560, 150),
         "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(view, &RankingChallengeView::OnPlayClicked);
  // One row of buttons that centres the ones the state shows.
  NodeBuilder row = Look(*view.playStateSwitch, "complete").Child("Buttons").Stretch();
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  layout.spacing = 40;
  auto& buttons = row.Add<StateSwitch>();
  // Runs the same handler as the Play button of the "active" look, so the view has to tell the two
  // cases apart by its own state.
  NodeBuilder resume = row.Child("Continue").Size(560, 150).Active(false);
  Button(resume, "ranking_challenge_continue", TemplatePalette::Green)
      .onClick.Bind(view, &RankingChallengeView::OnPlayClicked);
  NodeBuilder video = row.Child("Video").Size(440, 150).Active(false);
  Button(video, "ranking_challenge_watch_video", kCopper)
      .onClick.Bind(view, &RankingChallengeView::OnPlayAgainVideoClicked);
  NodeBuilder pay = row.Child("Pay").Size(440, 150).Active(false);
  pay.Panel(TemplatePalette::Green, 40)
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(view, &RankingChallengeView::OnPlayAgainCoinsClicked);
  // The bottom inset of 70 leaves room below the caption for the coin and the cost, whose top is
  // at 10 + 56 = 66.
  Localized(pay.Child("Text").Stretch(20, 10, 20, 70), "ranking_challenge_play_again", 46, Color::White());
  pay.Child("Coin").Anchor(AnchorPreset::Bottom, {-50, 14}).Size(46, 46).Panel(kGold, 23);
  view.playAgainCostLabel =
      Text(pay.Child("Cost").Anchor(AnchorPreset::Bottom, {30, 10}).Size(120, 56), "", 42, Color::White());
  // Filled by hand because the pay button belongs to two states, while Looks makes a separate
  // child for each name. In "rv" the video and pay buttons stand side by side, 440 + 40 + 440 =
  // 920 wide; in "no-rv" pay stands alone.
  buttons.Objects = {
      {"continue", {resume.GetNode()}}, {"rv", {video.GetNode(), pay.GetNode()}}, {"no-rv", {pay.GetNode()}}};
  view.buttonStateSwitch = buttons;
  Localized(Look(*view.playStateSwitch, "view").Child("Text").Stretch(60, 0, 60, 0), "ranking_challenge_done_today", 42,
            Color::White())
      .wrap = true;
  // One way back for both past looks, so each names the day it returns to.
  NodeBuilder backToday = play.Child("BackToToday").AnchorBottom(0).Size(560, 110).Panel(kGold, 40).Active(false);
  // Its taps reach a finger's height, short of the board below.
  TemplateParts::FingerTouchArea(backToday);
  backToday.Button<GameButton>().Get<GameButton>()->onClick.Bind(view,
                                                                 &RankingChallengeView::OnPrevDayBackButtonClicked);
  view.prevDayBackButtonLabel = Text(backToday.Child("Text").Stretch(20, 0, 20, 0), "", 44, kNight);
  for (const char* name : {"prev-complete", "prev-incomplete"}) {
    NodeBuilder prev = Look(*view.playStateSwitch, name);
    // Character 5 is the first one after "prev-": 'c' in "prev-complete", 'i' in
    // "prev-incomplete". The state names use a hyphen and the text keys an underscore, so the key
    // can't be made by joining the name on. A third past state would need more than this test.
    const std::string key = std::string("ranking_challenge_") + (name[5] == 'c' ? "prev_complete" : "prev_incomplete");
    // Takes the top 60 of the 170 high play area; the back button's 110 at the bottom uses up the
    // rest.
    Localized(prev.Child("Text").StretchTop(60, 0), key.c_str(), 40, Color::White());
    for (auto& entry : view.playStateSwitch->Objects) {
      // Added behind the look, so the switch shows the button with either past state and Look
      // still finds the look at the front.
      if (entry.Name == name) entry.Objects.emplace_back(backToday.GetNode());
    }
  }
  view.leaderboardView = Board(root.Child("Board").Stretch(40, 710, 40, 40));
}

void BuildCarouselView(NodeBuilder& root) {
  root.Size(900, 420).Panel(kDusk, 40, kGold, 6);
  auto& page = root.Add<RankingChallengeCarouselView>();
  page.cellIdentifier = "RankingChallenge";
  // Must equal the width given to the root above, or pages overlap or leave gaps in the carousel.
  page.cellSize = 900;
  // The whole card is the button, so a tap anywhere on it counts, whichever state is shown.
  root.Button<GameButton>().Get<GameButton>()->onClick.Bind(page, &RankingChallengeCarouselView::OnPlayClicked);
  Localized(root.Child("Title").StretchTop(100, 10), "ranking_challenge_title", 58, Color::White());
  // On a child of its own, so the plate is what the date is read against.
  NodeBuilder date = root.Child("Date").Anchor(AnchorPreset::TopLeft, {40, -130}).Size(360, 100).Panel(kNight, 30);
  page.dayLabel =
      DateLabel(date.Child("Text").Stretch(10, 6, 10, 6), "ranking_challenge_day_label", 48, Color::White());
  NodeBuilder timer = root.Child("Timer").Anchor(AnchorPreset::TopRight, {-40, -130}).Size(300, 100).Panel(kNight, 30);
  page.timerLabel = Text(timer.Child("Value").Stretch(10, 6, 10, 6), "", 44, Color::White());
  // Takes no touches, so a tap on the pill falls through to the card's own button.
  NodeBuilder looks = root.Child("Looks").StretchBottom(130, 40).Touchable(false);
  page.stateSwitch = Looks(looks, {"active", "view", "complete"});
  // Ties each state to its text and its pill colour. Each name here must also be in the list given
  // to Looks, or Look throws.
  for (const auto& [name, key, color] :
       {std::tuple{"active", "ranking_challenge_carousel_active", TemplatePalette::Green},
        std::tuple{"view", "ranking_challenge_carousel_view", kCopper},
        std::tuple{"complete", "ranking_challenge_carousel_complete", kFaded}}) {
    NodeBuilder look = Look(*page.stateSwitch, name);
    look.Child("Pill").Anchor(AnchorPreset::Center).Size(600, 120).Panel(color, 50);
    // A sibling of the pill, not its child: 560 wide on a pill of 600, so the text keeps 20 clear
    // at each end.
    Localized(look.Child("Text").Anchor(AnchorPreset::Center).Size(560, 110), key, 46, Color::White());
  }
}

// Gives the dialogs one width and one frame, so only the height differs. The root is stretched
// first because it has to fill the screen around the panel.
NodeBuilder DialogPanel(NodeBuilder& root, float height) {
  root.Stretch();
  return TemplateParts::DialogPanel(root, 980, height,
                                    {.fill = kMist, .radius = 48, .outline = kNight, .outlineWidth = 8});
}

void BuildIntroDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RankingChallengeIntroDialog>();
  NodeBuilder panel = DialogPanel(root, 1100);
  Localized(panel.Child("Title").StretchTop(120, 30), "ranking_challenge_intro_title", 66, kNight);
  NodeBuilder date = panel.Child("Date").AnchorTop(180).Size(700, 110).Panel(kNight, 40);
  dialog.dayLabel =
      DateLabel(date.Child("Text").Stretch(20, 0, 20, 0), "ranking_challenge_day_label", 52, Color::White());
  // The rows start at 330, 500 and 670, each 150 high with 20 between. The last one ends at 820,
  // which leaves 40 before the timer at 860.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder row =
        panel.Child("Step" + std::to_string(i + 1)).AnchorTop(330 + static_cast<float>(i) * 170).Size(880, 150);
    row.Panel(Color::White(), 30);
    row.Child("Badge")
        .Anchor(AnchorPreset::Left, {20, 0})
        .Size(100, 100)
        .Panel(i == 0   ? kGold
               : i == 1 ? kSilver
                        : kBronze,
               50);
    // The text keys count from 1, so the three rows read step1 to step3.
    const std::string key = "ranking_challenge_intro_step" + std::to_string(i + 1);
    Localized(row.Child("Text").Stretch(140, 10, 20, 10), key.c_str(), 40, kNight).wrap = true;
  }
  NodeBuilder timer = panel.Child("Timer").AnchorTop(860).Size(600, 70);
  // The line is 600 wide and split in the middle: the caption has the left 300 and the running
  // time the right 300.
  Localized(timer.Child("Caption").Stretch(0, 0, 300, 0), "ranking_challenge_time_left", 38, kNight);
  dialog.timerLabel = Text(timer.Child("Value").Stretch(300, 0, 0, 0), "", 42, kNight);
  // Only closes the dialog; no match is started from this binding.
  Button(panel.Child("Go").AnchorBottom(40).Size(520, TemplateParts::kFingerSide), "ranking_challenge_intro_button",
         TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildLeaderboardDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RankingChallengeLeaderboardDialog>();
  NodeBuilder panel = DialogPanel(root, 1700);
  NodeBuilder title = panel.Child("Title").StretchTop(110, 30);
  // One dialog serves four uses, viewing or rewarding for a day or a week, and only the title
  // differs between these looks. The buttons have a switch of their own, so the two must be set
  // separately.
  dialog.stateSwitch = Looks(title, {"view-day", "view-week", "reward-day", "reward-week"});
  for (const auto& [name, key] : {std::pair{"view-day", "ranking_challenge_board_view_day"},
                                  std::pair{"view-week", "ranking_challenge_board_view_week"},
                                  std::pair{"reward-day", "ranking_challenge_board_reward_day"},
                                  std::pair{"reward-week", "ranking_challenge_board_reward_week"}}) {
    Localized(Look(*dialog.stateSwitch, name).Child("Text").Stretch(), key, 60, kNight);
  }
  dialog.dayLabel =
      DateLabel(panel.Child("Date").AnchorTop(150).Size(500, 70), "ranking_challenge_day_label", 44, kDusk);
  // On a panel 1700 high the insets leave 1260 for the board. Its list then gets 1260 - 370 - 140
  // = 750, about six rows at a time.
  dialog.leaderboardView = Board(panel.Child("Board").Stretch(30, 240, 30, 200));
  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(TemplateParts::kFingerSide, 40);
  dialog.buttonStateSwitch = Looks(buttons, {"claim", "continue"});
  // Bound to Close, just like Continue below; the two buttons differ only in caption and colour.
  Button(Look(*dialog.buttonStateSwitch, "claim")
             .Child("Claim")
             .Anchor(AnchorPreset::Center)
             .Size(520, TemplateParts::kFingerSide),
         "ranking_challenge_claim", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  Button(Look(*dialog.buttonStateSwitch, "continue")
             .Child("Continue")
             .Anchor(AnchorPreset::Center)
             .Size(520, TemplateParts::kFingerSide),
         "ranking_challenge_continue", kDusk)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // Shown until the board says which button applies.
  dialog.buttonStateSwitch->SetState("continue");
}

// A caption and its number, one line of the breakdown.
Engine::Ref<TextLabel> ScoreLine(NodeBuilder& parent, const char* name, const char* key, float y, Color ink) {
  NodeBuilder row = parent.Child(name).AnchorTop(y).Size(880, 80).Panel(Color::White(), 24);
  // The right inset of 330 is the value's 30 + 280 plus a gap of 20, so a long caption can't run
  // under the number.
  Localized(row.Child("Caption").Stretch(30, 0, 330, 0), key, 40, ink).alignment = Engine::Label::Alignment::MiddleLeft;
  // Reads "0" until the dialog writes a score. The value alone is returned, as the caption never
  // needs changing afterwards.
  return Text(row.Child("Value").Anchor(AnchorPreset::Right, {-30, 0}).Size(280, 70), "0", 46, ink);
}

void BuildFinishedDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RankingChallengeFinishedDialog>();
  NodeBuilder panel = DialogPanel(root, 1750);
  Localized(panel.Child("Title").StretchTop(110, 30), "ranking_challenge_finished_title", 64, kNight);
  dialog.dayLabel =
      DateLabel(panel.Child("Date").AnchorTop(140).Size(500, 70), "ranking_challenge_day_label", 44, kDusk);
  // The score lines start at 230, 320 and 410, each 80 high with 10 between; the total follows at
  // 510.
  dialog.playerBaseScore = ScoreLine(panel, "Base", "ranking_challenge_score_base", 230, kNight);
  dialog.playerBonusScore = ScoreLine(panel, "Bonus", "ranking_challenge_score_bonus", 320, kNight);
  // Not made by ScoreLine, because it carries a third label for the seconds between caption and
  // value.
  NodeBuilder time = panel.Child("Time").AnchorTop(410).Size(880, 80).Panel(Color::White(), 24);
  Localized(time.Child("Caption").Stretch(30, 0, 500, 0), "ranking_challenge_score_time", 40, kNight).alignment =
      Engine::Label::Alignment::MiddleLeft;
  // Centred 40 right of the middle of an 880 wide line, so it spans 390 to 570. The caption, with
  // its inset of 500, ends at 380, and the value starts at 570.
  dialog.playerTimeAmount =
      Text(time.Child("Seconds").Anchor(AnchorPreset::Center, {40, 0}).Size(180, 70), "", 40, kDusk);
  dialog.playerTimeScore =
      Text(time.Child("Value").Anchor(AnchorPreset::Right, {-30, 0}).Size(280, 70), "0", 46, kNight);
  NodeBuilder total = panel.Child("Total").AnchorTop(510).Size(880, 110).Panel(kNight, 30);
  Localized(total.Child("Caption").Stretch(30, 0, 330, 0), "ranking_challenge_score_total", 50, Color::White())
      .alignment = Engine::Label::Alignment::MiddleLeft;
  dialog.playerTotalScore =
      Text(total.Child("Value").Anchor(AnchorPreset::Right, {-30, 0}).Size(280, 90), "0", 64, kGold);
  NodeBuilder compare = panel.Child("Compare").AnchorTop(640).Size(880, 80);
  dialog.scoreStateSwitch = Looks(compare, {"less", "more"});
  // Kept as a plain label the dialog can write to, while the "more" look has a fixed localized
  // text and needs no reference.
  dialog.scoreLessLabel = Text(Look(*dialog.scoreStateSwitch, "less").Child("Text").Stretch(), "", 42, kDusk);
  Localized(Look(*dialog.scoreStateSwitch, "more").Child("Text").Stretch(), "ranking_challenge_score_more", 42,
            kDeepGreen);

  // The two plates fill the line: 260 for the league, a gap of 40 and 580 for the XP.
  NodeBuilder progress = panel.Child("Progress").AnchorTop(740).Size(880, 100);
  NodeBuilder league = progress.Child("League").Anchor(AnchorPreset::Left).Size(260, 90).Panel(kNight, 30);
  dialog.leagueIcon = league.Child("Icon").Anchor(AnchorPreset::Left, {14, 0}).Size(62, 62).Panel(kGold, 31).GetNode();
  dialog.leaguesScoreLabel = Text(league.Child("Points").Stretch(90, 6, 14, 6), "", 40, Color::White());
  NodeBuilder xp = progress.Child("Xp").Anchor(AnchorPreset::Right).Size(580, 90).Panel(kNight, 30);
  NodeBuilder level =
      xp.Child("Level").Anchor(AnchorPreset::Left, {14, 0}).Size(70, 70).Panel(TemplatePalette::Green, 35);
  dialog.xpIcon = level.GetNode();
  dialog.xpLevelLabel = Text(level.Child("Value").Stretch(4, 4, 4, 4), "", 36, Color::White());
  // Starts at 110, clear of the level badge that ends at 84, and ends at 550, inside the plate's
  // 580.
  NodeBuilder track =
      xp.Child("Bar").Anchor(AnchorPreset::Left, {110, 0}).Pivot(0, 0.5F).Size(440, 36).Panel(kDusk, 18);
  auto& bar = track.Add<ProgressBar>();
  // Begins as large as its track. The pivot on the left edge keeps that edge in place when the
  // bar's width or scale changes, so it grows to the right.
  bar.progressBar =
      track.Child("Fill").Anchor(AnchorPreset::Left).Pivot(0, 0.5F).Size(440, 36).Panel(kMine, 18).GetNode();
  bar.progressLocKey = "";
  dialog.xpProgressBar = bar;

  NodeBuilder rewards = panel.Child("Rewards").AnchorTop(870).Size(900, 320);
  dialog.rewardsContainer = rewards.GetNode();
  for (int i = 0; i < kRewardItems; ++i) {
    // The tiles stand at -300, 0 and 300. At 280 wide they leave 20 between them and take 880 of
    // the container's 900.
    NodeBuilder tile = rewards.Child("Reward" + std::to_string(i + 1))
                           .Anchor(AnchorPreset::Center, {(static_cast<float>(i) - 1) * 300, 0})
                           .Size(280, 300);
    // The size passed in repeats the tile's own, so the two have to be changed together.
    dialog.rewardItems.emplace_back(BuildChestOpenedRewardItem(tile, {.width = 280, .height = 300}));
  }

  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(TemplateParts::kFingerSide, 50);
  dialog.buttonStateSwitch = Looks(buttons, {"continue", "rv", "no-rv"});
  // Runs the same handler as both Claim buttons; only the double button has one of its own.
  Button(Look(*dialog.buttonStateSwitch, "continue")
             .Child("Continue")
             .Anchor(AnchorPreset::Center)
             .Size(520, TemplateParts::kFingerSide),
         "ranking_challenge_continue", TemplatePalette::Green)
      .onClick.Bind(dialog, &RankingChallengeFinishedDialog::OnClaimClicked);
  // At -230 and 230 with a width of 420, the two buttons span -440 to -20 and 20 to 440, which
  // leaves 40 between them.
  Button(Look(*dialog.buttonStateSwitch, "rv")
             .Child("Double")
             .Anchor(AnchorPreset::Center, {-230, 0})
             .Size(420, TemplateParts::kFingerSide),
         "ranking_challenge_claim_x2", kCopper)
      .onClick.Bind(dialog, &RankingChallengeFinishedDialog::OnClaimX2Clicked);
  Button(Look(*dialog.buttonStateSwitch, "rv")
             .Child("Claim")
             .Anchor(AnchorPreset::Center, {230, 0})
             .Size(420, TemplateParts::kFingerSide),
         "ranking_challenge_claim", TemplatePalette::Green)
      .onClick.Bind(dialog, &RankingChallengeFinishedDialog::OnClaimClicked);
  // A Claim button of its own, because the one under "rv" is a child of that look and hides with
  // it. Standing alone, it is centred and wider.
  Button(Look(*dialog.buttonStateSwitch, "no-rv")
             .Child("Claim")
             .Anchor(AnchorPreset::Center)
             .Size(520, TemplateParts::kFingerSide),
         "ranking_challenge_claim", TemplatePalette::Green)
      .onClick.Bind(dialog, &RankingChallengeFinishedDialog::OnClaimClicked);
}

// The banner grows in, holds and fades away.
std::shared_ptr<Engine::AnimationClip> StartClip() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "RankingChallengeStart";
  // The start sequence waits for this length before it hides the content, so it must reach the
  // last alpha key at 1.4. A shorter clip would cut the fade off.
  clip->length = 1.4F;
  // Grows from 0.4 to 1.1 in the first quarter second, a little too large, then settles at 1 by
  // 0.4 seconds. Both axes share the curve, so the banner keeps its shape.
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 0.4F, 0, 0}, {0.25F, 1.1F, 0, 0}, {0.4F, 1, 0, 0}});
  // The name must match the child that BuildStartSequence creates; renaming one without the other
  // leaves the banner at a fixed size.
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleX, scale);
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleY, scale);
  // Full by 0.2 seconds, held until 1.15 and gone at 1.4. It starts at 0, the alpha that Play sets
  // before its delay, so there is no jump when the clip begins.
  clip->AddTrack("", Engine::AnimationClip::Property::GroupAlpha,
                 Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.2F, 1, 0, 0}, {1.15F, 1, 0, 0}, {1.4F, 0, 0, 0}}));
  return clip;
}

void BuildStartSequence(NodeBuilder& root) {
  root.Stretch();
  auto& sequence = root.Add<RankingChallengeStartSequence>();
  // Fills the screen and takes touches, so taps don't reach what lies under the banner while it
  // shows. Group gives the content the alpha that Play zeroes and the clip then drives.
  NodeBuilder content = root.Child("Content").Stretch().Image(Color(0, 0, 0, 0.65F)).Touchable(true).Group();
  // Hidden until Play turns it on, so creating the sequence shows nothing and blocks no taps.
  content.Active(false);
  sequence.content = content.GetNode();
  NodeBuilder banner = content.Child("Banner").Anchor(AnchorPreset::Center).Size(900, 360).Panel(kNight, 50, kGold, 8);
  Localized(banner.Child("Title").StretchTop(140, 40), "ranking_challenge_start", 80, Color::White());
  sequence.dayLabel = DateLabel(banner.Child("Date").StretchBottom(120, 50), "ranking_challenge_day_label", 64, kGold);
  // Sits on the content node, the parent of the banner that the clip names. Play therefore has to
  // activate the content before it starts the animation.
  auto& animation = content.Add<Engine::AnimationPlayer>();
  animation.clip = StartClip();
  animation.clips = {animation.clip};
  sequence.startAniamtion = animation;
}

}  // namespace

// Has to run before one of these assets is asked for by name. Registering only stores the
// builders; the trees are made when a template is needed.
void RegisterRankingChallengeTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(RankingChallengeView::Asset, BuildScreen);
  registry.Register(RankingChallengeCarouselView::Asset, BuildCarouselView);
  registry.Register(RankingChallengeIntroDialog::Asset, BuildIntroDialog);
  registry.Register(RankingChallengeLeaderboardDialog::Asset, BuildLeaderboardDialog);
  registry.Register(RankingChallengeFinishedDialog::Asset, BuildFinishedDialog);
  registry.Register(RankingChallengeStartSequence::Asset, BuildStartSequence);
  // The same call also installs the match screen link, so it does more than fill the registry.
  RankingChallengeMatchScreenLink::Install();
}

}  // namespace Vevidu::Game
