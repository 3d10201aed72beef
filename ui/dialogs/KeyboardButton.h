#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "ui/widgets/TextLabel.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

enum class KeyboardKeyType : int { Letter = 0, Delete = 1, Zoom = 2, Enter = 3 };

// One key of the letter keyboard the game draws itself. It is tapped by a
// press and release on it, or, for letter keys, by pressing any key and
// sliding the finger onto it before lifting: the drag ends on the key where
// it began, which tells every key, and the one under the finger taps.
class KeyboardButton : public Engine::Component, public Engine::PointerHandler {
  ENGINE_COMPONENT(KeyboardButton)
  ENGINE_REFS(Engine::Component, NameLabel, HoverContainer, PulseAnim)
 public:
  using TapAction = std::function<void(KeyboardButton&)>;

  // Every key hears when a drag that began on any key ends.
  static Engine::Signal<>& OnAnyDragEnded();
  static bool IsDraggingAnyKey() { return isDraggingAnyKey_; }

  // An empty letter keeps the one the template set.
  void Init(TapAction onTapped, const std::string& letter);
  // For a plain button binding: taps without the drag rules and without the sound.
  void OnClick();
  void OnZoomChanged() { Render(); }

  const std::string& Letter() const { return letter_; }
  void SetLetter(std::string letter);
  bool IsPressed() const { return isPressed_; }

  unsigned HandledEvents() const override;
  void OnPointerDown(Engine::PointerEvent& event) override;
  void OnPointerEnter(Engine::PointerEvent& event) override;
  void OnPointerExit(Engine::PointerEvent& event) override;
  void OnPointerUp(Engine::PointerEvent& event) override;
  void OnBeginDrag(Engine::PointerEvent& event) override;
  void OnDrag(Engine::PointerEvent& event) override;
  void OnEndDrag(Engine::PointerEvent& event) override;

  virtual void Subscribe();
  virtual void Unsubscribe();
  virtual void Render();

  std::vector<Engine::Ref<TextLabel>> NameLabel;
  KeyboardKeyType KeyType = KeyboardKeyType::Letter;
  Engine::Ref<Engine::Node> HoverContainer;
  Engine::Ref<Engine::Animator> PulseAnim;

 protected:
  void OnDestroy() override { Unsubscribe(); }

 private:
  void HandleAnyDragEnded();
  void Tap(bool withSound);
  void ShowHover(bool shown);

  // Not copied with the component: a clone subscribes in its own Init.
  struct DragEndHook {
    Engine::Subscription subscription;
    DragEndHook() = default;
    DragEndHook(const DragEndHook& /*other*/) {}
    DragEndHook& operator=(const DragEndHook& /*other*/) { return *this; }
  };

  std::string letter_;
  TapAction onTap_;
  bool isPressed_ = false;
  bool isColliding_ = false;
  DragEndHook dragEndHook_;
  // One drag at a time across all keys.
  static inline bool isDraggingAnyKey_ = false;
};

}  // namespace Vevidu::Game
