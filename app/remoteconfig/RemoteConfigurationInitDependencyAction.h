#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Platform::AppPlatform {
class FirebaseRemoteConfig;
}

namespace Vevidu::Game {

class RemoteConfigurationManager;
class StartupContext;

// Makes the run's remote configuration and global experiment managers and
// starts loading them without waiting: the step completes at once. A load
// that answers false later still ends the start-up while the run goes on;
// once the run has ended it is only logged and counted.
class RemoteConfigurationInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* RemoteConfigurationFailedMessage = "Failed to initialize remote configuration";
  static constexpr const char* GlobalExperimentsFailedMessage = "Failed to initialize global experiment manager";

  // How the manager is loaded; unset, its own Init.
  using InitRemote = std::function<Engine::Task<bool>(RemoteConfigurationManager& manager)>;

  RemoteConfigurationInitDependencyAction(StartupContext& context, Platform::AppPlatform::FirebaseRemoteConfig& sdk,
                                          InitRemote initRemote = {});
  explicit RemoteConfigurationInitDependencyAction(StartupContext& context);

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_remote_configuration".
  std::string GetDescription() override;

  // The load that runs after completion, awaited by tests that end it.
  const Engine::Task<void>& Loading() const { return loading_; }

 private:
  Engine::Task<void> InitAsync();

  StartupContext& context_;
  Platform::AppPlatform::FirebaseRemoteConfig& sdk_;
  InitRemote initRemote_;
  Engine::Task<void> loading_;
};

}  // namespace Vevidu::Game
