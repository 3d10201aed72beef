#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace Engine {

// The engine's own small locale registry: the locale codes the game's text
// catalogue offers and the one selected. It starts uninitialised; whoever
// knows the catalogue initialises it, and flows that select a locale wait
// for that first. Main thread only.
class EngineLocales {
 public:
  // Finishes once the registry is initialised (at once when it already is).
  static Task<> Initialized();
  static bool IsInitialized();
  // Sets the available codes ("en-US" form) and selects `selected` when it is one of them.
  static void Initialize(std::vector<std::string> available, std::string_view selected = {});

  static const std::vector<std::string>& Available();
  // Selects the locale of that code; false, leaving the selection as it was, when none has it.
  static bool Select(std::string_view code);
  // The selected code; empty before any selection.
  static const std::string& Selected();

  // Uninitialised, nothing available; flows still waiting are dropped.
  static void Reset();
};

}  // namespace Engine
