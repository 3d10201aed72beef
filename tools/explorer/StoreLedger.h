#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// The store stand-in's own ledger held against the player record: a sale the
// store counts as done (the game confirmed it) must stand in the record's
// applied transactions, or the player paid and got nothing. A sale not yet
// confirmed is still due to the game, which the store delivers again; a sale
// applied twice paid the player twice. The store's ledger belongs to the
// device: the sales of a player the game let go (an account forgotten or
// deleted) stay in it and are no one's loss.
class StoreLedger {
 public:
  // The sales the store counts as done; none when it never opened its ledger.
  static std::set<std::string> Confirmed(const std::filesystem::path& gameFolder);
  // The confirmed sales that the record never applied, but those of earlier players.
  static std::vector<std::string> ConfirmedButNotGranted(const std::filesystem::path& gameFolder,
                                                         const game::Player& record,
                                                         const std::set<std::string>& ofEarlierPlayers = {});
  // The sales the record applied more than once, each named once.
  static std::vector<std::string> AppliedTwice(const game::Player& record);
};

}  // namespace Vevidu::Tools::Explorer
