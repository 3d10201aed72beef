// A month of play in the booted game against the local services: five weeks
// day by day, the player opening the game on most days (a new run, which
// loads the day's events) and skipping some, a run of three among them. On
// the days played the player scores on the daily and weekly boards, the
// ranking challenge's day, the team event and the high-score event while
// they run, through the calls a match's end makes. A tenth of the requests
// fault (held off while the game boots, which ends on the panic screen at a
// fault); once the run is killed between a claim and its save (the next run
// boots on the game's folder as the disk held it then), and once the game
// restarts itself while a claim's request is in flight. At the end every
// event the player took part in has been paid once, at the tier of its place
// among the services' standings and the game's own bots (the daily boards' and
// the ranking challenge's, from what the record held), and nothing else raised
// a good. The services run every board type each day and week; a board is owed
// only when the game's cycle took it up or was due to.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/lobby/testing/DailyBoardBots.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/TimeSpan.h"
#include "engine/device/Files.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventCommands.h"
#include "features/events/ScoreEventKind.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/teams/TeamEventManager.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventTypes.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/FaultRule.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

using Json = nlohmann::json;
using Tools::LocalServices::EventRoute;
using Tools::LocalServices::EventStore;
using Tools::LocalServices::StoredStanding;
// Raised amounts by resource template id.
using Goods = std::map<std::int32_t, std::int64_t>;

// The ranking challenge opens at this level in our content, after the boards and the events.
constexpr int kLevels = 20;
constexpr int kWeeks = 5;
constexpr int kDays = 7 * kWeeks;
constexpr std::int64_t kDaySeconds = 86'400;
// Each day's visit, two hours in: every recurring seed starts its day an hour before the services' first start.
constexpr std::int64_t kVisitSeconds = std::int64_t{2} * 3600;
// Days the game stays closed: a run of three, and two alone.
const std::set<int> kSkippedDays = {5, 11, 12, 13, 24};
// The run killed at its first payment, between the claim command and its save.
constexpr int kKillDay = 8;
// The day the player leaves the game open overnight, past the end of the week's team event, whose claim the game
// sends at once: the game restarts itself while the services hold that claim.
constexpr int kRestartDay = 16;
constexpr double kFaultShare = 0.1;
constexpr std::uint64_t kFaultSeed = 20270102;
// The seeds of the events the player scores in.
constexpr std::int64_t kHighScoreSeed = 4101;
constexpr std::int64_t kDailyChallengeSeed = 4110;
constexpr std::int64_t kChallengeWeekSeed = 4109;
constexpr std::int64_t kTeamSeed = 4112;
// A board match's points, above every daily bot's target on a new player's high-score and total-score boards.
constexpr std::int32_t kPoints = 2000;
constexpr std::int32_t kTeamPoints = 50;
// Frames a visit waits for the payments of what ended; the visits of a day.
constexpr int kFramesAVisit = 600;
constexpr int kVisitsADay = 4;
// Frames without a dialog after which a visit is over: the team event's claim and the challenge's results show
// within them.
constexpr int kQuietFrames = 240;

std::filesystem::path Seeds() { return VEVIDU_SERVICE_SEEDS; }
Json ReadJson(const std::filesystem::path& path) {
  std::ifstream file(path);
  return Json::parse(file);
}

// The goods our tiers grant, by their content names.
const std::map<std::string, std::int32_t>& TieredGoods() {
  static const std::map<std::string, std::int32_t> kGoods = {{"e_Coins", KnownETs::Coins},
                                                             {"e_ResourceEventTicket", KnownETs::ResourceEventTicket},
                                                             {"e_ResourceHint", KnownETs::ResourceHint},
                                                             {"e_Xp", KnownETs::Xp}};
  return kGoods;
}
std::int32_t GoodOf(const std::string& subject) {
  const auto found = TieredGoods().find(subject);
  EXPECT_NE(found, TieredGoods().end()) << "a tier grants " << subject;
  return found != TieredGoods().end() ? found->second : 0;
}

std::string Describe(const Goods& goods) {
  if (goods.empty()) return "nothing";
  std::ostringstream text;
  for (const auto& [good, amount] : goods) {
    std::string name = std::to_string(good);
    for (const auto& [subject, etid] : TieredGoods())
      if (etid == good) name = subject;
    text << amount << " " << name << " ";
  }
  return text.str();
}

