/*
 * Brings up the base of the boot in a fixed order: logging, crash reporting, the services, then
 * two awaited early inits for localization and fonts. The early inits are injected callables: the
 * short constructor binds them to the app's services, the long one takes them from the caller. A
 * process-wide flag shared by all instances marks the first boot, so that a later run does not
 * count another application start unless the flag is set again.
 */
#include "app/core/BootstrapDependencyAction.h"

#include <utility>

#include "app/core/AppServices.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "common/hub/ServiceLocator.h"
#include "engine/device/Files.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/ports/IStats.h"

namespace Vevidu::Game {

namespace {

// Returns a reference so that Execute and the setter write the same flag. The local static is
// initialised on first use, which keeps it independent of the order of other statics.
bool& InitialAppLoad() {
  static bool initial = true;
  return initial;
}

std::string StoredLocale() {
  const auto* preferences = ServiceLocator::Preferences();
  return preferences != nullptr ? preferences->Locale() : std::string("en-US");
}

}  // namespace

// The lambdas hold the services by reference, so the services must outlive the step.
BootstrapDependencyAction::BootstrapDependencyAction(AppServices& services)
    : BootstrapDependencyAction(
          services, [&services](const std::filesystem::path& path) { return services.EarlyInitLocalization(path); },
          [&services](const std::string& locale) { return services.EarlyInitFonts(locale); }) {}

BootstrapDependencyAction::BootstrapDependencyAction(AppServices& services, EarlyInitLocalization localization,
                                                     EarlyInitFonts fonts)
    : services_(services), localization_(std::move(localization)), fonts_(std::move(fonts)) {}

bool BootstrapDependencyAction::IsInitialAppLoad() { return InitialAppLoad(); }

void BootstrapDependencyAction::SetIsInitialAppLoad(bool initial) { InitialAppLoad() = initial; }

Engine::Task<void> BootstrapDependencyAction::Execute() {
  // The build environment is loaded before the boot starts.
  LoggingConfigurationManager::EarlyConfigure();
  LoggingConfigurationManager::ConfigureLogging();
  services_.InstallCrashReporter();
  services_.Bootstrap();
  // The flag is cleared before the stats lookup, so a first boot without stats still uses up its
  // one count.
  if (InitialAppLoad()) {
    InitialAppLoad() = false;
    if (auto* stats = ServiceLocator::Stats()) stats->Count(StatsAction::application_start, {});
  }
  // A false answer does not leave the coroutine: the fonts are still tried afterwards.
  if (!co_await localization_(Engine::Files::PersistentDataPath())) {
    OnFailed("Failed to early initialize localization manager", PanicSolution::Restart);
  }
  if (!co_await fonts_(StoredLocale())) OnFailed("Failed to early initialize font manager", PanicSolution::Restart);
  OnComplete();
}

}  // namespace Vevidu::Game
