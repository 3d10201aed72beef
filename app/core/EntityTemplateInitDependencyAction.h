#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Brings the content pack of the manifest's version onto the device and opens
// it as the game's content library, in the global template slot. The global
// tuning is looked up once so that it is ready for the first reader.
class EntityTemplateInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* InitFailedMessage = "Failed to initialize content library";

  explicit EntityTemplateInitDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_entity_template".
  std::string GetDescription() override;

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
