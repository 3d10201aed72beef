#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "match/play/IGameStakesManager.h"
#include "schema/game/match/StakesTableComponent.h"
#include "services/social/matches/MatchCommandResponses.h"

namespace Vevidu::Services::Social {
class Match;
class MatchManager;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class Player;

// The high-stakes tables and the player's side of every stakes match: knows
// the tables the global tuning offers, seats the player at each stakes match
// the service lists, buys in, and concludes each completed stakes match once
// from the match record alone, or with the buy-in back when the service
// refused the deposit. The stakes commands are the only thing that
// changes the stakes records or moves stakes gems, and each client pays only
// its own player. Lives for the process; main thread only.
//
// Operations that take a match read everything they need of it before their
// first await: a reply may replace the cached record meanwhile.
class GameStakesManager : public IGameStakesManager {
 public:
  // What the current player gets from a finished stakes match.
  struct Conclusion {
    std::int32_t payoutAmount = 0;
    bool didWin = false;
    std::string disposition = "Unknown";
    bool bothStakesDeposited = false;
  };

  explicit GameStakesManager(Services::Social::MatchManager& matches);
  GameStakesManager(const GameStakesManager&) = delete;
  GameStakesManager& operator=(const GameStakesManager&) = delete;
  ~GameStakesManager();

  // Builds the tables from the player's global tuning, follows the match
  // list's updates and refreshes, and starts a first synchronisation.
  void Init(Player& player);

  const std::vector<const game::EntityTemplate*>& AllTables() const { return tables_.AllTables(); }
  // The table whose buy-in is that level, or null.
  const game::EntityTemplate* GetTableByStakesLevel(std::int32_t stakesLevel) const;
  // The General text "<template name>_tableName".
  static std::string GetTableName(const game::EntityTemplate& tableET);

  // One pass over the cached matches: seats each stakes match without a
  // record, deposits again on the service what the record holds deposited
  // but the match does not show, and concludes each completed one not yet
  // concluded. A completed match whose deposit the service refused concludes
  // with the buy-in back; one whose deposit went unanswered waits for a
  // later pass. False at once while another pass runs.
  Engine::Task<bool> SynchronizeAllMatches();
  // Seats the player; false when the match already has a record or no table.
  Engine::Task<bool> InitializeHighStakesMatch(const Services::Social::Match& match) override;
  Engine::Task<Services::Social::DepositStakesResult> DoBuyIn(const Services::Social::Match& match,
                                                              std::int32_t buyInLevel) override;
  // Charges the buy-in on the player record, then records the deposit on
  // the service. The charge stands when the service call fails; a later
  // synchronisation sends the deposit again. A buy-in the gems do not cover
  // is refused before any command is sent.
  Engine::Task<Services::Social::DepositStakesResult> DoBuyIn(const Services::Social::Match& match,
                                                              const game::EntityTemplate& tableEt);
  // Buys in when the player is seated and has not deposited; refuses before
  // any charge when the gems do not cover the buy-in. Nothing to do is a success.
  Engine::Task<Services::Social::DepositStakesResult> AutoDepositIfNecessary(const Services::Social::Match& match);
  // Whether the player must agree before a deposit: seated, not deposited,
  // and the match was not made by the random matchmaking.
  bool IsStakesDepositConsentRequired(const Services::Social::Match& match) const;
  // The current player's conclusion of the match, by its record alone.
  Conclusion GetMatchConclusion(const Services::Social::Match& match) const;

  // A pass is running.
  bool IsSyncing() const { return isSyncing_; }

 private:
  // Where the player's deposit stands on the service, as the last answer showed it.
  enum class DepositOnService { Held, Unanswered, Refused };

  // With `refused`, the service never took the deposit the record holds:
  // the buy-in comes back whoever won.
  Engine::Task<bool> ConcludeHighStakesMatch(const Services::Social::Match& match, bool refused);
  Conclusion DecideConclusion(const Services::Social::Match& match, bool deposited, bool opponentDeposited) const;
  // Sends the deposit the record holds again when the match does not show it.
  Engine::Task<DepositOnService> RedepositIfLost(const std::string& matchId);
  void OnMatchDataRefreshed();
  void OnMatchUpdated(const std::string& matchId);
  void StartSynchronizing();

  Services::Social::MatchManager& matches_;
  Player* player_ = nullptr;
  game::StakesTableIndex tables_;
  bool isSyncing_ = false;
  Engine::Subscription updated_;
  Engine::Subscription refreshed_;
  // Ends with the manager, so a pass in flight stops touching it.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
