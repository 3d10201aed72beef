/*
 * Builds the node trees of the match intro, the match end overlay and the match end dialog in code
 * and registers them as templates. A builder adds the screen's component to the root, makes the
 * nodes under it and hands the component references to what it will later fill, fade or switch;
 * buttons are bound to their handlers on the way. BuildEnd makes the frame and lets helpers add
 * the main content, daily goals, duel journey, rewards and leagues to one panel. These parts share
 * the panel's space, so their offsets have to be read together.
 */
#include "match/screen/MatchIntroEndTemplates.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Curve.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/HintPowerUpSequence.h"
#include "match/screen/ILeagueListView.h"
#include "match/screen/LocalMatchBotWaitSequence.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDialog.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndLeaguePanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchEndTemplateParts.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "ui/core/TemplatePalette.h"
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
using Alignment = Engine::Label::Alignment;
using TemplateParts::Label;
using TemplateParts::Localized;

// The control bar as the underlay dims it, opaque.
const Color kCoveredBar(0.03F, 0.04F, 0.07F);
// The match end's panel within the screen: the gem counter sits above it, 40 to 136 from the top.
constexpr float kPanelSide = 50;
constexpr float kPanelTop = 170;
// The panel starts 34 below the counter's foot (170 - 136). On a 1920-high screen it is 1920 - 170
// - 40 = 1710 high, and the main content, inset by 210 and 230, keeps the 1270 that
// BuildMainContent counts with. A change here moves that sum.
constexpr float kPanelBottom = 40;
// How far down the panel the daily goals' box starts: it is there, faded in, while the score waits to go in.
constexpr float kDailyGoalsTop = 1165;

using TemplateParts::ProfileCard;

GameButton& Button(NodeBuilder& parent, const char* name, const char* key, AnchorPreset anchor, Engine::Vec2 offset,
                   float width, Color color) {
  return OverlayButton(parent, name, key, anchor, offset, width, color, {.size = 54});
}

// The banner grows in, holds and fades away.
std::shared_ptr<Engine::AnimationClip> BannerClip() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "MatchStart";
  clip->length = 1.2F;
  // The banner overshoots to 1.1 at 0.25 s and settles at 1 by 0.4 s. X and Y run on the same
  // curve, so it keeps its shape.
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 0.4F, 0, 0}, {0.25F, 1.1F, 0, 0}, {0.4F, 1, 0, 0}});
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleX, scale);
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleY, scale);
  // The empty path names the node that carries the AnimationPlayer, which is MatchStart, so the
  // fade takes the underlay and both player cards along with the banner. The fade ends at 1.2 s,
  // the clip's length.
  clip->AddTrack("", Engine::AnimationClip::Property::GroupAlpha,
                 Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.2F, 1, 0, 0}, {0.95F, 1, 0, 0}, {1.2F, 0, 0, 0}}));
  return clip;
}

void BuildIntro(NodeBuilder& root) {
  root.Stretch();
  auto& intro = root.Add<MatchIntroSequence>();
  // MatchStart needs its canvas group for the clip's alpha track, and its touchable image takes
  // the taps meant for the match below.
  NodeBuilder content = root.Child("MatchStart").Stretch().Image(Color(0, 0, 0, 0.65F)).Touchable(true).Group();
  // The content is switched off here, while the sequence itself sits on the root, which stays
  // active.
  content.Active(false);
  intro.matchStartContent = content.GetNode();
  intro.OpponentProfileWidget = ProfileCard(content, "OpponentProfile", AnchorPreset::Center, {0, 420}, 1);
  NodeBuilder banner = content.Child("Banner")
                           .Anchor(AnchorPreset::Center)
                           .Size(900, 300)
                           .Panel(MatchEndColors::Night, 50, MatchEndColors::Gold, 8);
  Label(banner.Child("Versus").StretchTop(90, 30), "VS", 60, MatchEndColors::Gold);
  Localized(banner.Child("Text").Stretch(20, 100, 20, 30), "matchintrosequence_text", 110, Color::White());
  intro.PlayerProfileWidget = ProfileCard(content, "PlayerProfile", AnchorPreset::Center, {0, -420}, 1);
  auto& animation = content.Add<Engine::AnimationPlayer>();
  animation.clip = BannerClip();
  animation.clips = {animation.clip};
  intro.matchStartAnimation = animation;
}

