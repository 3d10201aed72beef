#pragma once

#include <filesystem>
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
// applied twice paid the player twice.
class StoreLedger {
 public:
  // The confirmed sales of the ledger under the game's folder that the record
  // never applied; none when the store never opened its ledger.
  static std::vector<std::string> ConfirmedButNotGranted(const std::filesystem::path& gameFolder,
                                                         const game::Player& record);
  // The sales the record applied more than once, each named once.
  static std::vector<std::string> AppliedTwice(const game::Player& record);
};

}  // namespace Vevidu::Tools::Explorer
