#pragma once

#include <map>
#include <string>
#include <vector>

namespace game {
class Player;
}

namespace Vevidu::Tools::LocalServices {
class ServiceStore;
}

namespace Vevidu::Tools::Explorer {

// The local services' own tables held against the player record, for every
// claim a service counts before the game pays it: an event's threshold tiers
// and end reward, a league season's reward, a promotion code, a gift claimed
// from a help request the player posted and the help the player gave on
// another's. Each claim the services counted is paid exactly once in the
// record: one never paid is a loss, one paid twice (or a tier paid beyond
// what the service counted) a double.
class ClaimLedger {
 public:
  struct Finding {
    enum class Kind { Unpaid, PaidTwice };
    Kind What;
    std::string Text;
    bool operator==(const Finding&) const = default;
  };

  struct Held {
    std::vector<Finding> Findings;
    // The claims the services counted, by kind ("event tier", "league season", ...), found or not.
    std::map<std::string, int> Counted;
  };

  // What the services' tables and the record disagree on, one finding each.
  static Held Check(LocalServices::ServiceStore& store, const game::Player& record);
};

}  // namespace Vevidu::Tools::Explorer
