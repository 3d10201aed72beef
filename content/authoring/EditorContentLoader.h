#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ShopComponent.h"

namespace Vevidu::Game {

class EntityTemplateCompiler;
class EntityTemplateManager;
class IMainLoadingScreen;

// The editor's and tools' way to content: the template manager is filled from
// the authoring tree, compiled and cached beside it as one ContentSet in
// protobuf binary form, instead of from a downloaded pack. The cache is reused
// while no authoring file is newer than it. The device never takes this path.
class EditorContentLoader {
 public:
  static constexpr const char* CachedContentLibFileName = ".CachedContentLib";

  // `applicationDataPath` is the application's data folder; the content folder
  // is "Data" three levels above it. `loadingScreen` is the main game
  // object's, or null when there is none. All are used, not owned.
  EditorContentLoader(EntityTemplateManager& manager, EntityTemplateCompiler& compiler,
                      std::filesystem::path applicationDataPath, IMainLoadingScreen* loadingScreen);

  // True once the manager holds the library; false when it could not be
  // compiled (logged), the manager then left empty. The manager's
  // IgnoreEditorCache forces a compile. A failed preprocessing faults.
  Engine::Task<bool> LoadFromCachedEditorContent();

  std::filesystem::path CacheFilePath() const;

 private:
  bool CacheIsCurrent() const;
  std::optional<game::ContentSet> ReadCache(game::ShelfOrders& shelfOrders) const;
  void WriteCache(const game::ContentSet& library, const game::ShelfOrders& shelfOrders) const;
  Engine::Task<std::optional<game::ContentSet>> CompileShowingProgress(game::ShelfOrders& shelfOrders);

  EntityTemplateManager& manager_;
  EntityTemplateCompiler& compiler_;
  std::filesystem::path contentFolder_;
  IMainLoadingScreen* loadingScreen_;
};

}  // namespace Vevidu::Game
