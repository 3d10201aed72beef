#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/events/events_model.pb.h"

namespace Vevidu::Game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// What the commands of one step recorded of the wallet, held against what
// the wallet shows: every resource the player holds (coins, gems, lives,
// tickets, skip-its, boosters, tile parts and the rest) may fall only by
// what the step's commands recorded as spent, each change as its resource's
// model event. A fall beyond that (an undone grant, a record read back from
// an older save) is a loss.
class ResourceChanges {
 public:
  using Wallet = std::map<std::int32_t, std::int32_t>;

  ResourceChanges() = default;
  ~ResourceChanges();
  ResourceChanges(const ResourceChanges&) = delete;
  ResourceChanges& operator=(const ResourceChanges&) = delete;

  // The player's wallet, each resource it stores by its template id.
  static Wallet Read(const Game::Player& player);
  // Records the changes the player's commands make from now on; the last player's recording ends.
  void Follow(Game::Player* player);
  // Ends the recording, if the player it follows is still the game's.
  void Stop(const Game::Player* stillThere);
  // The changes recorded since the last Follow, by resource.
  const Wallet& Recorded() const { return recorded_; }

  // One line for each resource that fell from `before` to `after` by more than `recorded` holds.
  static std::vector<std::string> Unexplained(const Wallet& before, const Wallet& after, const Wallet& recorded);

 private:
  void OnChanged(game::ModelEvent& event);

  Game::Player* player_ = nullptr;
  Wallet recorded_;
};

}  // namespace Vevidu::Tools::Explorer
