/*
 * Reads the index of puzzle groups from JSON, picks puzzle ids from a group and reads single
 * puzzles on demand. Load fills puzzleGroups, GetPuzzleList turns an id and a locale into a
 * non-empty list of ids, and PickPuzzleId and AnyNonExcludedPuzzles weigh that list against the
 * caller's exclusions. An id goes back in through GetPuzzleData, which builds a path from the
 * group's folder and keeps the outcome in loaded_ under that path. Nothing here remembers which
 * puzzles were played, so progress through a group rests on the exclusions passed in.
 */
#include "features/words/WordScramblePuzzleDatabase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/device/Files.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.WordScramblePuzzleDatabase"); }

bool Contains(const std::vector<std::string>* list, const std::string& value) {
  return list != nullptr && std::find(list->begin(), list->end(), value) != list->end();
}

// The list must not be empty. The index is in bounds because Range is taken to leave out its upper
// end: three ids give 0, 1 or 2.
const std::string& Draw(const std::vector<std::string>& from) {
  return from[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(from.size())))];
}

// An unreadable file, malformed JSON and JSON whose root is not an object all come back as
// nullopt. With the false argument parse returns a discarded value instead of throwing.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  const std::optional<std::string> text = Engine::Files::ReadAllText(file);
  if (!text) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

}  // namespace

WordScramblePuzzleDatabase::WordScramblePuzzleDatabase(std::filesystem::path assetRoot)
    : assetRoot_(std::move(assetRoot)) {}

WordScramblePuzzleDatabase WordScramblePuzzleDatabase::Load(std::filesystem::path assetRoot) {
  WordScramblePuzzleDatabase database(assetRoot);
  const auto file = assetRoot / (std::string(ResourcePath) + ".json");
  // The value calls throw when an entry is not an object or a field has the wrong type, and the
  // throw below sends a missing file down the same path.
  try {
    const auto json = ReadJson(file);
    if (!json) throw std::runtime_error("missing or not a JSON object");
    for (const auto& entry : json->value("puzzleGroups", nlohmann::json::array())) {
      database.puzzleGroups.push_back({entry.value("id", std::string()), entry.value("local", std::string()),
                                       entry.value("folder", std::string()), entry.value("pickSequentially", false),
                                       entry.value("puzzleIds", std::vector<std::string>())});
    }
  } catch (const std::exception& e) {
    Log().Error("Could not load the puzzle database " + file.string() + ": " + e.what());
    // Loading is all or nothing: if the third group is damaged, the two already added are dropped
    // as well.
    database.puzzleGroups.clear();
  }
  return database;
}

// The first match wins. The pointer leads into puzzleGroups, so adding a group can leave it
// dangling.
const WordScramblePuzzleDatabase::PuzzleGroup* WordScramblePuzzleDatabase::GetPuzzleGroup(
    const std::string& groupId, const std::string& local) const {
  for (const PuzzleGroup& group : puzzleGroups) {
    if (group.id == groupId && group.local == local) return &group;
  }
  return nullptr;
}

// An unknown group and a group without ids both give nullopt, so a list that is returned has at
// least one id. PickPuzzleId relies on that when it draws from it.
std::optional<std::vector<std::string>> WordScramblePuzzleDatabase::GetPuzzleList(const std::string& groupId,
                                                                                  const std::string& local,
                                                                                  bool suppressErrors) const {
  const PuzzleGroup* group = GetPuzzleGroup(groupId, local);
  if (group == nullptr) {
    if (!suppressErrors) Log().Error("Failed to find group " + groupId);
    return std::nullopt;
  }
  if (group->puzzleIds.empty()) {
    if (!suppressErrors) Log().Error("There are 0 puzzles with board in group " + groupId);
    return std::nullopt;
  }
  return group->puzzleIds;
}

