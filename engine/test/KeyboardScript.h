#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/ScreenKeyboard.h"

namespace Engine {

// A test's hands on the screen keyboard: what the player types into the
// keyboard that has the focus, and how they close it. Each does nothing
// when no keyboard is open.
class KeyboardScript {
 public:
  bool IsOpen() const { return ScreenKeyboard::Current() != nullptr; }
  std::shared_ptr<ScreenKeyboard> Current() const { return ScreenKeyboard::Current(); }

  void Type(std::string_view utf8) const {
    if (auto k = Current()) k->Type(utf8);
  }
  void Backspace() const {
    if (auto k = Current()) k->Backspace();
  }
  void PressDone() const {
    if (auto k = Current()) k->PressDone();
  }
  void Cancel() const {
    if (auto k = Current()) k->Cancel();
  }
  // The player puts the keyboard away without its buttons (it loses the focus).
  void Dismiss() const {
    if (auto k = Current()) k->LoseFocus();
  }
};

}  // namespace Engine
