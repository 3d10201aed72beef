#include "app/lobby/LobbyTemplates.h"

#include <string>

#include "app/lobby/CreateAccountScreen.h"
#include "app/lobby/LobbyScreen.h"
#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/TemplatePalette.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

GameButton& Button(NodeBuilder& parent, const char* name, const std::string& text, Engine::Vec2 offset, Color color) {
  NodeBuilder button = parent.Child(name).Anchor(AnchorPreset::Center, offset).Size(760, 190).Panel(color, 48);
  button.Button<GameButton>();
  button.Child("Text").Stretch().Label<TextLabel>(text, 64, Color::White());
  return *button.Get<GameButton>();
}

void BuildLobby(NodeBuilder& root) {
  root.Stretch();
  auto& lobby = root.Add<LobbyScreen>();
  root.Child("Caption")
      .Anchor(AnchorPreset::Center, {0, 330})
      .Size(900, 120)
      .Label<TextLabel>("Play against the bot", 60, Color(0.96F, 0.92F, 0.78F));
  Button(root, "ClassicButton", "Classic match", {0, 120}, TemplatePalette::Green)
      .onClick.Bind(lobby, &LobbyScreen::OnClassicClicked);
  Button(root, "TurnBasedButton", "Turn-based match", {0, -130}, Color(0.13F, 0.17F, 0.30F))
      .onClick.Bind(lobby, &LobbyScreen::OnTurnBasedClicked);
  GameButton& firstMatch =
      Button(root, "FirstMatchButton", "First match tutorial", {0, -380}, Color(0.55F, 0.36F, 0.12F));
  firstMatch.onClick.Bind(lobby, &LobbyScreen::OnFirstMatchClicked);
  firstMatch.EventButtonID = "lobby_first_match";
  // Tutorial scripts point at it under this key.
  firstMatch.GetNode().AddComponent<UXHighlightableElement>().HighlightKey = "lobby_first_match_button";
}

// A placeholder: a caption and the name of the panel it was opened on.
void BuildCreateAccount(NodeBuilder& root) {
  root.Stretch();
  auto& screen = root.Add<CreateAccountScreen>();
  root.Child("Caption")
      .Anchor(AnchorPreset::Center, {0, 200})
      .Size(900, 120)
      .Label<TextLabel>("Create your account", 64, Color(0.96F, 0.92F, 0.78F));
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center, {0, 0}).Size(900, 100);
  panel.Label<TextLabel>("Account", 48, Color::White());
  screen.PanelText = panel.Get<TextLabel>();
}

}  // namespace

void RegisterLobbyTemplates() {
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath(LobbyScreen::Id), BuildLobby);
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath(CreateAccountScreen::Id), BuildCreateAccount);
}

}  // namespace Vevidu::Game
