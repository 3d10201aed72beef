#include "match/play/MatchEndReporter.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/Guid.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "match/play/IDuelJourneyManager.h"
#include "match/play/IScoreEventManager.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/ScoreSubmission.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/progression/AchievementScoreAction.h"
#include "schema/game/templates/KnownETs.h"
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

// How a step ended: made and listed done in its own write, made (or known never to count) and yet to be listed,
// or left for a later run, as when the boards are not loaded yet.
enum class StepEnd { Listed, ToList, Left };

using Step = game::MatchEndReportStep;

StepEnd EndOf(ScoreSubmission submission) {
  return submission == ScoreSubmission::NotYet ? StepEnd::Left : StepEnd::ToList;
}

// An achievements feature not installed never counts the step.
Engine::Task<StepEnd> TryScore(Step step, game::AchievementScoreActionType type,
                               std::optional<game::AchievementScoreValues> values, std::int32_t amount) {
  IAchievementsManager* achievements = ServiceLocator::Achievements();
  if (achievements == nullptr) co_return StepEnd::ToList;
  const bool made = co_await achievements->TryScoreReportStep(std::move(step), type, std::move(values), amount);
  co_return made ? StepEnd::Listed : StepEnd::Left;
}

// The daily boards' manager is looked up at each submission: a restart between
// two of a report's submissions frees the one it had.
Engine::Task<StepEnd> SubmitDailyScore(game::DailyLeaderboardType type, std::int32_t score, std::string key) {
  IDailyLeaderboardManager* leaderboards = ServiceLocator::DailyLeaderboardManager();
  if (leaderboards == nullptr) co_return StepEnd::ToList;
  co_return EndOf(co_await leaderboards->SubmitLeaderboardScore(type, score, key));
}

IScoreEventManager* ScoreEvents(const Entry& report) {
  return report.kind() == Entry::HIGH_SCORE_EVENT ? ServiceLocator::HighScoreEventManager()
                                                  : ServiceLocator::TotalScoreEventManager();
}

Engine::Task<StepEnd> SubmitEventScore(Entry report, std::string key) {
  IScoreEventManager* events = ScoreEvents(report);
  if (events == nullptr) co_return StepEnd::ToList;
  co_return EndOf(co_await events->SubmitLeaderboardScore(report.total(), key));
}

// The finish command settles the event's match once whatever the reruns: it only clears and marks.
Engine::Task<StepEnd> FinishScoreEvent(Entry report) {
  if (ScoreEvents(report) == nullptr) co_return StepEnd::ToList;
  game::PlayerCommand finish;
  if (report.kind() == Entry::HIGH_SCORE_EVENT) {
    finish.mutable_event_high_score_finish()->set_event_id(report.event_id());
    finish.mutable_event_high_score_finish()->set_score(report.total());
  } else {
    finish.mutable_event_total_score_finish()->set_event_id(report.event_id());
    finish.mutable_event_total_score_finish()->set_score(report.total());
  }
  co_await game::Enqueue(ServiceLocator::SimulationManager(), std::move(finish));
  co_return StepEnd::ToList;
}

// The win streak is the record's after the resolution.
Engine::Task<StepEnd> ScoreCompleteMatch(Step step, Entry report) {
  game::CompleteMatchFacts values;
  values.outcome = OutcomeText(report.outcome());
  values.score = report.total();
  values.mode = report.mode();
  if (const game::Player* record = CurrentRecord()) values.winStreak = record->player_stats().current_win_streak();
  values.pointDifference = report.total() - report.opponent_total();
  values.royalFlushCount = report.royal_flush_count();
  values.fiveOfAKindCount = report.five_of_a_kind_count();
  values.noZeros = report.no_zeros();
  co_return co_await TryScore(std::move(step), game::CompleteMatch, game::MakeCompleteMatchValues(values), 1);
}