// The sample's events as the services' seed runs them and the tiers that pay them: the seed's own by the 0-based
// place, or for the boards the content's by the 1-based rank.
class SampleEvents {
 public:
  struct Seed {
    std::int64_t StartsAfter = 0;
    std::int64_t Duration = 0;
    std::int64_t Recur = 0;
    std::string ScoreName;
    std::vector<std::int64_t> BotScores;
    std::size_t BotRows = 0;
    Json Tiers;
    bool IsBoard = false;
    bool IsDaily = false;
    // A board's type as the content's cycles name it.
    std::string BoardType;
    bool IsRankingDay = false;
    bool IsRankingWeek = false;
    // A high-score event pays by the content's tiers, by the 1-based rank.
    bool IsHighScore = false;
  };

  SampleEvents() {
    const Json events = ReadJson(Seeds() / "events.json");
    for (const Json& seed : events["events"]) {
      Seed read;
      read.StartsAfter = seed.value("startsAfterSeconds", std::int64_t{0});
      read.Duration = seed["durationSeconds"];
      read.Recur = seed.value("recurSeconds", std::int64_t{0});
      read.ScoreName = seed["configuration"]["Scoring"]["PrimaryScoreName"];
      if (seed.contains("botFill")) {
        read.BotRows = seed["botFill"]["rows"];
        read.BotScores = seed["botFill"]["scores"].get<std::vector<std::int64_t>>();
      }
      const Json& scope = seed["configuration"]["Scope"];
      const std::string type = scope.contains("Global") ? scope["Global"].value("Type", "") : "";
      read.IsBoard = type.starts_with("Daily");
      read.IsDaily = read.IsBoard && read.Duration == kDaySeconds;
      if (read.IsBoard) read.BoardType = "DailyLeaderboardType_" + type.substr(std::string_view("Daily").size());
      read.IsRankingDay = type == "RankingChallengeDaily";
      read.IsRankingWeek = type == "RankingChallengeWeekly";
      read.IsHighScore = type == "HighScore";
      read.Tiers = seed["configuration"].value("RewardStructure", Json::object()).value("Tiers", Json::array());
      seeds_[seed["uniqueId"]] = read;
    }
    boards_ = ReadJson(Seeds().parent_path() / "content" / "features" /
                       "daily_leaderboards.json")["components"]["dailyLeaderboard"];
    highScores_ = ReadJson(Seeds().parent_path() / "content" / "features" /
                           "high_score_event.json")["components"]["highScoreEvent"]["rewards"];
    bots_ = ReadJson(Seeds() / "social.json")["bots"].size();
  }

