/*
 * Holds the one DevToolsReach of the process, created on first use.
 */
#include "features/devtools/DevToolsReach.h"

namespace Vevidu::Game {

DevToolsReach& DevToolsReach::Get() {
  static DevToolsReach reach;
  return reach;
}

}  // namespace Vevidu::Game
