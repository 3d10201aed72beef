#pragma once

#include <cstdint>

#include "game/minigames/content_words.pb.h"

namespace game {

// The words of the layout that are connected to the rest of it.
std::int32_t NonDisconnectedWordCount(const CrosswordLayout& layout);

}  // namespace game
