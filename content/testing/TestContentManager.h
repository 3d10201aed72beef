#pragma once

#include <filesystem>

#include "common/testing/TempDirectory.h"
#include "content/EntityTemplateManager.h"
#include "content/IManifestManager.h"
#include "content/testing/TestContentPack.h"

namespace Vevidu::Game {

// A template manager loaded from a pack that the test built, written to its
// own temporary directory behind a manifest that always has the pack ready.
// Use it wherever a test needs real templates: it is the content manager the
// game uses, only fed from a test pack.
class TestContentManager {
 public:
  explicit TestContentManager(const TestContentPack& pack);
  // Loads a copy of a pack file that was built elsewhere (the sample content).
  explicit TestContentManager(const std::filesystem::path& packFile);
  TestContentManager(const TestContentManager&) = delete;
  TestContentManager& operator=(const TestContentManager&) = delete;

  EntityTemplateManager& Manager() { return manager_; }

 private:
  class ReadyManifest : public IManifestManager {
   public:
    Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string&, const std::string&,
                                                                   const std::string&, UrlFromVersion, bool) override;
    std::optional<game::ApplicationVersion> LoadedVersion() const override { return std::nullopt; }
  };

  void Init();

  Common::TempDirectory dir_;
  ReadyManifest manifest_;
  EntityTemplateManager manager_;
};

}  // namespace Vevidu::Game
