#include "features/lobby/LobbyScreenTemplates.h"

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/ads/AdSensitiveUI.h"
#include "features/ladders/dueljourney/DuelJourneyTempBtn.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/leaderboards/DailyLeaderboardTemplates.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/leagues/LeagueView.h"
#include "features/lobby/AchievementsTabContent.h"
#include "features/lobby/DailyTasksPill.h"
#include "features/lobby/EventsTabContent.h"
#include "features/lobby/EventsTabHeaderItem.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyCompletedHeaderCellView.h"
#include "features/lobby/LobbyDuelJourneyView.h"
#include "features/lobby/LobbyEventCellView.h"
#include "features/lobby/LobbyHeaderCellView.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/LobbySuggestedMatchCellView.h"
#include "features/lobby/RankingChallengeEventTabItem.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/ShopTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/carousel/LobbyCarouselView.h"
#include "features/rewards/temple/TempleHudButton.h"
#include "features/shop/LTOHUD.h"
#include "features/shop/PiggyBankHUDButton.h"
#include "features/shop/ProgressiveHUDButton.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopDialogParameters.h"
#include "features/tiles/TilesTabContent.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "match/screen/TurnProgressChestView.h"
#include "ui/core/AdSensitiveInset.h"
#include "ui/core/TemplatePalette.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/HUDButtonLayout.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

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

// A finger's tap and a little more: every unit the bar gives up goes to the home tab's list.
constexpr float kTabBarHeight = 160;
// Two rows of finger's taps, no taller: the counters above, the player's card and the VIP buttons below. Every
// unit more comes out of the match list on a 16:9 phone.
constexpr float kTopHudHeight = 292;
// The counters' band along the top: a finger's tap tall, about counters drawn shorter.
constexpr float kCountersTop = 2;
constexpr float kCounterHeight = 100;
// A narrow counter's button: a finger's tap across.
constexpr float kCounterButtonWidth = TemplateParts::kFingerSide;
// The home tab leaves the feature bar this band under its top HUD: the bar's 160 and a small gap.
constexpr float kFeatureBarBand = 175;
// Where the home tab's own widgets begin under the top HUD and the bar.
constexpr float kHomeTop = kTopHudHeight + kFeatureBarBand;
// The player card's widget and its scale in the top HUD's lower row.
constexpr float kProfileCardWidth = 940;
constexpr float kProfileCardHeight = 260;
constexpr float kProfileCardScale = 0.42F;
// The card's bottom over the HUD's: its finger's tap, which reaches past the card, ends at the HUD's bottom.
constexpr float kProfileCardBottom = (TemplateParts::kFingerSide - kProfileCardHeight * kProfileCardScale) / 2 + 2;
// The middle of the card's row, from the HUD's bottom, where the VIP buttons stand too.
constexpr float kLowerRowMiddle = kProfileCardBottom + kProfileCardHeight * kProfileCardScale / 2;
constexpr float kVipHeight = 70;
// The plain card (184 by 258) at the height of the home tab's tile slot (120).
constexpr float kTileCardScale = 0.46F;
// The turn chest's widget (250 by 170) drawn at the height of the row under the bar.
constexpr float kTurnChestScale = 0.6F;
// How far the bubble of a tab at an end of the bar moves inwards: half its width less half a tab's.
constexpr float kEndTooltipShift = 130;
// A match row: its card and a small gap to the next.
constexpr float kMatchRowHeight = 220;
constexpr float kMatchRowGap = 5;
// A match row's buttons: the play button's width and the concede button's beside it, their bottom and the play
// button's inset from the card's right edge.
constexpr float kMatchPlayWidth = 230;
constexpr float kMatchConcedeWidth = 170;
constexpr float kMatchButtonBottom = 8;
constexpr float kMatchButtonInset = 20;
constexpr float kHeaderRowHeight = 90;
// The completed matches' header holds its clear button, a finger's tap tall.
constexpr float kCompletedHeaderRowHeight = 160;
constexpr float kEventRowHeight = 180;
constexpr float kSuggestedRowHeight = 200;
constexpr float kDuelJourneyRowHeight = 220;
// The carousel's pages and their dots.
constexpr float kCarouselRowHeight = 452;
// The row of the tile slot, the temple, the turn chest and the offers: where its 120-tall widgets begin under the
// bar, so that their finger's taps (144) about their middles stay clear of the bar's frame above and the match
// list below.
constexpr float kRowTop = 15;
// Where the match list begins under the row of the tile slot, the temple and the offers.
constexpr float kMatchListTop = kHomeTop + 150;
// The bottom rows: the new-game button and its corners, and the pills above them, whose tops stand 310 up. A
// pill's taps reach a finger's height about its middle, short of the new-game row and the match list.
constexpr float kBottomRowInset = 30;
constexpr float kPillsBottom = 200;
// Over the bottom pills, the strip as tall as its buttons. With the carousel, the list above it then keeps room
// for one match row on a 16:9 phone.
constexpr float kTeaserStripBottom = 316;
constexpr float kTeaserStripHeight = 150;
constexpr const char* kDecorationTabAsset = "UI/HomeTabs/DecorationTab";
const Color kBar(0.07F, 0.09F, 0.16F);
const Color kRow(0.96F, 0.94F, 0.88F);
// A deep amber under white captions (5:1); the brighter gold stays for texts on the dark cards.
const Color kTabOn(0.66F, 0.36F, 0.04F);
const Color kGoldText(0.95F, 0.70F, 0.22F);
const Color kTabOff(0.25F, 0.29F, 0.42F);
// The narrow counters' buttons: a blue dark enough that their small white captions read at 4.5:1 even as the
// blur behind an opening dialog smears the caption into it.
const Color kCounterButtonFill(0.15F, 0.36F, 0.70F);
const Color kBadge(0.86F, 0.20F, 0.22F);
// Deep enough for the rows' pale countdowns and dates (5:1 and more).
const Color kRankingRow(0.50F, 0.32F, 0.08F);
const Color kTotalScoreRow(0.12F, 0.33F, 0.42F);
// A row's button: a finger's tap tall.
constexpr float kRowButtonHeight = TemplateParts::kFingerSide;

// A copy of another feature's template filling `parent`, or null while it is not registered.
Engine::Node* Place(NodeBuilder& parent, const char* path) {
  auto& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has(path)) return nullptr;
  Engine::Node& copy = Engine::Node::Clone(*registry.Build(path), &parent.GetNode());
  NodeBuilder(copy).Stretch();
  return &copy;
}