  const Seed& Of(std::int64_t eventId) const { return seeds_.at(eventId % EventRoute::OccurrenceIdStride); }
  std::int64_t EndOf(std::int64_t eventId, std::int64_t anchor) const {
    const Seed& seed = Of(eventId);
    return anchor + seed.StartsAfter + eventId / EventRoute::OccurrenceIdStride * seed.Recur + seed.Duration;
  }
  // The player's 0-based place as the services rank the board: the registered players, then the seed's bots
  // on a thin board, a player ahead of a bot with the same score.
  std::int64_t PlaceOf(std::int64_t eventId, std::int64_t me, std::vector<StoredStanding> standings) const {
    const Seed& seed = Of(eventId);
    if (standings.empty()) return -1;
    const std::size_t bots = std::min(bots_, seed.BotScores.size());
    for (std::size_t i = 0; i < bots && standings.size() < seed.BotRows; ++i)
      standings.push_back({-1 - static_cast<std::int64_t>(i), seed.BotScores[i]});
    std::stable_sort(standings.begin(), standings.end(),
                     [](const StoredStanding& a, const StoredStanding& b) { return a.Score > b.Score; });
    for (std::size_t i = 0; i < standings.size(); ++i)
      if (standings[i].PlayerId == me) return static_cast<std::int64_t>(i);
    return -1;
  }
  // The type the board's cycle takes at that index of it.
  std::string CycleTypeAt(bool isDaily, std::int64_t index) const {
    const Json& cycle = boards_[isDaily ? "dailyCycle" : "weeklyCycle"];
    if (cycle.empty() || index < 0) return "";
    return cycle[static_cast<std::size_t>(index) % cycle.size()].get<std::string>();
  }
  // What the tier covering the place grants; nothing for none.
  Goods TierOf(std::int64_t eventId, std::int64_t place) const {
    const Seed& seed = Of(eventId);
    Goods goods;
    if (place < 0) return goods;
    if (seed.IsBoard || seed.IsHighScore) {
      const std::int64_t rank = place + 1;
      const Json& tiers = seed.IsHighScore ? highScores_ : boards_[seed.IsDaily ? "dailyRewards" : "weeklyRewards"];
      for (const Json& tier : tiers) {
        const std::int64_t max = tier["maxRank"];
        if (rank < tier["minRank"].get<std::int64_t>() || (max != -1 && rank > max)) continue;
        for (const Json& grant : tier["grants"])
          goods[GoodOf(grant["grantSubjectId"])] += grant["grantAmount"].get<int>();
        return goods;
      }
      return goods;
    }
    for (const Json& tier : seed.Tiers) {
      if (place < tier["StartThreshold"].get<std::int64_t>() || place > tier["EndThreshold"].get<std::int64_t>())
        continue;
      for (const Json& grant : tier["Rewards"]["Grants"])
        goods[GoodOf(grant["grantSubjectId"])] += grant["grantAmount"].get<int>();
      return goods;
    }
    return goods;
  }

 private:
  std::map<std::int64_t, Seed> seeds_;
  Json boards_;
  Json highScores_;
  std::size_t bots_ = 0;
};

// What each command raised, by the resources its result changed upward; the event it pays, 0 for none.
struct Payment {
  std::int64_t eventId = 0;
  std::string command;
  Goods goods;
  int day = 0;
};

class MonthOfPlayReachTest : public Testing::LobbyOnLocalServices {
 protected:
  DailyLeaderboardManager& Boards() const { return *context->DailyLeaderboards; }
  static RankingChallengeManager& Challenge() { return *RankingChallengeManager::Installed(); }
  static std::int64_t Me() { return GameState::GameAccount()->GameAccountId; }
  static LocalSimulationManager* Simulation() {
    return dynamic_cast<LocalSimulationManager*>(ServiceLocator::SimulationManager());
  }

  // The event a paying command names; 0 for a command that pays no event's end.
  static std::int64_t EventPaidBy(const game::PlayerCommand& command) {
    if (command.has_daily_leaderboard_collect()) return command.daily_leaderboard_collect().event_id();
    if (command.has_event_high_score_collect()) return command.event_high_score_collect().event_id();
    if (command.has_event_total_score_collect()) return command.event_total_score_collect().event_id();
    if (command.has_claim_event_reward_command()) return command.claim_event_reward_command().event_id();
    if (command.has_ranking_challenge_event_over()) {
      const auto& over = command.ranking_challenge_event_over();
      if (over.day_index() < 0) return over.weekly_event_id();
      // The week's days are the daily seed's occurrences from the week's first.
      const std::int64_t week = over.weekly_event_id() / EventRoute::OccurrenceIdStride;
      return kDailyChallengeSeed + (7 * week + over.day_index()) * EventRoute::OccurrenceIdStride;
    }
    return 0;
  }
  // The command's name, with the 1-based rank it claims at where it names one.
  static std::string ClaimOf(const game::PlayerCommand& command) {
    std::string claim = game::CaseName(command);
    if (command.has_daily_leaderboard_collect())
      claim += " at rank " + std::to_string(command.daily_leaderboard_collect().rank());
    if (command.has_event_high_score_collect())
      claim += " at rank " + std::to_string(command.event_high_score_collect().rank());
    return claim;
  }
  static Goods Raised(const Goods& before, const game::Player& after) {
    Goods raised;
    for (const auto& [good, amount] : after.wallet()) {
      const auto was = before.find(good);
      const std::int64_t rise = amount - (was != before.end() ? was->second : 0);
      if (rise > 0) raised[good] = rise;
    }
    return raised;
  }
  // Commands that raise a good by design and pay no end: a regenerating resource's refill, and the league's
  // seasons, which pay by their own rules and are only held to once each here.
  static bool PaysNoEnd(const game::PlayerCommand& command) {
    return command.has_regenerate_resources() || command.has_claim_league_rewards();
  }

