#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "features/words/ILevelDataManager.h"

namespace Vevidu::Game {

// Word level files read straight from the authoring folder beside the
// application's data folder, without versions or downloads. Meant for
// content authors: read and parse errors are not caught.
class EditorLevelDataManager : public ILevelDataManager {
 public:
  static constexpr int LoadDelayMilliseconds = 100;

  explicit EditorLevelDataManager(std::filesystem::path applicationDataPath);

  Engine::Task<bool> Init(std::int32_t levelDataVersion) override;
  Engine::Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override;
  std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override;
  bool HasLevelCached(const std::string&) override { return true; }
  void Update() override {}

  const std::filesystem::path& SourcePath() const { return sourcePath_; }

 private:
  std::string ReadLevelText(const std::string& levelId) const;
  static game::WordLevelComponent Parse(const std::string& levelId, const std::string& text);

  std::filesystem::path applicationDataPath_;
  std::filesystem::path sourcePath_;
};

}  // namespace Vevidu::Game
