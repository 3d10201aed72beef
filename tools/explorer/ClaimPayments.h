#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/commands/commands.pb.h"

namespace game {
class Player;
}

namespace Vevidu::Game {
class LocalSimulationManager;
class Player;
}  // namespace Vevidu::Game

namespace Vevidu::Tools::Explorer {

// The claims the record settles held against the goods of the command that
// settled them, as the simulation manager runs each command: an event's
// threshold tier and end reward, a league season, a ranking challenge's day
// and week. A claim the record marks settled is paid when its own claim
// command settled it and the command's goods reached the wallet (a resource
// the command's result raised, unless the command carried no grants); a
// marker set otherwise is a loss, and a claim command that pays for a claim
// already settled is a double. What the record had settled when the
// following began is taken as paid: its goods were seen by no one here.
class ClaimPayments {
 public:
  struct Finding {
    enum class Kind { Unpaid, PaidTwice };
    Kind What;
    std::string Text;
    bool operator==(const Finding&) const = default;
  };
  // The claims a record holds settled, each by its name ("league season 3").
  using Settled = std::set<std::string>;

  ClaimPayments() = default;
  ~ClaimPayments();
  ClaimPayments(const ClaimPayments&) = delete;
  ClaimPayments& operator=(const ClaimPayments&) = delete;

  static Settled Read(const game::Player& record);
  // What one command did to the settled claims, from `before` to `after`, against its result.
  static std::vector<Finding> Held(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                                   const Settled& before, const Settled& after);

  // Follows the commands of the manager from now on (a manager it followed before is let go if it is still
  // `manager`); the findings stay. Null stops.
  void Follow(Game::LocalSimulationManager* manager);
  const std::vector<Finding>& Findings() const { return findings_; }
  // The claims their own commands settled while followed, found or not, by kind ("league season settled by its
  // command", ...).
  const std::map<std::string, int>& SettledSeen() const { return settledSeen_; }

 private:
  void OnCommand(const game::PlayerCommand& command, const game::PlayerCommandResult& result);

  Game::LocalSimulationManager* manager_ = nullptr;
  const Game::Player* player_ = nullptr;
  Settled settled_;
  std::vector<Finding> findings_;
  std::map<std::string, int> settledSeen_;
};

}  // namespace Vevidu::Tools::Explorer