// A row's player picture: the player card at its own shape, scaled to `box`'s height from its left edge, and
// clipped to the box. Stretched into the box instead, its name and XP bar would run out over the row's texts.
PlayerProfileWidget* PlaceRowPicture(NodeBuilder box) {
  constexpr const char* kAsset = "UI/Widgets/PlayerProfileWidget";
  auto& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has(kAsset)) return nullptr;
  box.Add<Engine::RectMask>();
  Engine::Node& card = Engine::Node::Clone(*registry.Build(kAsset), &box.GetNode());
  const float height = card.Rect().SizeDelta().y;
  const float scale = height > 0 ? box.GetNode().Rect().SizeDelta().y / height : 1;
  NodeBuilder(card).Anchor(AnchorPreset::Left).Pivot(0, 0.5F).Scale(scale);
  return card.GetComponent<PlayerProfileWidget>();
}

// What lies on a row's picture as its own: a layer over the picture's box, under the picture card itself, so
// that a tap on a mark is the picture's; the box when there is no card.
NodeBuilder PictureMarks(NodeBuilder box, PlayerProfileWidget* widget) {
  if (widget == nullptr) return box;
  Engine::Node& card = widget->GetNode();
  const float scale = card.Rect().LocalScale().y;
  const float inverse = scale > 0 ? 1 / scale : 1;
  // Scaled back to the box's units and laid over the box from the card's left edge, where the box's is.
  const Engine::Vec2 boxSize = box.GetNode().Rect().SizeDelta();
  return NodeBuilder(card).Child("Marks").Size(boxSize.x, boxSize.y).Anchor(AnchorPreset::Left).Scale(inverse);
}