// One row of the breakdown: a caption on the left, both players' values.
void BreakdownRow(NodeBuilder& parent, const char* name, const char* captionKey, float y, Engine::Ref<TextLabel>& mine,
                  Engine::Ref<TextLabel>& theirs) {
  // y counts downwards from the parent's top, so it is negated for the upward offset; rows 60 high
  // set 70 apart leave gaps of 10. The caption stops 440 from the right edge because the two
  // values reach 230 + 200 = 430 in from there. The labels go back to the caller through the two
  // references.
  NodeBuilder row = parent.Child(name).Anchor(AnchorPreset::Top, {0, -y}).Size(880, 60).Panel(MatchEndColors::Row, 20);
  Localized(row.Child("Caption").Stretch(30, 0, 440, 0), captionKey, 38, TemplatePalette::Ink, Alignment::MiddleLeft);
  mine = Label(row.Child("Player").Anchor(AnchorPreset::Right, {-230, 0}).Size(200, 60), 42, TemplatePalette::Ink);
  theirs = Label(row.Child("Opponent").Anchor(AnchorPreset::Right, {-20, 0}).Size(200, 60), 42, TemplatePalette::Ink);
}

// A card drawn at `scale` takes a finger's tap in a band as high as a fingertip about its centre.
PlayerProfileWidget* FingerHighCard(PlayerProfileWidget* card, float scale) {
  // The touch area is scaled along with the card, so the finger's height is divided by the scale:
  // at 0.45 it is made about 2.2 times as high and shrinks back to one finger on screen. A null
  // card is passed through untouched.
  if (card != nullptr) NodeBuilder(card->GetNode()).TouchArea(0, TemplateParts::kFingerSide / scale);
  return card;
}

