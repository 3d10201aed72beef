#include "match/screen/GameScreenTemplates.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardTableTemplates.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScreenDebugPanel.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/GameSettingsOverlay.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/MatchScreenView.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/MatchTutorialTemplates.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/ScoreBoardTemplates.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "match/screen/TurnProgressChestView.h"
#include "match/screen/TurnRecapTemplates.h"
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
using TemplateParts::Localized;

const Color kBackdrop(0.10F, 0.16F, 0.22F);
const Color kBall(1.0F, 0.84F, 0.25F);
const Color kButton(0.16F, 0.24F, 0.36F);

// Reference units, bottom up: the control bar, the card table clear of it
// (the hand's slots would otherwise sit under the bar), then the board(s)
// resting on the table; what a tall phone adds is left at the top.
constexpr float kTableInset = MatchControlBarHeight + 12;
constexpr float kBoardsBottom = kTableInset + CardTableTemplates::TableHeight;
// The turn-based screen draws the opponent's board smaller, so both fit
// between the table and the top of a 16:9 screen (1920 units high); the
// player's own board keeps its slots a fingertip high.
constexpr float kOpponentBoardScale = 0.72F;
constexpr float kBoardGap = 6;
// The back and settings buttons sit left and right of the piles, level with them.
constexpr float kSideButtonsY = kTableInset + 539;
// The turn-based chest widget's room: from the top of the back button's touch area up to the board,
// where its 170 units bounced by 1.3 (and the tween's overshoot) fit only from a smaller resting size.
constexpr float kChestRoomBottom = kSideButtonsY + 120 + (TemplateParts::kFingerSide - 120) / 2;
constexpr float kChestCentreX = 155;
constexpr float kChestRestingScale = 0.8F;
// Its touch area's least side: a fingertip at the resting scale, where its 170 units fall short. Bounced,
// the area still keeps within the room, clear of the back button's.
constexpr float kChestTouchSide = TemplateParts::kFingerSide / kChestRestingScale;
static_assert(kChestTouchSide * kChestRestingScale * TurnProgressChestView::BounceScale <
              kBoardsBottom - kChestRoomBottom);

template <class T>
T& Place(std::string_view asset, NodeBuilder& parent, const char* name) {
  Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(asset), &parent.GetNode());
  node.SetName(name);
  return *node.GetComponent<T>();
}

Engine::Button& SideButton(NodeBuilder& root, const char* name, const char* key, AnchorPreset anchor, float x) {
  NodeBuilder button = root.Child(name).Anchor(anchor, {x, kSideButtonsY}).Size(160, 120).Panel(kButton, 30);
  TemplateParts::FingerTouchArea(button);
  button.Button<GameButton>();
  // One line, shrunk to the button's width where a word is long.
  NodeBuilder text = button.Child("Text").Stretch(8, 0, 8, 0);
  auto& label = Localized(text, key, 40, Color::White());
  label.wrap = false;
  label.bestFit = true;
  label.minSize = 24;
  label.maxSize = 40;
  return *button.Get<GameButton>();
}

