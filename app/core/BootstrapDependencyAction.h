#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class AppServices;

// The root of the start-up graph: starts the crash reporter, fills the hubs
// through the app's services and early-initialises localization and fonts so
// that the loading screen can show localized text. A failed early init fails
// the step with a restart; the step still reports completion afterwards.
class BootstrapDependencyAction : public BaseDependencyAction {
 public:
  // Each answers whether it is ready.
  using EarlyInitLocalization = std::function<Engine::Task<bool>(const std::filesystem::path& persistentDataPath)>;
  using EarlyInitFonts = std::function<Engine::Task<bool>(const std::string& locale)>;

  explicit BootstrapDependencyAction(AppServices& services);
  BootstrapDependencyAction(AppServices& services, EarlyInitLocalization localization, EarlyInitFonts fonts);

  Engine::Task<void> Execute() override;
  // Empty: no localized text exists yet.
  std::string GetDescription() override { return {}; }

  // True until the first boot of the process has run.
  static bool IsInitialAppLoad();
  static void SetIsInitialAppLoad(bool initial);

 private:
  AppServices& services_;
  EarlyInitLocalization localization_;
  EarlyInitFonts fonts_;
};

}  // namespace Vevidu::Game
