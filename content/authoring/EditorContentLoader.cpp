/*
 * Fills the template manager from the authoring folder, by way of a cached binary library where
 * possible. A current cache is read; a stale, absent or ignored one leads to a compile under the
 * loading overlay, and an unreadable one to a compile without it. Each successful compile rewrites
 * the cache before the manager is initialised. The authored shelf orders travel beside the library
 * on every path.
 */
#include "content/authoring/EditorContentLoader.h"

#include <exception>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "common/FileUtils.h"
#include "content/EntityTemplateManager.h"
#include "content/authoring/EntityTemplateCompiler.h"
#include "content/authoring/IMainLoadingScreen.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Vevidu::Game {
namespace {

// The editor path is the template manager's own way to content, and logs as the manager.
Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityTemplateManager"); }

}  // namespace

// The folder is made absolute here, so a later change of working directory does not move it.
EditorContentLoader::EditorContentLoader(EntityTemplateManager& manager, EntityTemplateCompiler& compiler,
                                         std::filesystem::path applicationDataPath, IMainLoadingScreen* loadingScreen)
    : manager_(manager),
      compiler_(compiler),
      contentFolder_(EntityTemplateCompiler::ContentFolder(applicationDataPath)),
      loadingScreen_(loadingScreen) {}

std::filesystem::path EditorContentLoader::CacheFilePath() const { return contentFolder_ / CachedContentLibFileName; }

Engine::Task<bool> EditorContentLoader::LoadFromCachedEditorContent() {
  std::optional<game::ContentSet> library;
  game::ShelfOrders shelfOrders;
  // The ignore flag is tested first, which spares the scan of the folder when a compile is forced.
  if (!manager_.IgnoreEditorCache() && CacheIsCurrent()) {
    library = ReadCache(shelfOrders);
    if (!library) {
      library = co_await compiler_.LoadContentSetFromFolder(contentFolder_.string(), &shelfOrders);
      if (!library) {
        Log().Error("Failed to parse library after failing to read cached version, aborting");
        co_return false;
      }
      // Replaces the unreadable file, so that the next load can use the cache again.
      WriteCache(*library, shelfOrders);
    }
  } else {
    library = co_await CompileShowingProgress(shelfOrders);
    if (!library) {
      Log().Error("Failed to parse library");
      co_return false;
    }
    WriteCache(*library, shelfOrders);
  }
  co_return manager_.InitFromContentLibrary(std::move(*library), shelfOrders);
}

// Compares modification times only; contents are not read.
bool EditorContentLoader::CacheIsCurrent() const {
  const std::filesystem::path cache = CacheFilePath();
  if (!std::filesystem::exists(cache)) return false;
  const auto cachedAt = std::filesystem::last_write_time(cache);
  for (const std::filesystem::path& file : Common::FileUtils::GatherFiles(contentFolder_)) {
    // Strictly newer, so a file with the cache's own time, such as the cache itself, does not make
    // it stale.
    if (std::filesystem::last_write_time(file) > cachedAt) return false;
  }
  return true;
}

// Turns any standard exception into an empty result, which the caller answers with a compile.
std::optional<game::ContentSet> EditorContentLoader::ReadCache(game::ShelfOrders& shelfOrders) const {
  try {
    const std::optional<std::string> bytes = Engine::Files::ReadAllText(CacheFilePath());
    game::ContentSet library;
    // A missing file and a failed parse both throw, so they reach the one handler that logs.
    if (!bytes || !library.ParseFromString(*bytes))
      throw std::runtime_error("the cached library is not a valid content set");
    shelfOrders = game::ReadShelfOrders(*bytes);
    return library;
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception parsing from library, automatically regenerating - exception was ") +
                error.what());
    return std::nullopt;
  }
}

// The overlay comes down whatever the compile's outcome, so that a failed
// compile does not leave it over the game.
Engine::Task<std::optional<game::ContentSet>> EditorContentLoader::CompileShowingProgress(
    game::ShelfOrders& shelfOrders) {
  if (loadingScreen_ != nullptr)
    co_await loadingScreen_->DisplayLongOperation("Compiling Levels", "This can take up to 5 minutes");
  std::optional<game::ContentSet> library;
  // C++ does not allow `co_await` inside a catch handler, so the exception is kept, the overlay
  // taken down, and the exception thrown again afterwards.
  std::exception_ptr failure;
  try {
    library = co_await compiler_.LoadContentSetFromFolder(contentFolder_.string(), &shelfOrders);
  } catch (...) {
    failure = std::current_exception();
  }
  if (loadingScreen_ != nullptr) co_await loadingScreen_->HideLongOperation();
  if (failure) std::rethrow_exception(failure);
  co_return library;
}

// Written beside the cache and moved over it, so that a reader never meets half
// a library; the shops list their shelves in the authored order, which a read gives back.
void EditorContentLoader::WriteCache(const game::ContentSet& library, const game::ShelfOrders& shelfOrders) const {
  const std::filesystem::path cache = CacheFilePath();
  std::filesystem::path temporary = cache;
  // Appends to the file name, so the temporary file lies in the same folder and the rename stays
  // within one file system.
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << game::EncodeWithShelfOrders(library, shelfOrders);
    // Closing flushes the last bytes, so the check below also catches a write that fails only
    // then.
    file.close();
    if (!file) throw std::runtime_error("Failed to write the content library cache " + temporary.string());
  }
  std::filesystem::rename(temporary, cache);
}

}  // namespace Vevidu::Game
