#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class AppServices;

// Installs local play right after the bootstrap: the match commands, the
// match-play service and the simulation manager that the identify step then
// loads the identified player into, with its cloud save. Queue it before the
// identify step, so it runs first.
class LocalPlayerDependencyAction : public BaseDependencyAction {
 public:
  explicit LocalPlayerDependencyAction(AppServices& services) : services_(services) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The bootstrap's text: nothing waits on the network here.
  std::string GetDescription() override { return {}; }

 private:
  AppServices& services_;
};

}  // namespace Vevidu::Game
