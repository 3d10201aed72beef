#include "match/screen/MatchIntroEndTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/HintPowerUpSequence.h"
#include "match/screen/LocalMatchBotWaitSequence.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Alignment = Engine::Label::Alignment;

const Color kGold(1.0F, 0.86F, 0.35F);
const Color kNight(0.13F, 0.17F, 0.30F);
const Color kRow(0.90F, 0.87F, 0.82F);
constexpr const char* kProfileAsset = "UI/Widgets/PlayerProfileWidget";

TextLabel& Text(NodeBuilder node, const std::string& text, float size, Color color,
                Alignment alignment = Alignment::MiddleCenter) {
  return *node.Label<TextLabel>(text, size, color, alignment).Get<TextLabel>();
}

// A copy of the player card under `parent`, when its template is registered.
PlayerProfileWidget* Profile(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset,
                             float scale) {
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has(kProfileAsset)) return nullptr;
  Engine::Node& card = Engine::Node::Clone(*registry.Build(kProfileAsset), &parent.GetNode());
  card.SetName(name);
  NodeBuilder(card).Anchor(anchor, offset).Scale(scale);
  return card.GetComponent<PlayerProfileWidget>();
}

GameButton& Button(NodeBuilder& parent, const char* name, const std::string& text, AnchorPreset anchor,
                   Engine::Vec2 offset, float width, Color color) {
  NodeBuilder button = parent.Child(name).Anchor(anchor, offset).Size(width, 150).Panel(color, 40);
  button.Button<GameButton>();
  Text(button.Child("Text").Stretch(), text, 54, Color::White());
  return *button.Get<GameButton>();
}

// The banner grows in, holds and fades away.
std::shared_ptr<Engine::AnimationClip> BannerClip() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "MatchStart";
  clip->length = 1.2F;
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 0.4F, 0, 0}, {0.25F, 1.1F, 0, 0}, {0.4F, 1, 0, 0}});
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleX, scale);
  clip->AddTrack("Banner", Engine::AnimationClip::Property::ScaleY, scale);
  clip->AddTrack("", Engine::AnimationClip::Property::GroupAlpha,
                 Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.2F, 1, 0, 0}, {0.95F, 1, 0, 0}, {1.2F, 0, 0, 0}}));
  return clip;
}

void BuildIntro(NodeBuilder& root) {
  root.Stretch();
  auto& intro = root.Add<MatchIntroSequence>();
  NodeBuilder content = root.Child("MatchStart").Stretch().Image(Color(0, 0, 0, 0.65F)).Touchable(true).Group();
  content.Active(false);
  intro.matchStartContent = content.GetNode();
  intro.OpponentProfileWidget = Profile(content, "OpponentProfile", AnchorPreset::Center, {0, 420}, 1);
  NodeBuilder banner = content.Child("Banner").Anchor(AnchorPreset::Center).Size(900, 300).Panel(kNight, 50, kGold, 8);
  Text(banner.Child("Versus").StretchTop(90, 30), "VS", 60, kGold);
  Text(banner.Child("Text").Stretch(20, 100, 20, 30), "Match start!", 110, Color::White());
  intro.PlayerProfileWidget = Profile(content, "PlayerProfile", AnchorPreset::Center, {0, -420}, 1);
  auto& animation = content.Add<Engine::AnimationPlayer>();
  animation.clip = BannerClip();
  animation.clips = {animation.clip};
  intro.matchStartAnimation = animation;
}

// One row of the breakdown: a caption on the left, both players' values.
void BreakdownRow(NodeBuilder& parent, const char* name, const std::string& caption, float y,
                  Engine::Ref<TextLabel>& mine, Engine::Ref<TextLabel>& theirs) {
  NodeBuilder row = parent.Child(name).Anchor(AnchorPreset::Top, {0, -y}).Size(880, 70).Panel(kRow, 20);
  Text(row.Child("Caption").Stretch(30, 0, 440, 0), caption, 40, TemplatePalette::Ink, Alignment::MiddleLeft);
  mine = Text(row.Child("Player").Anchor(AnchorPreset::Right, {-230, 0}).Size(200, 70), "0", 44, TemplatePalette::Ink);
  theirs =
      Text(row.Child("Opponent").Anchor(AnchorPreset::Right, {-20, 0}).Size(200, 70), "0", 44, TemplatePalette::Ink);
}

