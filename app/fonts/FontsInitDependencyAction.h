#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class FontManager;

// Loads the font pack of the player's preferred locale.
class FontsInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* InitFailedMessage = "Failed to initialize fonts";

  explicit FontsInitDependencyAction(FontManager& fonts) : fonts_(fonts) {}

  Engine::Task<void> Execute() override;
  // Bootstrap and the localization step.
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_fonts".
  std::string GetDescription() override;

 private:
  FontManager& fonts_;
};

}  // namespace Vevidu::Game
