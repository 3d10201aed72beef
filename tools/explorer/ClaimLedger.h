#pragma once

#include <string>
#include <vector>

namespace game {
class Player;
}

namespace Vevidu::Tools::LocalServices {
class ServiceStore;
}

namespace Vevidu::Tools::Explorer {

// The event service's own tables held against the player record: every claim
// the service counted for the player (a threshold tier, an event's end
// reward) must be paid in the record, or the player lost what the service
// holds as given.
class ClaimLedger {
 public:
  // What the service counted that the record never paid, one line each.
  static std::vector<std::string> CountedButNotPaid(LocalServices::ServiceStore& store, const game::Player& record);
};

}  // namespace Vevidu::Tools::Explorer
