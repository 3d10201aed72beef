// A fixed-seed week of daily and weekly boards, played through the manager
// and recorded as a readable transcript: each day's cycle type and bot
// targets, the merged board after each of the player's matches, and the
// final ranks and rewards. A change that alters the boards shows as a diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/random/Xoro128.h"
#include "features/events/EventsTestBed.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/DailyLeaderboardTestContent.h"
#include "player/Player.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "services/social/events/EventParticipant.h"

#ifndef VEVIDU_LEADERBOARDS_TESTDATA_DIR
#error "VEVIDU_LEADERBOARDS_TESTDATA_DIR must name the golden files' folder"
#endif

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Content = Testing::EventsTestContent;
namespace Objects = Services::Social::EventObjects;

// The seven daily events take ids 153500 to 153506, one per day, so the weekly id stays clear of
// them. The daily ids are printed in the transcript, so renumbering them changes the golden text.
constexpr std::int64_t kFirstDaily = 153500;
constexpr std::int64_t kWeekly = 153510;
// The week starts at midnight of the fixture's day.
constexpr std::int64_t kWeekStart = kNoon - kDay / 2;
// Indexed by day % 3: days 0, 3 and 6 play the high score, days 1 and 4 the total score, days 2
// and 5 the wins.
const char* const kDailyScopes[] = {"DailyHighScore", "DailyTotalScore", "DailyWins"};

// Stands in for the reward screens. It writes into the same stream as PlayWeek, so its lines land
// in the transcript at the moment the manager asks for a screen, and it returns finished tasks so
// no reward sequence waits for a player.
struct Lines : IEventRewardPresenter {
  Engine::Task<void> ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                      std::string eventType) override {
    out << "    chest " << chestType << " rank " << rank << " " << eventType << ":";
    for (const auto& grant : grants) out << " " << grant.grant_amount() << " coins";
    out << "\n";
    return Engine::CompletedTask();
  }
  Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward, std::int32_t rank,
                                              std::int32_t score, game::DailyLeaderboardType) override {
    // The rank is printed as it was passed, without the + 1 that PlayWeek adds to its own rank.
    out << "    over " << (isDaily ? "daily" : "weekly") << " position " << rank << " score " << score << "\n";
    return Engine::CompletedTask();
  }
  std::ostringstream out;
};

class DailyLeaderboardWeekTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  DailyLeaderboardWeekTest() : EventsTestBed(Testing::DailyLeaderboardTestContent::Pack()) {
    DailyLeaderboardCommands::Register(bed.Registry);
    SetFlag(Testing::DailyLeaderboardTestContent::DailyFlag, 1);
    // The record gets the same id that LoadMyRow writes into the board row, so both name one
    // player.
    bed.Record().set_id(kMe);
  }

  // Sets up eight events, plays three matches on each of seven days, collects each day's board
  // after its end and the weekly one last. The returned text depends on the order of draws and
  // calls, so reordering steps here can change the golden file.
  std::string PlayWeek(std::uint32_t seed) {
    random.Init(seed);
    Common::Xoro128 play;
    // Match results come from their own generator, seeded one higher, so the draws made here do
    // not shift those the manager takes from random.
    play.Init(seed + 1);
    std::vector<EventSpec> events;
    JsonValue states = JsonValue::array();
    for (int day = 0; day < 7; ++day) {
      const std::string scope = kDailyScopes[day % 3];
      events.push_back({.id = kFirstDaily + day,
                        .startsOn = kWeekStart + day * kDay,
                        .endsOn = kWeekStart + (day + 1) * kDay,
                        .scope = scope,
                        .action = scope});
      states.push_back(Objects::State(kFirstDaily + day, 0));
    }
    events.push_back({.id = kWeekly,
                      .startsOn = kWeekStart,
                      .endsOn = kWeekStart + 7 * kDay,
                      .scope = "DailyWins",
                      .action = "DailyWins"});
    states.push_back(Objects::State(kWeekly, 0));
    // One hour into day 0, so the first daily board and the weekly one are already running when
    // the events start.
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kWeekStart + 3600));
    Start(events, states);
    ServiceLocator::SetEvents(manager.get());
    social.Reply({Ok().dump()});
    // The manager gets pointers into the fixture, which outlives this local object. The event
    // manager and the bots come through callbacks that are asked when needed.
    DailyLeaderboardManager daily({[this] { return manager.get(); }, &lines, [this] { return &bots; }, &random});
    daily.Init();
    // An alias of the presenter's stream, not a copy: the presenter's lines and the ones below
    // share one order.
    std::ostringstream& out = lines.out;
    for (int day = 0; day < 7; ++day) {
      bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kWeekStart + day * kDay + 3600));
      Await(daily.RefreshDailyLeaderboard());
      Await(daily.RefreshWeeklyLeaderboard());
      // A reference into the manager's active board, used up before the next turn of the loop
      // refreshes it.
      const auto& board = *daily.ActiveDaily();
      const std::int64_t eventId = board.EventInstance->UniqueId;
      const auto& entry = bed.Record().daily_leaderboard_state().daily_leaderboard_event_states().at(eventId);
      out << "day " << day << ": " << game::GetDailyLeaderboardTypeShortName(board.DailyLeaderboardType) << " board "
          << eventId << ", cycle " << bed.Record().daily_leaderboard_state().daily_leaderboard_cycle_index()
          << ", estimate " << entry.estimated_player_score() << "\n  targets:";
      // A protobuf map iterates in no fixed order. Copying it into a sorted map prints the bots by
      // id and keeps the transcript stable.
      const std::map<std::int64_t, std::int32_t> targets(entry.bot_id_to_target_max_score().begin(),
                                                         entry.bot_id_to_target_max_score().end());
      for (const auto& [bot, target] : targets) out << " " << bot << "=" << target;
      out << "\n";
      for (int match = 0; match < 3; ++match) {
        // Two draws per match, points first and then the result, 42 over the week. An extra draw
        // or a swap changes every later match.
        const std::int32_t points = 80 + play.Next(240);
        const bool won = play.Next(2) == 1;
        // Both score types are submitted after each match whatever the day's scope; a win also
        // counts for the week and submits 1 to the wins type.
        Await(daily.SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, points));
        Await(daily.SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, points));
        if (won) {
          bed.Run(IncrementWeeklyWinsCommand::Create());
          Await(daily.SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
        }
        // The service's answer: my board row holds my event score.
        LoadMyRow(eventId);
        social.loop.Advance(100, 1);
        // The rank is printed plus one, so 2 reads as 3, and the starting -1 reads as 0 if the
        // call leaves it unchanged.
        std::int32_t myRank = -1;
        out << "  match " << match << ": " << points << (won ? " won" : " lost") << " ->";
        for (const auto& row : daily.GetLeaderboardWithBots(*board.EventInstance, board.DailyLeaderboardType, myRank)) {
          out << " " << row.PlayerId << ":" << row.Score;
        }
        out << " (my rank " << myRank + 1 << ")\n";
      }
      // One minute past the day's end: day 0 ends at 86400 seconds and the clock reads 86460.
      // After day 6 this is also past the end of the weekly event, which the last Collect relies
      // on.
      bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kWeekStart + (day + 1) * kDay + 60));
      // An ended board pays from a load after its end, as the lobby's refresh brings it.
      LoadMyRow(board.EventInstance->UniqueId);
      Collect(daily, *board.EventInstance, true);
    }
    LoadMyRow(kWeekly);
    out << "week: wins " << bed.Record().daily_leaderboard_state().num_weekly_wins() << "\n";
    Collect(daily, *client->GetEventInstanceById(kWeekly), false);
    out << "coins " << bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true) << "\n";
    return out.str();
  }

  // Builds a board with a single row, the player's own, from the score in the client's event
  // state. The bots join only in GetLeaderboardWithBots.
  void LoadMyRow(std::int64_t eventId) {
    const std::int32_t mine = client->Me()->GetEventState(eventId)->Scores["Points"];
    client->AddLoadedLeaderboard(Objects::Board(eventId, {{kMe, mine}}), false);
  }

  // Prints the reward first and then runs its sequence, so the presenter's lines follow the final
  // rank they belong to.
  void Collect(DailyLeaderboardManager& daily, const Services::Social::EventInstance& event, bool isDaily) {
    const DailyLeaderboardReward reward = daily.GetRewardForEvent(event, isDaily);
    lines.out << "  final rank " << reward.rewardedRank << ", score " << reward.score << ", tier "
              << (reward.rewardTier != nullptr ? reward.rewardTier->chest_type() : std::string("none")) << "\n";
    Await(daily.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier, isDaily, reward.score));
  }

  Lines lines;
  Common::Xoro128 random;
  std::vector<std::int64_t> bots{9001, 9002, 9003, 9004, 9005, 9006, 9007};
};

std::string GoldenPath() { return std::string(VEVIDU_LEADERBOARDS_TESTDATA_DIR) + "/daily_leaderboard_week.txt"; }

TEST_F(DailyLeaderboardWeekTest, AFixedSeedWeekMatchesTheGoldenTranscript) {
  const std::string transcript = PlayWeek(20240501);
  // The temporary stream is destroyed at the end of this statement, which flushes the file before
  // it is opened for reading below. A run that updates the file therefore compares against its own
  // output.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr) std::ofstream(GoldenPath(), std::ios::binary) << transcript;
  // Binary mode on both sides keeps line ends untranslated, so the comparison is byte for byte on
  // each platform.
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << GoldenPath() << " is missing; write it with VEVIDU_UPDATE_GOLDEN=1";
  const std::string golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(golden, transcript);
}

// The check sees a change: another seed plays another week.
TEST_F(DailyLeaderboardWeekTest, AnotherSeedDiffers) {
  // This test only reads the golden file, so the file must exist before it runs.
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file);
  const std::string golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(golden, PlayWeek(7));
}

}  // namespace
}  // namespace Vevidu::Game
