/*
 * Builds the node trees of the lobby's carousel strip and of six of its pages, and registers each
 * builder under its view's asset name. A page builder adds its view through Page, then lays out
 * the children, stores the parts in the view's fields and binds the buttons to its handlers. Parts
 * that depend on state are made in two steps: States creates hidden, named children, and StateNode
 * finds one of them again to be filled. The strip itself refers to pages only by asset name. Texts
 * that change start empty and are left to the view.
 */
#include "features/lobby/carousel/CarouselTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/screens/SeasonalAchievementCarouselItem.h"
#include "features/ladders/racemode/RaceModeCarouselItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"
#include "features/lobby/carousel/DailyTasksCarouselView.h"
#include "features/lobby/carousel/DuelJourneyCarouselView.h"
#include "features/lobby/carousel/EventCarouselView.h"
#include "features/lobby/carousel/LobbyCarouselView.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/rewards/temple/TempleCarouselView.h"
#include "features/shop/PiggyBankCarouselItem.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/CarouselScroller.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace Palette = TemplatePalette;

// Narrower than the 1080 wide strip, which leaves 90 on each side of a centred page.
constexpr float PageWidth = 900;
constexpr float PageHeight = 420;
// The row of page dots under the pages; the carousel is no taller than both, so that on a 16:9 phone the home
// list still shows its first match under it. The band is the dots' height and a little.
constexpr float DotsBand = 32;
// 420 + 32 = 452.
constexpr float CarouselHeight = PageHeight + DotsBand;
// A page's buttons: a finger's tap tall.
constexpr float kPageButtonHeight = TemplateParts::kFingerSide;
// The pages' fills are deep enough for their white texts (4.5:1 and more).
const Color kDotOn = Color::FromBytes(250, 250, 250);
const Color kDotOff = Color::FromBytes(110, 110, 140);
const Color kTasks = Color::FromBytes(70, 110, 190);
const Color kTrack(0.80F, 0.80F, 0.84F);
const Color kJourney = Color::FromBytes(120, 60, 140);
const Color kHighScore = Color::FromBytes(170, 70, 45);
const Color kTotalScore = Color::FromBytes(25, 110, 100);
const Color kPrize = Color::FromBytes(150, 95, 15);
// Held from 0 to 3 for the background states named 1 to 4.
const Color kBackgrounds[] = {Color::FromBytes(60, 90, 160), Color::FromBytes(150, 70, 110),
                              Color::FromBytes(50, 130, 90), Color::FromBytes(150, 95, 40)};

// A page's frame: the pool identifier, its size and a rounded panel.
template <class View>
View& Page(NodeBuilder& root, Color fill, const char* identifier) {
  root.Size(PageWidth, PageHeight).Panel(fill, 40, Color::White(), 4);
  auto& view = root.Add<View>();
  // Pages with the same identifier are interchangeable for reuse, so each builder passes a
  // different one.
  view.cellIdentifier = identifier;
  // Pages scroll sideways, so a cell's size is its width. The carousel as a whole gives its height
  // instead.
  view.cellSize = PageWidth;
  return view;
}

// For pages whose title spans the full width; the duel journey and event pages place their own.
TextLabel& Title(NodeBuilder& root, const char* key) {
  return LocalizedText(root.Child("Title").StretchTop(90, 30), key, 56, Color::White());
}

// One child per state, each shown alone by the switch.
StateSwitch& States(NodeBuilder& node, const std::vector<std::string>& names) {
  auto& states = node.Add<StateSwitch>();
  for (const std::string& name : names) {
    // Every child starts inactive, so no state shows until the view chooses one.
    NodeBuilder child = node.Child(name).Stretch().Active(false);
    // The name serves twice, as the key the view switches by and as the node's name that StateNode
    // looks for.
    states.Objects.push_back({name, {child.GetNode()}});
  }
  return states;
}

// The name must be one that States has already made on this same node, because the result of the
// search is dereferenced directly.
NodeBuilder StateNode(NodeBuilder& node, const std::string& name) { return NodeBuilder(*node.GetNode().Find(name)); }

