#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vevidu::Game {

// One scramble puzzle: a board of letters stored column by column (the cell
// of row r and column c is entry r + c x boardHeight) and the words hidden in it.
struct WordScramblePuzzleData {
  struct Word {
    std::string word;
    std::vector<std::int32_t> positions;
    bool isCommon = false;
  };

  std::string id;
  std::int32_t boardWidth = 0;
  std::int32_t boardHeight = 0;
  std::vector<std::string> board;
  std::vector<Word> words;

  // The empty string, with an error log, for a cell outside the board.
  std::string GetLetterAt(std::int32_t row, std::int32_t col) const;
  // The first word spelled exactly so; null when none is.
  const Word* GetWord(const std::string& word) const;

  // The asset's fields by name; missing ones keep their defaults. Throws on a field of the wrong type.
  static WordScramblePuzzleData FromJson(const nlohmann::json& json);
};

}  // namespace Vevidu::Game
