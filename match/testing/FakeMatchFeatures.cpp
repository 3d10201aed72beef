#include "match/testing/FakeMatchFeatures.h"

#include <regex>
#include <stdexcept>
#include <utility>
#include <variant>

#include "common/hub/ServiceLocator.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game::Testing {

std::string RenderValues(const std::optional<game::AchievementScoreValues>& values) {
  if (!values.has_value()) return "none";
  std::string text = "[";
  for (std::size_t i = 0; i < values->size(); ++i) {
    const game::AchievementScoreValue& value = (*values)[i];
    if (i > 0) text += ", ";
    text += game::AchievementScoreRequirementType_Name(value.type) + "=";
    if (const auto* number = std::get_if<std::int32_t>(&value.value)) {
      text += std::to_string(*number);
    } else {
      text += "\"" + std::get<std::string>(value.value) + "\"";
    }
  }
  return text + "]";
}

namespace {

// A report's own key shows as "{matchId}#*": the guid after the match id differs at each run.
std::string WithoutGuids(const std::string& text) {
  static const std::regex kReportKey(R"re(report_key: "([^"#]*)#[^"]*")re");
  return std::regex_replace(text, kReportKey, R"(report_key: "$1#*")");
}

}  // namespace

FakeMatchFeatures::FakeMatchFeatures(PlayerCommandRegistry& registry) {
  ServiceLocator::SetAchievements(this);
  ServiceLocator::SetHighScoreEventManager(&highScore_);
  ServiceLocator::SetTotalScoreEventManager(&totalScore_);
  ServiceLocator::SetDailyLeaderboardManager(this);
  ServiceLocator::SetDuelJourney(this);
  ServiceLocator::SetLeagues(&league_);
  const auto record = [this](Player&, const game::PlayerCommand& envelope, const game::PlayerCommandBatch&,
                             PlayerCommandExecutionContext&) {
    const google::protobuf::Message* command = game::UntypedCommand(envelope);
    Journal.push_back("Command " + command->GetDescriptor()->name() + " {" + WithoutGuids(command->ShortDebugString()) +
                      "}");
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  };
  for (const auto commandCase :
       {game::PlayerCommand::kEventHighScoreFinish, game::PlayerCommand::kEventTotalScoreFinish,
        game::PlayerCommand::kIncrementWeeklyWins}) {
    // The events and leaderboard features own these commands where a test registers them.
    if (registry.Find(commandCase) == nullptr) registry.Register(commandCase, record);
  }
}

FakeMatchFeatures::~FakeMatchFeatures() {
  ServiceLocator::SetAchievements(nullptr);
  ServiceLocator::SetHighScoreEventManager(nullptr);
  ServiceLocator::SetTotalScoreEventManager(nullptr);
  ServiceLocator::SetDailyLeaderboardManager(nullptr);
  ServiceLocator::SetDuelJourney(nullptr);
  ServiceLocator::SetLeagues(nullptr);
}

Engine::Task<bool> FakeMatchFeatures::League::GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                                         const std::string& logAction) {
  co_await owner_.Report("League points " + std::to_string(points) + " x" + std::to_string(baseMultiplier) + " " +
                         logAction);
  co_return true;
}

Engine::Task<bool> FakeMatchFeatures::League::LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                                              const std::string& requestKey) {
  owner_.RequestKeys.push_back(requestKey);
  co_await owner_.Report("League " + action + " x" + std::to_string(baseMultiplier));
  co_return true;
}

std::int32_t FakeMatchFeatures::League::GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                                                 bool /*includeBooster*/) const {
  const auto found = owner_.LeaguePoints.find(action);
  return found == owner_.LeaguePoints.end() || found->second * quantity < 1 ? -1 : found->second * quantity;
}

Engine::Task<void> FakeMatchFeatures::Report(std::string line) {
  Journal.push_back(std::move(line));
  if (!Hold) return Engine::CompletedTask();
  held_.emplace_back();
  return held_.back().GetTask();
}

void FakeMatchFeatures::ReleaseNext() {
  if (held_.empty()) throw std::logic_error("No report is waiting");
  Engine::Promise<void> next = held_.front();
  held_.pop_front();
  next.SetResult();
}

Engine::Task<void> FakeMatchFeatures::TryScore(game::AchievementScoreActionType scoreActionType,
                                               std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                               std::int32_t scoreInc) {
  const std::string line = "TryScore " + game::AchievementScoreActionType_Name(scoreActionType) + " " +
                           RenderValues(scoreRequirementValues) + " x" + std::to_string(scoreInc);
  if (FailOn == scoreActionType) {
    Journal.push_back(line + " (fails)");
    return Engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("achievements are down")));
  }
  return Report(line);
}

Engine::Task<bool> FakeMatchFeatures::TryScoreReportStep(game::MatchEndReportStep step,
                                                         game::AchievementScoreActionType scoreActionType,
                                                         std::optional<game::AchievementScoreValues> values,
                                                         std::int32_t scoreInc) {
  co_await TryScore(scoreActionType, std::move(values), scoreInc);
  co_await game::Enqueue(ServiceLocator::SimulationManager(),
                         SettleMatchEndReportCommand::Create(game::ReportKeyOf(step), {step.step()}));
  co_return true;
}

Engine::Task<ScoreSubmission> FakeMatchFeatures::SubmitLeaderboardScore(game::DailyLeaderboardType type,
                                                                        std::int32_t newScore,
                                                                        const std::string& requestKey) {
  const ScoreSubmission submission = DailySubmission.value_or(ScoreSubmission::Owed);
  if (submission == ScoreSubmission::Owed) RequestKeys.push_back(requestKey);
  co_await Report("Daily " + game::GetDailyLeaderboardTypeShortName(type) + " " + std::to_string(newScore));
  co_return submission;
}

Engine::Task<void> FakeMatchFeatures::HandleMatchComplete(bool playerWon, bool draw) {
  return Report("DuelJourney won=" + std::to_string(playerWon) + " draw=" + std::to_string(draw));
}

Engine::Task<ScoreSubmission> FakeMatchFeatures::ScoreEvent::SubmitLeaderboardScore(std::int32_t newScore,
                                                                                    const std::string& requestKey) {
  const ScoreSubmission submission = owner_.EventSubmission.value_or(ScoreSubmission::Owed);
  if (submission == ScoreSubmission::Owed) owner_.RequestKeys.push_back(requestKey);
  co_await owner_.Report(name_ + " " + std::to_string(newScore));
  co_return submission;
}

}  // namespace Vevidu::Game::Testing
