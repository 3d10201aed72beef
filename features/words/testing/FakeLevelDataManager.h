#pragma once

#include <map>
#include <optional>
#include <string>

#include "features/words/ILevelDataManager.h"

namespace Vevidu::Game::Testing {

// Level data held in memory, every load answered at once; use it where a
// test needs levels at hand without files or a server.
class FakeLevelDataManager : public ILevelDataManager {
 public:
  std::map<std::string, game::WordLevelComponent> Levels;
  int Updates = 0;

  Engine::Task<bool> Init(std::int32_t) override { return Engine::Task<bool>::FromResult(true); }
  Engine::Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override {
    return Engine::Task<std::optional<game::WordLevelComponent>>::FromResult(LoadLevelImmediate(levelId));
  }
  std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override {
    const auto found = Levels.find(levelId);
    if (found == Levels.end()) return std::nullopt;
    return found->second;
  }
  bool HasLevelCached(const std::string& levelId) override { return Levels.count(levelId) > 0; }
  void Update() override { ++Updates; }
};

}  // namespace Vevidu::Game::Testing
