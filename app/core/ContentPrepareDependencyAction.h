#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Makes the feature manager and indexes the content's feature templates
// for the loaded player.
class ContentPrepareDependencyAction : public BaseDependencyAction {
 public:
  explicit ContentPrepareDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_content_prepare".
  std::string GetDescription() override;

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
