#include "match/play/MatchEndReporter.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "match/play/IDuelJourneyManager.h"
#include "match/play/IScoreEventManager.h"
#include "match/play/MatchEndSummary.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/progression/AchievementScoreAction.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Entry = game::MatchEndReport;

const game::Player* CurrentRecord() {
  const Player* player = GameState::Player();
  return player != nullptr ? &player->Record() : nullptr;
}

Entry::Kind KindOf(const Services::Social::Match& match) {
  if (match.IsHighScoreMatch()) return Entry::HIGH_SCORE_EVENT;
  if (match.IsTotalScoreMatch()) return Entry::TOTAL_SCORE_EVENT;
  if (match.IsDuelJourneyMatch()) return Entry::DUEL_JOURNEY;
  if (match.IsRankingChallenge()) return Entry::RANKING_CHALLENGE;
  if (match.IsClassicMatch()) return Entry::CLASSIC;
  return Entry::OTHER;
}

Entry::Outcome OutcomeOf(MatchEndSummary::Outcome outcome) {
  switch (outcome) {
    case MatchEndSummary::Outcome::Won: return Entry::WON;
    case MatchEndSummary::Outcome::Lost: return Entry::LOST;
    case MatchEndSummary::Outcome::Draw: break;
  }
  return Entry::DRAW;
}

std::string OutcomeText(Entry::Outcome outcome) {
  switch (outcome) {
    case Entry::WON: return "win";
    case Entry::LOST: return "lose";
    default: break;
  }
  return "draw";
}

Engine::Task<void> TryScore(game::AchievementScoreActionType type, std::optional<game::AchievementScoreValues> values,
                            std::int32_t amount) {
  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    co_await achievements->TryScore(type, std::move(values), amount);
  }
}

// The daily boards' manager is looked up at each submission: a restart between
// two of a report's submissions frees the one it had.
Engine::Task<void> SubmitDailyScore(game::DailyLeaderboardType type, std::int32_t score, std::string key) {
  IDailyLeaderboardManager* leaderboards = ServiceLocator::DailyLeaderboardManager();
  if (leaderboards == nullptr) co_return;
  co_await leaderboards->SubmitLeaderboardScore(type, score, key);
}

IScoreEventManager* ScoreEvents(const Entry& report) {
  return report.kind() == Entry::HIGH_SCORE_EVENT ? ServiceLocator::HighScoreEventManager()
                                                  : ServiceLocator::TotalScoreEventManager();
}

Engine::Task<void> SubmitEventScore(Entry report, std::string key) {
  if (IScoreEventManager* events = ScoreEvents(report)) co_await events->SubmitLeaderboardScore(report.total(), key);
}

// The finish command settles the event's match once whatever the reruns: it only clears and marks.
Engine::Task<void> FinishScoreEvent(Entry report) {
  if (ScoreEvents(report) == nullptr) co_return;
  game::PlayerCommand finish;
  if (report.kind() == Entry::HIGH_SCORE_EVENT) {
    finish.mutable_event_high_score_finish()->set_event_id(report.event_id());
    finish.mutable_event_high_score_finish()->set_score(report.total());
  } else {
    finish.mutable_event_total_score_finish()->set_event_id(report.event_id());
    finish.mutable_event_total_score_finish()->set_score(report.total());
  }
  co_await game::Enqueue(ServiceLocator::SimulationManager(), std::move(finish));
}

// The win streak is the record's after the resolution.
Engine::Task<void> ScoreCompleteMatch(Entry report) {
  game::CompleteMatchFacts values;
  values.outcome = OutcomeText(report.outcome());
  values.score = report.total();
  values.mode = report.mode();
  if (const game::Player* record = CurrentRecord()) values.winStreak = record->player_stats().current_win_streak();
  values.pointDifference = report.total() - report.opponent_total();
  values.royalFlushCount = report.royal_flush_count();
  values.fiveOfAKindCount = report.five_of_a_kind_count();
  values.noZeros = report.no_zeros();
  co_await TryScore(game::CompleteMatch, game::MakeCompleteMatchValues(values), 1);
}

// Named by its step, the command counts the win once whatever the reruns.
Engine::Task<void> CountWeeklyWin(std::string matchId, std::string step) {
  const IDailyLeaderboardManager* leaderboards = ServiceLocator::DailyLeaderboardManager();
  if (leaderboards == nullptr || !leaderboards->IsFeatureUnlocked()) co_return;
  game::PlayerCommand envelope;
  game::MatchEndReportStep& named = *envelope.mutable_increment_weekly_wins()->mutable_report_step();
  named.set_match_id(std::move(matchId));
  named.set_step(std::move(step));
  co_await game::Enqueue(ServiceLocator::SimulationManager(), std::move(envelope));
}

Engine::Task<void> ReportDuelJourney(Entry report) {
  if (IDuelJourneyManager* duelJourney = ServiceLocator::DuelJourney()) {
    co_await duelJourney->HandleMatchComplete(report.outcome() == Entry::WON, report.outcome() == Entry::DRAW);
  }
}

Engine::Task<void> LogLeaguePoints(std::string action, std::string key) {
  (void)co_await Services::Social::Match::LogLeaguePoints(std::move(action), std::move(key));
}

Engine::Task<void> ScoreRankingChallenge() {
  game::AchievementScoreValues played = {{game::RankingChallengePlay, 1}};
  co_await TryScore(game::RankingChallengeResult, std::move(played), 1);
}

// One step of a report: its name, and how it is made under its request key.
struct ReportStep {
  std::string name;
  std::function<Engine::Task<void>(std::string key)> make;
};

