#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/words/WordScramblePuzzleData.h"

namespace Vevidu::Game {

// The authored groups of scramble puzzles, each known by its id and locale,
// and the picking of a puzzle of a group that leaves out the caller's
// exclusions. Puzzle assets are read from the asset folder on first use and
// kept. Main thread only.
class WordScramblePuzzleDatabase {
 public:
  struct PuzzleGroup {
    std::string id;
    std::string local;
    std::string folder;
    bool pickSequentially = false;
    std::vector<std::string> puzzleIds;
  };

  static constexpr const char* ResourcePath = "Data/PuzzleDatabase";

  // `assetRoot` holds ResourcePath and the puzzle assets, each a ".json" file.
  explicit WordScramblePuzzleDatabase(std::filesystem::path assetRoot);
  // The database asset under the root; an empty database, with an error log, when it is missing or damaged.
  static WordScramblePuzzleDatabase Load(std::filesystem::path assetRoot);

  std::vector<PuzzleGroup> puzzleGroups;

  const PuzzleGroup* GetPuzzleGroup(const std::string& groupId, const std::string& local) const;
  // When every puzzle is excluded, any puzzle of the group; null exclusions exclude nothing.
  std::optional<std::string> PickPuzzleId(const std::string& groupId, const std::string& local,
                                          const std::vector<std::string>* excludedPuzzleIds) const;
  bool AnyNonExcludedPuzzles(const std::string& groupId, const std::string& local,
                             const std::vector<std::string>* excludedPuzzleIds) const;
  std::optional<std::vector<std::string>> GetPuzzleList(const std::string& groupId, const std::string& local,
                                                        bool suppressErrors) const;
  std::optional<WordScramblePuzzleData> GetPuzzleData(const std::string& groupId, const std::string& local,
                                                      const std::string& puzzleId);
  static std::string GetPuzzlePath(const std::string& folder, const std::string& local, const std::string& puzzleId);
  static std::string GetPuzzleFolderPath(const std::string& folder, const std::string& local);
  // No duplicate check; an existing group keeps its folder.
  void AddPuzzle(const std::string& groupId, const std::string& local, const std::string& puzzleId,
                 const std::string& puzzleFolder);

 private:
  std::filesystem::path assetRoot_;
  std::map<std::string, std::optional<WordScramblePuzzleData>> loaded_;
};

}  // namespace Vevidu::Game
