#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/authoring/ContentSetBuilder.h"
#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ShopComponent.h"

namespace Vevidu::Game {

class EntityTemplatePreprocessor;

// The content build over one folder of authoring files: reads every file,
// gives names their ids, resolves inheritance, reads the templates and
// generates the index. Keeps no state between runs.
class EntityTemplateCompiler {
 public:
  explicit EntityTemplateCompiler(EntityTemplatePreprocessor& preprocessor,
                                  int maxFlattenIterations = ContentSetBuilder::MaxFlattenIterations)
      : preprocessor_(preprocessor), maxFlattenIterations_(maxFlattenIterations) {}

  // The folder "Data" three levels above the application's data folder, made absolute.
  static std::filesystem::path ContentFolder(const std::filesystem::path& applicationDataPath);

  Engine::Task<std::optional<game::ContentSet>> LoadContentSetFromDataFolder(std::string applicationDataPath);
  // Nothing when a file does not read or the set does not load (the reason is
  // logged); a preprocessing or service failure faults the task with its error.
  // Files are read in path order, so that every machine builds the same set.
  // With `shelfOrders`, also gives the authored order of every shop's shelves,
  // which the set's maps do not keep; it must outlive the task.
  Engine::Task<std::optional<game::ContentSet>> LoadContentSetFromFolder(std::string path,
                                                                         game::ShelfOrders* shelfOrders = nullptr);

 private:
  EntityTemplatePreprocessor& preprocessor_;
  int maxFlattenIterations_;
};

}  // namespace Vevidu::Game
