/*
 * Finds word levels by id, first in versioned cache files on disk and then on the asset host, and
 * fills that cache ahead of the player. `Init` has to run first, since the URL and the cache file
 * names are built from what it stores. On-demand loads parse a downloaded text before caching it,
 * while the prefetch stores texts unparsed and leaves a bad one to be found by a later load.
 * `Update` starts the prefetch walk, which then runs as a coroutine between frames and shares
 * `isPrefetching_` and `lastLevelPrefetchedFrom_` with it.
 */
#include "features/words/LevelDataManager.h"

#include <google/protobuf/util/json_util.h>

#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/net/HttpRequestManager.h"
#include "common/net/HttpResponse.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "features/words/WordContent.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LevelDataManager"); }

// Throws on malformed JSON or a field the message does not know, so callers need a `catch`. An
// empty object "{}" is valid and gives a level with default values.
game::WordLevelComponent Parse(const std::string& text) {
  game::WordLevelComponent level;
  const auto status = google::protobuf::util::JsonStringToMessage(text, &level);
  if (!status.ok()) throw std::runtime_error(std::string(status.message()));
  return level;
}

}  // namespace

// `requests` is kept by reference and must outlive the manager.
LevelDataManager::LevelDataManager(const Common::HttpRequestManager& requests, std::string assetPath)
    : requests_(requests), assetPath_(std::move(assetPath)) {}

Engine::Task<bool> LevelDataManager::Init(std::int32_t levelDataVersion) {
  levelDataVersion_ = levelDataVersion;
  baseUrl_ = assetPath_ + "LevelData/LevelData/" + LevelDataSet + "/";
  return Engine::Task<bool>::FromResult(true);
}

std::string LevelDataManager::GetUrl(const std::string& levelId) const {
  return baseUrl_ + WordLevelComponent::WordLevelToName(levelId) + ".json";
}

// With version 3, level "abc" becomes "WordLevelData_abc_3.json". The version appears only here,
// not in the URL.
std::filesystem::path LevelDataManager::GetLocalFileName(const std::string& levelId) const {
  return Engine::Files::DataPath(WordLevelComponent::WordLevelToName(levelId) + "_" +
                                 std::to_string(levelDataVersion_) + ".json");
}

// Looks only at whether the file exists. A corrupt file counts as cached, so the prefetch passes
// over it; `LoadLevelAsync` is what replaces it.
bool LevelDataManager::HasLevelCached(const std::string& levelId) {
  return Engine::Files::Exists(GetLocalFileName(levelId));
}

// A file that cannot be read is turned into an exception so that it shares the log line and empty
// answer of one that does not parse.
std::optional<game::WordLevelComponent> LevelDataManager::ReadCached(const std::string& levelId) const {
  try {
    const std::optional<std::string> text = Engine::Files::ReadAllText(GetLocalFileName(levelId));
    if (!text) throw std::runtime_error("the cache file could not be read");
    return Parse(*text);
  } catch (const std::exception& e) {
    Log().Error("Caught exception loading level " + levelId + " - " + e.what());
    return std::nullopt;
  }
}

std::optional<game::WordLevelComponent> LevelDataManager::LoadLevelImmediate(const std::string& levelId) {
  if (!HasLevelCached(levelId)) return std::nullopt;
  return ReadCached(levelId);
}

// The id is taken by value because the coroutine may still be waiting after the caller's string is
// gone.
Engine::Task<std::optional<std::string>> LevelDataManager::Download(std::string levelId) const {
  const Common::HttpResponse response = co_await requests_.Get(GetUrl(levelId), {}, true, {}, true);
  if (!response.Success || !response.RawText) co_return std::nullopt;
  co_return *response.RawText;
}

bool LevelDataManager::WriteCache(const std::string& levelId, const std::string& text) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return Engine::Files::WriteAllBytesAtomically(GetLocalFileName(levelId), {bytes, text.size()});
}

