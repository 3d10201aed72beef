#pragma once

#include <memory>

namespace Vevidu::Game {

// The five-finger gesture of the main game object that opens the developer
// settings in non-release builds, one dialog at a time.
class DevPopupGesture {
 public:
  static constexpr int TouchesToOpen = 5;

  // Once a frame, outside the panic state. True when it opened the dialog.
  bool TryOpenDevPopup(int touchCount, bool isReleaseBuild);
  bool DialogOpen() const { return *open_; }

 private:
  // Shared with the dialog's closed handler, which may outlive this object.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};

}  // namespace Vevidu::Game