void BuildDailyTasks(NodeBuilder& root) {
  auto& view = Page<DailyTasksCarouselView>(root, kTasks, "DailyTasks");
  // The whole page is one button; the claim button further down has a handler of its own.
  TemplateParts::Button(root).onClick.Bind(view, &DailyTasksCarouselView::OnClicked);
  Title(root, "lobby_daily_tasks");
  NodeBuilder body = root.Child("States").Stretch(40, 130, 40, 30);
  // These names are the view's vocabulary as well: a renamed state must change there and in the
  // tests too.
  view.stateSwitch = States(body, {"progress", "claim"});
  NodeBuilder progress = StateNode(body, "progress");
  // A light track, so that the ink count reads on it before the gold fill reaches it.
  NodeBuilder bar = progress.Child("Bar").Anchor(AnchorPreset::Top, {0, -40}).Size(700, 70).Panel(kTrack, 35);
  // Inset by 6 on each side, so the 700 by 70 track holds a 688 by 58 fill. It takes no touches,
  // which leaves taps to the page.
  NodeBuilder fill = bar.Child("Fill").Stretch(6, 6, 6, 6).Image(Palette::Gold).Touchable(false);
  auto* image = fill.Get<Engine::Image>();
  // A horizontally filled image draws only a share of its width, so the view needs to set one
  // number and no sizes: three of five tasks give 0.6, about 413 of the 688.
  image->type = Engine::Image::Type::Filled;
  image->fillMethod = Engine::Image::FillMethod::Horizontal;
  view.taskProgressBar = *image;
  view.taskProgressText = Text(bar.Child("Count").Stretch(), "", 44, Palette::Ink);
  LocalizedText(progress.Child("Hint").Anchor(AnchorPreset::Bottom, {0, 20}).Size(760, 80),
                "dailytaskscarouselview_hint", 40, Color::White());
  NodeBuilder claim = StateNode(body, "claim");
  LocalizedText(claim.Child("Done").Anchor(AnchorPreset::Top, {0, -20}).Size(760, 80), "dailytaskscarouselview_done",
                48, Color::White());
  WideCaptionButton(claim.Child("Claim").Anchor(AnchorPreset::Bottom, {0, 10}).Size(360, kPageButtonHeight),
                    "ranking_challenge_claim", Palette::Green)
      .onClick.Bind(view, &DailyTasksCarouselView::OnClaimGroupClicked);
}

// The page holds the running season's own track, which it makes from the season's asset.
void BuildSeasonal(NodeBuilder& root) { Page<SeasonalAchievementCarouselItem>(root, kJourney, "SeasonalAchievement"); }

void BuildDuelJourney(NodeBuilder& root) {
  auto& view = Page<DuelJourneyCarouselView>(root, kJourney, "DuelJourneyEvent");
  // Title, body and states all begin 310 from the left, which keeps the boss's column free. Down
  // the 420 high page they stack as 24 to 114, 120 to 250 and 250 to 390, so a taller text needs
  // the margins of its neighbours changed with it.
  LocalizedText(root.Child("Title").Stretch(310, 24, 40, 306), "lobby_duel_journey", 56, Color::White());
  view.bossContainer = root.Child("Boss").Anchor(AnchorPreset::Left, {40, -30}).Size(240, 240).GetNode();
  view.bodyText = Text(root.Child("Body").Stretch(310, 120, 40, 170), "", 42, Color::White());
  NodeBuilder body = root.Child("States").Stretch(310, 250, 40, 30);
  view.StateSwitch = States(body, {"claim", "active", "ended"});
  WideCaptionButton(StateNode(body, "claim").Child("Claim").Anchor(AnchorPreset::Right).Size(300, kPageButtonHeight),
                    "ranking_challenge_claim", Palette::Green)
      .onClick.Bind(view, &DuelJourneyCarouselView::OnClaimClicked);
  NodeBuilder active = StateNode(body, "active");
  // The right margin of 320 keeps the timer clear of the 300 wide Go button, with 20 between them.
  view.curTimeLabel = Text(active.Child("Timer").Stretch(0, 0, 320, 0), "", 40, Color::White());
  WideCaptionButton(active.Child("Go").Anchor(AnchorPreset::Right).Size(300, kPageButtonHeight), "lobby_go",
                    Palette::Green)
      .onClick.Bind(view, &DuelJourneyCarouselView::OnGoClicked);
  NodeBuilder ended = StateNode(body, "ended");
  view.nextTimeLabel = Text(ended.Child("Next").Stretch(), "", 40, Color::White());
}