void BuildMainContent(NodeBuilder& panel, MatchEndSequence& end) {
  NodeBuilder main = panel.Child("MainContent").Stretch(0, 210, 0, 230).Group(0);
  end.mainContent = *main.Get<Engine::CanvasGroup>();
  end.playerProfile = Profile(main, "PlayerProfile", AnchorPreset::Top, {-235, -20}, 0.45F);
  end.opponentProfile = Profile(main, "OpponentProfile", AnchorPreset::Top, {235, -20}, 0.45F);
  NodeBuilder scores = main.Child("Scores").Anchor(AnchorPreset::Top, {0, -150}).Size(880, 150);
  end.playerScoreLabel =
      Text(scores.Child("PlayerScore").Anchor(AnchorPreset::Left).Size(400, 100), "0", 90, TemplatePalette::Ink);
  end.opponentScoreLabel =
      Text(scores.Child("OpponentScore").Anchor(AnchorPreset::Right).Size(400, 100), "0", 90, TemplatePalette::Ink);
  Text(scores.Child("Dash").Anchor(AnchorPreset::Center).Size(80, 100), "-", 90, TemplatePalette::Grey);
  NodeBuilder wins = main.Child("Wins").Anchor(AnchorPreset::Top, {0, -300}).Size(880, 60);
  Text(wins.Child("Caption").Anchor(AnchorPreset::Center).Size(300, 60), "wins", 38, TemplatePalette::Grey);
  end.playerWinsLabel =
      Text(wins.Child("PlayerWins").Anchor(AnchorPreset::Left).Size(300, 60), "0", 44, TemplatePalette::Ink);
  end.opponentWinsLabel =
      Text(wins.Child("OpponentWins").Anchor(AnchorPreset::Right).Size(300, 60), "0", 44, TemplatePalette::Ink);

  NodeBuilder table = main.Child("Breakdown").Anchor(AnchorPreset::Top, {0, -380}).Size(880, 420);
  BreakdownRow(table, "BaseRow", "Base score", 0, end.playerBaseScore, end.opponentBaseScore);
  BreakdownRow(table, "BonusRow", "Upper bonus", 85, end.playerBonusScore, end.opponentBonusScore);
  NodeBuilder timer = table.Child("TimerRows").Stretch();
  end.timerScoreContainer = timer.GetNode();
  BreakdownRow(timer, "TimeLeftRow", "Time left", 170, end.playerTimeAmount, end.opponentTimeAmount);
  BreakdownRow(timer, "TimeBonusRow", "Time bonus", 255, end.playerTimeScore, end.opponentTimeScore);
  Engine::Ref<TextLabel> playerTotal;
  Engine::Ref<TextLabel> opponentTotal;
  BreakdownRow(table, "TotalRow", "Total", 340, playerTotal, opponentTotal);
  end.playerTotalScore = {playerTotal};
  end.opponentTotalScore = {opponentTotal};

  NodeBuilder stats = main.Child("SummaryStats").Anchor(AnchorPreset::Top, {0, -820}).Size(880, 230).Panel(kRow, 30);
  end.summaryStatsContainer = stats.GetNode();
  const auto stat = [&stats](const char* name, const char* caption, float x) -> TextLabel& {
    NodeBuilder cell = stats.Child(name).Anchor(AnchorPreset::TopLeft, {x, -10}).Size(280, 130);
    Text(cell.Child("Caption").StretchTop(50), caption, 32, TemplatePalette::Grey);
    return Text(cell.Child("Value").Stretch(0, 50, 0, 0), "0", 56, TemplatePalette::Ink);
  };
  end.averageScoreLabel = stat("Average", "Average", 10);
  end.bestTodayScoreLabel = stat("BestToday", "Best today", 300);
  end.bestAllTimeScoreLabel = stat("BestAllTime", "Best ever", 590);
  NodeBuilder icons = stats.Child("Icons").Anchor(AnchorPreset::Bottom, {0, 10}).Size(840, 80);
  auto& row = icons.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 10;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  end.iconContainer = icons.GetNode();
  const auto icon = [&icons](const char* name, const char* text, Color color) -> Engine::Node& {
    NodeBuilder badge = icons.Child(name).Size(120, 70).Panel(color, 20);
    Text(badge.Child("Text").Stretch(), text, 36, Color::White());
    badge.Active(false);
    return badge.GetNode();
  };
  end.royalFlushIconTemplate = icon("RoyalFlushIcon", "RF", TemplatePalette::Red);
  end.fiveOfAKindIconTemplate = icon("FiveOfAKindIcon", "5K", kNight);
}

