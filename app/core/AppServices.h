#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "game/events/events_view.pb.h"

namespace Platform::Attribution {
class AdjustSdk;
}
namespace Platform::Crash {
class BugSnagManager;
}

namespace Platform::Store {
class StandInStore;
struct StandInStoreSettings;
}  // namespace Platform::Store

namespace Vevidu::Game {

class AdjustManager;
class AnalyticsManager;
class AssetManager;
class BugSnagManager;
class DummyS3Manager;
struct SceneBindings;
class FontManager;
class IIAPManager;
class LocalizationManager;
class LocalPlay;
class TimeManager;
class ViewEventBus;

// Owns the managers of one boot and installs them in the process's hubs (the
// service locator, the game state, the localized-text lookup and the update
// scheduler). Bootstrap makes a new set and fills every slot it owns;
// TearDown empties what the set filled before the set goes, so nothing of a
// torn-down boot stays reachable and none of its subscriptions fires again.
// Slots of managers that do not exist yet stay empty. The defaults the
// locator makes once per process (requirements, grants, levels, conversion)
// are put back, not remade. Main thread only.
class AppServices {
 public:
  AppServices();
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The boot scene's canvases: with them Bootstrap also installs the UI
  // manager, the preferences, the sound and the haptics. Not owned; they
  // must outlive the services.
  void SetSceneBindings(const SceneBindings* bindings) { bindings_ = bindings; }

  // The crash reporter comes first, so the rest of the boot leaves breadcrumbs.
  void InstallCrashReporter();
  void Bootstrap();
  // Safe to call twice and before any Bootstrap.
  void TearDown();

  // Makes the localization manager, installs it behind the localized-text
  // lookup and early-initializes it from the data directory's cache or the
  // baked System sheet, so the loading screen speaks the player's language.
  // False when the data directory cannot be made.
  Engine::Task<bool> EarlyInitLocalization(std::filesystem::path persistentDataPath);
  // Null before the early localization of this boot.
  LocalizationManager* Localization() const;
  // This boot's font manager, early-initialized with the stored locale.
  Engine::Task<bool> EarlyInitFonts(std::string locale);
  // Null before Bootstrap.
  FontManager* Fonts() const;

  // Changes how the stand-in store of the next Bootstrap answers (tests of a hanging store).
  std::function<void(Platform::Store::StandInStoreSettings&)> AdjustStandInStore;

  bool IsInstalled() const { return installed_ != nullptr; }
  TimeManager* Time() const;
  ViewEventBus* ViewEvents() const;

  // Local play over the data directory, replacing this boot's earlier one;
  // saved and torn down with the rest. Null before Bootstrap.
  LocalPlay* StartLocalPlay(const std::filesystem::path& dataDirectory);
  LocalPlay* Local() const;
  // Saves and ends this boot's local play: before the storage client its
  // player uploads through goes.
  void EndLocalPlay();

 private:
  struct Installed;

  void InstallDevice(Installed& made);
  void InstallAttribution();
  void InstallStore(Installed& made);
  void InstallAnalytics();
  // The text helpers read the player's locale preference and the game clock; TearDown puts their defaults back.
  void InstallTextEnvironment();
  void TearDownInstalled();
  void Subscribe();
  void Unsubscribe();
  void OnRemoteConfigUpdated(const game::ViewEvent& viewEvent);

  const SceneBindings* bindings_ = nullptr;
  std::unique_ptr<Installed> installed_;
  // The crash reporter's SDK and the game's reporting over it, remade by each boot's first step.
  std::unique_ptr<Platform::Crash::BugSnagManager> crashSdk_;
  std::unique_ptr<BugSnagManager> crashReporter_;
  // Started once per process, as the attribution SDK allows.
  std::unique_ptr<Platform::Attribution::AdjustSdk> attributionSdk_;
  std::unique_ptr<AdjustManager> attribution_;
  // Lives as long as the services: its samplers keep what they loaded, and
  // the product-analytics SDK is set up once.
  std::unique_ptr<AnalyticsManager> analytics_;
};

}  // namespace Vevidu::Game