// Named by its step, the command counts the win once whatever the reruns.
Engine::Task<StepEnd> CountWeeklyWin(Step step) {
  const IDailyLeaderboardManager* leaderboards = ServiceLocator::DailyLeaderboardManager();
  if (leaderboards == nullptr || !leaderboards->IsFeatureUnlocked()) co_return StepEnd::ToList;
  game::PlayerCommand envelope;
  *envelope.mutable_increment_weekly_wins()->mutable_report_step() = std::move(step);
  co_await game::Enqueue(ServiceLocator::SimulationManager(), std::move(envelope));
  co_return StepEnd::Listed;
}

Engine::Task<StepEnd> ReportDuelJourney(Entry report) {
  if (IDuelJourneyManager* duelJourney = ServiceLocator::DuelJourney()) {
    co_await duelJourney->HandleMatchComplete(report.outcome() == Entry::WON, report.outcome() == Entry::DRAW);
  }
  co_return StepEnd::ToList;
}

// While the leagues are not loaded (their rules unknown) the points wait, unless the player has no leagues yet.
Engine::Task<StepEnd> LogLeaguePoints(Step step, std::string action) {
  const IGameLeagueManager* leagues = ServiceLocator::Leagues();
  if (leagues == nullptr) co_return StepEnd::ToList;
  if (!leagues->IsEnabled()) co_return Feature::IsUnlocked(KnownETs::FeatureLeagues) ? StepEnd::Left : StepEnd::ToList;
  if (leagues->GetLeaguePointsForAction(action, 1, false) < 1) co_return StepEnd::ToList;
  const bool made = co_await Services::Social::Match::LogLeaguePoints(std::move(action), std::move(step));
  co_return made ? StepEnd::Listed : StepEnd::Left;
}

Engine::Task<StepEnd> ScoreRankingChallenge(Step step) {
  game::AchievementScoreValues played = {{game::RankingChallengePlay, 1}};
  co_return co_await TryScore(std::move(step), game::RankingChallengeResult, std::move(played), 1);
}

// One step of a report: its name, and how it is made under its name (whose report and step make its request key).
struct ReportStep {
  std::string name;
  std::function<Engine::Task<StepEnd>(Step step)> make;
};

void AddScoreEventSteps(const Entry& report, std::vector<ReportStep>& steps) {
  const game::AchievementScoreActionType played =
      report.kind() == Entry::HIGH_SCORE_EVENT ? game::PlayHighScoreEvent : game::PlayTotalScoreEvent;
  steps.push_back(
      {"event-score", [report](Step step) { return SubmitEventScore(report, game::ReportStepToken(step)); }});
  steps.push_back({"event-finish", [report](Step) { return FinishScoreEvent(report); }});
  steps.push_back(
      {"achievement-played", [played](Step step) { return TryScore(std::move(step), played, std::nullopt, 1); }});
  steps.push_back({"achievement-any-event",
                   [](Step step) { return TryScore(std::move(step), game::PlayAnyScoreEvent, std::nullopt, 1); }});
}

void AddClassicSteps(const Entry& report, std::vector<ReportStep>& steps) {
  const std::int32_t total = report.total();
  steps.push_back(
      {"achievement-complete", [report](Step step) { return ScoreCompleteMatch(std::move(step), report); }});
  steps.push_back({"daily-HighScore", [total](Step step) {
                     return SubmitDailyScore(game::DailyLeaderboardType_HighScore, total, game::ReportStepToken(step));
                   }});
  steps.push_back({"daily-TotalScore", [total](Step step) {
                     return SubmitDailyScore(game::DailyLeaderboardType_TotalScore, total, game::ReportStepToken(step));
                   }});
  if (report.outcome() != Entry::WON) return;
  steps.push_back({"weekly-wins", [](Step step) { return CountWeeklyWin(std::move(step)); }});
  steps.push_back({"daily-Wins", [](Step step) {
                     return SubmitDailyScore(game::DailyLeaderboardType_Wins, 1, game::ReportStepToken(step));
                   }});
}