// Everything but the boards, the same on both screens.
void BuildScreen(NodeBuilder& root, MatchScreenView& screen) {
  // Under the board(s), which the screen placed first.
  root.Child("Backdrop").Stretch().Image(kBackdrop).Touchable(false).GetNode().SetAsFirstSibling();

  auto& table = Place<GameCardController>(CardTableTemplates::CardTableAsset, root, "CardTable");
  NodeBuilder(table.GetNode()).StretchBottom(CardTableTemplates::TableHeight, kTableInset);
  screen.cardController = table;

  const MatchControlBarParts bar = BuildMatchControlBar(root.GetNode(), "MatchControlBar");
  bar.drawButton.onClick.Bind(screen, &MatchScreenView::OnDrawClicked);
  screen.matchControlBars = {Engine::Ref<MatchControlBar>(bar.bar)};

  // Under the side buttons, unlike the other overlays: an opponent may answer
  // hours later, and a phone without a back key must still leave the match.
  NodeBuilder waitingLayer = root.Child("WaitingLayer").Stretch();
  screen.playerWaitingSequence = Place<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, waitingLayer, "Waiting");

  SideButton(root, "BackButton", "account_back", AnchorPreset::BottomLeft, 40)
      .onClick.Bind(screen, &MatchScreenView::OnBackClicked);
  SideButton(root, "SettingsButton", "settings_title", AnchorPreset::BottomRight, -40)
      .onClick.Bind(screen, &MatchScreenView::OpenSettings);

  screen.debugPanel = BuildGameScreenDebugPanel(root.GetNode());

  NodeBuilder ball = root.Child("FlyingBall").Anchor(AnchorPreset::Center).Size(56, 56).Panel(kBall, 28);
  ball.Touchable(false).Active(false);
  screen.flyingBall = ball.GetNode();
  NodeBuilder tutorial = root.Child("TutorialContainer").Stretch().Active(false);
  screen.tutorialContainer = tutorial.GetNode();

  NodeBuilder overlays = root.Child("Overlays").Stretch();
  screen.matchIntroSequence = Place<MatchIntroSequence>(MatchIntroSequence::Asset, overlays, "MatchIntro");
  screen.timesUpSequence = Place<TimesUpSequence>(TimesUpSequence::Asset, overlays, "TimesUp");
  screen.turnExtendPowerUpSequence =
      Place<TurnExtendPowerUpSequence>(TurnExtendPowerUpSequence::Asset, overlays, "TurnExtend");
  screen.matchEndSequence = Place<MatchEndSequence>(MatchEndSequence::Asset, overlays, "MatchEnd");
  auto& settings = Place<GameSettingsOverlay>(GameScreenTemplates::SettingsOverlayAsset, overlays, "SettingsOverlay");
  screen.settingsOverlay = settings;
}

void BuildClassic(NodeBuilder& root) {
  root.Stretch();
  auto& screen = root.Add<GameScreenView>();
  auto& board = Place<GameScoreBoard>(GameScoreBoard::PlayerAsset, root, "PlayerScoreBoard");
  NodeBuilder(board.GetNode()).Anchor(AnchorPreset::Bottom, {0, kBoardsBottom});
  screen.scoreBoard = board;
  screen.flyingBallToMarker = board.flyingBallToMarker;
  BuildScreen(root, screen);
  Engine::Node* drawButton = root.GetNode().Find("MatchControlBar/PlayControls/DrawArea/DrawButton");
  if (drawButton != nullptr && screen.tutorialContainer) {
    MatchTutorial& tutorial = BuildMatchTutorial(*screen.tutorialContainer, *drawButton);
    screen.matchTutorial = tutorial;
    BuildMatchHelpButton(root.GetNode(), tutorial);
  }
}

void BuildTurnBased(NodeBuilder& root) {
  root.Stretch();
  auto& screen = root.Add<GameScreenView_TurnBased>();
  auto& player = Place<GameScoreBoard>(GameScoreBoard::PlayerAsset, root, "PlayerScoreBoard");
  NodeBuilder(player.GetNode()).Anchor(AnchorPreset::Bottom, {0, kBoardsBottom});
  auto& opponent = Place<GameScoreBoard>(GameScoreBoard::OpponentAsset, root, "OpponentScoreBoard");
  NodeBuilder(opponent.GetNode())
      .Anchor(AnchorPreset::Bottom, {0, kBoardsBottom + ScoreBoardTemplates::PlayerBoardHeight + kBoardGap})
      .Scale(kOpponentBoardScale);
  screen.playerScoreBoard = player;
  screen.opponentScoreBoard = opponent;
  BuildScreen(root, screen);
  // Over the table's free corner (above the back button, left of the piles), under the overlays. It
  // rests smaller and grows from its middle, so its after-turn bounce stays between the button and the board.
  TurnProgressChestView& chest = TurnProgressChestTemplates::AddWidget(root.GetNode(), {});
  NodeBuilder(chest.GetNode())
      .Pivot(0.5F, 0.5F)
      .Position(kChestCentreX, (kChestRoomBottom + kBoardsBottom) / 2)
      .Scale(kChestRestingScale)
      .TouchArea(kChestTouchSide, kChestTouchSide);
  chest.RestingScale = kChestRestingScale;
  screen.turnProgressChestView = chest;
  screen.turnProgressChestView->GetNode().SetSiblingIndex(root.GetNode().Find("Overlays")->SiblingIndex());
  BuildTurnRecap(root, screen);
  screen.turnProgressChestOverlay = TurnProgressChestTemplates::AddOverlay(root.GetNode());
  // The chest widget holds the corner where the classic screen keeps its rules button.
  Engine::Node* drawButton = root.GetNode().Find("MatchControlBar/PlayControls/DrawArea/DrawButton");
  if (drawButton != nullptr && screen.tutorialContainer) {
    screen.matchTutorial = BuildMatchTutorial(*screen.tutorialContainer, *drawButton);
  }
}

