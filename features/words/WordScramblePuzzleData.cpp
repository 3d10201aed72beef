/*
 * Reads a scramble puzzle from JSON and answers lookups on its board and words. The board is one
 * flat list stored column by column, so its height is what turns a row and column into an index.
 */
#include "features/words/WordScramblePuzzleData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"

namespace Vevidu::Game {

std::string WordScramblePuzzleData::GetLetterAt(std::int32_t row, std::int32_t col) const {
  // On a board of height 4, row 1 and column 2 give 1 + 2 * 4 = 9. The 64-bit sum keeps large
  // arguments from overflowing before the bounds check.
  const std::int64_t index = static_cast<std::int64_t>(row) + static_cast<std::int64_t>(col) * boardHeight;
  if (index >= 0 && index < static_cast<std::int64_t>(board.size())) return board[static_cast<std::size_t>(index)];
  Engine::Logger::Get("Vevidu.Game.WordScramblePuzzleData")
      .Error("Row " + std::to_string(row) + " Col " + std::to_string(col) + " out of bounds");
  return "";
}

const WordScramblePuzzleData::Word* WordScramblePuzzleData::GetWord(const std::string& word) const {
  for (const Word& candidate : words) {
    // The pointer leads into words and holds only while that list is unchanged.
    if (candidate.word == word) return &candidate;
  }
  return nullptr;
}

WordScramblePuzzleData WordScramblePuzzleData::FromJson(const nlohmann::json& json) {
  WordScramblePuzzleData data;
  data.id = json.value("id", std::string());
  data.boardWidth = json.value("boardWidth", 0);
  data.boardHeight = json.value("boardHeight", 0);
  data.board = json.value("board", std::vector<std::string>());
  for (const auto& entry : json.value("words", nlohmann::json::array())) {
    data.words.push_back({entry.value("word", std::string()), entry.value("positions", std::vector<std::int32_t>()),
                          entry.value("isCommon", false)});
  }
  return data;
}

}  // namespace Vevidu::Game
