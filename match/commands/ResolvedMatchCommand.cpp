/*
 * Settles a finished match on the player record. ExecuteCommand first turns away ids already
 * logged as resolved, unknown matches and matches without a game state, all before it writes
 * anything. It then grants the rewards and does the bookkeeping that must follow a paid match. For
 * a ranking challenge the order matters: GrantMatchRewards reads the day's play count that
 * HandleRankingChallenge raises afterwards.
 */
#include "match/commands/ResolvedMatchCommand.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/MatchTuningComponent.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/commands/PlayerTurnCommand.h"
#include "match/play/IRaceModeScore.h"
#include "match/play/IRankingChallengeManager.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/player/PlayerStatistics.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using DailyState = game::RankingChallengeState::DailyState;

constexpr const char* kGamesPlayedToday = "GamesPlayedToday";

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ResolvedMatchCommand"); }

// Stops at the largest value, since signed overflow is undefined: 4 becomes 5, 2147483647 stays as
// it is.
std::int32_t Incremented(std::int32_t count) {
  return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

// Today's day of the player's current weekly challenge; null without a
// manager, without a record or when the record has no such day.
DailyState* TodaysDailyState(IRankingChallengeManager* manager, game::Player& record) {
  if (manager == nullptr) return nullptr;
  game::RankingChallengeState* state = manager->GetState(record);
  const std::int32_t day = manager->GetCurrentDayIndex();
  // The index comes from the manager and the list from the record, so the two can disagree. With
  // seven days, 0 to 6 pass, while -1 or 7 gives null instead of an access out of range.
  if (state == nullptr || day < 0 || day >= state->daily_states_size()) return nullptr;
  return state->mutable_daily_states(day);
}

// A linear scan over a list that LogResolved keeps short. An id that was trimmed from the log no
// longer counts as resolved.
bool IsResolved(const game::Player& record, const std::string& matchId) {
  const auto& resolved = record.resolved_matches();
  return std::find(resolved.begin(), resolved.end(), matchId) != resolved.end();
}

void LogResolved(game::Player& record, const std::string& matchId) {
  auto& resolved = *record.mutable_resolved_matches();
  resolved.Add()->assign(matchId);
  // Both sizes become signed before the subtraction: with 3 ids the surplus is -2497 and nothing
  // is cut, where unsigned arithmetic would wrap to a huge number.
  const auto surplus = static_cast<int>(resolved.size()) - static_cast<int>(ResolvedMatchCommand::MaxResolvedMatches);
  // New ids are appended, so the oldest stand at the front: 2501 ids give a surplus of 1 and drop
  // index 0.
  if (surplus > 0) resolved.DeleteSubrange(0, surplus);
}

// The match's tuning read in place in the content; only the stand-in for a
// tuning the content lacks (which the match's own lookup logs) is a copy.
const game::MatchTuningComponent* TuningOf(const Services::Social::Match& match,
                                           std::optional<game::MatchTuningComponent>& fallback) {
  if (const game::MatchTuningComponent* found = game::FindMatchTuning(match.FormatName, match.Mode())) return found;
  // The caller owns this storage, so the returned pointer stays valid for as long as the caller
  // keeps its optional; the address of a local would dangle.
  fallback = match.GetMatchTuning();
  return &*fallback;
}

}  // namespace