  // Hears the commands of the manager the game runs now; a new run's manager is followed from its first frame.
  void Follow() {
    LocalSimulationManager* current = Simulation();
    if (current == nullptr || (current == followed_ && !following_.expired())) return;
    followed_ = current;
    const auto held = std::make_shared<int>(0);
    following_ = held;
    current->ObserveCommandStarts([this, held](const game::PlayerCommand&, const Player& player) {
      walletBefore_ = Goods(player.Record().wallet().begin(), player.Record().wallet().end());
    });
    current->ObserveCommands(
        [this, held, current](const game::PlayerCommand& command, const game::PlayerCommandResult&) {
          if (killed_ || current->ActivePlayer() == nullptr) return;
          NoteTheRecord(current->ActivePlayer()->Record());
          Goods raised = Raised(walletBefore_, current->ActivePlayer()->Record());
          const std::int64_t paidEvent = EventPaidBy(command);
          if (raised.empty() && paidEvent == 0) return;
          if (command.has_claim_league_rewards()) {
            EXPECT_TRUE(leagueSeasonsPaid_.insert(command.claim_league_rewards().season()).second)
                << "league season " << command.claim_league_rewards().season() << " paid again on day " << day_;
          }
          if (PaysNoEnd(command)) return;
          if (killArmed_) {
            KillTheRun(*current);
            return;
          }
          payments_.push_back({paidEvent, ClaimOf(command), std::move(raised), day_});
        });
  }
  // What the record holds after a command and gives up later: the boards the cycles took up, with their bots'
  // targets, and the ranking challenge's weeks, with their days' bots.
  void NoteTheRecord(const game::Player& record) {
    const game::DailyLeaderboardState& boards = record.daily_leaderboard_state();
    for (const auto* entries : {&boards.daily_leaderboard_event_states(), &boards.weekly_leaderboard_event_states()})
      for (const auto& [id, entry] : *entries) boardsTaken_.insert_or_assign(id, entry);
    for (const auto& [id, week] : record.ranking_challenge_states()) {
      game::RankingChallengeState& seen = challengeWeeks_[id];
      while (seen.daily_states_size() < week.daily_states_size()) seen.add_daily_states();
      for (int day = 0; day < week.daily_states_size(); ++day) {
        if (!week.daily_states(day).bot_scores().empty())
          *seen.mutable_daily_states(day)->mutable_bot_scores() = week.daily_states(day).bot_scores();
      }
    }
  }

  // The process dies with the claim command run and its save not handed on: nothing more is written, and the
  // disk holds the game's folder as it is now.
  void KillTheRun(LocalSimulationManager& run) {
    run.Stop();
    killed_ = true;
    killArmed_ = false;
    // A file the save worker renames while it is copied is copied again.
    std::error_code failed;
    for (int attempt = 0; attempt < 5; ++attempt) {
      failed.clear();
      std::filesystem::copy(
          data.Path(), diskAtTheKill.Path(),
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, failed);
      if (!failed) break;
    }
    EXPECT_FALSE(failed) << "the game's folder copied at the kill: " << failed.message();
    diskWasCopied_ = !failed;
  }

