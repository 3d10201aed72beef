/*
 * Puts a pack file into a temporary directory, then has a real template manager load it from
 * there. Both constructors differ only in how the file gets there, and both end in Init.
 */
#include "content/testing/TestContentManager.h"

#include <stdexcept>

namespace Vevidu::Game {

// Ignores its arguments and returns an already completed success, which lets the load finish
// without waiting.
Engine::Task<LoadManifestFileResult> TestContentManager::ReadyManifest::LoadFileDefinedInManifest(
    const std::string&, const std::string&, const std::string&, UrlFromVersion, bool) {
  return Engine::Task<LoadManifestFileResult>::FromResult(
      LoadManifestFileResult{true, game::ApplicationVersion(), std::nullopt});
}

TestContentManager::TestContentManager(const TestContentPack& pack) : manager_(&manifest_, "", "android") {
  // The file must be in place under this name before Init, which passes on only the directory.
  pack.Write((dir_.Path() / EntityTemplateManager::GameDataZipName).string());
  Init();
}

TestContentManager::TestContentManager(const std::filesystem::path& packFile) : manager_(&manifest_, "", "android") {
  std::filesystem::copy_file(packFile, dir_.Path() / EntityTemplateManager::GameDataZipName);
  Init();
}

void TestContentManager::Init() {
  // The manifest answers at once, so Init has finished when it returns.
  auto init = manager_.Init(dir_.Path().string());
  // Completion is tested first, so the result is read only from a finished task.
  if (!init.IsCompleted() || !init.Result()) throw std::runtime_error("The test content did not load");
}

}  // namespace Vevidu::Game