template <class T>
T* PlaceComponent(NodeBuilder parent, const char* path) {
  Engine::Node* node = Place(parent, path);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// A button of the narrow corners, its caption smaller than a wide button's.
GameButton& CornerButton(NodeBuilder node, const char* captionKey, Color fill) {
  GameButton& button = TemplateParts::Button(node, fill, 36);
  LocalizedText(node.Child("Text").Stretch(8, 0, 8, 0), captionKey, 32, Color::White());
  return button;
}

void BuildHeaderRow(NodeBuilder row, LobbyHeaderCellView& view) {
  view.cellSize = kHeaderRowHeight;
  view.headerLabel = Text(row.Child("Label").Stretch(40, 10, 200, 10), "", 44, Color(0.96F, 0.92F, 0.78F));
}

void BuildMatchRow(NodeBuilder row, LobbyMatchCellView& view) {
  view.cellSize = kMatchRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(24, kMatchRowGap, 24, kMatchRowGap).Panel(kRow, 28);
  NodeBuilder picture = card.Child("Profile").Anchor(AnchorPreset::Left, {30, 0}).Size(170, 170).Pivot(0, 0.5F);
  view.playerProfile = PlaceRowPicture(picture);
  // The texts stop short of the buttons: the concede button, then the play button at the right edge, each a
  // finger's tap tall along the card's bottom, under the wins.
  view.descriptionLabel = Text(card.Child("Description").Stretch(230, 30, 442, 80), "", 36, TemplatePalette::Ink);
  NodeBuilder time = card.Child("TimeLeft").Stretch(230, 140, 442, 20);
  auto& timeState = time.Add<StateSwitch>();
  NodeBuilder soon = time.Child("Soon").Stretch().Panel(Color(0.98F, 0.85F, 0.80F), 12);
  timeState.Objects = {{"none", {}}, {"soon", {soon.GetNode()}}};
  view.timeRemainingState = timeState;
  // A grey dark enough to read on the card and on the pink of a match about to time out.
  view.timeRemainingText.push_back(Text(time.Child("Text").Stretch(), "", 28, Color(0.36F, 0.31F, 0.31F)));

  auto& state = card.Add<StateSwitch>();
  const auto actionSlot = [&](const char* name, float rightInset, float width) {
    return card.Child(name)
        .Anchor(AnchorPreset::BottomRight, {-rightInset, kMatchButtonBottom})
        .Size(width, TemplateParts::kFingerSide)
        .Pivot(1, 0);
  };
  NodeBuilder play = actionSlot("PlayButton", kMatchButtonInset, kMatchPlayWidth);
  TemplateParts::Button(play, TemplatePalette::Green, 36).onClick.Bind(view, &LobbyMatchCellView::OnPlayClicked);
  view.playButtonText = Text(play.Child("Text").Stretch(20, 0, 20, 0), "", 50, Color::White());
  NodeBuilder waiting = actionSlot("Waiting", kMatchButtonInset, kMatchPlayWidth);
  LocalizedText(waiting.Panel(Color(0.80F, 0.80F, 0.84F), 36).Child("Text").Stretch(10, 0, 10, 0),
                "lobby_header_opponent_turn", 40, TemplatePalette::Ink);
  NodeBuilder rematch = actionSlot("RematchButton", kMatchButtonInset, kMatchPlayWidth);
  WideCaptionButton(rematch, "lobby_rematch", Color(0.20F, 0.45F, 0.80F))
      .onClick.Bind(view, &LobbyMatchCellView::OnRematch);
  state.Objects = {
      {"player_turn", {play.GetNode()}}, {"opponent_turn", {waiting.GetNode()}}, {"completed", {rematch.GetNode()}}};
  view.mainStateSwitch = state;
  NodeBuilder concede = actionSlot("ConcedeButton", kMatchButtonInset + kMatchPlayWidth + 12, kMatchConcedeWidth);
  TemplateParts::Button(concede, Color(0.70F, 0.28F, 0.26F), 28)
      .onClick.Bind(view, &LobbyMatchCellView::OnConcedeClicked);
  view.concedeButtonText = Text(concede.Child("Text").Stretch(8, 0, 8, 0), "", 32, Color::White());

  // Above the play button, clear of its caption.
  NodeBuilder wins =
      card.Child("Wins").Anchor(AnchorPreset::TopRight, {-kMatchButtonInset - kMatchPlayWidth / 2, -8}).Size(0, 0);
  view.winsContainer = wins.GetNode();
  view.myWinsText =
      Text(wins.Child("Mine").Anchor(AnchorPreset::Center, {-40, -20}).Size(70, 40), "", 30, TemplatePalette::Green);
  view.theirWinsText = Text(wins.Child("Theirs").Anchor(AnchorPreset::Center, {40, -20}).Size(70, 40), "", 30,
                            Color(0.70F, 0.28F, 0.26F));
  // The badge and the online dot are the picture's own marks, on its corners within its box, and leave its
  // taps to it.
  NodeBuilder marks = PictureMarks(picture, view.playerProfile.Get());
  NodeBuilder challenged = marks.Child("Challenged").Anchor(AnchorPreset::TopLeft, {0, 0}).Size(150, 44);
  challenged.Panel(kTabOn, 16).Touchable(false);
  LocalizedText(challenged.Child("Text").Stretch(6, 0, 6, 0), "lobby_new", 30, Color::White());
  view.challengedContainer = challenged.GetNode();
  NodeBuilder online = marks.Child("Online").Anchor(AnchorPreset::BottomLeft, {8, 8}).Size(26, 26);
  online.Panel(TemplatePalette::Green, 13).Touchable(false);
  view.onlineState = online.GetNode();
}

void BuildEventRow(NodeBuilder row, LobbyEventCellView& view) {
  view.cellSize = kEventRowHeight;
  auto& looks = row.Add<StateSwitch>();
  auto look = [&](const char* name, const char* captionKey, Color fill, void (LobbyEventCellView::*play)()) {
    NodeBuilder card = row.Child(name).Stretch(24, 10, 24, 10).Panel(fill, 28);
    LocalizedText(card.Child("Caption").Stretch(40, 20, 340, 20), captionKey, 44, Color::White());
    NodeBuilder button = card.Child("PlayButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
    WideCaptionButton(button, "ranking_challenge_play", TemplatePalette::Green).onClick.Bind(view, play);
    return &card.GetNode();
  };
  Engine::Node* high = look("HighScore", "lobby_high_score_event", Color(0.45F, 0.25F, 0.60F),
                            &LobbyEventCellView::OnPlayHighScoreClicked);
  Engine::Node* total = look("TotalScore", "lobby_total_score_event", Color(0.20F, 0.45F, 0.55F),
                             &LobbyEventCellView::OnPlayTotalScoreClicked);
  looks.Objects = {{"high_score", {*high}}, {"total_score", {*total}}};
  view.stateSwitch = looks;
}

void BuildSuggestedRow(NodeBuilder row, LobbySuggestedMatchCellView& view) {
  view.cellSize = kSuggestedRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(24, 10, 24, 10);
  auto& backgrounds = card.Add<StateSwitch>();
  const Color tints[] = {Color(0.85F, 0.90F, 0.98F), Color(0.92F, 0.86F, 0.98F), Color(0.86F, 0.96F, 0.88F),
                         Color(0.99F, 0.90F, 0.82F)};
  for (int id = 1; id <= 4; ++id) {
    NodeBuilder look = card.Child("Background" + std::to_string(id)).Stretch().Panel(tints[id - 1], 28);
    backgrounds.Objects.push_back({std::to_string(id), {look.GetNode()}});
  }
  view.bgStateSwitch = backgrounds;
  NodeBuilder picture = card.Child("Profile").Anchor(AnchorPreset::Left, {30, 0}).Size(150, 150).Pivot(0, 0.5F);
  view.playerProfile = PlaceRowPicture(picture);
  LocalizedText(card.Child("Caption").Stretch(210, 6, 300, 120), "lobby_suggested", 30, TemplatePalette::Ink);
  NodeBuilder stats = card.Child("Stat").Stretch(210, 124, 300, 4);
  auto& stat = stats.Add<StateSwitch>();
  const std::pair<const char*, const char*> captions[] = {
      {"AverageScore", "lobby_suggested_average_score"},    {"HighestScore", "lobby_suggested_highest_score"},
      {"HighestWinStreak", "lobby_suggested_win_streak"},   {"YatzyRate", "lobby_suggested_yatzy_rate"},
      {"BestWordScore", "lobby_suggested_best_word_score"}, {"AverageWordScore", "lobby_suggested_average_word_score"}};
  for (const auto& [state, key] : captions) {
    Engine::Node& label = LocalizedText(stats.Child(state).Stretch(), key, 28, Color(0.35F, 0.35F, 0.45F)).GetNode();
    stat.Objects.push_back({state, {label}});
  }
  view.stateSwitch = stat;
  NodeBuilder play = card.Child("PlayButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
  WideCaptionButton(play, "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(view, &LobbySuggestedMatchCellView::OnPlayClicked);
}

void BuildDuelJourneyRow(NodeBuilder row, LobbyDuelJourneyView& view) {
  view.cellSize = kDuelJourneyRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(24, 10, 24, 10).Panel(Color(0.55F, 0.22F, 0.25F), 28);
  view.bossContainer = card.Child("Boss").Anchor(AnchorPreset::Left, {30, 0}).Size(160, 160).Pivot(0, 0.5F).GetNode();
  // The texts stop short of the buttons, whose right edge is 160 in from the card's.
  LocalizedText(card.Child("Caption").Stretch(210, 16, 440, 130), "lobby_duel_journey", 38, Color::White());
  TextLabel& body = Text(card.Child("Body").Stretch(210, 70, 440, 60), "", 30, Color(0.98F, 0.92F, 0.86F));
  // A boss's line is the content's: it shrinks to fit.
  body.bestFit = true;
  body.minSize = 18;
  body.maxSize = 30;
  view.bodyText = body;
  auto& state = card.Add<StateSwitch>();
  NodeBuilder claim = card.Child("ClaimButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
  WideCaptionButton(claim, "ranking_challenge_claim", kTabOn).onClick.Bind(view, &LobbyDuelJourneyView::OnClaimClicked);
  NodeBuilder active = card.Child("Active").Stretch();
  NodeBuilder go = active.Child("GoButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
  WideCaptionButton(go, "lobby_go", TemplatePalette::Green).onClick.Bind(view, &LobbyDuelJourneyView::OnGoClicked);
  view.curTimeLabel = Text(active.Child("TimeLeft").Stretch(210, 140, 440, 14), "", 28, Color(0.98F, 0.85F, 0.60F));
  NodeBuilder ended = card.Child("Ended").Stretch();
  LocalizedText(ended.Child("NextCaption").Anchor(AnchorPreset::Right, {-160, 25}).Size(280, 44), "lobby_next_journey",
                28, Color::White());
  view.nextTimeLabel =
      Text(ended.Child("NextTime").Anchor(AnchorPreset::Right, {-160, -25}).Size(280, 50), "", 34, kGoldText);
  state.Objects = {{"claim", {claim.GetNode()}}, {"active", {active.GetNode()}}, {"ended", {ended.GetNode()}}};
  view.StateSwitch = state;
}

void BuildMatchList(NodeBuilder area, LobbyScrollerView& list) {
  NodeBuilder viewport = area.Child("Viewport").Stretch();
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 6;
  scroller.paddingStart = 4;
  scroller.paddingEnd = 40;
  scroller.Init();
  list.scroller = scroller;
  viewport.Get<ScrollRectExtended>()->onValueChanged.Bind(list, &LobbyScrollerView::OnScrollValueChanged);
  NodeBuilder spinner = area.Child("Spinner").Anchor(AnchorPreset::Top, {0, -40}).Size(80, 80);
  spinner.Panel(kTabOn, 40);
  list.spinnerPullDown = spinner.GetNode();

  list.headerTemplate = RowTemplate<LobbyHeaderCellView>(area, "HeaderTemplate", kHeaderRowHeight, BuildHeaderRow);
  NodeBuilder completed = area.Child("CompletedHeaderTemplate").StretchTop(kCompletedHeaderRowHeight);
  auto& completedView = completed.Add<LobbyCompletedHeaderCellView>();
  BuildHeaderRow(completed, completedView);
  completedView.cellSize = kCompletedHeaderRowHeight;
  NodeBuilder trash =
      completed.Child("TrashButton").Anchor(AnchorPreset::Right, {-130, 0}).Size(200, TemplateParts::kFingerSide);
  WideCaptionButton(trash, "lobby_clear", Color(0.70F, 0.28F, 0.26F))
      .onClick.Bind(completedView, &LobbyCompletedHeaderCellView::OnTrashClicked);
  list.completedHeaderTemplate = completedView;
  list.matchTemplate = RowTemplate<LobbyMatchCellView>(area, "MatchTemplate", kMatchRowHeight, BuildMatchRow);
  list.eventTemplate = RowTemplate<LobbyEventCellView>(area, "EventTemplate", kEventRowHeight, BuildEventRow);
  list.suggestedMatchTemplate =
      RowTemplate<LobbySuggestedMatchCellView>(area, "SuggestedMatchTemplate", kSuggestedRowHeight, BuildSuggestedRow);
  list.duelJourneyTemplate =
      RowTemplate<LobbyDuelJourneyView>(area, "DuelJourneyTemplate", kDuelJourneyRowHeight, BuildDuelJourneyRow);
}

void BuildTopHud(NodeBuilder hud, HomeTabContent& home) {
  hud.Panel(kBar, 0);
  // The player's card keeps its own shape, shrunk into the lower row beside the VIP buttons; the counters run
  // along the row above it.
  NodeBuilder me = hud.Child("Profile").Anchor(AnchorPreset::BottomLeft, {30, kProfileCardBottom}).Pivot(0, 0);
  me.Size(kProfileCardWidth, kProfileCardHeight).Scale(kProfileCardScale);
  if (auto* widget = PlaceComponent<PlayerProfileWidget>(me, "UI/Widgets/PlayerProfileWidget")) {
    home.ProfileWidget.push_back(*widget);
    // A finger's tap at the card's scale.
    constexpr float kFingerOnCard = TemplateParts::kFingerSide / kProfileCardScale;
    NodeBuilder card(widget->GetNode());
    card.TouchArea(kFingerOnCard, kFingerOnCard);
    // The player's own name on the home tab is the way to edit it: its tap reaches over the card's height along
    // the name, which stands too near the card's top for a finger's tap about itself.
    if (TextLabel* name = widget->nameText.Get()) {
      const Engine::RectTransform& at = name->GetNode().Rect();
      const float above = -at.AnchoredPosition().y;
      const float below = kProfileCardHeight - above - at.SizeDelta().y;
      NodeBuilder edit = NodeBuilder(name->GetNode()).Child("Edit").Stretch(0, -above, 0, -below);
      edit.Image(Color::Clear()).TouchArea(at.SizeDelta().x, kFingerOnCard);
      TemplateParts::Button(edit).onClick.Bind(*widget, &PlayerProfileWidget::OnEditName);
    }
  }
  NodeBuilder counters =
      hud.Child("Counters").Stretch(30, kCountersTop, 30, kTopHudHeight - kCountersTop - TemplateParts::kFingerSide);
  auto& row = counters.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childAlignment = Engine::TextAnchor::MiddleLeft;
  // Each counter takes a finger's tap over the band's height.
  const auto counter = [&](const char* name, float width, const char* asset, bool active = true) {
    NodeBuilder slot = counters.Child(name).Size(width, kCounterHeight).Active(active);
    Engine::Node* placed = Place(slot, asset);
    if (placed != nullptr) TemplateParts::FingerTouchArea(NodeBuilder(*placed));
    return std::pair{slot, placed};
  };
  auto [coins, coinWidget] = counter("Coins", 260, "UI/Widgets/ResourceGemWidget");
  home.CoinWidget = coinWidget != nullptr ? coinWidget->GetComponent<ResourceWidget>() : nullptr;
  // Beside the coins once the skip-its open (the top HUD's state); a tap opens their shop.
  NodeBuilder skipIts = counter("SkipIts", 200, "UI/Widgets/ResourceSkipItWidget", false).first;
  auto [level, levelWidget] = counter("CollectionLevel", 200, "UI/Widgets/CollectionLevelWidget");
  home.CollectionLevelContainer = level.GetNode();
  home.CollectionLevelResource = levelWidget != nullptr ? levelWidget->GetComponent<ResourceWidget>() : nullptr;
  NodeBuilder stats = counters.Child("PlayerStats").Size(kCounterButtonWidth, kCounterHeight);
  home.PlayerStatsButton = stats.GetNode();
  // Narrow buttons take the corners' smaller caption, which fits on one line.
  CornerButton(stats, "lobby_stats", kCounterButtonFill).onClick.Bind(home, &HomeTabContent::OnPlayerStatsClicked);
  TemplateParts::FingerTouchArea(stats);
  NodeBuilder find = counters.Child("FindPlayer").Size(kCounterButtonWidth, kCounterHeight);
  CornerButton(find, "guild_tab_search", kCounterButtonFill).onClick.Bind(home, &HomeTabContent::OnFindPlayerClicked);
  TemplateParts::FingerTouchArea(find);
  auto& top = hud.Add<StateSwitch>();
  top.Objects = {{"default", {}}, {"skip_its", {skipIts.GetNode()}}};
  home.TopHudStateSwitch = top;

  NodeBuilder noAds = hud.Child("NoAds").Anchor(AnchorPreset::BottomLeft,
                                                {kProfileCardWidth * kProfileCardScale + 50, kLowerRowMiddle});
  noAds.Pivot(0, 0.5F).Size(250, 50);
  home.NoAdsTextContainer = noAds.GetNode();
  home.NoAdsTimerLabel = Text(noAds.Child("Timer").Stretch(), "", 32, Color(0.96F, 0.92F, 0.78F));
  // Drawn as short as before, each taking a finger's tap about its middle.
  NodeBuilder vip = hud.Child("Vip").Anchor(AnchorPreset::BottomRight, {-30, kLowerRowMiddle}).Size(320, kVipHeight);
  vip.Pivot(1, 0.5F);
  auto& vipSwitch = vip.Add<StateSwitch>();
  NodeBuilder subscribed = vip.Child("Subscribed").Stretch().Panel(kTabOn, 30);
  Text(subscribed.Child("Text").Stretch(10, 0, 10, 0), "VIP", 36, Color::White());
  // Not subscribed: the way to the subscription beside the way to the no-ads bundle.
  NodeBuilder adFree = vip.Child("AdFree").Stretch();
  NodeBuilder signUp = adFree.Child("VipButton").Stretch(0, 0, 170, 0);
  TemplateParts::Button(signUp, kTabOn, 30).onClick.Bind(home, &HomeTabContent::OnVipClicked);
  TemplateParts::FingerTouchArea(signUp);
  Text(signUp.Child("Text").Stretch(10, 0, 10, 0), "VIP", 36, Color::White());
  NodeBuilder noAdsButton = adFree.Child("NoAdsButton").Stretch(160, 0, 0, 0);
  TemplateParts::Button(noAdsButton, kTabOff, 30).onClick.Bind(home, &HomeTabContent::OnAdsFreeClicked);
  TemplateParts::FingerTouchArea(noAdsButton);
  LocalizedText(noAdsButton.Child("Text").Stretch(10, 0, 10, 0), "lobby_no_ads", 36, Color::White());
  vipSwitch.Objects = {{"vip_subscribed", {subscribed.GetNode()}}, {"ad_free", {adFree.GetNode()}}};
  home.VipSwitch = vipSwitch;
}

void BuildHomeTab(NodeBuilder panel) {
  auto& home = panel.Add<HomeTabContent>();
  BuildTopHud(panel.Child("TopHud").StretchTop(kTopHudHeight), home);
  NodeBuilder side = panel.Child("TopLeft").Anchor(AnchorPreset::TopLeft, {30, -kHomeTop - kRowTop}).Size(260, 120);
  side.Pivot(0, 1);
  home.TempleHudButton = PlaceComponent<TempleHudButton>(side, TempleHudButton::Asset);
  if (home.TempleHudButton) TemplateParts::FingerTouchArea(NodeBuilder(home.TempleHudButton->GetNode()));
  NodeBuilder tile = side.Child("Tile").Stretch();
  auto& tileSwitch = tile.Add<StateSwitch>();
  // The equipped tile's card: the plain card until a style is worn, whose card then takes its place in the slot,
  // which takes a finger's tap about it.
  NodeBuilder card = tile.Child("Card")
                         .Anchor(AnchorPreset::Left, {0, 0})
                         .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide)
                         .Pivot(0, 0.5F);
  card.Image(Color::Clear());
  TemplateParts::Button(card).onClick.Bind(home, &HomeTabContent::OnTileClicked);
  auto& registry = Engine::TemplateRegistry::Main();
  if (const std::string plain(CardTemplates::GameCardAsset); registry.Has(plain)) {
    Engine::Node& face = Engine::Node::Clone(*registry.Build(plain), &card.GetNode());
    NodeBuilder(face).Anchor(AnchorPreset::Center).Scale(kTileCardScale).Touchable(false);
    home.CosmeticsGameCard = face;
  }
  tileSwitch.Objects = {{"unlocked", {card.GetNode()}}, {"hidden", {}}};
  home.CosmeticsStateSwitch = tileSwitch;
  NodeBuilder offers = panel.Child("Offers").Anchor(AnchorPreset::TopRight, {-30, -kHomeTop - 20}).Size(220, 220);
  offers.Pivot(1, 1);
  home.LTOContanier = offers.GetNode();
  // The home screen's offer buttons, at most one at a time: the progressive offer's while it runs. In the top
  // right corner, where the first offer's own button would show only for an offer that names one.
  // A button there is a finger's tap tall, between the bar and the match list.
  NodeBuilder offerButtons =
      panel.Child("OfferButtons")
          .Anchor(AnchorPreset::TopRight, {-30, -kHomeTop - kRowTop + (TemplateParts::kFingerSide - 120) / 2})
          .Size(220, TemplateParts::kFingerSide)
          .Pivot(1, 1);
  auto& offerLayout = offerButtons.Add<HUDButtonLayout>();
  if (auto* progressive = PlaceComponent<ProgressiveHUDButton>(offerButtons, LTOHUD::ProgressiveButtonAsset))
    offerLayout.hudButtons.emplace_back(*progressive);
  // The turn chest stands left of the offer buttons while the day's chest is still to fill, shrunk to the row's
  // height: lower down, the match list's first row (the carousel once unlocked) would cover it.
  NodeBuilder chestSlot = panel.Child("TurnChest").Anchor(AnchorPreset::TopRight, {-260, -kHomeTop - kRowTop - 9});
  chestSlot.Size(250, 170).Pivot(1, 1).Scale(kTurnChestScale);
  home.ChestView = TurnProgressChestTemplates::AddWidget(chestSlot.GetNode(), {0, 0});
  // A finger's tap at the row's scale.
  if (home.ChestView)
    NodeBuilder(home.ChestView->GetNode())
        .TouchArea(TemplateParts::kFingerSide / kTurnChestScale, TemplateParts::kFingerSide / kTurnChestScale);
  auto& chest = chestSlot.Add<StateSwitch>();
  chest.Objects = {{"normal", {}}, {"chest", {home.ChestView->GetNode()}}};
  home.ChestButtonSwitch = chest;

  // The way into the duel journey while one of its events runs.
  // Between the top left column and the turn chest.
  NodeBuilder journey = panel.Child("DuelJourneyButton").Anchor(AnchorPreset::TopLeft, {300, -kHomeTop - kRowTop + 12});
  journey.Size(360, TemplateParts::kFingerSide).Pivot(0, 1);
  auto& entry = journey.Add<DuelJourneyTempBtn>();
  NodeBuilder journeyButton = journey.Child("Button").Stretch();
  WideCaptionButton(journeyButton, "lobby_duel_journey", Color(0.55F, 0.30F, 0.65F))
      .onClick.Bind(entry, &DuelJourneyTempBtn::OnClick);
  entry.container = journeyButton.GetNode();

  home.UnderFeatureBar = {side.GetNode(), offers.GetNode(), offerButtons.GetNode(), chestSlot.GetNode(),
                          journey.GetNode()};

  NodeBuilder area = panel.Child("MatchList").Stretch(0, kMatchListTop, 0, 330);
  auto& list = area.Add<LobbyScrollerView>();
  BuildMatchList(area, list);
  home.LobbyScrollerView = list;
  // The carousel's template: the list's first row is a copy of it.
  NodeBuilder slot = area.Child("CarouselSlot").StretchTop(kCarouselRowHeight);
  home.CarouselSlot = slot.GetNode();
  list.carouselTemplate = PlaceComponent<LobbyCarouselView>(slot, LobbyCarouselView::Asset);

  // The rows along the bottom rise with the tabs' panels while the ad bar shows, and the match list shrinks.
  NodeBuilder pills =
      panel.Child("BottomLeftPills").Anchor(AnchorPreset::BottomLeft, {30, kPillsBottom}).Size(300, 110);
  pills.Pivot(0, 0);
  home.LeagueHudButton = PlaceComponent<LeagueHudButton>(pills, LeagueHudButton::Asset);
  home.RaceModeHudButton = PlaceComponent<RaceModeHUDButton>(pills, RaceModeHUDButton::AssetPath);
  if (home.RaceModeHudButton) TemplateParts::FingerTouchArea(NodeBuilder(home.RaceModeHudButton->GetNode()));
  NodeBuilder tasks = pills.Child("DailyTasksPill").Stretch();
  auto& tasksPill = tasks.Add<DailyTasksPill>();
  // A teal deep enough for the white caption and the pale timer (5:1 and more).
  TemplateParts::Button(tasks, Color(0.14F, 0.45F, 0.37F), 36).onClick.Bind(tasksPill, &DailyTasksPill::OnClicked);
  TemplateParts::FingerTouchArea(tasks);
  LocalizedText(tasks.Child("Text").Stretch(16, 6, 44, 50), "lobby_daily_tasks", 40, Color::White());
  tasksPill.timerLabel = Text(tasks.Child("Timer").Stretch(20, 58, 20, 6), "", 34, Color(0.90F, 0.97F, 0.90F));
  // On the pill's corner, clear of its caption, and no higher than the pill: the teaser strip stands just above.
  NodeBuilder tasksBadge = tasks.Child("Badge").Anchor(AnchorPreset::TopRight, {10, 0}).Size(56, 56).Active(false);
  tasksBadge.Panel(kBadge, 28);
  tasksPill.badgeContainer = tasksBadge.GetNode();
  tasksPill.badgeLabel = Text(tasksBadge.Child("Count").Stretch(4, 4, 4, 4), "", 30, Color::White());
  home.DailyTasksPill = tasksPill;
  home.PiggyBankHudButton = PlaceComponent<PiggyBankHUDButton>(pills, "UI/PiggyBank/PiggyBankHUDButton");
  NodeBuilder daily =
      panel.Child("DailyLeaderboardPill").Anchor(AnchorPreset::BottomRight, {-30, kPillsBottom}).Size(300, 110);
  daily.Pivot(1, 0);
  home.DailyLeaderboardPillContainer = daily.GetNode();
  if (Engine::Node* pill = Place(daily, DailyLeaderboardTemplates::Pill))
    TemplateParts::FingerTouchArea(NodeBuilder(*pill));

  // The next features to unlock, between the bottom rows and the match list, which ends above it while it shows.
  if (registry.Has(FeatureTeaserHUD::Asset)) {
    Engine::Node& teasers = Engine::Node::Clone(*registry.Build(FeatureTeaserHUD::Asset), &panel.GetNode());
    NodeBuilder(teasers).Anchor(AnchorPreset::Bottom, {0, kTeaserStripBottom}).Size(1000, kTeaserStripHeight);
    home.FeatureTeaserHUD = teasers.GetComponent<FeatureTeaserHUD>();
  }

  // The corners beside the new-game button.
  NodeBuilder settings =
      panel.Child("SettingsButton").Anchor(AnchorPreset::BottomLeft, {30, kBottomRowInset}).Size(190, 150);
  settings.Pivot(0, 0);
  CornerButton(settings, "settings_title", kTabOff).onClick.Bind(home, &HomeTabContent::OnSettingsClicked);
  NodeBuilder wheel =
      panel.Child("PrizeWheelPill").Anchor(AnchorPreset::BottomRight, {-30, kBottomRowInset}).Size(190, 150);
  wheel.Pivot(1, 0);
  CornerButton(wheel, "lobby_wheel", Color(0.55F, 0.30F, 0.65F))
      .onClick.Bind(home, &HomeTabContent::OnPrizeWheelHudPillClicked);

  NodeBuilder newGame =
      panel.Child("NewGameButton").Anchor(AnchorPreset::Bottom, {0, kBottomRowInset}).Size(620, 150).Pivot(0.5F, 0);
  GameButton& play = WideCaptionButton(newGame, "lobby_new_game", TemplatePalette::Green);
  play.onClick.Bind(home, &HomeTabContent::OnNewGameClicked);
  play.EventButtonID = "lobby_new_game";
  // Tutorial scripts point at it under this key; in their spotlight it takes the tap they point at.
  auto& highlight = newGame.GetNode().AddComponent<UXHighlightableElement>();
  highlight.HighlightKey = "lobby_first_match_button";
  highlight.RaycastSpotlight = false;
}

template <class T>
T& BuildPanel(NodeBuilder panels, const char* name, const char* captionKey) {
  NodeBuilder panel = panels.Child(name).Stretch();
  auto& contents = panel.Add<T>();
  LocalizedText(panel.Child("Caption").StretchTop(160, 40), captionKey, 60, Color(0.96F, 0.92F, 0.78F));
  return contents;
}

// A tab at an end of the bar shifts its bubble inwards, so that its text stays on screen.
TabButton& BuildTabButton(NodeBuilder bar, const char* name, const char* tabName, const char* captionKey,
                          TabContent& contents, float tooltipShift = 0) {
  NodeBuilder node = bar.Child(name).Size(180, kTabBarHeight);
  auto& tab = node.Add<TabButton>();
  tab.TabName = tabName;
  tab.Contents = contents;
  node.Touchable(true);
  TemplateParts::Button(node).onClick.Bind(tab, &TabButton::OnClicked);
  // The tab takes its taps on these, drawn a little short of a finger's height.
  NodeBuilder active = node.Child("Active").Stretch(6, 10, 6, 10).Panel(kTabOn, 24);
  NodeBuilder inactive = node.Child("Inactive").Stretch(6, 10, 6, 10).Panel(kTabOff, 24);
  TemplateParts::FingerTouchArea(active);
  TemplateParts::FingerTouchArea(inactive);
  tab.ActiveState = active.GetNode();
  tab.InactiveState = inactive.GetNode();
  // Seven tabs share the width: a caption fits its tab on one line.
  tab.Labels.push_back(LocalizedText(node.Child("Label").Stretch(4, 0, 4, 0), captionKey, 30, Color::White()));
  NodeBuilder badge = node.Child("Badge").Anchor(AnchorPreset::TopRight, {-20, -14}).Size(56, 56).Active(false);
  badge.Panel(kBadge, 28);
  tab.BadgeContainer = badge.GetNode();
  tab.BadgeText = Text(badge.Child("Count").Stretch(4, 4, 4, 4), "", 30, Color::White());
  // A locked tab explains itself in this bubble above the bar, which takes no taps from the row beneath it; a
  // longer explanation shrinks to fit.
  NodeBuilder tip =
      node.Child("Tooltip").Anchor(AnchorPreset::Top, {tooltipShift, 90}).Size(420, 110).Group(1, true, false);
  tip.Child("Bubble").Stretch().Panel(TemplatePalette::Ink, 24);
  auto& tooltip = tip.Add<Tooltip>();
  tooltip.TooltipCanvasGroup = *tip.Get<Engine::CanvasGroup>();
  TextLabel& tipText = Text(tip.Child("Text").Stretch(10, 10, 10, 10), "", 32, Color::White());
  tipText.bestFit = true;
  tipText.minSize = 20;
  tipText.maxSize = 32;
  tooltip.TooltipText = tipText;
  tab.Tooltip = tooltip;
  return tab;
}

void BuildScoreEventTabRow(NodeBuilder row, ScoreEventTabItem& view, const char* captionKey, Color fill) {
  view.cellSize = kEventRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(24, 10, 24, 10).Panel(fill, 28);
  card.Touchable(true);
  TemplateParts::Button(card).onClick.Bind(view, &ScoreEventTabItem::OnClick);
  LocalizedText(card.Child("Caption").Stretch(40, 20, 340, 80), captionKey, 40, Color::White());
  auto& state = card.Add<StateSwitch>();
  NodeBuilder active = card.Child("Active").Stretch();
  view.TimeLabel = Text(active.Child("TimeLeft").Stretch(40, 90, 340, 20), "", 30, Color(0.98F, 0.85F, 0.60F));
  NodeBuilder claim = card.Child("ClaimButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
  WideCaptionButton(claim, "ranking_challenge_claim", kTabOn).onClick.Bind(view, &ScoreEventTabItem::OnClaimClicked);
  NodeBuilder ended = card.Child("Ended").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, 60);
  LocalizedText(ended, "event_ended", 32, Color(0.90F, 0.90F, 0.90F));
  state.Objects = {{"active", {active.GetNode()}}, {"claim", {claim.GetNode()}}, {"ended", {ended.GetNode()}}};
  view.StateSwitch = state;
}

void BuildRankingChallengeTabRow(NodeBuilder row, RankingChallengeEventTabItem& view) {
  view.cellSize = kEventRowHeight;
  NodeBuilder card = row.Child("Card").Stretch(24, 10, 24, 10).Panel(kRankingRow, 28);
  LocalizedText(card.Child("Caption").Stretch(40, 20, 340, 80), "lobby_ranking_challenge", 40, Color::White());
  NodeBuilder day = card.Child("Day").Stretch(40, 90, 620, 20);
  auto& dayLabel = day.Add<RankingChallengeDateLabel>();
  dayLabel.locKey = "ranking_challenge_day_label";
  dayLabel.label = Text(day, "", 30, Color(0.98F, 0.92F, 0.80F));
  view.dayLabel = dayLabel;
  view.timerLabel = Text(card.Child("TimeLeft").Stretch(320, 90, 340, 20), "", 30, Color(0.98F, 0.92F, 0.80F));
  NodeBuilder play = card.Child("PlayButton").Anchor(AnchorPreset::Right, {-160, 0}).Size(260, kRowButtonHeight);
  WideCaptionButton(play, "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(view, &RankingChallengeEventTabItem::OnPlayClicked);
}

// The events tab: its list and, off to the side, one row template per kind.
void BuildEventsTab(NodeBuilder& panel) {
  panel.Stretch().Panel(TemplatePalette::Backdrop, 0);
  auto& events = panel.Add<EventsTabContent>();
  LocalizedText(panel.Child("Caption").StretchTop(160, 40), "guild_tab_events", 60, Color(0.96F, 0.92F, 0.78F));
  NodeBuilder tickets = panel.Child("Tickets").Anchor(AnchorPreset::TopRight, {-30, -40}).Size(260, 90).Pivot(1, 1);
  events.TicketsWidget = PlaceComponent<ResourceWidget>(tickets, "UI/Widgets/ResourceGemWidget");
  // Its taps reach a finger's height over the caption's band, which takes none.
  if (events.TicketsWidget) TemplateParts::FingerTouchArea(NodeBuilder(events.TicketsWidget->GetNode()));
  NodeBuilder viewport = panel.Child("Viewport").Stretch(0, 200, 0, 0);
  auto& scroller = ListViewport(viewport);
  scroller.spacing = 6;
  scroller.paddingStart = 10;
  scroller.paddingEnd = 40;
  events.Scroller = scroller;
  NodeBuilder templates = panel.Child("Templates").Stretch();
  NodeBuilder header = templates.Child("HeaderTemplate").StretchTop(kHeaderRowHeight);
  auto& headerView = header.Add<EventsTabHeaderItem>();
  headerView.cellSize = kHeaderRowHeight;
  headerView.Label = Text(header.Child("Label").Stretch(40, 10, 40, 10), "", 44, Color(0.96F, 0.92F, 0.78F));
  events.HeaderItemTemplate = headerView;
  NodeBuilder high = templates.Child("HighScoreTemplate").StretchTop(kEventRowHeight);
  auto& highView = high.Add<ScoreEventTabItem>();
  BuildScoreEventTabRow(high, highView, "lobby_high_score_event", Color(0.45F, 0.25F, 0.60F));
  events.HighScoreEventItemTemplate = highView;
  NodeBuilder total = templates.Child("TotalScoreTemplate").StretchTop(kEventRowHeight);
  auto& totalView = total.Add<ScoreEventTabItem>();
  BuildScoreEventTabRow(total, totalView, "lobby_total_score_event", kTotalScoreRow);
  events.TotalScoreEventItemTemplate = totalView;
  events.DuelJourneyEventItemTemplate =
      RowTemplate<LobbyDuelJourneyView>(templates, "DuelJourneyTemplate", kDuelJourneyRowHeight, BuildDuelJourneyRow);
  events.RankingChallengeEventItemTemplate = RowTemplate<RankingChallengeEventTabItem>(
      templates, "RankingChallengeTemplate", kEventRowHeight, BuildRankingChallengeTabRow);
}

// The achievements tab: the player's profile with its level bar above the achievements list.
AchievementsTabContent& BuildAchievementsPanel(NodeBuilder panels) {
  NodeBuilder panel = panels.Child("Achievements").Stretch();
  auto& achievements = panel.Add<AchievementsTabContent>();
  LocalizedText(panel.Child("Caption").StretchTop(160, 40), "lobby_achievements", 60, Color(0.96F, 0.92F, 0.78F));
  // The card at its own shape (940 by 260) scaled to the box, so its name and level bar stay clear of each other.
  NodeBuilder profile = panel.Child("Profile").Anchor(AnchorPreset::TopLeft, {40, -180}).Size(760, 210).Pivot(0, 1);
  achievements.playerProfile = PlaceRowPicture(profile);
  NodeBuilder help = panel.Child("HelpButton").Anchor(AnchorPreset::TopRight, {-90, -90});
  help.Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide);
  WideButton(help, "?", TemplatePalette::Grey).onClick.Bind(achievements, &AchievementsTabContent::OnHelpClicked);
  NodeBuilder list = panel.Child("List").Stretch(0, 430, 0, 20);
  achievements.achievementsUI = BuildAchievementsList(list);
  return achievements;
}

// The shop tab: the shop dialog embedded in it, or only its caption while the shop's template is not registered.
ShopTabContent& BuildShopPanel(NodeBuilder panels) {
  NodeBuilder panel = panels.Child("Shop").Stretch();
  auto& shop = panel.Add<ShopTabContent>();
  if (auto* dialog = PlaceComponent<ShopDialog>(panel, ShopDialogParameters::Asset)) {
    shop.EmbeddedShopDialog = *dialog;
    // The tab bar leaves the embedded shop; it never closes.
    if (Engine::Node* close = dialog->GetNode().Find("Panel/CloseButton")) close->SetActive(false);
  } else {
    LocalizedText(panel.Child("Caption").StretchTop(160, 40), "shop_title", 60, Color(0.96F, 0.92F, 0.78F), game::Shop);
  }
  return shop;
}

// The decoration feature's tab, or an empty panel while its template is not registered.
TabContent& BuildDecorationPanel(NodeBuilder panels) {
  NodeBuilder panel = panels.Child("Decoration").Stretch();
  if (auto* decoration = PlaceComponent<TabContent>(panel, kDecorationTabAsset)) return *decoration;
  return BuildPanel<BaseHomeTabContent>(panel, "Empty", "lobby_tab_build");
}

// The tiles feature's tab, or an empty panel while its template is not registered.
TabContent& BuildTilesPanel(NodeBuilder panels) {
  NodeBuilder panel = panels.Child("Cosmetics").Stretch();
  if (auto* tiles = PlaceComponent<TilesTabContent>(panel, TilesTabContent::Asset)) return *tiles;
  return BuildPanel<BaseHomeTabContent>(panel, "Empty", "lobby_tab_tiles");
}

void BuildLobby(NodeBuilder& root) {
  root.Stretch().Panel(TemplatePalette::Backdrop, 0);
  auto& lobby = root.Add<LobbyScreenView>();
  NodeBuilder panels = root.Child("Panels").Stretch(0, 0, 0, kTabBarHeight);
  // While the banner shows, the tab bar stands on it and the tabs above shrink by it.
  panels.Add<AdSensitiveInset>().OffsetY = AdBarSpace;
  NodeBuilder homePanel = panels.Child("Home").Stretch();
  BuildHomeTab(homePanel);
  auto& home = *homePanel.Get<HomeTabContent>();
  NodeBuilder eventsPanel = panels.Child("Events").Stretch();
  auto& events = *PlaceComponent<EventsTabContent>(eventsPanel, EventsTabContent::Asset);
  // Off until its tab shows it: the league view loads and prompts whenever it is switched on.
  NodeBuilder leaguesPanel = panels.Child("Leagues").Stretch().Active(false);
  auto& leagues = leaguesPanel.Add<BaseHomeTabContent>();
  Place(leaguesPanel, LeagueView::Asset);
  auto& achievements = BuildAchievementsPanel(panels);
  auto& shop = BuildShopPanel(panels);
  TabContent& cosmetics = BuildTilesPanel(panels);
  TabContent& decoration = BuildDecorationPanel(panels);
  lobby.ShopTabContent = shop;

  NodeBuilder bar = root.Child("TabBar").StretchBottom(kTabBarHeight).Panel(kBar, 0);
  bar.Add<AdSensitiveUI>().OffsetY = AdBarSpace;
  auto& container = bar.Add<TabContainer>();
  auto& row = bar.Add<Engine::HorizontalLayoutGroup>();
  row.childForceExpandWidth = true;
  row.childControlWidth = true;
  container.TabButtonContainer = bar.GetNode();
  lobby.TabContainer = container;
  lobby.EventsTabButton = BuildTabButton(bar, "EventsTab", "events", "guild_tab_events", events, kEndTooltipShift);
  lobby.LeaguesTabButton = BuildTabButton(bar, "LeaguesTab", "leagues", "lobby_tab_leagues", leagues);
  lobby.HomeTabButton = BuildTabButton(bar, "HomeTab", "home", "lobby_tab_home", home);
  lobby.AchievementsTabButton = BuildTabButton(bar, "AchievementsTab", "achievements", "lobby_tab_goals", achievements);
  lobby.ShopTabButton = BuildTabButton(bar, "ShopTab", "shop", "lobby_tab_shop", shop);
  lobby.CosmeticsTabButton = BuildTabButton(bar, "CosmeticsTab", "cosmetics", "lobby_tab_tiles", cosmetics);
  lobby.DecorationTabButton =
      BuildTabButton(bar, "DecorationTab", "decoration", "lobby_tab_build", decoration, -kEndTooltipShift);
  for (const auto* tab :
       {&lobby.EventsTabButton, &lobby.LeaguesTabButton, &lobby.HomeTabButton, &lobby.AchievementsTabButton,
        &lobby.ShopTabButton, &lobby.CosmeticsTabButton, &lobby.DecorationTabButton})
    container.TabButtons.push_back(*tab);
  container.DefaultTab = lobby.HomeTabButton;
}

}  // namespace

void RegisterLobbyScreenTemplates() {
  Engine::TemplateRegistry::Main().Register(EventsTabContent::Asset, BuildEventsTab);
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath(LobbyScreenView::Id), BuildLobby);
}

}  // namespace Vevidu::Game
