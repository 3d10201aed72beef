/*
 * Checks the daily puzzle queue, the clue text and the notification schedule against a test player
 * and in-memory fakes. The queue tests write the player's record directly and compare only the
 * predictable entries, because the rest are drawn at random. The notification tests add fake
 * levels, a recording notification port and a controlled device clock, and then compare the
 * recorded times and texts.
 */
#include "features/words/DailyPuzzleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/TestLogSink.h"
#include "features/words/WordCommands.h"
#include "features/words/testing/FakeLevelDataManager.h"
#include "features/words/testing/WordsTestContent.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;
using Common::DateTime;
using Common::DateTimeKind;

// Stands in for the device's notification port and keeps each call's time and body in call order
// for the tests to compare.
class RecordingNotifications : public ILocalNotifManager {
 public:
  struct Scheduled {
    DateTime at;
    std::string body;
  };
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string& link) override {
    // Joining the five remaining texts lets one check prove that all of them are empty.
    EXPECT_EQ(title + largeIcon + statsId + statsAdditional + link, "");
    scheduled.push_back({utcTime, body});
  }
  std::vector<Scheduled> scheduled;
};

// The pool holds p0 to p13 and leaves out the starter, so a random draw can never bring the
// starter in. With p3 in play, 13 puzzles remain, enough to fill ten places.
game::DailyPuzzleComponent Tuning() {
  game::DailyPuzzleComponent tuning;
  tuning.set_starter_puzzle("starter");
  for (int i = 0; i < 14; ++i) tuning.add_valid_puzzles("p" + std::to_string(i));
  return tuning;
}

class DailyPuzzleManagerTest : public ::testing::Test {
 protected:
  // Registering the word commands lets the queue update that a rebuild enqueues be carried out on
  // the bed's player.
  DailyPuzzleManagerTest() { WordCommands::Register(bed.Registry); }
  void SetQueue(std::vector<std::string> queue) {
    bed.Record().clear_daily_puzzle_queue_revised();
    for (const auto& id : queue) bed.Record().add_daily_puzzle_queue_revised(id);
  }

  PlayerTestBed bed{C::Pack()};
  game::DailyPuzzleComponent tuning = Tuning();
  // Keeps a pointer to the tuning above, which must be declared first so that it outlives the
  // manager. A test that edits the tuning changes what the manager sees at once.
  DailyPuzzleManager manager{&tuning};
  Engine::TestLogSink log;
};

TEST_F(DailyPuzzleManagerTest, TheQueueIsRefilledToTenWithTheStarterFirstAndNeverThePuzzleInPlay) {
  // This puzzle is in the pool and in one case's queue, so both ways into the new queue are
  // covered: being kept and being drawn.
  bed.Record().mutable_daily_puzzle()->set_level_id_str("p3");
  // The head is the part of the result that does not depend on chance; entries after it are random
  // draws.
  struct Case {
    const char* name;
    std::vector<std::string> queue;
    std::int32_t started;
    std::vector<std::string> head;
  };
  const std::vector<Case> cases = {
      {"a new player's starter moves to the front", {"b", "starter", "c"}, 0, {"starter", "b", "c"}},
      {"a new player without the starter gets it appended", {"b", "c"}, 0, {"b", "c", "starter"}},
      {"the puzzle in play leaves the queue", {"p3", "b"}, 0, {"b", "starter"}},
      {"a player who started a puzzle gets no starter", {"b"}, 2, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetQueue(c.queue);
    (*bed.Record().mutable_counters())[DailyPuzzleManager::PuzzlesStartedCounter] = c.started;
    // Twenty seeds vary the random tail, so that a duplicate or the puzzle in play is unlikely to
    // stay away by luck.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      Engine::Random::InitState(seed);
      const std::vector<std::string> queue = manager.BuildQueue(bed.Record());
      // An assertion, because the next line builds a range from the queue's start and needs that
      // many entries to exist.
      ASSERT_EQ(queue.size(), 10u);
      EXPECT_EQ(std::vector<std::string>(queue.begin(), queue.begin() + c.head.size()), c.head);
      EXPECT_EQ(std::set<std::string>(queue.begin(), queue.end()).size(), 10u) << "no puzzle twice";
      EXPECT_EQ(std::count(queue.begin(), queue.end(), "p3"), 0) << "never the puzzle in play";
    }
  }

  // The started counter is still 2 from the last case, so no starter is added. Draws of p3 are
  // rejected as in play, the first x is kept and later ones are duplicates, so the draw limit ends
  // the loop with x alone.
  tuning.clear_valid_puzzles();
  tuning.add_valid_puzzles("p3");
  tuning.add_valid_puzzles("x");
  SetQueue({});
  EXPECT_EQ(manager.BuildQueue(bed.Record()), (std::vector<std::string>{"x"}))
      << "a pool too small ends with the draws";
}

