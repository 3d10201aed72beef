/*
 * Turns a panic solution into text through a switch over the named values.
 */
#include "player/pipeline/PanicSolution.h"

namespace Vevidu::Game {

std::string PanicSolutionName(PanicSolution solution) {
  switch (solution) {
    case PanicSolution::Unknown: return "Unknown";
    case PanicSolution::None: return "None";
    case PanicSolution::Update: return "Update";
    case PanicSolution::Restart: return "Restart";
    case PanicSolution::AppDown: return "AppDown";
  }
  // Reached by values that no case names, so 7 cast to the enum gives "7".
  return std::to_string(static_cast<int>(solution));
}

}  // namespace Vevidu::Game
