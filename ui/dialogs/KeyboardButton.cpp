/*
 * Turns pointer events on one drawn key into taps, with a hover, a sound and a haptic. The key
 * keeps its own pressed and colliding flags, while the dragging flag and the drag-end signal are
 * shared by all keys. A plain press and release taps in OnPointerUp; after a slide the key where
 * the drag began raises the signal, and the letter key under the finger taps. Init subscribes the
 * key to that signal.
 */
#include "ui/dialogs/KeyboardButton.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

Engine::Signal<>& KeyboardButton::OnAnyDragEnded() {
  static Engine::Signal<> signal;
  return signal;
}

void KeyboardButton::Init(TapAction onTapped, const std::string& letter) {
  onTap_ = std::move(onTapped);
  isPressed_ = false;
  isColliding_ = false;
  // Shared by all keys, so setting up one key also clears a drag under way on another.
  isDraggingAnyKey_ = false;
  if (PulseAnim) PulseAnim->SetEnabled(false);
  if (!letter.empty()) letter_ = letter;
  Render();
  ShowHover(false);
  Subscribe();
}

void KeyboardButton::SetLetter(std::string letter) {
  letter_ = std::move(letter);
  Render();
}

void KeyboardButton::Subscribe() {
  // Keeps a repeated Init from hearing each drag end twice.
  Unsubscribe();
  dragEndHook_.subscription = OnAnyDragEnded().Subscribe([this] { HandleAnyDragEnded(); });
}

void KeyboardButton::Unsubscribe() { dragEndHook_.subscription.Reset(); }

void KeyboardButton::Render() {
  for (const Engine::Ref<TextLabel>& label : NameLabel) {
    if (label) label->SetText(letter_);
  }
}

unsigned KeyboardButton::HandledEvents() const {
  using Engine::PointerEventKind;
  return Engine::PointerEventMask({PointerEventKind::Down, PointerEventKind::Enter, PointerEventKind::Exit,
                                   PointerEventKind::Up, PointerEventKind::BeginDrag, PointerEventKind::Drag,
                                   PointerEventKind::EndDrag});
}

void KeyboardButton::OnPointerDown(Engine::PointerEvent& /*event*/) {
  isPressed_ = true;
  isColliding_ = true;
  isDraggingAnyKey_ = true;
  ShowHover(true);
}

void KeyboardButton::OnBeginDrag(Engine::PointerEvent& /*event*/) { isDraggingAnyKey_ = true; }

void KeyboardButton::OnDrag(Engine::PointerEvent& /*event*/) { isDraggingAnyKey_ = true; }

void KeyboardButton::OnPointerEnter(Engine::PointerEvent& /*event*/) {
  isColliding_ = true;
  // A finger already down makes this key pressed though it went down elsewhere; a mere hover does
  // not.
  if (isPressed_ || isDraggingAnyKey_) {
    isPressed_ = true;
    ShowHover(true);
  }
}

void KeyboardButton::OnPointerExit(Engine::PointerEvent& /*event*/) {
  isPressed_ = false;
  isColliding_ = false;
  ShowHover(false);
}

void KeyboardButton::OnPointerUp(Engine::PointerEvent& /*event*/) {
  if (isColliding_ && (isPressed_ || isDraggingAnyKey_)) {
    // Both flags are cleared first so that a drag end for the same lift does not tap again, as
    // when a slide goes from A to B and back to A.
    isPressed_ = false;
    isDraggingAnyKey_ = false;
    Tap(true);
  }
  ShowHover(false);
}

void KeyboardButton::OnEndDrag(Engine::PointerEvent& /*event*/) {
  // Raised before the flag is cleared because the receivers still test it.
  OnAnyDragEnded().Raise();
  isDraggingAnyKey_ = false;
}

void KeyboardButton::HandleAnyDragEnded() {
  if (KeyType != KeyboardKeyType::Letter) return;
  if (isColliding_ && (isPressed_ || isDraggingAnyKey_)) {
    isPressed_ = false;
    Tap(true);
  }
  ShowHover(false);
}

void KeyboardButton::OnClick() { Tap(false); }

void KeyboardButton::Tap(bool withSound) {
  if (onTap_) onTap_(*this);
  if (withSound) {
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("ConnectPop1");
  }
  if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(HapticsExpression::ImpactLight);
}

void KeyboardButton::ShowHover(bool shown) {
  if (HoverContainer) HoverContainer->SetActive(shown);
}

}  // namespace Vevidu::Game