  // A new run of the game, as a phone opens it; the faults wait while it boots.
  void OpenTheGame() {
    bed.Host().Faults().PauseRandomShare(true);
    // A new run takes its clock from the services'.
    if (auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time()))
      clock->SetTimeOffset(Common::TimeSpan::FromSeconds(0));
    const int before = graphs;
    if (MainGame::Instance() == nullptr) {
      Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    } else {
      MainGame::Instance()->Restart();
    }
    ASSERT_TRUE(FramesUntil([&] {
      Follow();
      return graphs > before;
    }));
    ASSERT_TRUE(FramesUntil([&] {
      Follow();
      return AtHome() || Panicked();
    }));
    ASSERT_FALSE(Panicked()) << PanicMessage();
    syncedAt_ = std::chrono::duration_cast<std::chrono::seconds>(bed.Host().Store().ClockOffset()).count();
    bed.Host().Faults().PauseRandomShare(false);
    Boards().Update();
  }
  void OpenTheGameOnDay(int day) {
    bed.Host().SetClockOffset(std::chrono::seconds(day * kDaySeconds + kVisitSeconds));
    OpenTheGame();
  }

  // The lobby's visits until every end that is owed and ended is paid, each dialog closed as the player does (a
  // ranking challenge's result once its board is in: closing it claims it).
  void VisitTheLobby() {
    const std::map<std::int64_t, Owed> owed = OwedNow();
    // The team events' manager claims an ended one at its tick alone, due so many seconds of the game's clock into
    // the run: a visit that owes one is not over before the tick came.
    const int quietFrames = OwesATeamEvent(owed) ? std::max(kQuietFrames, TeamTickFrames()) : kQuietFrames;
    for (int visit = 0; visit < kVisitsADay && !killed_; ++visit) {
      if (visit > 0 && Lobby() != nullptr) Lobby()->OnHomeButtonClicked();
      ShowTheLobby();
      // A visit shows one planner prompt (a league season's result, an interstitial) and leaves the rewards to the
      // next; one that shows nothing for a while is over.
      bool showed = false;
      int quiet = 0;
      const bool paid = FramesUntil(
          [&] {
            Follow();
            if (killed_) return true;
            if (++quiet > quietFrames) return true;
            if (BaseDialog* dialog = TopDialog()) {
              showed = true;
              quiet = 0;
              auto* result = dynamic_cast<RankingChallengeLeaderboardDialog*>(dialog);
              if (auto* season = dynamic_cast<LeagueRewardsDialog*>(dialog)) {
                ClaimTheSeason(*season);
              } else if (result == nullptr) {
                dialog->Close();
              } else if (result->Loaded().IsCompleted()) {
                result->Close();
              }
              return false;
            }
            return AllClaimed(owed);
          },
          std::max(kFramesAVisit, quietFrames + 1));
      if (AllClaimed(owed) || (paid && !showed)) break;
    }
  }

  // Steps through a league season's result as the player does, up to its chest and the next season: left
  // unclaimed, it shows alone at each visit and leaves the other rewards waiting.
  void ClaimTheSeason(LeagueRewardsDialog& dialog) {
    for (void (LeagueRewardsDialog::*step)() :
         {&LeagueRewardsDialog::OnIntroContinueClicked, &LeagueRewardsDialog::OnLeaderboardSlideContinueClicked,
          &LeagueRewardsDialog::OnTapRewardChest, &LeagueRewardsDialog::OnRewardsNextClicked,
          &LeagueRewardsDialog::OnNextSeasonOkClicked}) {
      harness.Frame(60);
      if (TopDialog() != &dialog) return;
      (dialog.*step)();
    }
  }

  // The day's play: a won board match's scores, the ranking challenge's day, the team event and the high-score
  // event while they run, each reported as a match's end reports it.
  void PlayTheDay(int day) {
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, kPoints));
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, kPoints));
    Await(game::Enqueue(IncrementWeeklyWinsCommand::Create()));
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
    // Days of each place among the challenge day's bots, and weeks of several among the week's.
    const Engine::Task<void> scored = Challenge().SetTodaysScore(100 + day * 137 % 900);
    EXPECT_TRUE(FramesUntil([&] { return scored.IsCompleted(); }));
    if (day % 7 < 3) {
      Await(context->TeamEvents->SubmitLeaderboardScore(
          Services::Social::EventType::TeamEventTotal, Services::Social::EventActionType::TeamEventTotal, kTeamPoints));
    }
    if (day < 3) Await(context->HighScoreEvents->SubmitLeaderboardScore(kPoints + day));
  }

  // A board is owed once the game's cycle took it up, or when it was of the type the cycle was due to take up next,
  // after the cycle's last board ended: a cycle that stalls still owes it. The services run every type each day or
  // week; the others are not shown and not owed.
  bool CycleOwes(std::int64_t eventId, std::int64_t endsOn, const game::Player& record) const {
    if (boardsTaken_.contains(eventId)) return true;
    const SampleEvents::Seed& seed = sample.Of(eventId);
    const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
    const bool started =
        seed.IsDaily ? state.has_daily_leaderboard_end_time() : state.has_weekly_leaderboard_end_time();
    const std::int64_t index =
        seed.IsDaily ? state.daily_leaderboard_cycle_index() : state.weekly_leaderboard_cycle_index();
    const std::int64_t lastEnd = !started       ? 0
                                 : seed.IsDaily ? state.daily_leaderboard_end_time().seconds()
                                                : state.weekly_leaderboard_end_time().seconds();
    return sample.CycleTypeAt(seed.IsDaily, started ? index + 1 : 0) == seed.BoardType && endsOn > lastEnd;
  }
  // The ranking challenge's bots above the score on the day (a ranking day) or over the week (its week), from their
  // day scores the record held: a bot level with the player ranks below it.
  std::int64_t ChallengeBotsAbove(std::int64_t eventId, std::int64_t score) const {
    const SampleEvents::Seed& seed = sample.Of(eventId);
    const std::int64_t occurrence = eventId / EventRoute::OccurrenceIdStride;
    const std::int64_t weekId =
        seed.IsRankingWeek ? eventId : kChallengeWeekSeed + occurrence / 7 * EventRoute::OccurrenceIdStride;
    const int onlyDay = seed.IsRankingWeek ? -1 : static_cast<int>(occurrence % 7);
    const auto week = challengeWeeks_.find(weekId);
    if (week == challengeWeeks_.end()) return 0;
    std::map<std::int64_t, std::int64_t> totals;
    for (int day = 0; day < week->second.daily_states_size(); ++day) {
      if (onlyDay != -1 && day != onlyDay) continue;
      for (const auto& [bot, botScore] : week->second.daily_states(day).bot_scores()) totals[bot] += botScore;
    }
    return std::ranges::count_if(totals, [score](const auto& bot) { return bot.second > score; });
  }
  // The player's 0-based place as the game ranks it: the services' rows merged with the game's own bots.
  std::int64_t GamesPlaceOf(std::int64_t eventId, const std::vector<StoredStanding>& standings) const {
    const std::int64_t place = sample.PlaceOf(eventId, Me(), standings);
    const auto mine = std::ranges::find(standings, Me(), &StoredStanding::PlayerId);
    if (place < 0 || mine == standings.end()) return place;
    const SampleEvents::Seed& seed = sample.Of(eventId);
    if (seed.IsRankingDay || seed.IsRankingWeek) return place + ChallengeBotsAbove(eventId, mine->Score);
    const auto taken = boardsTaken_.find(eventId);
    if (seed.IsDaily && taken != boardsTaken_.end())
      return Testing::DailyBoardBots::PlaceAmong(place, mine->Score, taken->second);
    return place;
  }

  // What the services owe the player now: each ended event it is registered for, by the tier of its place.
  struct Owed {
    // Seconds after the services' first start.
    std::int64_t endsOn = 0;
    std::int64_t place = 0;
    Goods goods;
  };
  std::map<std::int64_t, Owed> OwedNow() {
    std::map<std::int64_t, Owed> owed;
    const game::Player& record = GameState::Player()->Record();
    NoteTheRecord(record);
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(bed.Host().Now().time_since_epoch()).count();
    bed.Host().Store().Transact([&](sqlite3* db) {
      EventStore events(db);
      const std::int64_t anchor = events.Anchor(now);
      for (const auto& state : events.States(Me())) {
        const std::int64_t endsOn = sample.EndOf(state.EventId, anchor);
        if (endsOn > now) continue;
        if (sample.Of(state.EventId).IsBoard && !CycleOwes(state.EventId, endsOn, record)) continue;
        const auto standings = events.Standings(state.EventId, sample.Of(state.EventId).ScoreName);
        const std::int64_t place = GamesPlaceOf(state.EventId, standings);
        owed[state.EventId] = {endsOn - anchor, place, sample.TierOf(state.EventId, place)};
      }
    });
    return owed;
  }
  // The owed ends not paid yet, or paid other than their tier.
  std::vector<std::string> Unpaid(const std::map<std::int64_t, Owed>& owedNow) const {
    std::vector<std::string> unpaid;
    for (const auto& [eventId, owed] : owedNow) {
      std::vector<const Payment*> paid;
      for (const Payment& payment : payments_)
        if (payment.eventId == eventId) paid.push_back(&payment);
      std::vector<const Payment*> paying;
      for (const Payment* payment : paid)
        if (!payment->goods.empty()) paying.push_back(payment);
      if (owed.goods.empty() && paying.empty()) continue;
      if (paying.size() == 1 && paying.front()->goods == owed.goods) continue;
      std::ostringstream text;
      text << "event " << eventId << " (seed " << eventId % EventRoute::OccurrenceIdStride << "), ended on day "
           << owed.endsOn / kDaySeconds << " at " << owed.endsOn % kDaySeconds / 3600 << "h, place " << owed.place
           << ", owed " << Describe(owed.goods) << "- paid " << paid.size() << " times, " << paying.size()
           << " with goods:";
      for (const Payment* payment : paid)
        text << " [" << payment->command << " on day " << payment->day << ": " << Describe(payment->goods) << "]";
      unpaid.push_back(text.str());
    }
    return unpaid;
  }
  // Each owed end has had its claim, whatever it paid: the visits wait for no more.
  bool Paid(std::int64_t eventId) const {
    return std::any_of(payments_.begin(), payments_.end(),
                       [eventId](const Payment& payment) { return payment.eventId == eventId; });
  }
  bool AllClaimed(const std::map<std::int64_t, Owed>& owedNow) const {
    for (const auto& [eventId, owed] : owedNow) {
      if (!owed.goods.empty() && !Paid(eventId)) return false;
    }
    return true;
  }
  bool OwesATeamEvent(const std::map<std::int64_t, Owed>& owedNow) const {
    for (const auto& [eventId, owed] : owedNow) {
      if (eventId % EventRoute::OccurrenceIdStride == kTeamSeed && !owed.goods.empty() && !Paid(eventId)) return true;
    }
    return false;
  }
  // Frames of 1/60 s past the team events' manager's tick.
  int TeamTickFrames() const {
    return static_cast<int>(context->TeamEvents->UpdateFrequencySeconds() * 60) + kQuietFrames;
  }
  std::vector<std::string> PaidForNothingOwed() {
    const std::map<std::int64_t, Owed> owed = OwedNow();
    std::vector<std::string> others;
    for (const Payment& payment : payments_) {
      if (payment.goods.empty() || (payment.eventId != 0 && owed.contains(payment.eventId))) continue;
      others.push_back(payment.command + " of event " + std::to_string(payment.eventId) + " on day " +
                       std::to_string(payment.day) + ": " + Describe(payment.goods));
    }
    return others;
  }

  // The kill's day: the disk is brought up to date first, so that the run's first payment is the one thing the
  // disk lacks at the kill.
  void ArmTheKill() {
    LocalSimulationManager* run = Simulation();
    ASSERT_NE(run, nullptr);
    const Engine::Task<bool> saved = run->SaveToDevice();
    ASSERT_TRUE(FramesUntil([&] { return saved.IsCompleted() && !run->IsSaving(); }, 3000));
    killArmed_ = true;
  }
  void BootOnTheDiskAtTheKill() {
    Engine::Files::SetPersistentDataPath(diskAtTheKill.Path());
    killed_ = false;
    OpenTheGame();
  }
  // The phone's clock moves on while the game stays open; the game's clock with it, from where its run synced.
  void KeepTheGameOpenUntil(std::int64_t seconds) {
    bed.Host().SetClockOffset(std::chrono::seconds(seconds));
    auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time());
    ASSERT_NE(clock, nullptr);
    clock->SetTimeOffset(Common::TimeSpan::FromSeconds(static_cast<double>(seconds - syncedAt_)));
  }
  // Past the team event's end with the game open, its claim goes out at the manager's next tick, and the services
  // hold it while the game restarts itself. The new run claims again; the services answer as the first time.
  void RestartWhileTheTeamEventsClaimIsHeld() {
    using Tools::LocalServices::FaultKind;
    const std::int64_t teamEvent = kTeamSeed + day_ / 7 * EventRoute::OccurrenceIdStride;
    const auto& marks = GameState::Player()->Record().team_event_states();
    ASSERT_TRUE(marks.contains(teamEvent)) << "the player scored in team event " << teamEvent;
    bed.Host().Faults().PauseRandomShare(true);
    // Aimed at the claim: a tick's refresh of a board or a registration would otherwise take the delay.
    bed.Host().Faults().Add({.Path = "/SocialCompressed",
                             .Action = "Event",
                             .Kind = FaultKind::Delay,
                             .DelayTime = std::chrono::milliseconds(2000),
                             .FamilyAction = "ClaimRewards"});
    KeepTheGameOpenUntil((day_ / 7 * 7 + 3) * kDaySeconds);
    ASSERT_TRUE(FramesUntil(
        [&] {
          Follow();
          return bed.Host().Faults().RulesLeft() == 0;
        },
        3000))
        << "the team event's claim goes out";
    EXPECT_TRUE(GameState::Player()->Record().team_event_states().contains(teamEvent)) << "its claim is not answered";
    restarted_ = true;
    OpenTheGame();
  }

  SampleEvents sample;
  std::map<std::int64_t, game::DailyLeaderboardEventState> boardsTaken_;
  std::map<std::int64_t, game::RankingChallengeState> challengeWeeks_;
  Common::TempDirectory diskAtTheKill;
  std::vector<Payment> payments_;
  Goods walletBefore_;
  std::set<std::int32_t> leagueSeasonsPaid_;
  LocalSimulationManager* followed_ = nullptr;
  std::weak_ptr<int> following_;
  bool killArmed_ = false;
  bool killed_ = false;
  bool diskWasCopied_ = false;
  bool restarted_ = false;
  // The services' clock offset when the running game synced its clock with them.
  std::int64_t syncedAt_ = 0;
  int day_ = 0;
};

