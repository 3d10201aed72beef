/*
 * Keeps the single process-wide hooks object, built on first use.
 */
#include "features/softprompts/SoftPromptHooks.h"

namespace Vevidu::Game {

SoftPromptHooks& SoftPromptHooks::Installed() {
  static SoftPromptHooks hooks;
  return hooks;
}

}  // namespace Vevidu::Game