std::optional<std::string> WordScramblePuzzleDatabase::PickPuzzleId(
    const std::string& groupId, const std::string& local, const std::vector<std::string>* excludedPuzzleIds) const {
  const std::optional<std::vector<std::string>> all = GetPuzzleList(groupId, local, false);
  if (!all) return std::nullopt;
  std::vector<std::string> remaining = *all;
  if (excludedPuzzleIds != nullptr) {
    for (const std::string& excluded : *excludedPuzzleIds) {
      // Each exclusion takes out one occurrence, and ids the group doesn't hold are passed over.
      // Erasing keeps the authored order, which the sequential pick needs.
      const auto found = std::find(remaining.begin(), remaining.end(), excluded);
      if (found != remaining.end()) remaining.erase(found);
    }
  }
  // This comes before the sequential check, so a sequential group whose puzzles are used up also
  // gets a random one.
  if (remaining.empty()) return Draw(*all);
  // The group is known to exist here, since GetPuzzleList found it. With tide, mole, oak and tide
  // excluded, the pick is mole.
  if (GetPuzzleGroup(groupId, local)->pickSequentially) return remaining.front();
  return Draw(remaining);
}

bool WordScramblePuzzleDatabase::AnyNonExcludedPuzzles(const std::string& groupId, const std::string& local,
                                                       const std::vector<std::string>* excludedPuzzleIds) const {
  const std::optional<std::vector<std::string>> all = GetPuzzleList(groupId, local, true);
  if (!all) return false;
  return std::any_of(all->begin(), all->end(),
                     [excludedPuzzleIds](const std::string& id) { return !Contains(excludedPuzzleIds, id); });
}

std::string WordScramblePuzzleDatabase::GetPuzzleFolderPath(const std::string& folder, const std::string& local) {
  return "Data/Puzzles/" + folder + "/" + local;
}

// The path is relative to the asset root and has no extension. GetPuzzleData adds ".json" for the
// file but uses the bare path as its cache key.
std::string WordScramblePuzzleDatabase::GetPuzzlePath(const std::string& folder, const std::string& local,
                                                      const std::string& puzzleId) {
  return GetPuzzleFolderPath(folder, local) + "/" + puzzleId;
}

std::optional<WordScramblePuzzleData> WordScramblePuzzleDatabase::GetPuzzleData(const std::string& groupId,
                                                                                const std::string& local,
                                                                                const std::string& puzzleId) {
  const PuzzleGroup* group = GetPuzzleGroup(groupId, local);
  if (group == nullptr) return std::nullopt;
  const std::string path = GetPuzzlePath(group->folder, local, puzzleId);
  const auto cached = loaded_.find(path);
  // A failed read is cached too, as an empty optional, so a missing asset is read and logged once
  // and a file that appears later goes unnoticed.
  if (cached != loaded_.end()) return cached->second;
  std::optional<WordScramblePuzzleData> data;
  try {
    if (const auto json = ReadJson(assetRoot_ / (path + ".json")); json && json->contains("data")) {
      data = WordScramblePuzzleData::FromJson(json->at("data"));
    }
  } catch (const std::exception& e) {
    Log().Error("Could not read puzzle " + path + ": " + e.what());
  }
  if (!data) Log().Error("Missing puzzle asset " + path);
  loaded_.emplace(path, data);
  return data;
}

void WordScramblePuzzleDatabase::AddPuzzle(const std::string& groupId, const std::string& local,
                                           const std::string& puzzleId, const std::string& puzzleFolder) {
  auto found = std::find_if(puzzleGroups.begin(), puzzleGroups.end(),
                            [&](const PuzzleGroup& group) { return group.id == groupId && group.local == local; });
  if (found == puzzleGroups.end()) {
    puzzleGroups.push_back({groupId, local, puzzleFolder, false, {}});
    // push_back may have moved the vector's storage, so the iterator is taken afresh; the new
    // group is the last element.
    found = std::prev(puzzleGroups.end());
  }
  found->puzzleIds.push_back(puzzleId);
}

}  // namespace Vevidu::Game
