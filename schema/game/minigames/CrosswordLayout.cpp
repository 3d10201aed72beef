/*
 * Counts a crossword layout's words in one pass that skips those flagged as disconnected; an empty
 * layout gives 0.
 */
#include "schema/game/minigames/CrosswordLayout.h"

#include <algorithm>

namespace game {

std::int32_t NonDisconnectedWordCount(const CrosswordLayout& layout) {
  return static_cast<std::int32_t>(std::count_if(layout.words().begin(), layout.words().end(),
                                                 [](const CrossWord& word) { return !word.is_disconnected(); }));
}

}  // namespace game
