/*
 * Loads word levels by reading a JSON file per level and parsing it into a level message. Init
 * fixes the source folder and must run before a load, since the file paths are built from it. Both
 * loads share ReadLevelText and Parse, and differ in that the asynchronous one waits between the
 * two.
 */
#include "features/words/EditorLevelDataManager.h"

#include <google/protobuf/util/json_util.h>

#include <stdexcept>

#include "engine/device/Files.h"
#include "features/words/LevelDataManager.h"
#include "features/words/WordContent.h"

namespace Vevidu::Game {

EditorLevelDataManager::EditorLevelDataManager(std::filesystem::path applicationDataPath)
    : applicationDataPath_(std::move(applicationDataPath)) {}

// The version is ignored. The folder lies three levels above the data path, under LevelData and
// the data set's name.
Engine::Task<bool> EditorLevelDataManager::Init(std::int32_t) {
  sourcePath_ = applicationDataPath_ / ".." / ".." / ".." / "LevelData" / LevelDataManager::LevelDataSet;
  return Engine::Task<bool>::FromResult(true);
}

std::string EditorLevelDataManager::ReadLevelText(const std::string& levelId) const {
  const auto file = sourcePath_ / (WordLevelComponent::WordLevelToName(levelId) + ".json");
  std::optional<std::string> text = Engine::Files::ReadAllText(file);
  if (!text) throw std::runtime_error("Could not read " + file.string());
  return *text;
}

game::WordLevelComponent EditorLevelDataManager::Parse(const std::string& levelId, const std::string& text) {
  game::WordLevelComponent level;
  const auto status = google::protobuf::util::JsonStringToMessage(text, &level);
  if (!status.ok()) throw std::runtime_error("Level " + levelId + " does not parse: " + std::string(status.message()));
  return level;
}

// The result always holds a level, because a missing file or bad JSON throws and does not give an
// empty optional.
std::optional<game::WordLevelComponent> EditorLevelDataManager::LoadLevelImmediate(const std::string& levelId) {
  return Parse(levelId, ReadLevelText(levelId));
}

// The id is taken by value because it is needed again after the delay, when a caller's string
// could be gone.
Engine::Task<std::optional<game::WordLevelComponent>> EditorLevelDataManager::LoadLevelAsync(std::string levelId) {
  const std::string text = ReadLevelText(levelId);
  co_await Engine::Delay(LoadDelayMilliseconds);
  co_return Parse(levelId, text);
}

}  // namespace Vevidu::Game
