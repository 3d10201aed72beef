#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class ILocalizationManager;

// Loads the texts of the player's locale: the compiled set through the
// content manifest, or the baked sheets when it cannot be had.
class LocalizationInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* InitFailedMessage = "Failed to initialize localization";

  explicit LocalizationInitDependencyAction(ILocalizationManager& manager) : manager_(manager) {}

  Engine::Task<void> Execute() override;
  // The manifest; the identify and remote-configuration steps join once they exist.
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_localization".
  std::string GetDescription() override;

 private:
  ILocalizationManager& manager_;
};

}  // namespace Vevidu::Game
