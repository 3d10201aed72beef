#include "ui/core/SceneBindingsBuilder.h"

#include "engine/device/MuteSwitchDetector.h"
#include "engine/fx/BlurSource.h"
#include "engine/fx/BlurredImage.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/SafeAreaFitter.h"
#include "ui/device/MuteSwitchDetectorKestrowWrapper.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;
using Engine::NodeBuilder;

Node* FullScreenChild(const NodeBuilder& root, const char* name) { return &root.Child(name).Stretch().GetNode(); }

// Clear of the system bars and the camera's cut-out, as the screens are.
Node* SafeAreaChild(const NodeBuilder& root, const char* name) {
  NodeBuilder child = root.Child(name).Stretch();
  child.Add<Engine::SafeAreaFitter>();
  return &child.GetNode();
}

FTUEUIBindings BuildTutorialOverlay(const NodeBuilder& root) {
  FTUEUIBindings ftue;
  NodeBuilder base = root.Child("FTUECanvas").Stretch().Active(false);
  ftue.BaseCanvas = &base.GetNode();
  // The underlay is black; the driver fades its group's alpha.
  NodeBuilder clickCatch = base.Child("ClickCatch").Stretch().Image(Engine::Color(0, 0, 0, 1)).Active(false);
  clickCatch.GetNode().AddComponent<Engine::CanvasGroup>().alpha = 0;
  ftue.ClickCatch = &clickCatch.GetNode();
  // Above the underlay, so lifted elements stay bright and tappable.
  ftue.HighlightStage = &base.Child("HighlightStage").Stretch().GetNode();
  ftue.HighlightContainer = &base.Child("HighlightContainer").Stretch().GetNode();
  NodeBuilder spotlight = base.Child("SpotlightStage").Stretch().Active(false);
  ftue.SpotlightStage = &spotlight.GetNode();
  NodeBuilder rect = spotlight.Child("SpotlightRect").Size(400, 400).Image(Engine::Color(0, 0, 0, 0));
  ftue.SpotlightRect = &rect.GetNode();
  ftue.SpotlightImage = rect.Get<Engine::Image>();
  // Four dark bands hang off the hole's edges and reach past any screen, so
  // they follow the hole wherever it is placed. Above and below they are as
  // wide as the hole (the driver sets it); the sides run the full height.
  constexpr float Reach = 8000;
  const Engine::Color shade(0, 0, 0, 0.6F);
  NodeBuilder top = rect.Child("SpotlightTop").Anchor(Engine::AnchorPreset::Top).Pivot(0.5F, 0).Size(400, Reach);
  NodeBuilder bottom =
      rect.Child("SpotlightBottom").Anchor(Engine::AnchorPreset::Bottom).Pivot(0.5F, 1).Size(400, Reach);
  for (NodeBuilder* band : {&top, &bottom}) ftue.SpotlightTopBottom.push_back(&band->Image(shade).GetNode());
  NodeBuilder left =
      rect.Child("SpotlightLeft").Anchor(Engine::AnchorPreset::Left).Pivot(1, 0.5F).Size(Reach, 2 * Reach);
  NodeBuilder right =
      rect.Child("SpotlightRight").Anchor(Engine::AnchorPreset::Right).Pivot(0, 0.5F).Size(Reach, 2 * Reach);
  for (NodeBuilder* edge : {&left, &right}) ftue.SpotlightEdgeImages.push_back(edge->Image(shade).Get<Engine::Image>());
  // The developer's readout of the script, clear of the camera's cut-out.
  NodeBuilder debug = NodeBuilder(*SafeAreaChild(base, "FTUEDebugArea"))
                          .Child("FTUEDebugText")
                          .StretchTop(60)
                          .Touchable(false)
                          .Label<TextLabel>("", 28);
  ftue.FTUEDebugText = debug.Get<Engine::Label>();
  return ftue;
}

CameraBindings BuildCameras() {
  CameraBindings cameras;
  cameras.Root = &Node::Create("Cameras");
  cameras.MainCamera = &Node::Create("MainCamera", cameras.Root).AddComponent<Engine::Camera>();
  cameras.GameboardCamera = &Node::Create("GameboardCamera", cameras.Root).AddComponent<Engine::Camera>();
  cameras.BlurCamera = &Node::Create("BlurCamera", cameras.Root).AddComponent<Engine::Camera>();
  return cameras;
}

}  // namespace

SceneBindings SceneBindingsBuilder::Build() {
  SceneBindings bindings;
  bindings.Camera = BuildCameras();

  NodeBuilder root(Node::Create("UI"));
  root.Canvas(0, false);
  root.Add<Engine::CanvasScaler>();
  UIBindings& ui = bindings.UI;
  ui.Root = &root.GetNode();
  ui.BackgroundCanvas = FullScreenChild(root, "BackgroundCanvas");
  ui.SceneCanvas = FullScreenChild(root, "SceneCanvas");
  ui.HUDCanvas = SafeAreaChild(root, "HUDCanvas");
  ui.FeatureBarCanvas = SafeAreaChild(root, "FeatureBarCanvas");
  ui.AdBarCanvas = FullScreenChild(root, "AdBarCanvas");

  // Blurs everything drawn before it; the canvases above stay sharp.
  NodeBuilder blur = root.Child("BackgroundBlurCanvas").Stretch();
  auto& source = blur.Add<Engine::BlurSource>();
  source.SetEnabled(false);
  NodeBuilder overlay = blur.Child("BlurOverlay").Stretch();
  auto& image = overlay.Add<Engine::BlurredImage>();
  image.source = source;
  // A picture only: taps go through to the scene, HUD and feature bar beneath.
  image.SetRaycastTarget(false);
  bindings.Blur = {.BlurOverlay = &image, .BlurSource = &source, .BackgroundBlurCanvas = &blur.GetNode()};

  ui.DialogCanvas = FullScreenChild(root, "DialogCanvas");
  ui.FTUE = BuildTutorialOverlay(root);
  ui.SystemCanvas = FullScreenChild(root, "SystemCanvas");

  Node& mute = Node::Create("MuteDetector");
  auto& detector = mute.AddComponent<Engine::MuteSwitchDetector>();
  auto& wrapper = mute.AddComponent<MuteSwitchDetectorKestrowWrapper>();
  wrapper.detector = detector;
  detector.onChanged.Bind(wrapper, &MuteSwitchDetectorKestrowWrapper::OnMuteSwitchChanged);
  bindings.Misc.MuteDetector = &wrapper;
  return bindings;
}

}  // namespace Vevidu::Game
