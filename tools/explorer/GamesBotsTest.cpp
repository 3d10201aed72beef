#include "tools/explorer/GamesBots.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/player.pb.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr std::int64_t kBoard = 4104;
constexpr std::int64_t kFirstBot = 9000000001;
constexpr std::int64_t kSecondBot = 9000000002;
constexpr std::int64_t kNoBotOfTheServices = 123;

// The boards leave out score bots that show under 40 (high score) and 60 (total score).
Game::TestContentPack BoardsTuning() {
  Game::TestContentPack pack;
  auto& boards = *pack.Add(Game::KnownETs::FeatureDailyLeaderboards, "FeatureDailyLeaderboards")
                      .mutable_components()
                      ->mutable_daily_leaderboard();
  boards.set_daily_bots_high_score_min(40);
  boards.set_daily_bots_total_score_min(60);
  return pack;
}

struct Case {
  const char* name;
  std::string type;
  std::int32_t estimate;
  std::map<std::int64_t, std::int32_t> targets;
  std::int64_t score;
  std::int64_t place;  // 0-based, the services' own place being 0
};

void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class GamesBotsTest : public testing::TestWithParam<Case> {
 protected:
  Game::PlayerRulesTestBed content{BoardsTuning()};
};

TEST_P(GamesBotsTest, PlacesThePlayerAmongTheBotsTheBoardShows) {
  const Case& each = GetParam();
  game::Player record;
  game::DailyLeaderboardEventState& entry =
      (*record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[kBoard];
  entry.set_event_id(kBoard);
  entry.set_estimated_player_score(each.estimate);
  for (const auto& [bot, target] : each.targets) (*entry.mutable_bot_id_to_target_max_score())[bot] = target;
  GamesBots bots;
  bots.KnowTheServicesBots({kFirstBot, kSecondBot});
  bots.Note(record);
  EXPECT_EQ(bots.OnDailyBoard(kBoard, each.type, 0, each.score), each.place);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GamesBotsTest,
    testing::Values(
        // Half the estimate reached: the bots show half their targets, 150 above 100 and 50 below it.
        Case{"HalfTheEstimate", "Wins", 200, {{kFirstBot, 300}, {kSecondBot, 100}}, 100, 1},
        // Past the estimate the bots show their targets in full, no more.
        Case{"PastTheEstimate", "Wins", 200, {{kFirstBot, 300}, {kSecondBot, 100}}, 400, 0},
        // A bot level with the player ranks below.
        Case{"LevelWithTheBot", "Wins", 100, {{kFirstBot, 100}}, 100, 0},
        // 4.5 rounds to 4, level with the player; 5.5 to 6, above them: halves go to the even side.
        Case{"AHalfRoundsDownToEven", "Wins", 8, {{kFirstBot, 9}}, 4, 0},
        Case{"AHalfRoundsUpToEven", "Wins", 10, {{kFirstBot, 11}}, 5, 1},
        // No estimate: a player who scored sees the targets in full, one who did not sees nothing.
        Case{"NoEstimateScored", "Wins", 0, {{kFirstBot, 300}}, 1, 1},
        Case{"NoEstimateNotScored", "Wins", 0, {{kFirstBot, 300}}, 0, 0},
        // A score board leaves out a bot that shows under its least (39 of 40, 59 of 60), though above the player.
        Case{"UnderTheHighScoreBoardsLeast", "HighScore", 100, {{kFirstBot, 195}}, 20, 0},
        Case{"AtTheHighScoreBoardsLeast", "HighScore", 100, {{kFirstBot, 200}}, 20, 1},
        Case{"UnderTheTotalScoreBoardsLeast", "TotalScore", 100, {{kFirstBot, 295}}, 20, 0},
        Case{"AWinsBoardListsEveryBot", "Wins", 100, {{kFirstBot, 195}}, 20, 1},
        // A bot that is no account of the services' is none of the board's.
        Case{"NoBotOfTheServices", "Wins", 100, {{kNoBotOfTheServices, 300}}, 50, 0}));

}  // namespace
}  // namespace Vevidu::Tools::Explorer