void BuildMainContent(NodeBuilder& panel, MatchEndSequence& end) {
  // Offsets in here count from 210 below the panel's top. The group starts at alpha 0, so the
  // content stays unseen until the sequence fades it in.
  NodeBuilder main = panel.Child("MainContent").Stretch(0, 210, 0, 230).Group(0);
  end.mainContent = *main.Get<Engine::CanvasGroup>();
  constexpr float kCardScale = 0.45F;
  end.playerProfile =
      FingerHighCard(ProfileCard(main, "PlayerProfile", AnchorPreset::Top, {-235, -20}, kCardScale), kCardScale);
  end.opponentProfile =
      FingerHighCard(ProfileCard(main, "OpponentProfile", AnchorPreset::Top, {235, -20}, kCardScale), kCardScale);
  NodeBuilder scores = main.Child("Scores").Anchor(AnchorPreset::Top, {0, -150}).Size(880, 150);
  const ScoreLabels scoreLabels = ScoresLine(scores, {400, 100}, 80, 90);
  end.playerScoreLabel = scoreLabels.player;
  end.opponentScoreLabel = scoreLabels.opponent;
  NodeBuilder wins = main.Child("Wins").Anchor(AnchorPreset::Top, {0, -300}).Size(880, 60);
  Localized(wins.Child("Caption").Anchor(AnchorPreset::Center).Size(300, 60), "DailyLeaderboardType_Wins_points", 38,
            TemplatePalette::Grey);
  end.playerWinsLabel =
      Label(wins.Child("PlayerWins").Anchor(AnchorPreset::Left).Size(300, 60), "0", 44, TemplatePalette::Ink);
  end.opponentWinsLabel =
      Label(wins.Child("OpponentWins").Anchor(AnchorPreset::Right).Size(300, 60), "0", 44, TemplatePalette::Ink);

  // The total moves up under the wins when the split above it does not show. From the top of the main content
  // down: the scores, the split and total (to 725), the statistics (740 to 940), the daily goals, which are the
  // panel's (955 to 1165), and the race's progress (1175 to 1265), which fit the 1270 of a 1920-high screen.
  NodeBuilder table = main.Child("Breakdown").Anchor(AnchorPreset::Top, {0, -380}).Size(880, 345);
  // The column stacks the split and the total: 270 + 15 + 60 = 345, the height of the table. With
  // the split switched off the total row moves from 665 to 380 below the main content's top.
  auto& column = table.Add<Engine::VerticalLayoutGroup>();
  column.spacing = 15;
  column.childAlignment = Engine::TextAnchor::UpperCenter;
  NodeBuilder split = table.Child("Split").Size(880, 270);
  end.scoreBreakdownContainer = split.GetNode();
  BreakdownRow(split, "BaseRow", "matchendsequence_base_score", 0, end.playerBaseScore, end.opponentBaseScore);
  BreakdownRow(split, "BonusRow", "ranking_challenge_score_bonus", 70, end.playerBonusScore, end.opponentBonusScore);
  // The two time rows sit in a node of their own, so that they can be hidden together. It
  // stretches over the whole split, so their y of 140 and 210 continue from the rows at 0 and 70.
  NodeBuilder timer = split.Child("TimerRows").Stretch();
  end.timerScoreContainer = timer.GetNode();
  BreakdownRow(timer, "TimeLeftRow", "matchendsequence_time_left", 140, end.playerTimeAmount, end.opponentTimeAmount);
  BreakdownRow(timer, "TimeBonusRow", "ranking_challenge_score_time", 210, end.playerTimeScore, end.opponentTimeScore);
  // The sequence holds lists of total labels, while BreakdownRow fills single references, hence
  // the two locals in between. The row's y of 0 has no weight, since the column places it.
  Engine::Ref<TextLabel> playerTotal;
  Engine::Ref<TextLabel> opponentTotal;
  BreakdownRow(table, "TotalRow", "ranking_challenge_score_total", 0, playerTotal, opponentTotal);
  end.playerTotalScore = {playerTotal};
  end.opponentTotalScore = {opponentTotal};

  // At the foot, under the daily goals and above the buttons: the race's progress while a race runs.
  NodeBuilder race = main.Child("RaceMode").Anchor(AnchorPreset::Top, {0, -1175}).Size(880, 90).Active(false);
  end.raceModeContainer = race.GetNode();
  NodeBuilder stats =
      main.Child("SummaryStats").Anchor(AnchorPreset::Top, {0, -740}).Size(880, 200).Panel(MatchEndColors::Row, 30);
  end.summaryStatsContainer = stats.GetNode();
  // Three cells of 280 at 10, 300 and 590 leave gaps of 10 and end at 870 of the 880. Reaching
  // down to 8 + 116 = 124, they clear the icon row, which starts at 200 - 6 - 68 = 126.
  const auto stat = [&stats](const char* name, const char* captionKey, float x) -> TextLabel& {
    NodeBuilder cell = stats.Child(name).Anchor(AnchorPreset::TopLeft, {x, -8}).Size(280, 116);
    // Ink, not grey: grey on the row's beige falls short of 4.5:1.
    Localized(cell.Child("Caption").StretchTop(44), captionKey, 30, TemplatePalette::Ink);
    return Label(cell.Child("Value").Stretch(0, 44, 0, 0), "0", 52, TemplatePalette::Ink);
  };
  end.averageScoreLabel = stat("Average", "matchendsequence_average", 10);
  end.bestTodayScoreLabel = stat("BestToday", "matchendsequence_best_today", 300);
  end.bestAllTimeScoreLabel = stat("BestAllTime", "matchendsequence_best_ever", 590);
  NodeBuilder icons = stats.Child("Icons").Anchor(AnchorPreset::Bottom, {0, 6}).Size(840, 68);
  auto& row = icons.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 10;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  end.iconContainer = icons.GetNode();
  // The badges stay switched off as templates. At 110 wide with gaps of 10, seven of them take 7 x
  // 110 + 6 x 10 = 830 of the row's 840.
  const auto icon = [&icons](const char* name, const char* text, Color color) -> Engine::Node& {
    NodeBuilder badge = icons.Child(name).Size(110, 60).Panel(color, 20);
    Label(badge.Child("Text").Stretch(), text, 34, Color::White());
    badge.Active(false);
    return badge.GetNode();
  };
  end.royalFlushIconTemplate = icon("RoyalFlushIcon", "RF", TemplatePalette::Red);
  end.fiveOfAKindIconTemplate = icon("FiveOfAKindIcon", "5K", MatchEndColors::Night);
}

