#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/device/DeviceInfo.h"

namespace Engine {

// The application and what it knows of its device: facts read from the
// system (tests may replace them), life-cycle signals, quitting and opening
// a URL outside the game.
class App {
 public:
  static DeviceInfo Device();
  // Preferred locales, most preferred first, as "en-US"; never empty.
  static std::vector<std::string> PreferredLocales();
  static std::string SystemLanguage();  // "en"
  static std::string SystemRegion();    // "US"; empty when unknown
  static NetworkReachability Reachability();
  static std::string PlatformName();
  static std::string Identifier();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Hands the URL to the system (its browser or the app that handles it).
  static void OpenUrl(std::string_view url);
  // Asks the frame loop to stop after this frame.
  static void Quit();
  static bool IsQuitRequested();

  // true on pause, false on resume.
  static Signal<bool>& Paused();
  static Signal<>& Quitting();
  static Signal<>& LowMemory();

  // Replacements for tests and configuration; a reset goes back to the system's.
  static void SetDevice(std::optional<DeviceInfo> device);
  static void SetPreferredLocales(std::optional<std::vector<std::string>> locales);
  static void SetReachability(std::optional<NetworkReachability> reachability);
  static void SetPlatformName(std::string name);
  static void SetIdentifier(std::string identifier);
  static void SetUrlOpener(std::function<void(std::string_view)> opener);
  static void Reset();
};

}  // namespace Engine