void BuildEvent(NodeBuilder& root) {
  // One template serves both score events. Each state has its own coloured panel, inset by 8, so
  // this fill shows only as a rim around it.
  auto& view = Page<EventCarouselView>(root, Palette::Ink, "ScoreEvent");
  NodeBuilder body = root.Child("States").Stretch(8, 8, 8, 8);
  view.stateSwitch = States(body, {"high_score", "total_score"});
  // Each row ties a state to its title, colour and handler, so the loop can build both with one
  // layout. The state names must match those passed to States above, where StateNode looks them
  // up.
  const struct {
    const char* state;
    const char* title;
    Color fill;
    void (EventCarouselView::*play)();
  } kinds[] = {{"high_score", "lobby_high_score_event", kHighScore, &EventCarouselView::OnPlayHighScoreClicked},
               {"total_score", "lobby_total_score_event", kTotalScore, &EventCarouselView::OnPlayTotalScoreClicked}};
  for (const auto& kind : kinds) {
    NodeBuilder state = StateNode(body, kind.state);
    state.Panel(kind.fill, 34);
    LocalizedText(state.Child("Title").StretchTop(90, 22), kind.title, 56, Color::White());
    // The labels follow the order of the table, so index 0 is the high-score timer and index 1 the
    // total-score timer.
    view.timerText.emplace_back(Text(state.Child("Timer").Stretch(40, 120, 40, 190), "", 48, Color::White()));
    WideCaptionButton(state.Child("Play").Anchor(AnchorPreset::Bottom, {0, 30}).Size(360, kPageButtonHeight),
                      "ranking_challenge_play", Palette::Green)
        .onClick.Bind(view, kind.play);
  }
}

void BuildPickPrize(NodeBuilder& root) {
  auto& view = Page<PickPrizeCarouselView>(root, kPrize, "PickPrize");
  Title(root, "pickprizelandingdialog_title");
  NodeBuilder body = root.Child("States").Stretch(40, 130, 40, 30);
  // The page has a button only in the play state; during the cooldown there is just the caption
  // and the timer.
  view.stateSwitch = States(body, {"play", "play_again"});
  WideCaptionButton(
      StateNode(body, "play").Child("Play").Anchor(AnchorPreset::Bottom, {0, 20}).Size(360, kPageButtonHeight),
      "ranking_challenge_play", Palette::Green)
      .onClick.Bind(view, &PickPrizeCarouselView::OnPlayClicked);
  NodeBuilder again = StateNode(body, "play_again");
  LocalizedText(again.Child("Caption").StretchTop(80), "pickprizecarouselview_again", 44, Color::White());
  view.timerLabel = Text(again.Child("Timer").Stretch(0, 90, 0, 40), "", 56, Color::White());
}

