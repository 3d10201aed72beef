/*
 * Tests how a leaderboard parses its rows, finds the player's position and goes stale, and how the
 * event manager stores boards. Boards are fed JSON directly, a container with a fixed answer names
 * the local player, and a settable clock drives the staleness test. The storage test uses a
 * manager that was never initialised, so it has no participant and no game clock.
 */
#include "services/social/events/EventLeaderboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "common/Json.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/testing/EventObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// A container whose answer the test picks; an empty optional plays the owner that knows no player.
class FixedPlayer : public ILeaderboardContainer {
 public:
  explicit FixedPlayer(std::optional<std::int64_t> id) : id_(id) {}
  std::optional<std::int64_t> PlayerId() const override { return id_; }

 private:
  std::optional<std::int64_t> id_;
};

// The device clock under the test's hand; put back when the test ends.
class DeviceClock {
 public:
  DeviceClock() {
    // The source captures this object, so the object cannot be copied, and the destructor must
    // take the source away before `now` is gone.
    Engine::Clock::Main().SetUtcSource([this] { return now; });
  }
  ~DeviceClock() { Engine::Clock::Main().SetUtcSource(nullptr); }
  DeviceClock(const DeviceClock&) = delete;
  DeviceClock& operator=(const DeviceClock&) = delete;

  void Advance(double seconds) {
    // The system clock counts in whole ticks, so the fractional seconds need an explicit cast
    // before they can be added.
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }

  // A fixed start, 20000 days after the epoch, keeps the run independent of the real time.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point() + std::chrono::hours(24 * 20000);
};

TEST(EventLeaderboardTest, RowsRankByTheirPlaceInTheList) {
  struct Case {
    const char* name;
    JsonValue rows;
    bool parses;
    std::vector<std::pair<std::int64_t, std::int32_t>> members;  // player id, rank
    std::int32_t myPosition;
  };
  const FixedPlayer me(7);
  // In the first case the middle row lacks an id and is skipped without failing the parse, and
  // player 7 keeps rank 2 although it is the second member. In the second case a bare number fails
  // the parse, yet the rows around it load.
  const std::vector<Case> cases = {
      {"bad row skipped",
       JsonValue::array({{{"PlayerId", 1}, {"Score", 9}}, {{"Score", 8}}, {{"PlayerId", 7}}}),
       true,
       {{1, 0}, {7, 2}},
       2},
      {"a number fails but the rows load",
       JsonValue::array({{{"PlayerId", 1}}, 5, {{"PlayerId", 2}}}),
       false,
       {{1, 0}, {2, 2}},
       -1},
      {"empty", JsonValue::array(), true, {}, -1},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    EventLeaderboard board;
    EXPECT_EQ(board.Parse(c.rows, &me), c.parses) << c.name;
    std::vector<std::pair<std::int64_t, std::int32_t>> members;
    for (const auto& member : board.Members) {
      members.emplace_back(member.PlayerId, member.Rank);
      // Members point back at their board by address, so a board that is copied or moved after its
      // parse would leave them pointing at the old one.
      EXPECT_EQ(member.ContainingLeaderboard, &board);
    }
    EXPECT_EQ(members, c.members) << c.name;
    EXPECT_EQ(board.GetMyPosition(), c.myPosition) << c.name;
  }
  // The line numbers in the messages are row indices that start at 0.
  EventLeaderboard board;
  Engine::TestLogSink log;
  (void)board.Parse(JsonValue::array({{{"Score", 1}}, "x"}), &me);
  EXPECT_FALSE(log.Matching("Failed to parse event leader board member at line 0").empty());
  EXPECT_FALSE(log.Matching("Member was not a dictionary at line 1").empty());
}

