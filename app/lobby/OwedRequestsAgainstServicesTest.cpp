// From the lobby of the booted game, by taps: a match played to its end while its event and league requests fail
// (their connection cut before the services handle them, or their bodies changed on the way), the game killed, and
// booted again on the disk it left with the services back: the points the match earned reach the services once. And a
// match killed while its match end holds its first request to the events: booted again, the report's steps the kill
// left are made, and each board's score, the league points and the achievements count once.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "engine/device/Files.h"
#include "features/achievements/AchievementsManager.h"
#include "features/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "schema/game/match/MatchEndReport.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/FaultRule.h"
#include "tools/localservices/LeagueStore.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;

// In the leagues and the daily boards, which open at level 20.
constexpr int kLevels = 20;

class OwedRequestsAgainstServicesTest : public Testing::MatchOnLocalServices {
 protected:
  static std::int64_t Me() { return GameState::GameAccount()->GameAccountId; }
  static const game::Player& Record() { return GameState::Player()->Record(); }

  // What the record owes: the points of each event's score, and the league's.
  struct Owed {
    std::map<std::pair<std::int64_t, std::string>, std::int64_t> events;
    std::int64_t league = 0;
  };
  static Owed OwedNow() {
    Owed owed;
    for (const game::OwedServiceRequest& request : Record().owed_service_requests()) {
      if (request.has_event_score()) {
        const game::OwedEventScore& score = request.event_score();
        owed.events[{score.event_id(), score.score_name()}] += score.amount();
      }
      if (request.has_league_score()) owed.league += request.league_score().amount();
    }
    return owed;
  }

  // The event's score as the services hold it; 0 while they hold no registration.
  std::int64_t ScoreAtTheServices(std::int64_t eventId, const std::string& scoreName) {
    std::int64_t score = 0;
    bed.Host().Store().Transact([&](sqlite3* db) {
      const auto state = Tools::LocalServices::EventStore(db).State(Me(), eventId);
      if (!state) return;
      const auto found = state->Scores.find(scoreName);
      if (found != state->Scores.end()) score = found->second;
    });
    return score;
  }
  // The player's league points of the open season as the services hold them.
  std::int64_t LeaguePointsAtTheServices() {
    std::int64_t points = 0;
    bed.Host().Store().Transact([&](sqlite3* db) {
      const Tools::LocalServices::LeagueStore leagues(db);
      const auto division = leagues.OpenDivisionOf(Me());
      if (!division) return;
      for (const auto& member : leagues.Members(division->Id)) {
        if (member.PlayerId == Me()) points = member.Points;
      }
    });
    return points;
  }

  // Every event and league request of that family action (all for none) fails that way.
  void FailTheRequests(FaultKind kind, const std::string& familyAction) {
    for (const char* action : {"Event", "League"}) {
      bed.Host().Faults().Add({.Path = "/SocialCompressed",
                               .Action = action,
                               .Kind = kind,
                               .Times = FaultRule::Always,
                               .FamilyAction = familyAction});
    }
  }

  static LocalSimulationManager* Run() {
    return dynamic_cast<LocalSimulationManager*>(ServiceLocator::SimulationManager());
  }

  // The process dies: nothing more is written, and the disk holds the game's folder as it is now.
  void KillTheGame() {
    ASSERT_NE(Run(), nullptr);
    Run()->Stop();
    std::error_code failed;
    // A file the save worker renames while it is copied is copied again.
    for (int attempt = 0; attempt < 5; ++attempt) {
      failed.clear();
      std::filesystem::copy(
          data.Path(), diskAtTheKill.Path(),
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, failed);
      if (!failed) break;
    }
    ASSERT_FALSE(failed) << "the game's folder copied at the kill: " << failed.message();
  }

  // The player's score in each event, as the services hold them.
  using EventScores = std::map<std::pair<std::int64_t, std::string>, std::int64_t>;
  EventScores EventScoresAtTheServices() {
    EventScores scores;
    bed.Host().Store().Transact([&](sqlite3* db) {
      for (const auto& state : Tools::LocalServices::EventStore(db).States(Me())) {
        for (const auto& [name, score] : state.Scores) scores[{state.EventId, name}] = score;
      }
    });
    return scores;
  }
  // The scores of the achievements a match's end scores, by template id.
  static std::map<std::int32_t, std::int32_t> MatchEndAchievementScores() {
    std::map<std::int32_t, std::int32_t> scores;
    const AchievementsManager* achievements = AchievementsManager::Installed();
    if (achievements == nullptr) return scores;
    for (const game::EntityTemplate* et : achievements->AllAchievementEts()) {
      if (et->components().achievement().score_action().type() != game::CompleteMatch) continue;
      const auto found = Record().achievement_states().find(et->entity_template_id());
      scores[et->entity_template_id()] = found != Record().achievement_states().end() ? found->second.score() : 0;
    }
    return scores;
  }

