/*
 * Starts SDL video on demand, picking the offscreen driver when no display is announced.
 */
#include "engine/render/SdlSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Logger.h"

namespace Engine {

bool SdlSystem::HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

bool SdlSystem::EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // SDL reads this while initialising, so it is set first; a driver already chosen in the
  // environment wins.
  if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Logger::Get("Engine.SdlSystem").Error(std::string("SDL video did not start: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine
