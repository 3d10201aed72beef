#include "app/lobby/LobbyTemplates.h"

#include <string>

#include "app/lobby/CreateAccountScreen.h"
#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/lobby/LobbyScreenTemplates.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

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
  RegisterLobbyScreenTemplates();
  Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath(CreateAccountScreen::Id), BuildCreateAccount);
}

}  // namespace Vevidu::Game