TEST(EventLeaderboardTest, TheOwnRowWinsOverThePositionSentApart) {
  const FixedPlayer me(7);
  EventLeaderboard board;
  // This 7 is a position and has nothing to do with the player's id, which is also 7 here. It is
  // set before the parse, the order the manager uses, and must survive it.
  board.ParseMyPosition(7);
  ASSERT_TRUE(board.Parse(JsonValue::array({{{"PlayerId", 1}}}), &me));
  EXPECT_EQ(board.GetMyPosition(), 7);
  // A load without a position arrives as -1 and must not wipe the known one.
  board.ParseMyPosition(-1);
  EXPECT_EQ(board.GetMyPosition(), 7);
  ASSERT_TRUE(
      board.Parse(JsonValue::array({{{"PlayerId", 1}}, {{"PlayerId", 2}}, {{"PlayerId", 3}}, {{"PlayerId", 7}}}), &me));
  EXPECT_EQ(board.GetMyPosition(), 3);
  // A reload that no longer lists the player drops the old row: the position sent apart holds.
  board.ParseMyPosition(60);
  ASSERT_TRUE(board.Parse(JsonValue::array({{{"PlayerId", 1}}}), &me));
  EXPECT_FALSE(board.Me.has_value());
  EXPECT_EQ(board.GetMyPosition(), 60);
  // Without a known player no row is the player's.
  const FixedPlayer nobody(std::nullopt);
  EventLeaderboard other;
  // Id 0 is valid in a row, so this would fail if an unknown player were treated as player 0.
  ASSERT_TRUE(other.Parse(JsonValue::array({{{"PlayerId", 0}}}), &nobody));
  EXPECT_FALSE(other.Me.has_value());
  EXPECT_EQ(other.GetMyPosition(), -1);
  const EventLeaderboardMember copy = board.Members[0].Clone();
  EXPECT_EQ(copy.PlayerId, 1);
  EXPECT_EQ(copy.Rank, 0);
  EXPECT_EQ(copy.ContainingLeaderboard, nullptr);
}

TEST(EventLeaderboardTest, StaleAfterSixtySecondsOnTheDeviceClockAndDirtyAfterALocalScore) {
  DeviceClock clock;
  EventLeaderboard board;
  // The load time is taken here from the test's clock. A null container is allowed and leaves the
  // board without an own row.
  ASSERT_TRUE(board.Parse(JsonValue::array(), nullptr));
  struct Step {
    double advance;
    bool stale;
  };
  // The steps add up to 59.5, 60 and 60.5 seconds; exactly 60 is not yet stale.
  for (const Step step : {Step{59.5, false}, Step{0.5, false}, Step{0.5, true}}) {
    clock.Advance(step.advance);
    EXPECT_EQ(board.IsStale(), step.stale) << board.TimeSinceLoaded().TotalSeconds();
  }
  board.MarkDirty();
  EXPECT_TRUE(board.IsDirty);
  ASSERT_TRUE(board.Parse(JsonValue::array(), nullptr));
  EXPECT_FALSE(board.IsDirty);
  EXPECT_FALSE(board.IsStale());
}

TEST(EventLeaderboardTest, TheCacheKeepsOneBoardPerEventAndUpdatesItInPlace) {
  EventManager manager;
  Engine::TestLogSink log;
  EXPECT_FALSE(manager.AddLoadedLeaderboard({{"Scores", JsonValue::array()}}, false));
  EXPECT_FALSE(log.Matching("Leaderboard was missing event id").empty());
  // Refused before an entry is made for event 4, which is why the lookup below still finds
  // nothing.
  EXPECT_FALSE(manager.AddLoadedLeaderboard({{"EventId", 4}}, false));
  EXPECT_FALSE(log.Matching("Missing scores").empty());

  EventInstance event;
  event.UniqueId = 4;
  EXPECT_EQ(manager.GetLeaderboardForEventImmediate(event), nullptr);
  ASSERT_TRUE(manager.AddLoadedLeaderboard(EventObjects::Board(4, {{1, 30}, {2, 20}}), false));
  EventLeaderboard* first = manager.GetLeaderboardForEventImmediate(event);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->EventId, 4);
  JsonValue again = EventObjects::Board(4, {{2, 40}});
  again["MyPosition"] = 9;
  ASSERT_TRUE(manager.AddLoadedLeaderboard(again, false));
  // The pointer got before the second load must still be the board, now with the new rows, because
  // holders keep it across loads.
  EXPECT_EQ(manager.GetLeaderboardForEventImmediate(event), first);
  ASSERT_EQ(first->Members.size(), 1u);
  EXPECT_EQ(first->Members[0].Score, 40);
  // The manager has no participant, so no row is the player's and the position sent with the board
  // is the answer.
  EXPECT_EQ(first->GetMyPosition(), 9);
  // Team boards are kept apart.
  EXPECT_EQ(manager.GetTeamLeaderboardForEventImmediate(event), nullptr);
  // The same event id as the player board, so a shared map would overwrite player 2 with team 77.
  ASSERT_TRUE(manager.AddLoadedLeaderboard(EventObjects::Board(4, {{77, 5}}), true));
  EXPECT_EQ(manager.GetTeamLeaderboardForEventImmediate(event)->Members.at(0).PlayerId, 77);
  EXPECT_EQ(first->Members.at(0).PlayerId, 2);
}

}  // namespace
}  // namespace Vevidu::Services::Social
