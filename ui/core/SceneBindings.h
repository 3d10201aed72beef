#pragma once

#include <vector>

namespace Engine {
class BlurSource;
class BlurredImage;
class Camera;
class Image;
class Label;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class IMainGame;
class MuteSwitchDetectorKestrowWrapper;

// The tutorial overlay's objects, which the tutorial script driver uses.
struct FTUEUIBindings {
  Engine::Node* BaseCanvas = nullptr;
  Engine::Node* HighlightStage = nullptr;
  Engine::Node* ClickCatch = nullptr;
  Engine::Label* FTUEDebugText = nullptr;
  Engine::Node* HighlightContainer = nullptr;
  Engine::Node* SpotlightStage = nullptr;
  Engine::Node* SpotlightRect = nullptr;
  Engine::Image* SpotlightImage = nullptr;
  std::vector<Engine::Node*> SpotlightTopBottom;
  std::vector<Engine::Image*> SpotlightEdgeImages;
};

// The UI root and its canvases, bottom to top in draw order: background,
// scene, HUD, feature bar, ad bar, the blur overlay, dialogs, the tutorial
// overlay, system.
struct UIBindings {
  Engine::Node* Root = nullptr;
  Engine::Node* HUDCanvas = nullptr;
  Engine::Node* FeatureBarCanvas = nullptr;
  Engine::Node* DialogCanvas = nullptr;
  Engine::Node* SceneCanvas = nullptr;
  Engine::Node* BackgroundCanvas = nullptr;
  Engine::Node* SystemCanvas = nullptr;
  Engine::Node* AdBarCanvas = nullptr;
  FTUEUIBindings FTUE;
};

struct CameraBindings {
  Engine::Node* Root = nullptr;
  Engine::Camera* MainCamera = nullptr;
  Engine::Camera* GameboardCamera = nullptr;
  Engine::Camera* BlurCamera = nullptr;
};

struct BlurBindings {
  Engine::BlurredImage* BlurOverlay = nullptr;
  Engine::BlurSource* BlurSource = nullptr;
  Engine::Node* BackgroundBlurCanvas = nullptr;
};

struct MiscBindings {
  MuteSwitchDetectorKestrowWrapper* MuteDetector = nullptr;
};

// The boot scene's references to its canvases, cameras, blur objects,
// tutorial overlay and mute detector. Code only reads them; the objects
// belong to the scene (SceneBindingsBuilder makes them).
struct SceneBindings {
  UIBindings UI;
  CameraBindings Camera;
  BlurBindings Blur;
  MiscBindings Misc;
  IMainGame* MainGame = nullptr;
};

}  // namespace Vevidu::Game
