#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/explorer/CommandListener.h"

namespace game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// What the commands recorded of the player's goods, held against what the
// record shows: every resource of the wallet (coins, gems, lives, tickets,
// skip-its, boosters, tile parts and the rest, each with its expiring units),
// and what the record keeps outside it: the ad-free date, the piggy bank,
// the doublable rewards of each match, each collection threshold left to
// collect and how far the subscriber rewards are paid. Each command's change
// is the record after it against the record as it started, so whatever
// moves a good outside a command (a restart that read back an older save, a
// grant paid past the pipeline) shows: a rise beyond what the commands
// recorded is a double, a change short of it a loss, whatever the good held
// before.
class ResourceChanges : public CommandListener {
 public:
  // Each good by its name: a wallet resource by its template id ("105191"), the others by what they are.
  using Goods = std::map<std::string, std::int64_t>;
  struct Finding {
    enum class Kind { Loss, Double };
    Kind What;
    std::string Text;
    bool operator==(const Finding&) const = default;
  };

  static Goods Read(const game::Player& record);
  // Starts the recording over: what the commands change from now on.
  void Begin() { recorded_.clear(); }
  // The changes the commands recorded since `Begin`, by good.
  const Goods& Recorded() const { return recorded_; }

  void Starts(const game::PlayerCommand& command, const Game::Player& player) override;
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
             const Game::Player& player) override;

  // One finding for each good whose change from `before` to `after` is not what `recorded` holds.
  static std::vector<Finding> Unexplained(const Goods& before, const Goods& after, const Goods& recorded);

 private:
  const Game::Player* startedOn_ = nullptr;
  std::optional<Goods> started_;  // the running command's player's goods as it started
  Goods recorded_;
};

}  // namespace Vevidu::Tools::Explorer
