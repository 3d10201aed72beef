#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FlowScope.h"
#include "features/words/ILevelDataManager.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Game {

// Word level files downloaded from the asset host and cached in the
// persistent data directory under the level data version, so a new version
// fetches new files and leaves the old ones. Ahead of the player it walks the
// level chain from the last attempted level and fetches the coming levels
// and the daily queue's puzzles, one request at a time, pausing 100 ms after
// a cached level and 500 ms after a download. At most one walk runs; a walk
// that ends for any reason but a failed download after its goal leaves the
// manager stopped for good.
class LevelDataManager : public ILevelDataManager {
 public:
  static constexpr const char* LevelDataSet = "RevisedSet";
  static constexpr int PrefetchGoal = 500;
  static constexpr int CachedLevelPauseMilliseconds = 100;
  static constexpr int DownloadPauseMilliseconds = 500;

  // `assetPath` is the environment's asset base, ending with "/".
  LevelDataManager(const Common::HttpRequestManager& requests, std::string assetPath);

  Engine::Task<bool> Init(std::int32_t levelDataVersion) override;
  Engine::Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override;
  std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override;
  bool HasLevelCached(const std::string& levelId) override;
  void Update() override;

  std::string GetUrl(const std::string& levelId) const;
  std::filesystem::path GetLocalFileName(const std::string& levelId) const;
  // `level` is a level's entity-template id; the walk starts after it.
  Engine::Task<void> BeginLevelPrefetch(std::int32_t level);

 private:
  // The cached text parsed; none (with the error logged) when it does not parse or cannot be read.
  std::optional<game::WordLevelComponent> ReadCached(const std::string& levelId) const;
  // The downloaded text; none on failure.
  Engine::Task<std::optional<std::string>> Download(std::string levelId) const;
  // Written beside the file and renamed into place, so a reader never sees half a file.
  bool WriteCache(const std::string& levelId, const std::string& text) const;

  const Common::HttpRequestManager& requests_;
  std::string assetPath_;
  std::string baseUrl_;
  std::int32_t levelDataVersion_ = 0;
  std::int32_t lastLevelPrefetchedFrom_ = 0;
  bool isPrefetching_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
