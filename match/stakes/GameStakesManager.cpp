/*
 * Keeps the player's stakes records in step with the service's match list. Match updates and
 * refreshes start the same pass, which seats the player, repeats lost deposits and concludes
 * finished matches. Buying in is a separate path that charges the gems through a player command
 * and then tells the service, so a failed service call leaves a charged record for a later pass to
 * repair. Payouts are decided from the winner and the two deposits, then sent as a command. Init
 * has to come first, because several methods use the player without a null check.
 */
#include "match/stakes/GameStakesManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "match/commands/ConcludeStakesMatchCommand.h"
#include "match/commands/DepositTableStakesCommand.h"
#include "match/commands/InitializeHighStakesMatchCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/match/HighStakesState.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::DepositStakesResult;
using Services::Social::Match;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GameStakesManager"); }

// Gives 0 while no player record is loaded, and DecideConclusion then looks for id 0 among the
// winners.
std::int64_t CurrentPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record == nullptr ? 0 : record->id();
}

// The case texts are data, not just notes: DecideConclusion picks one as the disposition, and the
// conclude command carries it along with the payout.
constexpr const char* kCase1 =
    "// Case 1 - Only one player is seated and they have deposited table stakes. Result: Refund table stakes.";
constexpr const char* kCase2 =
    "// Case 2 - Only one player is seated and they have not deposited table stakes. Result: No gem change.";
constexpr const char* kCase3 =
    "// Case 3 - This player has won, and both players have deposited stakes. Result: Award them the full amount of "
    "gems.";
constexpr const char* kCase4 =
    "// Case 4 - This player has won, and only they have deposited stakes. Result: Refund table stakes.";
constexpr const char* kCase5 =
    "// Case 5 - This player has won, and only the opponent has deposited stakes. This should generally not happen. "
    "Result: Eat the gems.";
constexpr const char* kCase6 =
    "// Case 6 - This player has won, and neither player has deposited stakes. This should generally not happen. "
    "Result: No change in gems.";
constexpr const char* kCase7 =
    "// Case 7 - This player has not won and will not receive any payout. Result: No change in gems.";
constexpr const char* kCase8 =
    "// Case 8 - Player deposited stakes on a rematch or direct challenge, but then conceded the match before the "
    "other "
    "player deposited their stakes. Refund their buy in";
constexpr const char* kCase9 = "// Case 9 - This match was a draw, refund players their buy in";

}  // namespace

GameStakesManager::GameStakesManager(Services::Social::MatchManager& matches) : matches_(matches) {}

GameStakesManager::~GameStakesManager() = default;

void GameStakesManager::Init(Player& player) {
  player_ = &player;
  // The tables must be loaded before the first pass starts, since seating and concluding both look
  // up a table by the match's stakes amount.
  tables_.Load(player.Tuning(), player);
  updated_ = matches_.OnMatchUpdated.Subscribe([this](const std::string& matchId) { OnMatchUpdated(matchId); });
  refreshed_ = matches_.OnMatchDataRefreshed.Subscribe([this] { OnMatchDataRefreshed(); });
  StartSynchronizing();
}

const game::EntityTemplate* GameStakesManager::GetTableByStakesLevel(std::int32_t stakesLevel) const {
  return tables_.GetTableByStakesLevel(stakesLevel);
}

std::string GameStakesManager::GetTableName(const game::EntityTemplate& tableET) {
  const EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  // Without a template manager the numeric id takes the place of the name, so template 1200 would
  // look up "1200_tableName".
  const std::string name =
      templates != nullptr ? templates->GetEntityTemplateName(&tableET) : std::to_string(tableET.entity_template_id());
  return Common::Loc::alize(Common::Loc::GeneralSheet, name + "_tableName");
}

void GameStakesManager::OnMatchDataRefreshed() { StartSynchronizing(); }

void GameStakesManager::OnMatchUpdated(const std::string&) { StartSynchronizing(); }

