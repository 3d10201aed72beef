#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/commands/commands.pb.h"
#include "tools/explorer/CommandListener.h"

namespace game {
class Player;
}

namespace Vevidu::Game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// The claims the record settles held against the goods of the command that
// settled them, as the simulation manager runs each command: an event's
// threshold tier and end reward, a league season, a ranking challenge's day
// and week. A claim the record marks settled is paid when its own claim
// command settled it and the goods its tier, season or day names reached the
// wallet (each resource it grants raised by the command's result by as much,
// unless the command carried no grants); a marker set otherwise is a loss,
// and a claim command that pays for a claim already settled is a double.
// Each command is held against the record as it started, on every manager
// the game makes (a boot after a restart or a kill settles claims too).
class ClaimPayments : public CommandListener {
 public:
  struct Finding {
    enum class Kind { Unpaid, PaidTwice };
    Kind What;
    std::string Text;
    bool operator==(const Finding&) const = default;
  };
  // The claims a record holds settled, each by its name ("league season 3").
  using Settled = std::set<std::string>;

  static Settled Read(const game::Player& record);
  // What one command did to the settled claims, from `before` to `after`, against its result.
  static std::vector<Finding> Held(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                                   const Settled& before, const Settled& after);

  void Starts(const game::PlayerCommand& command, const Game::Player& player) override;
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
             const Game::Player& player) override;
  const std::vector<Finding>& Findings() const { return findings_; }
  // The claims their own commands settled while followed, found or not, by kind ("league season settled by its
  // command", ...).
  const std::map<std::string, int>& SettledSeen() const { return settledSeen_; }

 private:
  const Game::Player* startedOn_ = nullptr;
  Settled started_;  // what the running command's player held settled as it started
  std::vector<Finding> findings_;
  std::map<std::string, int> settledSeen_;
};

}  // namespace Vevidu::Tools::Explorer
