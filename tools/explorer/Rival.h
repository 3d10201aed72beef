#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/localservices/testing/TestAccounts.h"

namespace Vevidu::Tools::LocalServices {
class ServiceHost;
}

namespace Vevidu::Tools::Explorer {

// Another player of the services', who never runs this client: while the walk lets time pass, they score past the
// player on each board, ranking challenge day or week and score event the player holds a score in that ends in
// that time, once an event, as others do while a player is away. Their score lands after the game's last read of
// the board and before its end, so a payer that ranks from a board read before the end pays a place too high.
// The margin they pass by is drawn from the walk's seed, so a seed repeats its walk.
class Rival {
 public:
  static constexpr std::int64_t PlayerId = LocalServices::OtherPlayerId;

  struct Pass {
    std::int64_t EventId = 0;
    std::int64_t PlayersScore = 0;
    std::int64_t Margin = 0;  // how far past the player the rival now stands
  };

  explicit Rival(std::uint64_t seed) : random_(seed) {}

  // Before `coming` passes on the services' clock: the passes made on the events of `playerId` that end in it.
  std::vector<Pass> PassBefore(LocalServices::ServiceHost& services, std::int64_t playerId,
                               std::chrono::seconds coming);

  // Whether an event of that scope ranks its players on a board whose place its end pays: the boards ("DailyWins"),
  // the ranking challenge's days and weeks, and the high-score and total-score events.
  static bool RanksPlayers(const std::string& scopeType);

 private:
  std::mt19937_64 random_;
  std::set<std::int64_t> passed_;
};

}  // namespace Vevidu::Tools::Explorer
