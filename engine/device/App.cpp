/*
 * Answers questions about the device and the application from one process-wide state. Device
 * facts, locales and the unique id are read on first request and then cached, while reachability
 * follows the system until a value is set. The setters write to that same state, so an injected
 * value is what the getters return from then on, and a reset empties it so that the system is read
 * afresh. The life-cycle signals are kept apart from it.
 */
#include "engine/device/App.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Engine {

namespace {

// An empty optional means "not read yet" for `device`, `locales` and `uniqueId`, "ask the system"
// for `reachability`, and "none" for `advertisingId` and `alternateIcon`.
struct AppState {
  std::optional<DeviceInfo> device;
  std::optional<std::vector<std::string>> locales;
  std::optional<NetworkReachability> reachability;
  std::string platformName = "Android";
  std::string identifier = "com.vevidu.pellmora";
  int targetFrameRate = 60;
  bool quitRequested = false;
  std::function<void(std::string_view)> urlOpener;
  int apiLevel = 0;
  std::optional<std::string> uniqueId;
  std::optional<std::string> advertisingId;
  std::optional<std::string> alternateIcon;
};

AppState& State() {
  static AppState state;
  return state;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test.
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      // In "model name : Foo 3" one space follows the colon, so skipping two characters starts the
      // result at "Foo 3".
      if (colon != std::string::npos) return line.substr(colon + 2);
    }
  }
  return {};
}

int CpuMHz() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu MHz", 0) == 0) {
      const auto colon = line.find(':');
      // `stod` skips the leading space and the cast drops the fraction: " 2400.75" gives 2400.
      if (colon != std::string::npos) return static_cast<int>(std::stod(line.substr(colon + 1)));
    }
  }
  return 0;
}

DeviceInfo ReadDevice() {
  DeviceInfo info;
  utsname name{};
  if (uname(&name) == 0) {
    info.operatingSystem = std::string(name.sysname) + " " + name.release;
    info.model = name.machine;
    if (const std::string cpu = CpuModel(); !cpu.empty()) info.model.append(" ").append(cpu);
  }
  info.processorCount = SDL_GetCPUCount();
  info.processorFrequencyMHz = CpuMHz();
  info.systemMemoryMB = SDL_GetSystemRAM();
  return info;
}

std::vector<std::string> ReadLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The array ends with an entry whose language is null. The country may be null as well, and
    // then the language stands alone, as "fr" instead of "fr-FR".
    for (SDL_Locale* l = locales; l->language; ++l) {
      out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : std::string()));
    }
    SDL_free(locales);
  }
  // The list must never be empty, because SystemLanguage and SystemRegion call `front()` on it
  // unchecked.
  if (out.empty()) out.push_back("en-US");
  return out;
}

NetworkReachability ReadReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface without an address has a null `ifa_addr`. Loopback is left out since it is up
    // even on a device with no network.
    if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
      up = true;
    }
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

constexpr std::size_t kUniqueIdDigits = 32;

bool IsUniqueId(std::string_view text) {
  // The predicate takes `unsigned char` because the cctype functions are undefined for negative
  // values. Only 0-9 and a-f pass, the form NewUniqueId writes.
  return text.size() == kUniqueIdDigits &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::string NewUniqueId() {
  std::random_device device;
  std::string id;
  // Four 32-bit draws give eight digits each. The zero padding keeps the length fixed: a draw of
  // 0x1f becomes "0000001f", and without it IsUniqueId would reject the id when it is read back.
  for (std::size_t i = 0; i < kUniqueIdDigits / 8; ++i) id += fmt::format("{:08x}", device());
  return id;
}

// The id kept under the data directory, made on first use; memory only without one.
std::string ReadOrMakeUniqueId() {
  if (Files::PersistentDataPath().empty()) return NewUniqueId();
  const auto file = Files::DataPath("device_id");
  // A stored text of the wrong form is treated like a missing file: a new id is made and written
  // over it.
  if (auto stored = Files::ReadAllText(file); stored && IsUniqueId(*stored)) return *stored;
  std::string id = NewUniqueId();
  const std::vector<std::uint8_t> bytes(id.begin(), id.end());
  // A failed write only warns. The id is still returned and DeviceUniqueId caches it, so it stays
  // the same until the state is reset.
  if (!Files::WriteAllBytesAtomically(file, bytes)) {
    Logger::Get("Engine.App").Warn("The device id could not be kept in " + file.string());
  }
  return id;
}

}  // namespace