// One row of the settings: its name and a switch showing "On" or "Off".
StateSwitch& SettingRow(NodeBuilder& panel, const char* name, const char* key, float y,
                        void (GameSettingsOverlay::*onToggle)(), GameSettingsOverlay& overlay) {
  NodeBuilder row = panel.Child(std::string(name) + "Row").StretchTop(130, y);
  Localized(row.Child("Name").Stretch(40, 0, 360, 0), key, 52, TemplatePalette::Ink,
            Engine::Label::Alignment::MiddleLeft);
  NodeBuilder toggle = row.Child("Toggle").Anchor(AnchorPreset::Right, {-40, 0}).Size(260, 110);
  toggle.Panel(TemplatePalette::Grey, 30);
  TemplateParts::FingerTouchArea(toggle);
  toggle.Button<GameButton>().Get<GameButton>()->onClick.Bind(overlay, onToggle);
  auto& states = toggle.Add<StateSwitch>();
  NodeBuilder on = toggle.Child("On").Stretch().Panel(TemplatePalette::Green, 30);
  Localized(on.Child("Text").Stretch(), "guild_auto_join_on", 48, Color::White());
  NodeBuilder off = toggle.Child("Off").Stretch();
  Localized(off.Child("Text").Stretch(), "guild_auto_join_off", 48, Color::White());
  states.Objects = {{GameSettingsOverlay::On, {on.GetNode()}}, {GameSettingsOverlay::Off, {off.GetNode()}}};
  return states;
}

void BuildSettingsOverlay(NodeBuilder& root) {
  root.Stretch();
  auto& overlay = root.Add<GameSettingsOverlay>();
  NodeBuilder container = root.Child("Container").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  container.Active(false);
  overlay.container = container.GetNode();
  NodeBuilder panel =
      container.Child("Panel").Anchor(AnchorPreset::Center).Size(860, 760).Panel(TemplatePalette::Panel);
  Localized(panel.Child("Title").StretchTop(110, 30), "settings_title", 64, TemplatePalette::Ink);
  overlay.MusicSwitch =
      SettingRow(panel, "Music", "settings_music", 170, &GameSettingsOverlay::OnMusicToggled, overlay);
  overlay.SfxSwitch = SettingRow(panel, "Sound", "settings_sound", 320, &GameSettingsOverlay::OnSfxToggled, overlay);
  overlay.HapticsSwitch =
      SettingRow(panel, "Haptics", "settings_haptics", 470, &GameSettingsOverlay::OnHapticsToggled, overlay);
  // Low enough that its touch area stays clear of the last switch's.
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::Bottom, {0, 20}).Size(360, 120);
  close.Panel(TemplatePalette::Green, 36);
  TemplateParts::FingerTouchArea(close);
  close.Button<GameButton>().Get<GameButton>()->onClick.Bind(overlay, &GameSettingsOverlay::Close);
  Localized(close.Child("Text").Stretch(), "close", 52, Color::White());
}

}  // namespace

void RegisterGameScreenTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(GameScreenTemplates::SettingsOverlayAsset, BuildSettingsOverlay);
  registry.Register(GameScreenTemplates::ClassicAsset, BuildClassic);
  registry.Register(GameScreenTemplates::TurnBasedAsset, BuildTurnBased);
}

}  // namespace Vevidu::Game
