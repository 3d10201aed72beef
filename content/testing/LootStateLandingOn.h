#pragma once

#include <cstdint>

namespace Vevidu::Game::Testing {

// A state of the "LootTables" stream whose next uniform draw among `count`
// outcomes is `index`: stored in a record before a roll, it lands that roll
// where a test needs it.
std::uint32_t LootStateLandingOn(std::int32_t index, std::int32_t count);

}  // namespace Vevidu::Game::Testing