game::PlayerCommand ResolvedMatchCommand::Create(const std::string& matchId,
                                                 game::MatchCompletionPerformance playerPerformance,
                                                 game::MatchCompletionPerformance opponentPerformance,
                                                 std::optional<game::MatchEndReport> report) {
  game::PlayerCommand envelope;
  game::ResolvedMatchCommand& command = *envelope.mutable_resolved_match();
  command.set_match_id(matchId);
  *command.mutable_player_performance() = std::move(playerPerformance);
  *command.mutable_opponent_performance() = std::move(opponentPerformance);
  if (report) {
    // Replaces whatever id the caller left in the report, so that report and resolution name the
    // same match. It has to happen before the report is moved away.
    report->set_match_id(matchId);
    *command.mutable_report() = std::move(*report);
  }
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ResolvedMatchCommand::ExecuteCommand(
    const game::ResolvedMatchCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora,
    IRankingChallengeManager* rankingChallenge) {
  return PlayerTurnCommand::Run<"ResolvedMatch">([&] {
    const std::string& matchId = command.match_id();
    // Comes before the lookup, so a repeat succeeds even when the match itself can no longer be
    // found.
    if (IsResolved(player.Record(), matchId)) {
      Log().Error("Match already resolved " + matchId);
      return game::PlayerCommandResultOK();
    }
    const MaybeOwned<Match> match = pellmora.GetMatch(matchId);
    if (!match) return game::PlayerCommandResultError("Could not resolve match " + matchId + ": no such match");
    if (match->DeserializedGameState() == nullptr) {
      return game::PlayerCommandResultError("Could not resolve match " + matchId + ": it has no game state");
    }
    std::optional<game::MatchTuningComponent> fallback;
    const game::MatchTuningComponent* tuning = TuningOf(*match, fallback);

    // Runs ahead of all bookkeeping: if it throws for lack of a grant manager, the id is not
    // logged yet and the turn state is still there.
    const std::vector<game::Grant> grants = GrantMatchRewards(command, player, *match, *tuning, rankingChallenge);
    // The challenge's result doubles its rewards itself: an entry kept for it would never be spent.
    if (!match->IsRankingChallenge()) ClaimDoubledMatchRewardsCommand::Keep(player.Record(), matchId, grants);
    if (match->IsClassicMatch()) UpdateStats(command, player, match->OpponentId(), match->IsBotMatch);
    player.Record().mutable_player_turn_states()->erase(matchId);
    LogResolved(player.Record(), matchId);
    // In the same write as the resolution: a kill before the reports are made leaves them to a rerun.
    if (command.has_report()) *player.Record().add_match_end_reports() = command.report();
    if (match->IsRankingChallenge()) HandleRankingChallenge(command, player, rankingChallenge);
    // Past the check for a repeat, so a second resolution of a logged id does not reach the race.
    // Without an installed race the step is skipped.
    if (IRaceModeScore* race = IRaceModeScore::Installed()) {
      race->AddMatchScore(player, *match, command.player_performance().did_win(),
                          command.player_performance().did_draw());
    }

    // Even without grants the result is typed: only a repeated resolution comes back without one.
    game::PlayerCommandResult result = game::PlayerCommandResultOK();
    game::ResolvedMatchCommandResult& typed = *result.mutable_resolved_match_result();
    for (const game::Grant& grant : grants) *typed.add_grants() = grant;
    return result;
  });
}

std::vector<game::Grant> ResolvedMatchCommand::GrantMatchRewards(const game::ResolvedMatchCommand& command,
                                                                 Player& player, const Match& match,
                                                                 const game::MatchTuningComponent& tuning,
                                                                 IRankingChallengeManager* rankingChallenge) {
  if (match.IsRankingChallenge()) {
    // Only the first resolution of a challenge day pays: the play count rises after this check.
    const DailyState* today = TodaysDailyState(rankingChallenge, player.Record());
    // A play count of 0 pays, 1 or more returns an empty list. A day that cannot be found does not
    // hold the rewards back.
    if (today != nullptr && today->play_count() > 0) return {};
  }
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay the rewards of match " + match.UniqueId);
  const auto& rewards = command.player_performance().did_win() ? tuning.win_rewards() : tuning.lose_rewards();
  const GrantResult applied =
      grants->ProcessGrants(rewards, player, GameTime::Now(), GrantContext(GrantContextType::MatchWin));
  // In the tests a trophy, 5 gems and 7 gems come back as one grant of 12 gems followed by the
  // trophy.
  std::vector<game::Grant> granted = applied.FlattenedResourceGrants;
  granted.insert(granted.end(), applied.OtherGrants.begin(), applied.OtherGrants.end());
  return granted;
}

void ResolvedMatchCommand::UpdateStats(const game::ResolvedMatchCommand& command, Player& player,
                                       std::int64_t opponentId, bool isBotMatch) {
  const game::MatchCompletionPerformance& performance = command.player_performance();
  // The win flag is asked first, so it prevails if both flags are set; with neither set the match
  // counts as a loss.
  const game::MatchResult outcome = performance.did_win()    ? game::MatchResult::Win
                                    : performance.did_draw() ? game::MatchResult::Draw
                                                             : game::MatchResult::Loss;
  player.IncrementCounter(kGamesPlayedToday, 1);
  game::RecordMatchResolved(*player.Record().mutable_player_stats(), outcome, performance.total_points_won(),
                            opponentId, isBotMatch, GameTime::Now());
}

void ResolvedMatchCommand::HandleRankingChallenge(const game::ResolvedMatchCommand& command, Player& player,
                                                  IRankingChallengeManager* rankingChallenge) {
  if (rankingChallenge == nullptr) {
    Log().Error("No ranking challenge manager: the result of match " + command.match_id() + " is not booked");
  } else {
    // The score is handed on before the day is looked up, so a missing day leaves only the play
    // uncounted.
    Common::TaskExtensions::WrapErrors(
        rankingChallenge->SetTodaysScore(command.player_performance().total_points_won()));
    if (DailyState* today = TodaysDailyState(rankingChallenge, player.Record())) {
      // Going from 0 to 1 is what makes GrantMatchRewards pay nothing for the rest of this day.
      today->set_play_count(Incremented(today->play_count()));
    } else {
      Log().Error("No ranking challenge day " + std::to_string(rankingChallenge->GetCurrentDayIndex()) +
                  " to count match " + command.match_id() + " in");
    }
  }
  // Runs with or without a manager. ExecuteCommand has already erased the state under the match's
  // own id; this also clears the fixed id, which matters where the two differ.
  player.Record().mutable_player_turn_states()->erase(RankingChallengeMatchId);
}

void ResolvedMatchCommand::UpdateDailyLeaderboardStats(const game::ResolvedMatchCommand& command, Player& player,
                                                       Common::DateTime commandTime) {
  // The mutable accessor creates the leaderboard state on first use, so a record on which this was
  // never run can lack it entirely.
  game::UpdateDailyLeaderboardStats(*player.Record().mutable_daily_leaderboard_state(),
                                    command.player_performance().total_points_won(),
                                    game::GetDailyLeaderboardDayIndex(commandTime));
}

}  // namespace Vevidu::Game