void BuildRewards(NodeBuilder& container, NodeBuilder& panel, MatchEndSequence& end) {
  auto& rewards = end.GetNode().AddComponent<MatchEndRewardsPanel>();
  end.rewardsPanel = rewards;
  // A plain counter, bound by the panel: the gem widget would bind itself over the roll-back when it starts.
  rewards.gemsWidget = GemCounter(container);
  // Takes exactly the area of MainContent and is made after it, so that its panel covers the
  // breakdown and the cards when the rewards fade in.
  NodeBuilder box = panel.Child("Rewards").Stretch(0, 210, 0, 230).Panel(TemplatePalette::Panel, 50).Group(0);
  end.rewardsContainer = *box.Get<Engine::CanvasGroup>();
  Localized(box.Child("Title").StretchTop(120, 60), "dailybonushudbutton_rewards", 80, TemplatePalette::Ink);
  NodeBuilder row = box.Child("Items").Anchor(AnchorPreset::Center, {0, 120}).Size(880, 300);
  rewards.rewardItems = {RewardTile(row, "Item0", -300), RewardTile(row, "Item1", 0), RewardTile(row, "Item2", 300)};

  // Both looks have a claim button with the same name and handler; the second adds the doubling
  // one. The switch picks between them by the keys "default" and "x2".
  NodeBuilder claim = box.Child("Claim").StretchBottom(170, 60);
  auto& states = claim.Add<StateSwitch>();
  NodeBuilder plain = claim.Child("Default").Stretch();
  Button(plain, "ClaimRewardsButton", "ranking_challenge_claim", AnchorPreset::Center, {}, 520, TemplatePalette::Green)
      .onClick.Bind(rewards, &MatchEndRewardsPanel::OnClaimClicked);
  NodeBuilder doubled = claim.Child("X2").Stretch();
  Button(doubled, "ClaimRewardsButton", "ranking_challenge_claim", AnchorPreset::Left, {40, 0}, 380,
         TemplatePalette::Grey)
      .onClick.Bind(rewards, &MatchEndRewardsPanel::OnClaimClicked);
  Button(doubled, "DoubleButton", "matchendsequence_double", AnchorPreset::Right, {-40, 0}, 420, TemplatePalette::Green)
      .onClick.Bind(rewards, &MatchEndRewardsPanel::OnClaimDoubleClicked);
  states.Objects = {{"default", {plain.GetNode()}}, {"x2", {doubled.GetNode()}}};
  rewards.rewardButtonStateSwitch = states;
}

// The league panel covers the whole overlay panel; the installed list draws its rows under "List".
void BuildLeagues(NodeBuilder& panel, MatchEndSequence& end) {
  auto& leagues = end.GetNode().AddComponent<MatchEndLeaguePanel>();
  end.leaguePanel = leagues;
  NodeBuilder box = panel.Child("Leagues").Stretch().Panel(TemplatePalette::Panel, 50).Group(0, false, false);
  end.leaguesContent = *box.Get<Engine::CanvasGroup>();
  Localized(box.Child("Title").StretchTop(120, 60), "league_title", 80, TemplatePalette::Ink);
  NodeBuilder list = box.Child("List").Stretch(50, 220, 50, 260);
  leagues.leaguesListArea = list.GetNode();
  // The list's look comes from whoever installed a builder. It is asked for while this template is
  // being built, so it has to be installed by then; with none, the area stays empty and the title
  // and the Continue button are still made.
  if (const ILeagueListView::Builder build = ILeagueListView::InstalledBuilder()) build(list.GetNode());
  // The button has a group of its own inside the box's, so it can stay hidden while the list
  // already shows. Its name is a constant of ScriptedMatchPlayer, which keeps the two in step.
  NodeBuilder button = box.Child("Continue").Anchor(AnchorPreset::Bottom, {0, 60}).Size(520, 150).Group(0);
  Button(button, ScriptedMatchPlayer::LeaguesContinueButton, "ranking_challenge_continue", AnchorPreset::Center, {},
         520, TemplatePalette::Green)
      .onClick.Bind(leagues, &MatchEndLeaguePanel::OnLeaguesContinueClicked);
  leagues.leaguesContinueButton = *button.Get<Engine::CanvasGroup>();
}

