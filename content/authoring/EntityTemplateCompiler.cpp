/*
 * Turns a folder of JSON files into one content set: gather and sort the files, load each,
 * preprocess them together, then merge, parse and index them in the builder. An unreadable file or
 * a failed load ends the run with an empty result, while exceptions fault the task.
 */
#include "content/authoring/EntityTemplateCompiler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/FileUtils.h"
#include "content/authoring/ContentSetBuilder.h"
#include "content/authoring/EntityTemplatePreprocessor.h"
#include "content/authoring/RawEntityTemplate.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityTemplateCompiler"); }

// Tests the end of the name, so "coins.json.meta" and the cache file are passed over.
bool IsAuthoringFile(const std::filesystem::path& file) { return file.filename().string().ends_with("json"); }

}  // namespace

std::filesystem::path EntityTemplateCompiler::ContentFolder(const std::filesystem::path& applicationDataPath) {
  // The ".." parts are resolved in the text of the path, so the folders need not exist.
  return std::filesystem::absolute(applicationDataPath / ".." / ".." / ".." / "Data").lexically_normal();
}

Engine::Task<std::optional<game::ContentSet>> EntityTemplateCompiler::LoadContentSetFromDataFolder(
    std::string applicationDataPath) {
  co_return co_await LoadContentSetFromFolder(ContentFolder(applicationDataPath).string());
}

Engine::Task<std::optional<game::ContentSet>> EntityTemplateCompiler::LoadContentSetFromFolder(
    std::string path, game::ShelfOrders* shelfOrders) {
  Log().Info("Beginning load from " + path);
  ContentSetBuilder contentSet(maxFlattenIterations_);
  std::vector<RawEntityTemplate> raws;

  std::vector<std::filesystem::path> files = Common::FileUtils::GatherFiles(path);
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    if (!IsAuthoringFile(file)) continue;
    std::optional<RawEntityTemplate> raw = RawEntityTemplate::Load(file.string());
    if (!raw) {
      Log().Error("Failed to JSON parse file " + file.string());
      // One unreadable file stops the build; no partial set is returned.
      co_return std::nullopt;
    }
    raws.push_back(std::move(*raw));
  }

  // Counted now, because the list is moved away before the number is logged.
  const std::size_t count = raws.size();
  ProcessedEntityTemplateSet processed = co_await preprocessor_.PreprocessEntityTemplates(std::move(raws));
  Log().Info("Beginning merge and protobuf parse from " + path + " found " + std::to_string(count) +
             " total entity templates");
  if (!contentSet.Load(std::move(processed))) co_return std::nullopt;
  contentSet.GenerateIndex();
  // Copied out before the library is taken from the builder.
  if (shelfOrders != nullptr) *shelfOrders = contentSet.ShelfOrders();
  co_return contentSet.TakeLibrary();
}

}  // namespace Vevidu::Game
