#include "ui/core/UXHighlightableElement.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void UXHighlightableElement::Register() {
  if (IsRegistered) return;
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  ui->RegisterHighlightableElement(*this);
  // An element whose key is given later in code files nothing now, so a later
  // Register must still go through.
  IsRegistered = !HighlightKey.empty();
}

void UXHighlightableElement::UnRegister() {
  if (!IsRegistered) return;
  IsRegistered = false;
  if (UIManager* ui = UIManager::Installed()) ui->UnregisterHighlightableElement(*this);
}

void UXHighlightableElement::ChangeKey(std::string key) {
  // Registered under the old key, the element would stay filed there until destroyed.
  if (key != HighlightKey) UnRegister();
  HighlightKey = std::move(key);
  if (!HighlightKey.empty()) Register();
}

void UXHighlightableElement::RegisterOrWait() {
  if (UIManager::Installed() == nullptr) {
    RegisterNeeded = true;
    return;
  }
  Register();
}

void UXHighlightableElement::OnCreate() {
  rect_ = &GetNode().Rect();
  if (RegisterOnStart) RegisterOrWait();
}

void UXHighlightableElement::OnEnable() {
  if (RegisterOnEnable) RegisterOrWait();
}

void UXHighlightableElement::OnUpdate() {
  if (!RegisterNeeded || UIManager::Installed() == nullptr) return;
  Register();
  RegisterNeeded = false;
}

void UXHighlightableElement::OnDisable() {
  if (RegisterOnDisable) UnRegister();
}

void UXHighlightableElement::OnDestroy() {
  if (RegisterOnDestroy) UnRegister();
}

}  // namespace Vevidu::Game