  // Whether the token is a request's of a step of the match's report ("{matchId}#{report}/{step}"), whose step's
  // name begins with `step`.
  static bool OfAStepOf(const std::string& matchId, const std::string& token, const std::string& step) {
    if (token.rfind(matchId + "#", 0) != 0) return false;
    const std::size_t slash = token.find('/');
    return slash != std::string::npos && token.compare(slash + 1, step.size(), step) == 0;
  }

  // What the record still holds of the match's report and the owed list, for a failure's message.
  static std::string Left(const std::string& matchId) {
    std::string left = "steps done:";
    if (const game::MatchEndReport* report = game::FindMatchEndReport(Record(), matchId)) {
      for (const std::string& step : report->done_steps()) left += " " + step;
    } else {
      left += " (report gone)";
    }
    left += "; owed:";
    for (const game::OwedServiceRequest& request : Record().owed_service_requests()) left += " " + request.token();
    return left;
  }

  // Each request to the events waits before the services handle it: the match end's reports are held at their first.
  void HoldTheEventRequests() {
    for (const char* familyAction : {"EventRegister", "IncrementScore"}) {
      bed.Host().Faults().Add({.Path = "/SocialCompressed",
                               .Action = "Event",
                               .Kind = FaultKind::Delay,
                               .DelayTime = std::chrono::milliseconds(4000),
                               .Times = FaultRule::Always,
                               .FamilyAction = familyAction});
    }
  }

  // Every request the record owed on the way, by token, as each command left it.
  struct Owing {
    std::map<std::string, game::OwedServiceRequest> requests;
  };
  void FollowTheOwedRequests(Owing& owing) {
    const auto note = [&owing] {
      if (GameState::Player() == nullptr) return;
      for (const game::OwedServiceRequest& request : Record().owed_service_requests())
        owing.requests.emplace(request.token(), request);
    };
    note();
    Run()->ObserveCommands([note](const game::PlayerCommand&, const game::PlayerCommandResult&) { note(); });
  }

  // Once the match's report has scored its achievements, the record is saved while the first request to the
  // events is held, and the game killed: its disk lacks the boards' steps.
  struct Seam {
    std::optional<Engine::Task<bool>> saving;
    std::set<std::string> done;
    bool killed = false;
  };
  void KillAtTheSeam(const std::string& matchId, Seam& seam) {
    const game::MatchEndReport* report = game::FindMatchEndReport(Record(), matchId);
    if (!seam.saving) {
      if (report != nullptr && game::IsReportStepDone(*report, "achievement-complete")) {
        seam.saving = Run()->SaveToDevice();
      }
      return;
    }
    if (seam.killed || !seam.saving->IsCompleted() || Run()->IsSaving()) return;
    if (report != nullptr) seam.done = {report->done_steps().begin(), report->done_steps().end()};
    KillTheGame();
    seam.killed = true;
  }

  Common::TempDirectory diskAtTheKill;

 private:
};

// How the match's event and league requests fail: none of them counts at the services.
struct RequestFailure {
  const char* name;
  FaultKind kind;
  // The family action the fault is aimed at; empty for every request of the families.
  const char* familyAction;
};

void PrintTo(const RequestFailure& failure, std::ostream* out) { *out << failure.name; }

class OwedRequestsOfAFailedMatchTest : public OwedRequestsAgainstServicesTest,
                                       public ::testing::WithParamInterface<RequestFailure> {};

TEST_P(OwedRequestsOfAFailedMatchTest, WhatAMatchEarnedWhileItsRequestsFailedReachesTheServicesOnceAfterAKill) {
  BootToTheLobbyAt(kLevels);
  ASSERT_TRUE(FramesUntil([&] { return context->Leagues->IsRegistered(); }, 3000)) << "the league registers";
  const std::int64_t leagueBefore = LeaguePointsAtTheServices();

  FailTheRequests(GetParam().kind, GetParam().familyAction);
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  Seen seen;
  ASSERT_TRUE(PlayToTheEnd(matchId, seen).has_value()) << "the match end offers the way back once its reports ran";
  const Owed owed = OwedNow();
  ASSERT_FALSE(owed.events.empty()) << "the boards' scores are kept";
  ASSERT_GT(owed.league, 0) << "the match's league points are kept";
  for (const auto& [event, points] : owed.events) {
    EXPECT_EQ(ScoreAtTheServices(event.first, event.second), 0) << "event " << event.first << " heard nothing";
  }
  EXPECT_EQ(LeaguePointsAtTheServices(), leagueBefore);

  KillTheGame();
  bed.Host().Faults().Clear();
  Engine::Files::SetPersistentDataPath(diskAtTheKill.Path());
  BootHome();
  ASSERT_TRUE(FramesUntil([] { return Record().owed_service_requests().empty(); }, 20000))
      << "the boot sends what the record owes";
  // The ticks after the delivery send nothing more.
  harness.Frame(600);
  for (const auto& [event, points] : owed.events) {
    EXPECT_EQ(ScoreAtTheServices(event.first, event.second), points) << "event " << event.first << ", once";
  }
  EXPECT_EQ(LeaguePointsAtTheServices(), leagueBefore + owed.league) << "once";
}

