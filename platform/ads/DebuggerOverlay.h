#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Platform::Ads {

// The placeholder of the mediation and creative debuggers in the game
// window: a panel over everything with a title, a few lines of what the
// stand-in knows, and Close.
class DebuggerOverlay {
 public:
  static constexpr const char* RootName = "StandInAdDebugger";

  DebuggerOverlay(const std::string& title, const std::vector<std::string>& lines);
  ~DebuggerOverlay();
  DebuggerOverlay(const DebuggerOverlay&) = delete;
  DebuggerOverlay& operator=(const DebuggerOverlay&) = delete;

  bool IsOpen() const { return root_.Get() != nullptr; }

 private:
  Engine::Ref<Engine::Node> root_;
  std::vector<Engine::Subscription> clicks_;
};

}  // namespace Platform::Ads
