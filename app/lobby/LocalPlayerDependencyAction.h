#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class AppServices;

// Starts local play once the content is open: the player's saved record is
// loaded from the data directory, or a new player is made, and becomes the
// current player. Fails with a restart when the record cannot be read.
class LocalPlayerDependencyAction : public BaseDependencyAction {
 public:
  explicit LocalPlayerDependencyAction(AppServices& services) : services_(services) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The content step's text: the player is loaded in the same moment.
  std::string GetDescription() override;

 private:
  AppServices& services_;
};

}  // namespace Vevidu::Game
