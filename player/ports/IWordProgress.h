#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The player's word progress, as far as requirements read it: the completion
// tests over the stage and level maps that the word progress of the player
// builds when the player is initialised.
class IWordProgress {
 public:
  virtual ~IWordProgress() = default;
  virtual bool IsLevelCompleted(std::int32_t levelEntityTemplateId) = 0;
  virtual bool IsStageCompleted(std::int32_t stageEntityTemplateId) = 0;
};

}  // namespace Vevidu::Game