// The box starts at 1165 in the panel, which is 955 in the main content, 15 below the statistics.
// Its two goals of 64 run from 66 to 130 and from 138 to 202, inside the height of 210.
void BuildDailyGoals(NodeBuilder& panel, MatchEndSequence& end) {
  // Under the statistics of the main content, which starts 210 down the panel.
  const DailyGoalsBox goals = BuildDailyGoalsBox(panel, end.GetNode(),
                                                 {.top = kDailyGoalsTop,
                                                  .size = {880, 210},
                                                  .titleHeight = 56,
                                                  .titleTop = 6,
                                                  .titleSize = 40,
                                                  .goalSize = {820, 64},
                                                  .goalRadius = 20,
                                                  .nameSize = 36,
                                                  .firstGoalTop = 66,
                                                  .secondGoalTop = 138});
  end.dailyGoalsPanel = goals.panel;
  end.dailyGoalsContainer = goals.container;
}

// Gives a heart its two states. Idle has one key that holds the scale at 1, so a heart is drawn at
// full size until the loss plays. The second state's name is the panel's own constant, by which
// the panel can ask for it.
std::shared_ptr<const Engine::AnimatorController> HeartAnimations() {
  auto idle = std::make_shared<Engine::AnimationClip>();
  idle->name = "Idle";
  idle->length = 0.1F;
  idle->AddTrack("", Engine::AnimationClip::Property::ScaleX, Engine::Curve::FromKeys({{0, 1, 0, 0}}));
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->states = {{"Idle", idle, 1}, {MatchEndDuelJourneyPanel::LoseHeartState, LoseHeartClip(), 1}};
  return controller;
}

void BuildDuelJourney(NodeBuilder& panel, MatchEndSequence& end, StateSwitch& layouts) {
  auto& ladder = end.GetNode().AddComponent<MatchEndDuelJourneyPanel>();
  end.duelJourneyPanel = ladder;
  // Starts at 1150, where the statistics end (210 + 940), and reaches to 1500. That lies over the
  // daily goals' 1165 to 1375, so showing both at once would draw one over the other.
  NodeBuilder box =
      panel.Child("DuelJourney").Anchor(AnchorPreset::Top, {0, -1150}).Size(880, 350).Panel(MatchEndColors::Row, 30);
  box.Group(0);
  end.duelJourneyContainer = *box.Get<Engine::CanvasGroup>();

  // A template: only a loss lays out its copies.
  BuildDuelJourneyLadder(box, ladder, {.templateHidden = true, .animations = HeartAnimations()});

  // What leads on depends on the layout state of the overlay.
  const DuelJourneyButtons waysOn =
      BuildDuelJourneyWaysOn(box, layouts, {.playButton = "PlayButton", .captionSize = 54});
  waysOn.play.onClick.Bind(end, &MatchEndSequence::OnDuelJourneyPlayLevel);
  waysOn.claim.onClick.Bind(end, &MatchEndSequence::OnDuelJourneyClaimReward);
}

// The outcome keeps to its one line over the caption of the first matches: a long loss ("Vous avez abandonné")
// shrinks rather than wraps down onto it.
TextLabel& OutcomeHeader(TextLabel& header) {
  header.wrap = false;
  return header;
}

