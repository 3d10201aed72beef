#include "ui/scenes/SceneTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/SafeAreaFitter.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Color;
using Engine::NodeBuilder;

void BuildMainScene(NodeBuilder& root) {
  root.Stretch();
  auto& scene = root.Add<MainScene>();
  // A placeholder backdrop: a deep felt green with a lighter band, under the screens.
  root.Child("Backdrop").Stretch().Image(Color(0.08F, 0.30F, 0.20F));
  root.Child("Band").StretchTop(360, 0).Image(Color(0.12F, 0.42F, 0.28F));
  root.Child("Title").StretchTop(200, 80).Label<TextLabel>("Vevidu", 96, Color(0.96F, 0.92F, 0.78F));
  // The screens keep clear of the system bars and the camera's cut-out; the backdrop fills behind them.
  NodeBuilder screens = root.Child("Screens").Stretch();
  screens.Add<Engine::SafeAreaFitter>();
  for (const std::string& id : MainScene::ScreenIds())
    scene.screenViews.push_back({id, {}, MainScene::ScreenAssetPath(id), &screens.GetNode()});
  // Last, so it sits above every screen and swallows touches while they move.
  NodeBuilder clickCatch = root.Child("ClickCatch").Stretch().Image(Color::Clear()).Touchable(true).Active(false);
  scene.ClickCatch = &clickCatch.GetNode();
}

}  // namespace

void RegisterSceneTemplates() {
  Engine::TemplateRegistry::Main().Register("SceneElements/MainScene/MainScene", BuildMainScene);
}

}  // namespace Vevidu::Game
