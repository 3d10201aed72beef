// The word leaderboards against the local services: what is recorded under
// which board and parameters, and the world map read back from them.

#include "features/words/GameLeaderboardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/text/CultureInfo.h"
#include "features/words/testing/WordsTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "services/social/testing/LocalSocialPlayers.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;
using Services::Social::LeaderboardParams;

// Only the stage id is filled in, and it is all the tests need: stage 1500 is looked up again as
// STAGE_NAME "1500".
game::EntityTemplate StageEt(std::int32_t stageId) {
  game::EntityTemplate et;
  et.mutable_components()->mutable_word_stage()->set_stage_id(stageId);
  return et;
}

// The level id inside the reference is the number expected in LEVEL_NAME; the template's own id
// stays unset.
game::EntityTemplate LevelEt(std::int32_t levelId) {
  game::EntityTemplate et;
  et.mutable_components()->mutable_word_level_reference()->set_level_id(levelId);
  return et;
}

// Stages below 1 are dropped, so the lower side shrinks near the start: around 1 only 2 to 11
// remain, and around 3 the list begins at 1 instead of -7. Around 11 both sides are full, 1 to 10
// and then 12 to 21.
TEST(GameLeaderboardStagesTest, TheStagesAroundOneAreQueriedButNotItself) {
  auto range = [](int from, int to) {
    std::vector<std::int32_t> stages;
    for (int stage = from; stage <= to; ++stage) stages.push_back(stage);
    return stages;
  };
  EXPECT_EQ(GameLeaderboardManager::StagesToQuery(1), range(2, 11));
  std::vector<std::int32_t> around11 = range(1, 10);
  for (int stage : range(12, 21)) around11.push_back(stage);
  EXPECT_EQ(GameLeaderboardManager::StagesToQuery(11), around11);
  EXPECT_EQ(GameLeaderboardManager::StagesToQuery(3).front(), 1);
}

// Players made here share one local social service, so what one records another can read. The bed
// holds a single current player; a test that needs one of them to be the local player copies that
// player's id into the bed's record.
class GameLeaderboardServiceTest : public ::testing::Test {
 protected:
  // A signed-in player with its own leaderboards and word leaderboards.
  struct Player {
    // Member order matters: `Words` points at `Leaderboards`, which is set up from `Signed`, and
    // destruction in reverse order removes each user before what it uses.
    std::unique_ptr<Services::Social::LocalSocialPlayers::Player> Signed;
    Services::Social::LeaderboardManager Leaderboards;
    std::unique_ptr<GameLeaderboardManager> Words;
  };