TEST_F(DailyPuzzleManagerTest, OnlyAShortQueueIsRebuiltAndWithoutATuningNothingIsAdded) {
  // Exactly ten entries, the goal itself, so Init must not start a rebuild.
  SetQueue({"p0", "p1", "p2", "p4", "p5", "p6", "p7", "p8", "p9", "p10"});
  manager.Init(bed.Player());
  EXPECT_TRUE(log.Matching("Generated a daily queue").empty()) << "ten entries";
  // Nine entries are one below the goal. The counter set next keeps the starter out, so the
  // rebuild has to fill the tenth place with a draw.
  bed.Record().mutable_daily_puzzle_queue_revised()->RemoveLast();
  (*bed.Record().mutable_counters())[DailyPuzzleManager::PuzzlesStartedCounter] = 1;
  manager.RebuildQueueIfRequired();
  EXPECT_EQ(log.Matching("Generated a daily queue of 10 puzzles!").size(), 1u);
  // Read straight after the call with no waiting, so the test also relies on the rebuild and its
  // command having finished by then. The tenth entry is random and is not compared.
  const std::vector<std::string> stored(bed.Record().daily_puzzle_queue_revised().begin(),
                                        bed.Record().daily_puzzle_queue_revised().end());
  ASSERT_EQ(stored.size(), 10U) << "the rebuilt queue is stored";
  EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.begin() + 9),
            (std::vector<std::string>{"p0", "p1", "p2", "p4", "p5", "p6", "p7", "p8", "p9"}))
      << "the old entries first, in order";

  DailyPuzzleManager locked;
  EXPECT_FALSE(locked.IsUnlocked());
  EXPECT_EQ(locked.Tuning(), nullptr);
  // The missing tuning throws inside the coroutine, so it shows as a faulted task and not as an
  // exception here. The stored queue keeps its ten entries because the failure comes before the
  // command is enqueued.
  const auto rebuilt = locked.RebuildQueueNow();
  EXPECT_TRUE(rebuilt.IsFaulted());
  EXPECT_EQ(bed.Record().daily_puzzle_queue_revised_size(), 10);
}

TEST(DailyPuzzleClueTest, EachCharacterIsUpperCasedAndSpaced) {
  EXPECT_EQ(DailyPuzzleManager::ToPuzzleClue(""), "");
  EXPECT_EQ(DailyPuzzleManager::ToPuzzleClue("a"), "A");
  EXPECT_EQ(DailyPuzzleManager::ToPuzzleClue("abc"), "A B C");
  // Each accented letter takes two bytes in UTF-8, so splitting by bytes would break this case.
  EXPECT_EQ(DailyPuzzleManager::ToPuzzleClue("été"), "É T É");
  // A letter keeps its combining accent: "é" written as e and U+0301.
  EXPECT_EQ(DailyPuzzleManager::ToPuzzleClue("e\u0301te\u0301"), "E\u0301 T E\u0301");
}

// Sets up one queue with each outcome: plume and bead are cached and have clues, noclue is cached
// without one, and uncached has no level at all.
class DailyPuzzleNotificationsTest : public DailyPuzzleManagerTest {
 protected:
  DailyPuzzleNotificationsTest() {
    ServiceLocator::SetLevelData(&levels);
    ServiceLocator::SetLocalNotifs(&notifications);
    localizer.SetPhrase(game::Notifications, DailyPuzzleManager::NotificationKey, "Clue: {clueWord}");
    levels.Levels["plume"] = C::LevelData(9001, "plume");
    levels.Levels["plume"].set_clue_word("quill");
    levels.Levels["noclue"] = C::LevelData(9002, "noclue");
    levels.Levels["bead"] = C::LevelData(9003, "bead");
    levels.Levels["bead"].set_clue_word("ab");
    SetQueue({"plume", "noclue", "uncached", "bead"});
    // One hour ahead of UTC, so 08:00 local time is 07:00 UTC in the expected dates.
    bed.Record().set_utc_offset_seconds(3600);
  }
  // The main clock is shared beyond this fixture, so the fixed source is removed for the tests
  // that follow.
  ~DailyPuzzleNotificationsTest() override { Engine::Clock::Main().SetUtcSource(nullptr); }
  static void SetDeviceClock(DateTime utc) {
    const auto seconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(utc));
    // The seconds are captured by value because the clock keeps calling this function after
    // SetDeviceClock has returned.
    Engine::Clock::Main().SetUtcSource(
        [seconds] { return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)); });
  }

  Testing::FakeLevelDataManager levels;
  RecordingNotifications notifications;
  Common::FakeLocalizer localizer;
};

// The two cases sit on either side of the limit: one minute before eight still announces today,
// while eight exactly already moves to tomorrow.
TEST_F(DailyPuzzleNotificationsTest, EachCachedPuzzleWithAClueIsAnnouncedAtEightLocalOnItsDay) {
  struct Case {
    const char* name;
    DateTime deviceUtc;
    DateTime firstUtc;
  };
  const std::vector<Case> cases = {
      {"07:59 local: today", DateTime(2026, 3, 10, 6, 59, 0, DateTimeKind::Utc),
       DateTime(2026, 3, 10, 7, 0, 0, DateTimeKind::Utc)},
      {"08:00 local: tomorrow", DateTime(2026, 3, 10, 7, 0, 0, DateTimeKind::Utc),
       DateTime(2026, 3, 11, 7, 0, 0, DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by the cases and only appends, so the earlier case's entries must go
    // first.
    notifications.scheduled.clear();
    SetDeviceClock(c.deviceUtc);
    manager.SchedulePuzzlePushNotifs();
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    EXPECT_EQ(notifications.scheduled[0].at, c.firstUtc);
    EXPECT_EQ(notifications.scheduled[0].body, "Clue: Q U I L L");
    // The bead puzzle is at index 3, so in the first case it is due on 13 March at 07:00 UTC even
    // though only one notification precedes it.
    EXPECT_EQ(notifications.scheduled[1].at, c.firstUtc.AddDays(3)) << "skipped entries still use up their days";
    EXPECT_EQ(notifications.scheduled[1].body, "Clue: A B");
  }
}

}  // namespace
}  // namespace Vevidu::Game