void BuildEnd(NodeBuilder& root) {
  root.Stretch();
  auto& end = root.Add<MatchEndSequence>();
  NodeBuilder container = root.Child("Container").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  container.Active(false);
  end.container = container.GetNode();
  // The control bar's pictures and counters would peek out beside and below the panel through the underlay.
  container.Child("BarCover").StretchBottom(MatchControlBarHeight).Image(kCoveredBar).Touchable(false);
  // Below the gem counter, and down over the match screen's control bar, whose caption would show under it.
  NodeBuilder panel = container.Child("Panel")
                          .Stretch(kPanelSide, kPanelTop, kPanelSide, kPanelBottom)
                          .Panel(TemplatePalette::Panel, 50);

  // The caption line runs from 150 to 200 in the panel, just under the outcome's 25 to 145 and
  // above the main content at 210.
  NodeBuilder layout = panel.Child("Layout").StretchTop(50, 150);
  auto& layouts = layout.Add<StateSwitch>();
  NodeBuilder ftue = layout.Child("Ftue").Stretch();
  Localized(ftue, "matchendsequence_ftue", 36, TemplatePalette::Grey);
  NodeBuilder classic = layout.Child("Classic").Stretch();
  Localized(classic, "matchendsequence_classic", 36, TemplatePalette::Grey);
  // An assignment replaces the whole list, so it has to come before BuildDuelJourney, which passes
  // this same switch on for the ways on.
  layouts.Objects = {{"ftue", {ftue.GetNode()}}, {"classic", {classic.GetNode()}}};
  end.stateSwitch = layouts;

  NodeBuilder outcome = panel.Child("Outcome").StretchTop(120, 25);
  auto& outcomes = outcome.Add<StateSwitch>();
  NodeBuilder won = outcome.Child("Won").Stretch();
  OutcomeHeader(TemplateParts::LocalizedText(won, "matchendsequence_won", 100, MatchEndColors::WonInk));
  NodeBuilder lost = outcome.Child("Lost").Stretch();
  // The sequence sets this wording, as it depends on how the match was lost: a concession reads
  // "You conceded". The won and draw headers have fixed phrases instead.
  end.lostHeaderLabel = {OutcomeHeader(TemplateParts::Text(lost, "", 90, TemplatePalette::Red))};
  NodeBuilder draw = outcome.Child("Draw").Stretch();
  OutcomeHeader(TemplateParts::LocalizedText(draw, "matchendsequence_draw", 100, TemplatePalette::Grey));
  outcomes.Objects = {{"won", {won.GetNode()}}, {"lost", {lost.GetNode()}}, {"draw", {draw.GetNode()}}};
  end.outcomeStateSwitch = outcomes;

  // Above the daily goals, at the same height on a tall screen as on a short one: centred in the panel, the
  // button would sink into the goals on a tall screen.
  NodeBuilder submit = panel.Child("SubmitScore").StretchTop(kDailyGoalsTop - 210, 210).Group();
  // The block is 1165 - 210 = 955 high and starts at 210, so its foot meets the top of the daily
  // goals. The caption and the button are placed from that foot, the button 160 above it, which
  // keeps their distance from the goals whatever the screen's height.
  end.submitScoreContent = *submit.Get<Engine::CanvasGroup>();
  Localized(submit.Child("Caption").Anchor(AnchorPreset::Bottom, {0, 435}).Size(880, 120),
            "matchendsequence_turn_complete", 70, TemplatePalette::Ink);
  Button(submit, "SubmitButton", "matchendsequence_submit", AnchorPreset::Bottom, {0, 160}, 620, TemplatePalette::Green)
      .onClick.Bind(end, &MatchEndSequence::OnSubmitScoreClicked);

  // Nodes made later are drawn over earlier ones, so the order counts: the rewards come after the
  // main content and the daily goals they cover, the leagues after the rewards, and the button row
  // last.
  BuildMainContent(panel, end);
  BuildDailyGoals(panel, end);
  BuildDuelJourney(panel, end, layouts);
  BuildRewards(container, panel, end);
  BuildLeagues(panel, end);

  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(200, 30).Group(0);
  end.buttonsContainer = *buttons.Get<Engine::CanvasGroup>();
  // On a 1080-wide screen the panel is 980 wide, and the three buttons stand at 30 to 310, 350 to
  // 630 and 670 to 950, 40 apart.
  Button(buttons, "LobbyButton", "matchendsequence_lobby", AnchorPreset::Left, {30, 0}, 280, TemplatePalette::Grey)
      .onClick.Bind(end, &MatchEndSequence::OnCloseClicked);
  Button(buttons, "RematchButton", "lobby_rematch", AnchorPreset::Center, {0, 0}, 280, TemplatePalette::Green)
      .onClick.Bind(end, &MatchEndSequence::OnRematchClicked);
  NodeBuilder other = buttons.Child("OtherMatch").Anchor(AnchorPreset::Right, {-30, 0}).Size(280, 150);
  // Both looks lead to the same handler. They differ in their caption and in the badge, which the
  // "next" one carries.
  auto& otherStates = other.Add<StateSwitch>();
  NodeBuilder next = other.Child("Next").Stretch();
  GameButton& nextButton =
      Button(next, "NextButton", "leaguerewardsdialog_next", AnchorPreset::Center, {}, 280, MatchEndColors::Night);
  nextButton.onClick.Bind(end, &MatchEndSequence::OnPlayOtherMatchClicked);
  // The count of matches waiting is the button's own, on its corner: a tap on it is the button's.
  NodeBuilder badge = NodeBuilder(nextButton.GetNode())
                          .Child("Badge")
                          .Anchor(AnchorPreset::TopRight, {10, 20})
                          .Size(70, 70)
                          .Panel(MatchEndColors::Gold, 35);
  badge.Get<Engine::Image>()->SetRaycastTarget(false);
  end.nextGameBadgeLabel = Label(badge.Child("Count").Stretch(), "0", 38, TemplatePalette::Ink);
  NodeBuilder fresh = other.Child("New").Stretch();
  Button(fresh, "NewButton", "matchendsequence_new", AnchorPreset::Center, {}, 280, MatchEndColors::Night)
      .onClick.Bind(end, &MatchEndSequence::OnPlayOtherMatchClicked);
  otherStates.Objects = {{"next", {next.GetNode()}}, {"new", {fresh.GetNode()}}};
  end.buttonStateSwitch = otherStates;
}

