#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// What the game holds unsent to the services: the event scores, by event id and score name, and the league points
// that it keeps to send again, which the services have not counted yet.
struct UnsentScores {
  std::map<std::pair<std::int64_t, std::string>, std::int64_t> Events;
  std::int64_t League = 0;
};

// What the record holds unsent: its owed requests' event scores and league points; a registration owes no points
// of its own.
UnsentScores UnsentScoresOf(const game::Player& record);

}  // namespace Vevidu::Tools::Explorer