// An unreadable cache file falls through to the download, whose text then overwrites it.
Engine::Task<std::optional<game::WordLevelComponent>> LevelDataManager::LoadLevelAsync(std::string levelId) {
  if (HasLevelCached(levelId)) {
    if (auto cached = ReadCached(levelId)) co_return cached;
  }
  const std::string url = GetUrl(levelId);
  const std::optional<std::string> text = co_await Download(levelId);
  if (!text) {
    Log().Error("Failed to load level " + levelId + " from " + url);
    co_return std::nullopt;
  }
  try {
    game::WordLevelComponent level = Parse(*text);
    // Parsing comes first, so a text that is no level, such as an HTML page, never reaches the
    // cache. A failed write ends in the same `catch` and gives an empty answer.
    if (!WriteCache(levelId, *text)) throw std::runtime_error("the cache file could not be written");
    co_return level;
  } catch (const std::exception& e) {
    Log().Error("Caught error loading level data " + url + " " + e.what());
    co_return std::nullopt;
  }
}

void LevelDataManager::Update() {
  if (isPrefetching_) return;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const std::int32_t last = player->Record().last_level_attempted();
  // Both values start at 0, so nothing begins until a level has been attempted. Later, a walk
  // needs a different last level than the one before.
  if (last == lastLevelPrefetchedFrom_) return;
  Common::TaskExtensions::WrapErrors(BeginLevelPrefetch(last));
}

Engine::Task<void> LevelDataManager::BeginLevelPrefetch(std::int32_t level) {
  Log().Info("Begin prefetch from " + std::to_string(level));
  // Set before the first wait, so the next frame's `Update` already sees the walk as running.
  isPrefetching_ = true;
  lastLevelPrefetchedFrom_ = level;
  int prefetched = 0;
  int dailyIndex = 0;
  const auto missingTemplate = [level] {
    Log().Error("Failed to get currently entity level to prefetch (" + std::to_string(level) +
                "). Prefetch will stop for this session");
  };
  Player* player = GameState::Player();
  const game::EntityTemplate* current = player != nullptr ? player->GetEntityTemplateById(level) : nullptr;
  if (current == nullptr) {
    missingTemplate();
    // Returning with `isPrefetching_` still true is what makes the logged "stop for this session"
    // hold.
    co_return;
  }
  while (true) {
    if (Engine::App::IsQuitRequested()) {
      Log().Info("Stopping as application is no longer playing");
      co_return;
    }
    // The player may have changed while the walk waited.
    player = GameState::Player();
    if (player == nullptr) co_return;
    const auto& queue = player->Record().daily_puzzle_queue_revised();
    // Each turn takes at most one daily puzzle and then one chain level. The index advances even
    // when the download fails, so a puzzle is tried once per walk, and puzzles do not count toward
    // the goal.
    if (dailyIndex < queue.size()) {
      // Copied, since the queue may change while the download is awaited.
      const std::string puzzle = queue.Get(dailyIndex++);
      if (!HasLevelCached(puzzle)) {
        const std::optional<std::string> text = co_await Download(puzzle);
        if (text && WriteCache(puzzle, *text)) co_await Engine::Delay(DownloadPauseMilliseconds);
      }
    }

    const std::int32_t next = current->components().derived().next_word_level_id();
    // An unset next id reads as 0 and marks the end of the chain.
    if (next <= 0) co_return;
    current = player->GetEntityTemplateById(next);
    if (current == nullptr) {
      missingTemplate();
      co_return;
    }
    const std::string levelId = current->components().word_level_reference().referenced_level_id();
    if (HasLevelCached(levelId)) {
      ++prefetched;
      co_await Engine::Delay(CachedLevelPauseMilliseconds);
      continue;
    }
    const std::optional<std::string> text = co_await Download(levelId);
    if (text) {
      ++prefetched;
      WriteCache(levelId, *text);
      co_await Engine::Delay(DownloadPauseMilliseconds);
      continue;
    }
    // Reached only when a download failed. With 499 levels counted the walk skips the failed one
    // and goes on; with 500 it ends. Cached levels count too, and failures do not reset the count.
    if (prefetched >= PrefetchGoal) {
      Log().Error("Prefetch succeeded up to " + std::to_string(PrefetchGoal));
      // Clearing the flag lets `Update` start a new walk once the last attempted level changes.
      isPrefetching_ = false;
      co_return;
    }
  }
}

}  // namespace Vevidu::Game