// Starts a pass without awaiting its result. An event that arrives during a running pass is not
// queued: its own pass ends at once, and the change is seen only if the running pass has yet to
// reach that match, or on a later event.
void GameStakesManager::StartSynchronizing() { Common::TaskExtensions::WrapErrors(SynchronizeAllMatches()); }

Engine::Task<bool> GameStakesManager::SynchronizeAllMatches() {
  // No await lies between this test and setting the flag, so on the main thread two passes cannot
  // both get through.
  if (isSyncing_ || player_ == nullptr) co_return false;
  isSyncing_ = true;
  try {
    // Ids first: every await below may replace or drop cached records.
    std::vector<std::string> ids;
    ids.reserve(matches_.AllMatches().size());
    for (const auto& entry : matches_.AllMatches()) ids.push_back(entry.first);
    for (const std::string& id : ids) {
      const Match* match = matches_.FindMatch(id);
      // The match may have left the cache since the ids were collected. A stakes amount below 1
      // marks a match played without stakes.
      if (match == nullptr || match->StakesAmount < 1) continue;
      const game::HighStakesMatchState* record = game::GetMatchState(player_->Record().high_stakes(), id);
      if (record == nullptr) {
        co_await InitializeHighStakesMatch(*match);
        // A match seated in this pass goes no further in it, even when it is already complete;
        // depositing and concluding are left to a later pass.
        continue;
      }
      // This check is what keeps a match from being paid out again on each following pass.
      if (record->did_conclude()) continue;
      const DepositOnService deposit = co_await RedepositIfLost(id);
      // Without an answer the conclusion would count the paid buy-in as never made: wait for a later pass.
      if (deposit == DepositOnService::Unanswered) continue;
      // Looked up afresh because the redeposit may have replaced or dropped the cached record,
      // which would leave the earlier pointer dangling.
      match = matches_.FindMatch(id);
      if (match == nullptr || match->Status != Match::MatchStatus_Complete) continue;
      co_await ConcludeHighStakesMatch(*match, deposit == DepositOnService::Refused);
    }
  } catch (const std::exception& error) {
    // Catching here lets the flag below be reset; otherwise one exception would block all later
    // passes. The ids after the failing one are skipped this time, and the pass still returns
    // true.
    Log().Error(std::string("Caught exception synchronizing state ") + error.what());
  }
  isSyncing_ = false;
  co_return true;
}

Engine::Task<GameStakesManager::DepositOnService> GameStakesManager::RedepositIfLost(const std::string& matchId) {
  const Match* match = matches_.FindMatch(matchId);
  const game::HighStakesMatchState* record = game::GetMatchState(player_->Record().high_stakes(), matchId);
  // Held also covers having nothing to repeat: no match, no record, no deposit on the record, or a
  // deposit the service already shows. The caller then goes on to the conclusion with the deposits
  // as the match lists them.
  if (match == nullptr || record == nullptr || !record->has_deposited() || match->HasCurrentPlayerDepositedStakes()) {
    co_return DepositOnService::Held;
  }
  // The gems were charged but the service never recorded the deposit; it takes a repeat as the same deposit.
  Log().Error("The service holds no deposit of ours for " + matchId + ", depositing again");
  const DepositStakesResult result = co_await matches_.DepositStakes(matchId, match->StakesAmount);
  if (result.Successful) co_return DepositOnService::Held;
  // A failure that is not marked as a refusal counts as no answer, which makes the pass leave the
  // match alone instead of refunding it.
  co_return result.Refused ? DepositOnService::Refused : DepositOnService::Unanswered;
}

Engine::Task<bool> GameStakesManager::InitializeHighStakesMatch(const Match& match) {
  if (game::GetMatchState(player_->Record().high_stakes(), match.UniqueId) != nullptr) co_return false;
  const game::EntityTemplate* table = tables_.GetTableByStakesLevel(match.StakesAmount);
  if (table == nullptr) {
    Log().Error("Failed to initialize table stakes match, couldn't find an ET for " +
                std::to_string(match.StakesAmount));
    co_return false;
  }
  Log().Info("init high stakes");
  // The command takes all it needs from the match before the await, after which the reference may
  // no longer be valid.
  game::PlayerCommand seat =
      InitializeHighStakesMatchCommand::Create(match.UniqueId, table->entity_template_id(), match.StakesAmount);
  co_await game::Enqueue(std::move(seat));
  co_return true;
}