  // The current culture outlives a test, so it is pinned here and reset in the destructor;
  // otherwise one test's culture would carry over into the next.
  GameLeaderboardServiceTest() { Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US")); }
  ~GameLeaderboardServiceTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  std::unique_ptr<Player> NewPlayer() {
    auto player = std::make_unique<Player>();
    player->Signed = local.NewPlayer();
    player->Leaderboards.Init(*player->Signed->Social, player->Signed->Id);
    player->Words = std::make_unique<GameLeaderboardManager>(&player->Leaderboards);
    return player;
  }
  void CompleteStage(Player& player, std::int32_t stage) {
    EXPECT_TRUE(local.Await(player.Words->RecordStageCompleted(StageEt(stage))));
  }
  // Returns player ids in the order the board gives them. A failed query looks the same as an
  // empty board, so callers compare with a size or id they expect. `scores` is appended to, so a
  // caller that reuses it clears it first.
  std::vector<std::int64_t> Top(Player& reader, const std::string& board, const LeaderboardParams& params,
                                std::vector<std::int64_t>* scores = nullptr) {
    const auto top = local.Await(reader.Leaderboards.QueryTop(board, std::nullopt, 10, 0, params));
    std::vector<std::int64_t> ids;
    if (!top) return ids;
    for (const auto& record : top->Records) {
      ids.push_back(record.PlayerId);
      if (scores != nullptr) scores->push_back(record.Score);
    }
    return ids;
  }

  PlayerTestBed bed{C::Pack()};
  Services::Social::LocalSocialPlayers local;
};

TEST_F(GameLeaderboardServiceTest, TheWorldMapListsEachOtherPlayerOnceOnTheStageTheyAreOn) {
  auto me = NewPlayer();
  auto a = NewPlayer();
  auto b = NewPlayer();
  bed.Record().set_id(me->Signed->Id);
  // This leaves `a` on boards 3 and 7, `b` on 3, and `me` on 7 and 12. The map's key is one past
  // the board's stage, so board 3 shows up as 4 and board 7 as 8.
  CompleteStage(*a, 3);
  CompleteStage(*a, 7);
  CompleteStage(*b, 3);
  CompleteStage(*me, 7);
  CompleteStage(*me, 12);

  const auto around5 = local.Await(me->Words->FetchWorldMapAroundStage(5));
  ASSERT_EQ(around5.size(), 2u);
  ASSERT_EQ(around5.count(8), 1u);
  ASSERT_EQ(around5.at(8).size(), 1u) << "on two boards, listed once, under the higher";
  EXPECT_EQ(around5.at(8)[0].PlayerId, a->Signed->Id);
  ASSERT_EQ(around5.at(4).size(), 1u);
  EXPECT_EQ(around5.at(4)[0].PlayerId, b->Signed->Id);

  // Board 12 is queried here but holds only `me`, so no entry for 13 appears at all.
  const auto around11 = local.Await(me->Words->FetchWorldMapAroundStage(11));
  EXPECT_EQ(around11.count(13), 0u) << "the local player is never listed";
  EXPECT_EQ(around11.at(8).size(), 1u);
  // With board 7 left out, the highest queried board holding `a` is 3, so `a` moves down to join
  // `b` under 4.
  const auto around7 = local.Await(me->Words->FetchWorldMapAroundStage(7));
  EXPECT_EQ(around7.count(8), 0u) << "the stage asked about is not queried";
  EXPECT_EQ(around7.at(4).size(), 2u);
}

// Board names are shared by every device, so a level or stage past 999 is recorded and queried in
// plain digits whatever the player's culture (grouping would split "1500" into "1,500" and "1.500",
// and some cultures write other digits altogether).
class GameLeaderboardCultureTest : public GameLeaderboardServiceTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(GameLeaderboardCultureTest, LevelAndStageNamesAreRecordedInPlainDigits) {
  // Overrides the fixture's en-US before anything is recorded or queried; the fixture's destructor
  // undoes it.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(GetParam()));
  auto me = NewPlayer();
  auto other = NewPlayer();
  bed.Record().set_id(me->Signed->Id);
  bed.Record().mutable_player_history()->set_total_levels_completed(42);
  const game::EntityTemplate level = LevelEt(1500);
  EXPECT_TRUE(local.Await(me->Words->RecordLevelBegan(level)));
  EXPECT_EQ(Top(*me, "level_attempt", {{{"LEVEL_NAME", "1500"}}}), std::vector<std::int64_t>{me->Signed->Id});

  CompleteStage(*other, 1500);
  EXPECT_EQ(Top(*me, "recent_stage", {{{"STAGE_NAME", "1500"}}}).size(), 1u);
  // The stages queried are 1489 to 1498 and 1500 to 1509, so the board just written is among them
  // and its player appears under 1501.
  const auto around1499 = local.Await(me->Words->FetchWorldMapAroundStage(1499));
  // Listed on the stage after the one completed, as the world map places players.
  ASSERT_EQ(around1499.count(1501), 1u) << "the board recorded is the board queried";
  EXPECT_EQ(around1499.at(1501).at(0).PlayerId, other->Signed->Id);

  // One completion reaches four boards: the two named by level, and two without parameters. The
  // duration becomes the speed score, and the 42 completed levels set above become the
  // `highest_level` score.
  EXPECT_TRUE(local.Await(me->Words->RecordLevelCompleted(level, 91234)));
  std::vector<std::int64_t> scores;
  EXPECT_EQ(Top(*me, "level_complete_speed", {{{"LEVEL_NAME", "1500"}}}, &scores).size(), 1u);
  EXPECT_EQ(scores, std::vector<std::int64_t>{91234});
  scores.clear();
  EXPECT_EQ(Top(*me, "highest_level", std::nullopt, &scores).size(), 1u);
  EXPECT_EQ(scores, std::vector<std::int64_t>{42});
  EXPECT_EQ(Top(*me, "recent_level_global", std::nullopt).size(), 1u);
  EXPECT_EQ(Top(*me, "recent_level", {{{"LEVEL_NAME", "1500"}}}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cultures, GameLeaderboardCultureTest, ::testing::Values("en-US", "de-DE", "ar-EG"));

}  // namespace
}  // namespace Vevidu::Game