DeviceInfo App::Device() {
  if (!State().device) State().device = ReadDevice();
  return *State().device;
}

std::vector<std::string> App::PreferredLocales() {
  if (!State().locales) State().locales = ReadLocales();
  return *State().locales;
}

std::string App::SystemLanguage() {
  const std::string first = PreferredLocales().front();
  // Without a dash `find` gives npos and the whole code is the language: both "en-US" and "en"
  // give "en".
  return first.substr(0, first.find('-'));
}

std::string App::SystemRegion() {
  const std::string first = PreferredLocales().front();
  const auto dash = first.find('-');
  return dash == std::string::npos ? std::string() : first.substr(dash + 1);
}

NetworkReachability App::Reachability() { return State().reachability.value_or(ReadReachability()); }
std::string App::PlatformName() { return State().platformName; }
std::string App::Identifier() { return State().identifier; }
int App::TargetFrameRate() { return State().targetFrameRate; }
void App::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void App::OpenUrl(std::string_view url) {
  if (State().urlOpener) return State().urlOpener(url);
  // A string_view need not end in a null character, which the C call below requires.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    Logger::Get("Engine.App").Warn("The URL could not be opened: " + text + " (" + SDL_GetError() + ")");
  }
}

void App::Quit() {
  if (State().quitRequested) return;
  State().quitRequested = true;
}
bool App::IsQuitRequested() { return State().quitRequested; }

int App::ApiLevel() { return State().apiLevel; }

std::string App::DeviceUniqueId() {
  if (!State().uniqueId) State().uniqueId = ReadOrMakeUniqueId();
  return *State().uniqueId;
}

std::optional<std::string> App::AdvertisingId() { return State().advertisingId; }

std::optional<std::string> App::AlternateIcon() { return State().alternateIcon; }
void App::SetAlternateIcon(std::optional<std::string> name) { State().alternateIcon = std::move(name); }

Signal<bool>& App::Paused() {
  static Signal<bool> signal;
  return signal;
}
Signal<>& App::Quitting() {
  static Signal<> signal;
  return signal;
}
Signal<>& App::LowMemory() {
  static Signal<> signal;
  return signal;
}

void App::SetDevice(std::optional<DeviceInfo> device) { State().device = std::move(device); }
void App::SetPreferredLocales(std::optional<std::vector<std::string>> locales) {
  // An empty list would break the `front()` calls, so it becomes "en-US"; nullopt instead makes
  // the next PreferredLocales read the system again.
  if (locales && locales->empty()) locales->push_back("en-US");
  State().locales = std::move(locales);
}
void App::SetReachability(std::optional<NetworkReachability> reachability) { State().reachability = reachability; }
void App::SetPlatformName(std::string name) { State().platformName = std::move(name); }
void App::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
void App::SetUrlOpener(std::function<void(std::string_view)> opener) { State().urlOpener = std::move(opener); }
void App::SetApiLevel(int level) { State().apiLevel = level; }
void App::SetDeviceUniqueId(std::optional<std::string> id) { State().uniqueId = std::move(id); }
void App::SetAdvertisingId(std::optional<std::string> id) { State().advertisingId = std::move(id); }
// Signals are statics of their own functions, so their subscriptions outlive this.
void App::Reset() { State() = AppState(); }

}  // namespace Engine