// The steps in the order they are made; a kind's own first, the league's last.
std::vector<ReportStep> StepsOf(const Entry& report) {
  std::vector<ReportStep> steps;
  switch (report.kind()) {
    case Entry::HIGH_SCORE_EVENT:
    case Entry::TOTAL_SCORE_EVENT: AddScoreEventSteps(report, steps); break;
    case Entry::DUEL_JOURNEY:
      steps.push_back({"duel-journey", [report](Step) { return ReportDuelJourney(report); }});
      break;
    case Entry::RANKING_CHALLENGE:
      steps.push_back(
          {"achievement-ranking-challenge", [](Step step) { return ScoreRankingChallenge(std::move(step)); }});
      break;
    case Entry::CLASSIC: AddClassicSteps(report, steps); break;
    default: break;
  }
  // Score-event tries and the ranking challenge pay in their own features, not in league points.
  const bool earnsLeaguePoints = report.kind() != Entry::HIGH_SCORE_EVENT &&
                                 report.kind() != Entry::TOTAL_SCORE_EVENT && report.kind() != Entry::RANKING_CHALLENGE;
  if (report.outcome() == Entry::WON && earnsLeaguePoints) {
    steps.push_back({"league", [action = report.league_action_key()](Step step) {
                       return LogLeaguePoints(std::move(step), action);
                     }});
  }
  return steps;
}

// The first report kept for that match whose key is not in `run`; null when none.
const Entry* NextKept(const std::string& matchId, const std::vector<std::string>& run) {
  const game::Player* record = CurrentRecord();
  if (record == nullptr) return nullptr;
  for (const Entry& report : record->match_end_reports()) {
    if (report.match_id() == matchId && std::find(run.begin(), run.end(), game::ReportKeyOf(report)) == run.end()) {
      return &report;
    }
  }
  return nullptr;
}

// Each report kept for the match in the order of its resolutions, one at a time, the record read again after each:
// a try of a fixed-id match resolved meanwhile is run too. A report left waiting is not run twice.
Engine::Task<bool> RunKept(std::string matchId) {
  std::vector<std::string> run;
  while (const Entry* kept = NextKept(matchId, run)) {
    run.push_back(game::ReportKeyOf(*kept));
    co_await MatchEndReporter::Run(*kept);
  }
  co_return true;
}

}  // namespace

game::MatchEndReport MatchEndReporter::Describe(const MatchEndSummary& summary, const Services::Social::Match& match) {
  Entry report;
  report.set_match_id(summary.matchId);
  report.set_key(summary.matchId + "#" + Common::Guid::NewGuid());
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
    for (const game::MatchEndReport& report : record->match_end_reports()) {
      if (std::find(matchIds.begin(), matchIds.end(), report.match_id()) == matchIds.end()) {
        matchIds.push_back(report.match_id());
      }
    }
  }
  // All begun before the first wait: the reporter may go meanwhile, its runs not.
  std::vector<Engine::Task<bool>> runs;
  for (const std::string& matchId : matchIds) runs.push_back(Report(matchId));
  for (Engine::Task<bool>& run : runs) co_await run;
}

Engine::Task<void> MatchEndReporter::Run(game::MatchEndReport report) {
  const std::string key = game::ReportKeyOf(report);
  bool whole = true;
  for (const ReportStep& step : StepsOf(report)) {
    if (game::IsReportStepDone(report, step.name)) continue;
    Step named;
    named.set_match_id(report.match_id());
    named.set_report_key(report.key());
    named.set_step(step.name);
    const StepEnd end = co_await step.make(std::move(named));
    if (end == StepEnd::ToList) {
      co_await game::Enqueue(ServiceLocator::SimulationManager(),
                             SettleMatchEndReportCommand::Create(key, {step.name}));
    }
    if (end == StepEnd::Left) whole = false;
  }
  if (!whole) co_return;
  co_await game::Enqueue(ServiceLocator::SimulationManager(), SettleMatchEndReportCommand::CreateFinished(key));
}

}  // namespace Vevidu::Game
