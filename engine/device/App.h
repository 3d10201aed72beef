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

  // Device facts the system gives beside DeviceInfo. Desktop stand-ins: API
  // level 0 (not Android); a random 128-bit id in 32 hex digits, made once
  // and kept in the data directory ("device_id"); no advertising id.
  static int ApiLevel();
  static std::string DeviceUniqueId();
  static std::optional<std::string> AdvertisingId();

  // The app's alternate icon by name; none is the primary icon. Recorded
  // only: a desktop shows no icon change.
  static std::optional<std::string> AlternateIcon();
  static void SetAlternateIcon(std::optional<std::string> name);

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
  static void SetApiLevel(int level);
  static void SetDeviceUniqueId(std::optional<std::string> id);
  static void SetAdvertisingId(std::optional<std::string> id);
  static void Reset();
};

}  // namespace Engine
