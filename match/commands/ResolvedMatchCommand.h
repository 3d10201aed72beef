#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/content_match_tuning.pb.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class IRankingChallengeManager;
class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Settles a finished match on the player record once per match id: pays the
// match tuning's win or lose rewards, counts a classic social match in the
// player's statistics, forgets the match's turn state, logs the id as resolved,
// keeps what it paid for one doubled claim and books a ranking-challenge
// result. A match id in the resolved log is never settled again. Local and
// social matches alike, found through the match-play service. The ranking
// challenge is null where that feature is absent.
class ResolvedMatchCommand {
 public:
  using Match = Services::Social::Match;

  // The resolved log keeps the newest ids up to this many.
  static constexpr std::size_t MaxResolvedMatches = 2500;
  // Day 0 and the window, in days, of the daily leaderboard's per-day score totals.
  static inline const Common::DateTime kDailyLeaderboardTotalScoreStartDate{
      2023, 7, 25, 6, 0, 0, Common::DateTimeKind::Utc};
  static constexpr std::int32_t kDailyLeaderboardTotalScoreDays = 7;
  // The one ranking-challenge match is filed under this id.
  static constexpr const char* RankingChallengeMatchId = "ranking_challenge";

  // `report` is what the match end still has to report: the record keeps it from the resolution on.
  static game::PlayerCommand Create(const std::string& matchId, game::MatchCompletionPerformance playerPerformance,
                                    game::MatchCompletionPerformance opponentPerformance,
                                    std::optional<game::MatchEndReport> report = std::nullopt);

  // A repeated resolution succeeds without a typed result and changes nothing
  // (logged). An unknown match, or one without a game state (its rewards come
  // from the tuning of its game mode), is an error result, and nothing changes.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::ResolvedMatchCommand& command, Player& player, const game::PlayerCommand& containingCommand,
      const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context,
      const PellmoraGameManager& pellmora, IRankingChallengeManager* rankingChallenge);

  // The tuning's win rewards for a win, its lose rewards otherwise (a draw
  // too), applied on the game clock; returned as the summed resource grants,
  // then the others. A ranking-challenge match pays only the first time it is
  // resolved on a challenge day.
  static std::vector<game::Grant> GrantMatchRewards(const game::ResolvedMatchCommand& command, Player& player,
                                                    const Match& match, const game::MatchTuningComponent& tuning,
                                                    IRankingChallengeManager* rankingChallenge);
  // One more counted match in the player's statistics and today's games.
  static void UpdateStats(const game::ResolvedMatchCommand& command, Player& player, std::int64_t opponentId,
                          bool isBotMatch);
  // Books the score for today's ranking challenge (not awaited) and counts
  // today's play; without a manager it only logs that the result goes unbooked.
  static void HandleRankingChallenge(const game::ResolvedMatchCommand& command, Player& player,
                                     IRankingChallengeManager* rankingChallenge);
  // The daily leaderboard's score history: one more result, the high score
  // over a window of results and the points added to the day of
  // `commandTime`. Resolution does not run it: it settles the match without
  // touching the daily leaderboard's history.
  static void UpdateDailyLeaderboardStats(const game::ResolvedMatchCommand& command, Player& player,
                                          Common::DateTime commandTime);
};

}  // namespace Vevidu::Game
