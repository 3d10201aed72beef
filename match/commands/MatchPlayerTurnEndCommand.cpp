#include "match/commands/MatchPlayerTurnEndCommand.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/TurnProgressChestManager.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "player/rules/GrantManager.h"
#include "schema/game/ads/AdTuningSecondsRequirements.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/player/ForcedPresentationState.h"
#include "schema/game/player/PlayerStatistics.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MatchPlayerTurnEndCommand"); }

std::int32_t Incremented(std::int32_t value) {
  return value < std::numeric_limits<std::int32_t>::max() ? value + 1 : value;
}

// Where the match lives decides which of the turn's counts apply.
enum class MatchKind { Local, Social, Unknown };

MatchKind KindOf(const PellmoraGameManager& pellmora, const std::string& matchId) {
  // A local match is known from the record alone, without a view of it made.
  if (pellmora.FindLocalMatch(matchId) != nullptr) return MatchKind::Local;
  const MaybeOwned<Services::Social::Match> match = pellmora.GetMatch(matchId);
  if (!match) return MatchKind::Unknown;
  return match->IsLocalMatch() ? MatchKind::Local : MatchKind::Social;
}

void CloseTurnState(const PellmoraGameManager& pellmora, const game::MatchPlayerTurnEndCommand& command,
                    Player& player) {
  MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
  turnState->set_status(game::RoundOver);
  turnState->set_time_remaining(0);
  if (command.has_saved_player_turn()) {
    *turnState->mutable_saved_turn() = command.saved_player_turn();
  } else {
    turnState->clear_saved_turn();
  }
  PlayerTurnCommand::DealNextSlot(pellmora, command.match_id(), *turnState);
}

void CountTurn(game::Player& record) {
  record.mutable_player_stats();
  record.set_daily_turns_completed(Incremented(record.daily_turns_completed()));
  record.set_turns_completed(Incremented(record.turns_completed()));
}

// The forced interstitial's daily turn counter restarts when the pacing in
// force asks for it and the last counted turn lies before today's reset hour.
void ResetInterstitialTurnsCounter(Player& player, Common::DateTime commandTime) {
  auto& presentations = *player.Record().mutable_forced_presentations();
  const auto entry = presentations.find(KnownETs::InterstitialAdEtid);
  if (entry == presentations.end()) return;
  const game::AdTuningComponent* tuning = player.ForcedInterstitialTuning();
  if (tuning == nullptr) return;
  const Common::DateTime reset =
      commandTime.ToLocalTime().Date().AddHours(tuning->reset_turns_at_local_hour()).ToUniversalTime();
  const game::AdTuningSecondsRequirements* pacing =
      game::GetAltSeconds(*tuning, game::RequirementCheck::For(player, commandTime));
  game::ForcedPresentationState& state = entry->second;
  if (pacing != nullptr && pacing->reset_turns() && state.has_turns_last_incremented() &&
      game::ToDateTime(state.turns_last_incremented()) < reset) {
    state.set_turns_counter(0);
  }
}

}  // namespace

game::PlayerCommand MatchPlayerTurnEndCommand::Create(const std::string& matchId, std::int32_t turnScore,
                                                      std::optional<game::MatchGameStateTurn> savedPlayerTurn) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_end();
  command->set_match_id(matchId);
  command->set_turn_score(turnScore);
  if (savedPlayerTurn) *command->mutable_saved_player_turn() = std::move(*savedPlayerTurn);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnEndCommand::ExecuteCommand(
    const game::MatchPlayerTurnEndCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnEnd">([&] {
    const Common::DateTime commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
    const MatchKind kind = KindOf(pellmora, command.match_id());
    game::Player& record = player.Record();
    // Checked before the first write, so a turn that cannot be paid changes nothing.
    if (kind == MatchKind::Social) RequireGrantsIfChestFills(player, commandTime, command.turn_score());

    CloseTurnState(pellmora, command, player);
    CountTurn(record);
    game::RecordLeaderboardTurn(*record.mutable_daily_leaderboard_state(), command.turn_score());
    if (kind == MatchKind::Social) {
      HandleTurnProgressChest(player, commandTime, command.turn_score());
      game::RecordSocialTurnEnded(*record.mutable_player_stats(), command.turn_score());
    } else if (kind == MatchKind::Unknown) {
      // The flows only end turns of the match on screen, which is local or cached. A match that has
      // gone from both (the cache dropped it meanwhile) still gets its turn closed and its saved turn
      // kept, so nothing of the turn is lost; but it cannot be shown to be a social match, so it earns
      // neither chest points nor statistics.
      Log().Warn("Ended the turn of match " + command.match_id() +
                 ", which is neither local nor cached, without chest progress or match statistics");
    }
    AdTuningTurnPlayed(player, commandTime);
    return game::PlayerCommandResultOK();
  });
}

void MatchPlayerTurnEndCommand::AdTuningTurnPlayed(Player& player, Common::DateTime commandTime) {
  ResetInterstitialTurnsCounter(player, commandTime);
  game::RecordTurnEndedForPresentations(*player.Record().mutable_forced_presentations(), commandTime);
}

const game::TurnProgressChestComponent* MatchPlayerTurnEndCommand::ActiveChests() {
  if (!Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest)) return nullptr;
  return TurnProgressChestManager::TurnProgressChestComponent();
}

void MatchPlayerTurnEndCommand::RequireGrantsIfChestFills(const Player& player, Common::DateTime commandTime,
                                                          std::int32_t score) {
  const game::TurnProgressChestComponent* chests = ActiveChests();
  if (chests == nullptr || GrantManager::Installed() != nullptr) return;
  // Tried on a copy of the chest state alone.
  game::Player scratch;
  if (player.Record().has_turn_progress_chest_state()) {
    *scratch.mutable_turn_progress_chest_state() = player.Record().turn_progress_chest_state();
  }
  const std::int32_t day = TurnProgressChestManager::GetCurrentDailyIndex(commandTime.ToLocalTime());
  if (game::AddTurnProgress(scratch, *chests, score, day)) {
    throw std::logic_error("No grant manager to pay a turn-progress chest with");
  }
}

void MatchPlayerTurnEndCommand::HandleTurnProgressChest(Player& player, Common::DateTime commandTime,
                                                        std::int32_t score) {
  const game::TurnProgressChestComponent* chests = ActiveChests();
  if (chests == nullptr) return;
  RequireGrantsIfChestFills(player, commandTime, score);

  const std::int32_t day = TurnProgressChestManager::GetCurrentDailyIndex(commandTime.ToLocalTime());
  if (!game::AddTurnProgress(player.Record(), *chests, score, day)) return;
  GrantManager& grants = *GrantManager::Installed();

  // The filled chest stays current, with what it paid, until the next counted turn moves on.
  game::TurnProgressChestState& state = *player.Record().mutable_turn_progress_chest_state();
  const game::TurnProgressChestTuning& chest = chests->tuning(state.current_chest_index());
  const GrantResult paid =
      grants.ProcessGrants(chest.grants(), player, commandTime, GrantContext(GrantContextType::TurnProgressChest));
  state.clear_current_rewards();
  for (const game::Grant& grant : paid.AllGrants) *state.add_current_rewards() = grant;
}

}  // namespace Vevidu::Game