// The compact end of a match: the outcome, both players and their totals, the
// opponent's difficulty, and the three ways on.
void BuildEndDialog(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<MatchEndDialog>();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  // A panel of fixed size, so the offsets below hold whatever the screen's height; the overlay's
  // panel stretches instead.
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(960, 1180).Panel(TemplatePalette::Panel, 50);

  NodeBuilder outcome = panel.Child("Outcome").StretchTop(130, 40);
  auto& outcomes = outcome.Add<StateSwitch>();
  NodeBuilder won = outcome.Child("Won").Stretch();
  Localized(won, "matchendsequence_won", 100, MatchEndColors::WonInk);
  NodeBuilder lost = outcome.Child("Lost").Stretch();
  Localized(lost, "lose_header", 100, TemplatePalette::Red);
  outcomes.Objects = {{"won", {won.GetNode()}}, {"lost", {lost.GetNode()}}};
  dialog.wonLostStateSwitch = outcomes;

  dialog.playerProfile = ProfileCard(panel, "PlayerProfile", AnchorPreset::Top, {-230, -190}, 0.45F);
  dialog.opponentProfile = ProfileCard(panel, "OpponentProfile", AnchorPreset::Top, {230, -190}, 0.45F);
  NodeBuilder scores = panel.Child("Scores").Anchor(AnchorPreset::Top, {0, -330}).Size(880, 140);
  const ScoreLabels scoreLabels = ScoresLine(scores, {400, 120}, 80, 90);
  dialog.playerScoreLabel = scoreLabels.player;
  dialog.opponentScoreLabel = scoreLabels.opponent;

  NodeBuilder difficulty =
      panel.Child("Difficulty").Anchor(AnchorPreset::Top, {0, -490}).Size(600, 90).Panel(MatchEndColors::Row, 45);
  auto& difficulties = difficulty.Add<StateSwitch>();
  // The first string is the state the switch is asked for, the second the node's name, the third
  // the phrase. The three looks lie on the same spot, so the switch has to show one at a time.
  for (const auto& [state, name, key] : {std::tuple{"easy", "Easy opponent", "matchenddialog_easy"},
                                         std::tuple{"medium", "Medium opponent", "matchenddialog_medium"},
                                         std::tuple{"hard", "Hard opponent", "matchenddialog_hard"}}) {
    NodeBuilder look = difficulty.Child(name).Stretch();
    Localized(look, key, 46, TemplatePalette::Ink);
    difficulties.Objects.push_back({state, {look.GetNode()}});
  }
  dialog.difficultyStateSwitch = difficulties;

  NodeBuilder reward = panel.Child("Reward").Anchor(AnchorPreset::Top, {0, -600}).Size(600, 90);
  dialog.rewardContainer = reward.GetNode();
  dialog.rewardAmount = Label(reward, "", 50, TemplatePalette::Ink);
  reward.Active(false);

  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(360, 40);
  // Two buttons of 400 centred 215 to either side span -415 to 415, the 830 of the lobby button
  // below. Counted from the foot, the lobby button takes 10 to 160 and this row 210 to 360, which
  // leaves 50 between.
  NodeBuilder rematch = buttons.Child("Rematch").Anchor(AnchorPreset::Top, {-215, 0}).Size(400, 150);
  Button(rematch, "RematchButton", "lobby_rematch", AnchorPreset::Center, {}, 400, TemplatePalette::Green)
      .onClick.Bind(dialog, &MatchEndDialog::OnRematch);
  dialog.rematchButton = rematch.GetNode();
  NodeBuilder next = buttons.Child("Next").Anchor(AnchorPreset::Top, {215, 0}).Size(400, 150);
  Button(next, "NextButton", "matchenddialog_next", AnchorPreset::Center, {}, 400, MatchEndColors::Night)
      .onClick.Bind(dialog, &MatchEndDialog::OnNextMatch);
  dialog.nextMatchButton = next.GetNode();
  NodeBuilder lobby = buttons.Child("Lobby").Anchor(AnchorPreset::Bottom, {0, 10}).Size(830, 150);
  auto& locations = lobby.Add<StateSwitch>();
  // The state picks the caption, the way back to the lobby or a plain close; the handler is the
  // same in both.
  for (const auto& [state, key] : {std::pair{"game", "matchenddialog_back_to_lobby"}, std::pair{"lobby", "close"}}) {
    NodeBuilder look = lobby.Child(state).Stretch();
    Button(look, "LobbyButton", key, AnchorPreset::Center, {}, 830, TemplatePalette::Grey)
        .onClick.Bind(dialog, &MatchEndDialog::OnBackToLobby);
    locations.Objects.push_back({state, {look.GetNode()}});
  }
  dialog.locationStateSwitch = locations;
  dialog.lobbyButton = lobby.GetNode();
}

}  // namespace

// Ties each asset name to the function that builds it, so it has to run before one of these
// templates is asked for by name, as Place does in the screenshot tests. The last two screens get
// no nodes of their own here, just a component on the root.
void RegisterMatchIntroEndTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(MatchIntroSequence::Asset, BuildIntro);
  registry.Register(MatchEndSequence::Asset, BuildEnd);
  registry.Register(MatchEndDialogParams::Asset, BuildEndDialog);
  registry.Register(LocalMatchBotWaitSequence::Asset, [](NodeBuilder& root) { root.Add<LocalMatchBotWaitSequence>(); });
  registry.Register(HintPowerUpSequence::Asset, [](NodeBuilder& root) { root.Add<HintPowerUpSequence>(); });
}

}  // namespace Vevidu::Game