INSTANTIATE_TEST_SUITE_P(Failures, OwedRequestsOfAFailedMatchTest,
                         ::testing::Values(
                             // The connection closes before the services handle the request.
                             RequestFailure{"CutOff", FaultKind::CloseBeforeReply, ""},
                             // The scores' bodies arrive changed, so that they fail the services' integrity check.
                             RequestFailure{"ScoresChangedOnTheWay", FaultKind::AlterRequestBody, "IncrementScore"}),
                         [](const ::testing::TestParamInfo<RequestFailure>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OwedRequestsAgainstServicesTest, AMatchEndKilledAtItsFirstHeldRequestCountsEachScoreOnceAfterABoot) {
  BootToTheLobbyAt(kLevels);
  ASSERT_TRUE(FramesUntil([&] { return context->Leagues->IsRegistered(); }, 3000)) << "the league registers";
  const std::int64_t leagueBefore = LeaguePointsAtTheServices();
  const EventScores eventsBefore = EventScoresAtTheServices();
  const std::map<std::int32_t, std::int32_t> achievementsBefore = MatchEndAchievementScores();
  Owing owing;
  FollowTheOwedRequests(owing);

  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  Seen seen;
  Seam seam;
  bool held = false;
  const auto eachLook = [&](bool over) {
    if (over && !held) {
      HoldTheEventRequests();
      held = true;
    }
    if (held) KillAtTheSeam(matchId, seam);
    return false;
  };
  PlayToTheEnd(matchId, seen, {}, eachLook, kMatchFrames, [&] { return seam.killed; });
  ASSERT_TRUE(seam.killed) << "the game is killed while the match end's first request to the events is held";
  ASSERT_TRUE(seam.done.contains("achievement-complete"));
  ASSERT_FALSE(seam.done.contains("daily-TotalScore")) << "the kill leaves the boards' steps to make";
  const std::map<std::int32_t, std::int32_t> achievementsAtTheKill = MatchEndAchievementScores();
  ASSERT_NE(achievementsAtTheKill, achievementsBefore) << "the match end scored achievements before the kill";

  bed.Host().Faults().Clear();
  Engine::Files::SetPersistentDataPath(diskAtTheKill.Path());
  BootHome();
  FollowTheOwedRequests(owing);
  ASSERT_TRUE(FramesUntil(
      [&] {
        return game::FindMatchEndReport(Record(), matchId) == nullptr && Record().owed_service_requests().empty();
      },
      20000))
      << "the lobby's visit makes the steps the kill left, and the boot sends what they owe: " << Left(matchId);
  // The ticks after the delivery send nothing more.
  harness.Frame(600);
  Run()->ObserveCommands(nullptr);

  // What the services count is what the game owed, each request once.
  EventScores eventsOwed = eventsBefore;
  std::int64_t leagueOwed = leagueBefore;
  std::size_t grants = 0;
  for (const auto& [token, request] : owing.requests) {
    if (request.has_league_score()) {
      leagueOwed += request.league_score().amount();
      grants += OfAStepOf(matchId, token, "") ? 0 : 1;
    }
    if (!request.has_event_score()) continue;
    EXPECT_TRUE(OfAStepOf(matchId, token, "daily-")) << token << ": the boards' scores go under their steps' tokens";
    eventsOwed[{request.event_score().event_id(), request.event_score().score_name()}] +=
        request.event_score().amount();
  }
  EXPECT_EQ(grants, 1U) << "the match's league grant, owed once";
  EXPECT_NE(eventsOwed, eventsBefore) << "the boards counted the match";
  EXPECT_EQ(EventScoresAtTheServices(), eventsOwed) << "each board's score once";
  EXPECT_EQ(LeaguePointsAtTheServices(), leagueOwed) << "the league points once";
  EXPECT_EQ(MatchEndAchievementScores(), achievementsAtTheKill) << "the achievements once";
}

}  // namespace
}  // namespace Vevidu::Game
