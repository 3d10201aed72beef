#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Vevidu::Game {

// Marks a UI object that tutorial scripts can point at: it files itself
// under its key in the UI manager's registry, which gives it a new unique id
// at each registration. Several elements may share a key. When the UI
// manager is not there yet, registration waits for the next frame it is.
class UXHighlightableElement : public Engine::Component {
  ENGINE_COMPONENT(UXHighlightableElement)
  ENGINE_REFS(Component, Canvases, ToggledHighlightObjects)
 public:
  std::string HighlightKey;
  bool RegisterOnStart = true;
  bool RegisterOnEnable = true;
  bool RegisterOnDisable = true;
  bool RegisterOnDestroy = true;
  // A second element under the same key is logged as an error.
  bool DupeIsError = true;
  // Moved to the tutorial sorting layer while highlighted.
  std::vector<Engine::Ref<Engine::Canvas>> Canvases;
  // Switched on while highlighted.
  std::vector<Engine::Ref<Engine::Node>> ToggledHighlightObjects;
  // Lifted onto the highlight stage while a clone keeps its place in the layout.
  bool CloneElement = true;
  bool RaycastSpotlight = true;
  Engine::Color SpotlightEdgeColor{0, 0, 0, 0.5F};

  bool IsRegistered = false;
  bool RegisterNeeded = false;
  std::string UniqueID;

  // Registers unless registered; without a UI manager it waits for one.
  void Register();
  void UnRegister();
  // Files the element under `key` instead of the key it holds, which a recycled
  // cell showing other data must do; an empty key leaves it filed nowhere.
  void ChangeKey(std::string key);
  // The element's own rectangle, which a spotlight frames.
  Engine::RectTransform* Rect() const { return rect_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RegisterOrWait();

  Engine::RectTransform* rect_ = nullptr;
};

}  // namespace Vevidu::Game
