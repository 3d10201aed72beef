#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class FontManager;

// Loads the font pack of the player's preferred locale.
class FontsInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* InitFailedMessage = "Failed to initialize fonts";

  // The manager of this boot, made by the bootstrap step after the graph is built; null fails the step.
  using ManagerSource = std::function<FontManager*()>;

  explicit FontsInitDependencyAction(FontManager& fonts) : source_([&fonts] { return &fonts; }) {}
  explicit FontsInitDependencyAction(ManagerSource source) : source_(std::move(source)) {}

  Engine::Task<void> Execute() override;
  // Bootstrap and the localization step.
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_fonts".
  std::string GetDescription() override;

 private:
  ManagerSource source_;
};

}  // namespace Vevidu::Game
