#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Brings the content manifest that this app version needs onto the device
// (from its cache or the content host) and puts it in the manifest slot.
class ManifestLoadDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* LoadFailedMessage = "Failed to load manifest";

  explicit ManifestLoadDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_load_manifest".
  std::string GetDescription() override;

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