void BuildSuggestedMatch(NodeBuilder& root) {
  auto& view = Page<SuggestedMatchCarouselView>(root, Palette::Ink, "SuggestedMatch");
  // The backgrounds form a switch of their own, apart from the statistic's, so any background can
  // go with any statistic. They are the first child, under the texts, and take no touches.
  NodeBuilder backgrounds = root.Child("Backgrounds").Stretch(6, 6, 6, 6).Touchable(false);
  view.bgStateSwitch = States(backgrounds, {"1", "2", "3", "4"});
  // State names count from 1 and the colours from 0, so state 3 takes kBackgrounds[2].
  for (int i = 0; i < 4; ++i) StateNode(backgrounds, std::to_string(i + 1)).Panel(kBackgrounds[i], 36);
  Title(root, "suggestedmatchcarouselview_title");
  NodeBuilder profile = root.Child("Player").Anchor(AnchorPreset::Left, {40, 10}).Size(420, 140);
  auto& widget = profile.Add<PlayerProfileWidget>();
  NodeBuilder picture = profile.Child("Picture").Anchor(AnchorPreset::Left).Size(130, 130).Pivot(0, 0.5F);
  widget.pictureContainer = picture.GetNode();
  // The question mark starts hidden; the profile widget holds the node so that it can show it when
  // there is no picture.
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(Palette::Grey, 65).Active(false);
  Text(unknown.Child("Mark").Stretch(), "?", 70, Color::White());
  widget.unknownPicture = unknown.GetNode();
  widget.nameText = Text(profile.Child("Name").Stretch(150, 0, 0, 0), "", 44, Color::White());
  view.playerProfile = widget;
  NodeBuilder stats = root.Child("Stats").Anchor(AnchorPreset::BottomLeft, {40, 40}).Size(440, 90);
  // Each name must equal what StatStateName returns for a statistic; a test goes through them all.
  view.stateSwitch = States(
      stats, {"AverageScore", "HighestScore", "HighestWinStreak", "YatzyRate", "BestWordScore", "AverageWordScore"});
  // The lobby's suggested rows say the same of each statistic.
  const char* captions[] = {"lobby_suggested_average_score",   "lobby_suggested_highest_score",
                            "lobby_suggested_win_streak",      "lobby_suggested_yatzy_rate",
                            "lobby_suggested_best_word_score", "lobby_suggested_average_word_score"};
  // Captions are paired with states by position, so both lists must keep the same order and
  // length. The third state, HighestWinStreak, takes the third caption, the win streak.
  for (std::size_t i = 0; i < view.stateSwitch->Objects.size(); ++i) {
    NodeBuilder state = StateNode(stats, view.stateSwitch->Objects[i].Name);
    LocalizedText(state, captions[i], 40, Color::White());
  }
  WideCaptionButton(root.Child("Play").Anchor(AnchorPreset::BottomRight, {-40, 40}).Size(300, kPageButtonHeight),
                    "ranking_challenge_play", Palette::Green)
      .onClick.Bind(view, &SuggestedMatchCarouselView::OnPlayClicked);
}