TEST_F(MonthOfPlayReachTest, FiveWeeksWithSkippedDaysAKillAndARestartPayEachEndOnceAtItsPlacesTier) {
  OpenTheGameOnDay(0);
  PastTheTutorials();
  ReachLevel(kLevels);
  Boards().Update();
  ShowTheLobby();
  CloseWhatTheVisitShows();
  const auto begun = Await(game::Enqueue(ScoreEventBeginCommand<HighScoreEventKind>::Create(kHighScoreSeed, false)));
  ASSERT_TRUE(begun.successful()) << begun.error_message();
  payments_.clear();
  bed.Host().Faults().SetRandomShare(kFaultShare, kFaultSeed);

  for (day_ = 0; day_ < kDays; ++day_) {
    SCOPED_TRACE("day " + std::to_string(day_));
    if (kSkippedDays.contains(day_)) continue;
    if (day_ > 0) OpenTheGameOnDay(day_);
    if (day_ == kKillDay) ArmTheKill();
    VisitTheLobby();
    if (killed_) {
      BootOnTheDiskAtTheKill();
      VisitTheLobby();
    }
    if (HasFatalFailure()) return;
    PlayTheDay(day_);
    if (day_ == kRestartDay) RestartWhileTheTeamEventsClaimIsHeld();
  }

  // Past the last day's ends, with no fault, every owed end is paid; a day more pays nothing again.
  bed.Host().Faults().SetRandomShare(0, 0);
  for (const int day : {kDays, kDays + 1}) {
    SCOPED_TRACE("day " + std::to_string(day));
    day_ = day;
    OpenTheGameOnDay(day);
    VisitTheLobby();
    for (int i = 0; i < kFramesAVisit; ++i) harness.Frame();
  }
  EXPECT_TRUE(restarted_);
  EXPECT_TRUE(diskWasCopied_) << "the run was killed at a payment";
  const std::vector<std::string> unpaid = Unpaid(OwedNow());
  EXPECT_TRUE(unpaid.empty()) << ::testing::PrintToString(unpaid);
  const std::vector<std::string> others = PaidForNothingOwed();
  EXPECT_TRUE(others.empty()) << "paid for no end owed: " << ::testing::PrintToString(others);
  EXPECT_GE(OwedNow().size(), kDays - kSkippedDays.size()) << "each day played scores on a board";
}

}  // namespace
}  // namespace Vevidu::Game
