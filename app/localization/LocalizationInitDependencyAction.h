#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class ILocalizationManager;

// Loads the texts of the player's locale: the compiled set through the
// content manifest, or the baked sheets when it cannot be had.
class LocalizationInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* InitFailedMessage = "Failed to initialize localization";

  // The manager of this boot, made by the bootstrap step after the graph is built; null fails the step.
  using ManagerSource = std::function<ILocalizationManager*()>;

  explicit LocalizationInitDependencyAction(ILocalizationManager& manager) : source_([&manager] { return &manager; }) {}
  explicit LocalizationInitDependencyAction(ManagerSource source) : source_(std::move(source)) {}

  Engine::Task<void> Execute() override;
  // The identify step (the player's locale), the manifest and remote configuration.
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_localization".
  std::string GetDescription() override;

 private:
  ManagerSource source_;
  // A restart frees this step, with its run, while the manager's download is out.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