void AddScoreEventSteps(const Entry& report, std::vector<ReportStep>& steps) {
  const game::AchievementScoreActionType played =
      report.kind() == Entry::HIGH_SCORE_EVENT ? game::PlayHighScoreEvent : game::PlayTotalScoreEvent;
  steps.push_back({"event-score", [report](std::string key) { return SubmitEventScore(report, std::move(key)); }});
  steps.push_back({"event-finish", [report](std::string) { return FinishScoreEvent(report); }});
  steps.push_back({"achievement-played", [played](std::string) { return TryScore(played, std::nullopt, 1); }});
  steps.push_back(
      {"achievement-any-event", [](std::string) { return TryScore(game::PlayAnyScoreEvent, std::nullopt, 1); }});
}

void AddClassicSteps(const Entry& report, std::vector<ReportStep>& steps) {
  const std::int32_t total = report.total();
  steps.push_back({"achievement-complete", [report](std::string) { return ScoreCompleteMatch(report); }});
  steps.push_back({"daily-HighScore", [total](std::string key) {
                     return SubmitDailyScore(game::DailyLeaderboardType_HighScore, total, std::move(key));
                   }});
  steps.push_back({"daily-TotalScore", [total](std::string key) {
                     return SubmitDailyScore(game::DailyLeaderboardType_TotalScore, total, std::move(key));
                   }});
  if (report.outcome() != Entry::WON) return;
  steps.push_back(
      {"weekly-wins", [matchId = report.match_id()](std::string) { return CountWeeklyWin(matchId, "weekly-wins"); }});
  steps.push_back({"daily-Wins", [](std::string key) {
                     return SubmitDailyScore(game::DailyLeaderboardType_Wins, 1, std::move(key));
                   }});
}

// The steps in the order they are made; a kind's own first, the league's last.
std::vector<ReportStep> StepsOf(const Entry& report) {
  std::vector<ReportStep> steps;
  switch (report.kind()) {
    case Entry::HIGH_SCORE_EVENT:
    case Entry::TOTAL_SCORE_EVENT: AddScoreEventSteps(report, steps); break;
    case Entry::DUEL_JOURNEY:
      steps.push_back({"duel-journey", [report](std::string) { return ReportDuelJourney(report); }});
      break;
    case Entry::RANKING_CHALLENGE:
      steps.push_back({"achievement-ranking-challenge", [](std::string) { return ScoreRankingChallenge(); }});
      break;
    case Entry::CLASSIC: AddClassicSteps(report, steps); break;
    default: break;
  }
  // Score-event tries and the ranking challenge pay in their own features, not in league points.
  const bool earnsLeaguePoints = report.kind() != Entry::HIGH_SCORE_EVENT &&
                                 report.kind() != Entry::TOTAL_SCORE_EVENT && report.kind() != Entry::RANKING_CHALLENGE;
  if (report.outcome() == Entry::WON && earnsLeaguePoints) {
    steps.push_back({"league", [action = report.league_action_key()](std::string key) {
                       return LogLeaguePoints(action, std::move(key));
                     }});
  }
  return steps;
}

Engine::Task<bool> RunKept(std::string matchId) {
  const game::Player* record = CurrentRecord();
  const game::MatchEndReport* kept = record != nullptr ? game::FindMatchEndReport(*record, matchId) : nullptr;
  if (kept == nullptr) co_return true;
  co_await MatchEndReporter::Run(*kept);
  co_return true;
}

}  // namespace

game::MatchEndReport MatchEndReporter::Describe(const MatchEndSummary& summary, const Services::Social::Match& match) {
  Entry report;
  report.set_match_id(summary.matchId);
  report.set_kind(KindOf(match));
  if (match.LocalMatch != nullptr) report.set_event_id(match.LocalMatch->event_id());
  report.set_mode(match.Mode());
  report.set_league_action_key(match.GetLeagueActionKey());
  report.set_outcome(OutcomeOf(summary.outcome));
  report.set_total(summary.playerPerformance.total_points_won());
  report.set_opponent_total(summary.opponentPerformance.total_points_won());
  std::int32_t royalFlushes = 0;
  std::int32_t fivesOfAKind = 0;
  summary.CountSpecials(royalFlushes, fivesOfAKind);
  report.set_royal_flush_count(royalFlushes);
  report.set_five_of_a_kind_count(fivesOfAKind);
  report.set_no_zeros(summary.NoZeros());
  return report;
}

Engine::Task<bool> MatchEndReporter::Report(const std::string& matchId) {
  return running_.Join(matchId, [&] { return RunKept(matchId); });
}

Engine::Task<void> MatchEndReporter::ReportAllLeft() {
  std::vector<std::string> matchIds;
  if (const game::Player* record = CurrentRecord()) {
    for (const game::MatchEndReport& report : record->match_end_reports()) matchIds.push_back(report.match_id());
  }
  // All begun before the first wait: the reporter may go meanwhile, its runs not.
  std::vector<Engine::Task<bool>> runs;
  for (const std::string& matchId : matchIds) runs.push_back(Report(matchId));
  for (Engine::Task<bool>& run : runs) co_await run;
}

Engine::Task<void> MatchEndReporter::Run(game::MatchEndReport report) {
  const std::string& matchId = report.match_id();
  for (const ReportStep& step : StepsOf(report)) {
    if (game::IsReportStepDone(report, step.name)) continue;
    co_await step.make(matchId + "/" + step.name);
    co_await game::Enqueue(ServiceLocator::SimulationManager(),
                           SettleMatchEndReportCommand::Create(matchId, {step.name}));
  }
  co_await game::Enqueue(ServiceLocator::SimulationManager(), SettleMatchEndReportCommand::CreateFinished(matchId));
}

}  // namespace Vevidu::Game