// Both strips in one view, the carousel widget's and the list's; the view
// keeps the one its mode uses. Pages are 900 wide, the strip the row's width.
void BuildCarousel(NodeBuilder& root) {
  root.Size(1080, CarouselHeight);
  auto& view = root.Add<LobbyCarouselView>();
  view.cellSize = CarouselHeight;
  view.carouselItemWidth = PageWidth;
  // The first automatic turn waits longer than the later ones, 6 against 4.
  view.timeToAutoScrollFirst = 6;
  view.timeToAutoScroll = 4;
  // One path covers both score events, since that page has a state for each.
  view.eventPath = EventCarouselView::Asset;
  view.suggestedMatchPath = SuggestedMatchCarouselView::Asset;
  view.duelJourneyEventPath = DuelJourneyCarouselView::Asset;
  view.pickPrizePath = PickPrizeCarouselView::Asset;
  view.templePath = TempleCarouselView::Asset;
  view.rankingChallengePath = RankingChallengeCarouselView::Asset;
  view.dailyTasksPath = DailyTasksCarouselView::Asset;
  view.seasonalAchievementPath = SeasonalAchievementCarouselItem::Asset;
  view.piggyBankPath = PiggyBankCarouselItem::Asset;
  view.raceModePath = RaceModeCarouselItem::Asset;

  // Leaves the dots' band free at the bottom: 452 - 32 = 420, exactly a page's height.
  NodeBuilder strip = root.Child("Strip").Stretch(0, 0, 0, DotsBand);
  NodeBuilder markers = strip.Child("Markers").Stretch();
  NodeBuilder items = strip.Child("Items").Stretch().Image(Color::Clear());
  auto& widget = items.Add<CarouselScroller>();
  widget.scrollSpeed = PageWidth;
  widget.animCurve = Engine::Curve::Of(Engine::Ease::OutCubic);
  // The places are 940 apart, a page's 900 and a gap of 40. The centre page reaches 450 from the
  // middle and its neighbour starts at 490, so 50 of it shows before the strip's edge at 540. The
  // outer pair lies wholly outside, ready to move in.
  const float xs[] = {-1880, -940, 0, 940, 1880};
  for (int i = 0; i < 5; ++i) {
    NodeBuilder marker = markers.Child("Marker" + std::to_string(i)).Anchor(AnchorPreset::Center, {xs[i], 0});
    // The group has to be set here, because the canvas group is fetched and dereferenced just
    // below.
    marker.Size(10, 10).Group(1);
    PlacementMarker placement;
    placement.marker = marker.GetNode();
    placement.canvasGroup = *marker.Get<Engine::CanvasGroup>();
    // Added from left to right, so index 2 is the centre place.
    widget.itemPlacementMarkers.push_back(placement);
  }
  view.carouselScroller = widget;

  // The list's version of the strip, a sibling of the carousel widget's items, so either can be
  // used without the other.
  NodeBuilder viewport = strip.Child("List").Stretch();
  viewport.Add<Engine::RectMask>();
  // The view hides its mask for a single page; that must not hide the list itself.
  view.carouselMask = viewport.Child("MaskFrame").Stretch().Touchable(false).GetNode();
  auto& scrollRect = viewport.Add<ScrollRectExtended>();
  view.scrollRect = scrollRect;
  auto& list = viewport.Add<Engine::RecyclingScroller>();
  list.scrollDirection = Engine::RecyclingScroller::ScrollDirection::Horizontal;
  // (1080 - 900) / 2 = 90 at both ends, which lets the first and the last page come to rest in the
  // centre like the others.
  list.paddingStart = (1080 - PageWidth) / 2;
  list.paddingEnd = (1080 - PageWidth) / 2;
  view.scroller = list;
  // The list's edges fade into the lobby behind the strip.
  NodeBuilder fade = strip.Child("Fade").Stretch().Touchable(false);
  // Both edge strips are as tall as a page and take no touches, so a swipe that begins on them
  // still reaches the list.
  fade.Child("Left")
      .Anchor(AnchorPreset::Left, {30, 0})
      .Size(60, PageHeight)
      .Image(Color(0, 0, 0, 0.3F))
      .Touchable(false);
  fade.Child("Right")
      .Anchor(AnchorPreset::Right, {-30, 0})
      .Size(60, PageHeight)
      .Image(Color(0, 0, 0, 0.3F))
      .Touchable(false);
  view.carouselFade = fade.GetNode();

  // Dots 28 wide with 16 between them take 44n - 16, so one for each of the thirteen page types
  // needs 556 of the 600.
  NodeBuilder dots = root.Child("Dots").Anchor(AnchorPreset::Bottom).Size(600, DotsBand);
  auto& row = dots.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 16;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  // The only dot built here, a pattern for the view to copy. Its height of 28 leaves 2 above and
  // below in the band.
  NodeBuilder dot = dots.Child("Dot").Size(28, 28);
  auto& toggle = dot.Add<CarouselDot>();
  // A corner radius of 14, half the dot's side, makes the square panel a circle. The on and off
  // looks are separate nodes for the toggle to switch between.
  toggle.ActiveState = dot.Child("On").Stretch().Panel(kDotOn, 14).GetNode();
  toggle.InactiveState = dot.Child("Off").Stretch().Panel(kDotOff, 14).GetNode();
  // Hidden, so that the pattern itself does not appear in the row as a page's dot.
  dot.Active(false);
  view.dotTemplate = toggle;
}

}  // namespace

// Has to run before the strip or one of these pages is loaded by its asset name. It hands over
// only the builder functions and builds no nodes itself.
void RegisterCarouselTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LobbyCarouselView::Asset, BuildCarousel);
  registry.Register(DailyTasksCarouselView::Asset, BuildDailyTasks);
  registry.Register(SeasonalAchievementCarouselItem::Asset, BuildSeasonal);
  registry.Register(DuelJourneyCarouselView::Asset, BuildDuelJourney);
  registry.Register(EventCarouselView::Asset, BuildEvent);
  registry.Register(PickPrizeCarouselView::Asset, BuildPickPrize);
  registry.Register(SuggestedMatchCarouselView::Asset, BuildSuggestedMatch);
}

}  // namespace Vevidu::Game
