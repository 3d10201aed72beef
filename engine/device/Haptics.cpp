/*
 * Plays presets as rumbles on SDL's haptic device 0, which is opened on the first play. Play logs
 * the preset and then asks Device for the handle; one shared state holds the log, the handle and
 * whether the search was made. A failed search is remembered as well, so later plays do not search
 * again until Reset.
 */
#include "engine/device/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Logger.h"

namespace Engine {

namespace {

struct Rumble {
  float strength;  // 0 to 1
  Uint32 milliseconds;
};

// Ticks and impacts are one short pulse of rising strength; notifications a little longer.
Rumble RumbleOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0.2f, 10};
    case HapticPreset::LightImpact: return {0.3f, 20};
    case HapticPreset::MediumImpact: return {0.5f, 30};
    case HapticPreset::HeavyImpact: return {0.8f, 40};
    case HapticPreset::Success: return {0.5f, 60};
    case HapticPreset::Warning: return {0.6f, 80};
    case HapticPreset::Failure: return {0.8f, 100};
  }
  return {0, 0};
}

struct State {
  std::vector<HapticPreset> log;
  SDL_Haptic* device = nullptr;
  bool looked = false;
};

State& Shared() {
  static State state;
  return state;
}

Logger& Log() { return Logger::Get("Engine.Haptics"); }

SDL_Haptic* Device() {
  State& state = Shared();
  if (state.looked) return state.device;
  // Set before the search, so that the early returns below count as the one attempt too.
  state.looked = true;
  if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log().Debug(std::string("No haptics: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_NumHaptics() <= 0) {
    Log().Debug("No haptic device");
    return nullptr;
  }
  state.device = SDL_HapticOpen(0);
  // A device may open and still be unable to rumble. It is closed then, so a handle that is not
  // null is ready to play.
  if (state.device && SDL_HapticRumbleInit(state.device) != 0) {
    Log().Debug(std::string("The haptic device cannot rumble: ") + SDL_GetError());
    SDL_HapticClose(state.device);
    state.device = nullptr;
  }
  return state.device;
}

}  // namespace

void Haptics::Play(HapticPreset preset) {
  // Logged before the device is asked for, so the log also fills on a machine without one.
  Shared().log.push_back(preset);
  if (SDL_Haptic* device = Device()) {
    const Rumble rumble = RumbleOf(preset);
    SDL_HapticRumblePlay(device, rumble.strength, rumble.milliseconds);
  }
}

const std::vector<HapticPreset>& Haptics::Log() { return Shared().log; }

void Haptics::Reset() {
  State& state = Shared();
  state.log.clear();
  // Closed before the pointer is cleared, as the state holds the handle that Device opened.
  if (state.device) SDL_HapticClose(state.device);
  state.device = nullptr;
  state.looked = false;
}

}  // namespace Engine