Engine::Task<DepositStakesResult> GameStakesManager::DoBuyIn(const Match& match, std::int32_t buyInLevel) {
  const game::EntityTemplate* table = tables_.GetTableByStakesLevel(buyInLevel);
  if (table == nullptr) {
    Log().Error("Failed to do buy in!");
    co_return DepositStakesResult{};
  }
  co_return co_await DoBuyIn(match, *table);
}

Engine::Task<DepositStakesResult> GameStakesManager::DoBuyIn(const Match& match, const game::EntityTemplate& tableEt) {
  // The id and the buy-in are copied out first because both are used again after the charge is
  // awaited, when the match reference may be stale.
  const std::string matchId = match.UniqueId;
  const std::int32_t buyIn = tableEt.components().table_stakes().buy_in();
  // A deposit the player cannot pay is not sent: its refusal would fail the command and end the game.
  const auto refusal =
      player_ != nullptr ? DepositTableStakesCommand::WhyDepositIsRefused(*player_, matchId, buyIn) : std::nullopt;
  if (refusal) {
    Log().Error(*refusal + " for " + matchId);
    co_return DepositStakesResult{};
  }
  game::PlayerCommand charge = DepositTableStakesCommand::Create(matchId, tableEt.entity_template_id());
  const game::PlayerCommandResult charged = co_await game::Enqueue(std::move(charge));
  // A failed charge stops here, so this path does not report a deposit to the service that the
  // player has not paid.
  if (!charged.successful()) co_return DepositStakesResult{};
  co_return co_await matches_.DepositStakes(matchId, buyIn);
}

Engine::Task<DepositStakesResult> GameStakesManager::AutoDepositIfNecessary(const Match& match) {
  DepositStakesResult result;
  result.Successful = true;
  const game::HighStakesMatchState* record = game::GetMatchState(player_->Record().high_stakes(), match.UniqueId);
  // A match where the player is not seated yet also counts as nothing to do and returns success
  // without a deposit.
  if (match.StakesAmount <= 0 || record == nullptr || record->has_deposited()) co_return result;
  const game::EntityTemplate* table = tables_.GetTableByStakesLevel(match.StakesAmount);
  if (table == nullptr) {
    Log().Error("Failed to auto deposit table stakes match, couldn't find an ET for " +
                std::to_string(match.StakesAmount));
    result.Successful = false;
    co_return result;
  }
  // Holding exactly the buy-in is enough: with a buy-in of 500, 500 gems go on to the charge and
  // 499 stop here.
  if (player_->GetCash(GameTime::Now()) < table->components().table_stakes().buy_in()) {
    Log().Error("Failed to buy player in, they had less than the required stakes amount");
    result.Successful = false;
    co_return result;
  }
  co_return co_await DoBuyIn(match, *table);
}

bool GameStakesManager::IsStakesDepositConsentRequired(const Match& match) const {
  if (match.StakesAmount <= 0 || player_ == nullptr) return false;
  const game::HighStakesMatchState* record = game::GetMatchState(player_->Record().high_stakes(), match.UniqueId);
  // A match without a record answers false for now; the answer can turn true once a pass has
  // seated the player.
  return record != nullptr && !record->has_deposited() && match.Source != "random";
}

GameStakesManager::Conclusion GameStakesManager::GetMatchConclusion(const Match& match) const {
  return DecideConclusion(match, match.HasCurrentPlayerDepositedStakes(), match.HasOpponentDepositedStakes());
}

