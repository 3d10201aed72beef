#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/minigames/content_words.pb.h"

namespace Vevidu::Game {

// Where the word levels' data files come from, by level id (a level
// reference's `referenced_level_id`). Main thread only; every miss is an
// empty answer, never a fault.
class ILevelDataManager {
 public:
  virtual ~ILevelDataManager() = default;
  // Always already completed with true.
  virtual Engine::Task<bool> Init(std::int32_t globalDataVersion) = 0;
  virtual Engine::Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) = 0;
  // What is at hand now, without any download.
  virtual std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) = 0;
  virtual bool HasLevelCached(const std::string& levelId) = 0;
  // Once per frame.
  virtual void Update() = 0;
};

}  // namespace Vevidu::Game
