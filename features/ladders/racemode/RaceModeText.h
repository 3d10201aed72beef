#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game::RaceModeText {

// The race dialogs' body: the localized text with the tier's goal.
std::string Body(std::int32_t goal);
// A reward amount as the dialogs show it.
std::string Amount(std::int32_t amount);

}  // namespace Vevidu::Game::RaceModeText