// The deposits are passed in, not read from the match, so that a refused deposit can be decided on
// different values. With a buy-in of 100 and a reward of 180 in a two-player match, a winner gets
// 180 if both paid and 100 if only they did; a loser gets 0 if both paid and 100 if the opponent
// did not.
GameStakesManager::Conclusion GameStakesManager::DecideConclusion(const Match& match, bool deposited,
                                                                  bool opponentDeposited) const {
  Conclusion conclusion;
  const game::EntityTemplate* table = tables_.GetTableByStakesLevel(match.StakesAmount);
  if (table == nullptr) {
    Log().Error("Failed to draw match conclusion, couldn't find an ET for " + std::to_string(match.StakesAmount));
    // Returns the defaults, a payout of 0 and "Unknown". ConcludeHighStakesMatch checks for the
    // table beforehand, so it does not send this result.
    return conclusion;
  }
  const std::int64_t me = CurrentPlayerId();
  const bool won =
      std::find(match.WinningPlayers.begin(), match.WinningPlayers.end(), me) != match.WinningPlayers.end();
  // The draw case is reached only when both sides deposited. A draw where only this player paid
  // falls into case 8 first, with the same refund but another disposition.
  const bool draw = match.WasDraw();
  const std::int32_t buyIn = table->components().table_stakes().buy_in();
  const std::int32_t reward = table->components().table_stakes().reward_amount();
  const auto set = [&conclusion](bool didWin, bool both, std::int32_t payout, const char* disposition) {
    conclusion.didWin = didWin;
    conclusion.bothStakesDeposited = both;
    conclusion.payoutAmount = payout;
    conclusion.disposition = disposition;
  };
  // Tested before the win, so a lone player listed as the winner gets at most the buy-in back, not
  // the reward.
  if (match.Players.size() == 1) {
    if (deposited) {
      set(false, false, buyIn, kCase1);
    } else {
      Log().Error("Asked for conclusion but no player had deposited stakes - this generally should not happen");
      set(false, false, 0, kCase2);
    }
  } else if (won) {
    if (deposited && opponentDeposited) {
      set(true, true, reward, kCase3);
    } else if (deposited) {
      set(true, false, buyIn, kCase4);
    } else if (opponentDeposited) {
      set(true, false, 0, kCase5);
    } else {
      set(true, false, 0, kCase6);
    }
  } else if (deposited && !opponentDeposited) {
    set(false, false, buyIn, kCase8);
  } else if (draw && deposited && opponentDeposited) {
    set(false, false, buyIn, kCase9);
  } else {
    set(false, false, 0, kCase7);
  }
  return conclusion;
}

Engine::Task<bool> GameStakesManager::ConcludeHighStakesMatch(const Match& match, bool refused) {
  if (match.StakesAmount < 1) {
    Log().Error("Match was not a high stakes match");
    co_return false;
  }
  const game::EntityTemplate* table = tables_.GetTableByStakesLevel(match.StakesAmount);
  if (table == nullptr) {
    Log().Error("Failed to find ET for stakes payout");
    co_return false;
  }
  if (game::GetMatchState(player_->Record().high_stakes(), match.UniqueId) == nullptr) {
    Log().Error("Failed to find match state for stakes payout");
    co_return false;
  }
  // A deposit the service refused is one the other side never played against: only our own is counted, and
  // it comes back as it would had the opponent never paid theirs.
  if (refused) Log().Error("The service refused our deposit for " + match.UniqueId + "; the buy-in is refunded");
  // Passing own deposit true and opponent's false leads to case 1, 4 or 8, depending on the seats
  // and the winner, and each of them pays exactly the buy-in. Reading the match instead could show
  // no deposit of ours and pay 0.
  const Conclusion conclusion = refused ? DecideConclusion(match, true, false) : GetMatchConclusion(match);
  game::PlayerCommand conclude = ConcludeStakesMatchCommand::Create(
      match.UniqueId, table->entity_template_id(), conclusion.didWin, conclusion.disposition, conclusion.payoutAmount,
      conclusion.bothStakesDeposited);
  co_await game::Enqueue(std::move(conclude));
  // True means the command was sent, as its result is not examined. If the record still does not
  // show a conclusion, a later pass tries again.
  co_return true;
}

}  // namespace Vevidu::Game