void BuildEnd(NodeBuilder& root) {
  root.Stretch();
  auto& end = root.Add<MatchEndSequence>();
  NodeBuilder container = root.Child("Container").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  container.Active(false);
  end.container = container.GetNode();
  NodeBuilder panel =
      container.Child("Panel").Anchor(AnchorPreset::Center).Size(980, 1640).Panel(TemplatePalette::Panel, 50);

  NodeBuilder layout = panel.Child("Layout").StretchTop(50, 150);
  auto& layouts = layout.Add<StateSwitch>();
  NodeBuilder ftue = layout.Child("Ftue").Stretch();
  Text(ftue, "Your first matches", 36, TemplatePalette::Grey);
  NodeBuilder classic = layout.Child("Classic").Stretch();
  Text(classic, "Match summary", 36, TemplatePalette::Grey);
  layouts.Objects = {{"ftue", {ftue.GetNode()}}, {"classic", {classic.GetNode()}}};
  end.stateSwitch = layouts;

  NodeBuilder outcome = panel.Child("Outcome").StretchTop(120, 25);
  auto& outcomes = outcome.Add<StateSwitch>();
  NodeBuilder won = outcome.Child("Won").Stretch();
  Text(won, "You won!", 100, kGold);
  NodeBuilder lost = outcome.Child("Lost").Stretch();
  end.lostHeaderLabel = {Text(lost, "", 90, TemplatePalette::Red)};
  NodeBuilder draw = outcome.Child("Draw").Stretch();
  Text(draw, "Draw", 100, TemplatePalette::Grey);
  outcomes.Objects = {{"won", {won.GetNode()}}, {"lost", {lost.GetNode()}}, {"draw", {draw.GetNode()}}};
  end.outcomeStateSwitch = outcomes;

  NodeBuilder submit = panel.Child("SubmitScore").Stretch(0, 210, 0, 230).Group();
  end.submitScoreContent = *submit.Get<Engine::CanvasGroup>();
  Text(submit.Child("Caption").Anchor(AnchorPreset::Center, {0, 200}).Size(880, 120), "Turn complete", 70,
       TemplatePalette::Ink);
  Button(submit, "SubmitButton", "Submit score", AnchorPreset::Center, {0, -60}, 620, TemplatePalette::Green)
      .onClick.Bind(end, &MatchEndSequence::OnSubmitScoreClicked);

  BuildMainContent(panel, end);

  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(200, 30).Group(0);
  end.buttonsContainer = *buttons.Get<Engine::CanvasGroup>();
  Button(buttons, "LobbyButton", "Lobby", AnchorPreset::Left, {30, 0}, 280, TemplatePalette::Grey)
      .onClick.Bind(end, &MatchEndSequence::OnCloseClicked);
  Button(buttons, "RematchButton", "Rematch", AnchorPreset::Center, {0, 0}, 280, TemplatePalette::Green)
      .onClick.Bind(end, &MatchEndSequence::OnRematchClicked);
  NodeBuilder other = buttons.Child("OtherMatch").Anchor(AnchorPreset::Right, {-30, 0}).Size(280, 150);
  auto& otherStates = other.Add<StateSwitch>();
  NodeBuilder next = other.Child("Next").Stretch();
  Button(next, "NextButton", "Next", AnchorPreset::Center, {}, 280, kNight)
      .onClick.Bind(end, &MatchEndSequence::OnPlayOtherMatchClicked);
  NodeBuilder badge = next.Child("Badge").Anchor(AnchorPreset::TopRight, {10, 20}).Size(70, 70).Panel(kGold, 35);
  end.nextGameBadgeLabel = Text(badge.Child("Count").Stretch(), "0", 38, TemplatePalette::Ink);
  NodeBuilder fresh = other.Child("New").Stretch();
  Button(fresh, "NewButton", "New", AnchorPreset::Center, {}, 280, kNight)
      .onClick.Bind(end, &MatchEndSequence::OnPlayOtherMatchClicked);
  otherStates.Objects = {{"next", {next.GetNode()}}, {"new", {fresh.GetNode()}}};
  end.buttonStateSwitch = otherStates;
}

}  // namespace

void RegisterMatchIntroEndTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(MatchIntroSequence::Asset, BuildIntro);
  registry.Register(MatchEndSequence::Asset, BuildEnd);
  registry.Register(LocalMatchBotWaitSequence::Asset, [](NodeBuilder& root) { root.Add<LocalMatchBotWaitSequence>(); });
  registry.Register(HintPowerUpSequence::Asset, [](NodeBuilder& root) { root.Add<HintPowerUpSequence>(); });
}

}  // namespace Vevidu::Game
