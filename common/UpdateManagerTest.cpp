/*
 * Drives the scheduler frame by frame on a test clock and compares the names of the items that
 * ran, in order. Each Item writes to the fixture's journal, and Frame clears that journal, moves
 * the clock and runs one step. The scheduler is a process-wide singleton holding plain pointers,
 * so the fixture destroys it around each test. The cases cover the strict interval rule, ordering,
 * changes made from inside an update, and recovery after a throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Exceptions.h"
#include "common/UpdateManager.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Common {
namespace {

// An item that records each run in a shared journal.
class Item : public IUpdateable {
 public:
  Item(std::string name, float interval, std::vector<std::string>& journal)
      : name_(std::move(name)), interval_(interval), journal_(journal) {}

  void Update() override {
    // Recorded before the hook runs, so an item that throws still appears in the journal.
    journal_.push_back(name_);
    if (onUpdate) onUpdate();
  }
  float UpdateFrequencySeconds() const override { return interval_; }
  void SetInterval(float interval) { interval_ = interval; }

  std::function<void()> onUpdate;

 private:
  std::string name_;
  float interval_;
  std::vector<std::string>& journal_;
};

class UpdateManagerTest : public ::testing::Test {
 protected:
  // Starts from an empty scheduler whatever ran earlier. The teardown drops pointers to items that
  // lived on the test's stack; destroying the scheduler does not call into them.
  void SetUp() override { UpdateManager::DestroyInstance(); }
  void TearDown() override { UpdateManager::DestroyInstance(); }

  // One frame of `seconds`, then the scheduler's step; returns what ran in it.
  std::vector<std::string> Frame(double seconds) {
    // Cleared before the step, not after it, so when Update throws and nothing is returned the
    // test can still read the journal.
    journal.clear();
    loop.Frame(seconds);
    UpdateManager::Instance().Update();
    return journal;
  }

  using Names = std::vector<std::string>;
  Engine::TestLoop loop;
  std::vector<std::string> journal;
};

// Steps of 0.5 and 0.25 are exact in binary, so the sum lands on exactly 1 s and tests the strict
// comparison. The run at 1.25 s becomes the new stamp: 2.25 s is again exactly 1 s later and too
// early, 2.5 s is due.
TEST_F(UpdateManagerTest, AnItemFirstRunsOnceItsIntervalHasStrictlyPassed) {
  Item item("a", 1.0f, journal);
  UpdateManager::Instance().Register(&item);
  EXPECT_EQ(Frame(0.5), Names{});
  EXPECT_EQ(Frame(0.5), Names{});  // exactly 1 s: not yet
  EXPECT_EQ(Frame(0.25), Names{"a"});
  EXPECT_EQ(Frame(0.5), Names{});
  EXPECT_EQ(Frame(0.5), Names{});
  EXPECT_EQ(Frame(0.25), Names{"a"});
}

TEST_F(UpdateManagerTest, AnItemRunsAtMostOnceAFrame) {
  // An interval of 0 is due as soon as any time has passed, which means every frame here.
  Item fast("fast", 0.0f, journal);
  Item slow("slow", 0.1f, journal);
  UpdateManager::Instance().Register(&fast);
  UpdateManager::Instance().Register(&slow);
  EXPECT_EQ(Frame(1.0 / 60), Names{"fast"});
  // A frame far longer than the interval still runs each item once.
  EXPECT_EQ(Frame(5.0), (Names{"fast", "slow"}));
  EXPECT_EQ(Frame(1.0 / 60), Names{"fast"});
}

TEST_F(UpdateManagerTest, RegisteringAgainPostponesTheNextRun) {
  Item item("a", 1.0f, journal);
  UpdateManager::Instance().Register(&item);
  Frame(0.75);
  // The stamp moves to 0.75 s. The following frames are 0.5 s, 1 s and 1.25 s after it, and only
  // the last exceeds the interval.
  UpdateManager::Instance().Register(&item);
  EXPECT_EQ(Frame(0.5), Names{});
  EXPECT_EQ(Frame(0.5), Names{});
  EXPECT_EQ(Frame(0.25), Names{"a"});
}

TEST_F(UpdateManagerTest, DueItemsRunInRegistrationOrder) {
  // Names are registered out of alphabetical order so that sorting by name could not pass for
  // registration order.
  Item b("b", 0.1f, journal);
  Item a("a", 0.1f, journal);
  Item c("c", 0.1f, journal);
  for (Item* item : {&b, &a, &c}) UpdateManager::Instance().Register(item);
  EXPECT_EQ(Frame(0.2), (Names{"b", "a", "c"}));
  UpdateManager::Instance().Deregister(&a);
  EXPECT_EQ(Frame(0.2), (Names{"b", "c"}));
}

TEST_F(UpdateManagerTest, AnItemThatDeregistersItselfIsNotCalledAgain) {
  Item item("a", 0.1f, journal);
  item.onUpdate = [&] { UpdateManager::Instance().Deregister(&item); };
  UpdateManager::Instance().Register(&item);
  EXPECT_EQ(Frame(0.2), Names{"a"});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(1.0), Names{});
}

TEST_F(UpdateManagerTest, AnItemRemovedByAnEarlierOneIsNotCalledThatFrame) {
  Item first("first", 0.1f, journal);
  Item second("second", 0.1f, journal);
  Item third("third", 0.1f, journal);
  // All three are already in the due list when this runs; deregistering blanks the second one's
  // slot and the pass skips it.
  first.onUpdate = [&] { UpdateManager::Instance().Deregister(&second); };
  for (Item* item : {&first, &second, &third}) UpdateManager::Instance().Register(item);
  EXPECT_EQ(Frame(0.2), (Names{"first", "third"}));
  // Registering it again does not put it back into the pass already running.
  first.onUpdate = [&] {
    UpdateManager::Instance().Deregister(&third);
    UpdateManager::Instance().Register(&third);
  };
  // Third was due, but its slot was blanked and registering does not refill it. Its new stamp
  // makes it due 0.2 s later, in the next frame.
  EXPECT_EQ(Frame(0.2), Names{"first"});
  first.onUpdate = nullptr;
  EXPECT_EQ(Frame(0.2), (Names{"first", "third"}));
}

TEST_F(UpdateManagerTest, AnItemMayDeregisterAndDestroyALaterOne) {
  // Under AddressSanitizer a call into the destroyed item fails the test.
  Item owner("owner", 0.1f, journal);
  auto owned = std::make_unique<Item>("owned", 0.1f, journal);
  owner.onUpdate = [&] {
    // Deregistering comes first: the scheduler must forget the pointer before the object goes,
    // since it would otherwise call through it later in this same pass.
    UpdateManager::Instance().Deregister(owned.get());
    owned.reset();
  };
  UpdateManager::Instance().Register(&owner);
  UpdateManager::Instance().Register(owned.get());
  EXPECT_EQ(Frame(0.2), Names{"owner"});
  EXPECT_EQ(owned, nullptr);
}

TEST_F(UpdateManagerTest, AnItemRegisteredDuringTheStepWaitsAFullInterval) {
  Item host("host", 0.1f, journal);
  // With an interval of 0 the guest would run in the same frame if the due list were still open to
  // new items.
  Item guest("guest", 0.0f, journal);
  host.onUpdate = [&] {
    UpdateManager::Instance().Register(&guest);
    host.onUpdate = nullptr;
  };
  UpdateManager::Instance().Register(&host);
  EXPECT_EQ(Frame(0.2), Names{"host"});
  // Only 0.05 s have passed since the host ran, short of its 0.1 s, so the guest runs alone.
  EXPECT_EQ(Frame(0.05), Names{"guest"});
}

TEST_F(UpdateManagerTest, TheIntervalIsReadEveryFrame) {
  // Like a team manager that checks every 120 s while in a team, else every 600 s.
  Item team("team", 600.0f, journal);
  UpdateManager::Instance().Register(&team);
  EXPECT_EQ(Frame(121.0), Names{});
  team.SetInterval(120.0f);
  // The 121 s already waited count against the new interval of 120 s, so the shorter setting takes
  // effect without registering again.
  EXPECT_EQ(Frame(1.0 / 60), Names{"team"});
  team.SetInterval(600.0f);
  EXPECT_EQ(Frame(590.0), Names{});
  EXPECT_EQ(Frame(11.0), Names{"team"});
}

TEST_F(UpdateManagerTest, EachItemIsStampedWithTheTimeAfterItsOwnUpdate) {
  Item quick("quick", 1.0f, journal);
  Item slow("slow", 1.0f, journal);
  // The second item's work takes 0.5 s of real time.
  slow.onUpdate = [] { Engine::Clock::Main().AdvanceRealtime(0.5); };
  UpdateManager::Instance().Register(&quick);
  UpdateManager::Instance().Register(&slow);
  EXPECT_EQ(Frame(1.25), (Names{"quick", "slow"}));  // quick stamped at 1.25 s, slow at 1.75 s
  slow.onUpdate = nullptr;
  // The clock reads 2 s: quick has waited 0.75 s and slow 0.25 s. At 2.5 s quick has waited 1.25
  // s, and at 3 s slow has.
  EXPECT_EQ(Frame(0.25), Names{});
  EXPECT_EQ(Frame(0.5), Names{"quick"});
  EXPECT_EQ(Frame(0.5), Names{"slow"});
}

TEST_F(UpdateManagerTest, AThrowingItemEndsTheStepAndIsDueAgainNextFrame) {
  Item before("before", 1.0f, journal);
  Item thrower("thrower", 1.0f, journal);
  Item skipped("skipped", 1.0f, journal);
  thrower.onUpdate = [] { throw std::runtime_error("broken"); };
  for (Item* item : {&before, &thrower, &skipped}) UpdateManager::Instance().Register(item);

  journal.clear();
  loop.Frame(1.5);
  EXPECT_THROW(UpdateManager::Instance().Update(), std::runtime_error);
  // Skipped was due as well but comes after the throwing item, so the step ended before reaching
  // it.
  EXPECT_EQ(journal, (Names{"before", "thrower"}));

  // The due list was emptied: the next frame holds only what is due by its own time.
  EXPECT_THROW(Frame(1.0 / 60), std::runtime_error);
  EXPECT_EQ(journal, (Names{"thrower"}));
  thrower.onUpdate = nullptr;
  EXPECT_EQ(Frame(1.0 / 60), (Names{"thrower", "skipped"}));
  // Before was last stamped in the first frame and has now waited slightly over 1 s; the other two
  // ran one frame ago and have not exceeded their interval.
  EXPECT_EQ(Frame(1.0), (Names{"before"}));
}

TEST_F(UpdateManagerTest, WithNothingRegisteredTheStepDoesNothing) {
  EXPECT_NO_THROW(Frame(1.0));
  EXPECT_TRUE(journal.empty());
}

TEST_F(UpdateManagerTest, ANewSchedulerStartsEmpty) {
  Item item("a", 0.1f, journal);
  UpdateManager::Instance().Register(&item);
  UpdateManager* first = &UpdateManager::Instance();
  EXPECT_EQ(first, &UpdateManager::Instance());
  UpdateManager::DestroyInstance();
  // Frame creates the new scheduler through Instance. The item is still alive and long overdue, so
  // an empty result shows that its registration went with the old one.
  EXPECT_EQ(Frame(1.0), Names{});
  UpdateManager::Instance().Deregister(&item);  // unknown: ignored
  EXPECT_THROW(UpdateManager::Instance().Register(nullptr), ArgumentException);
}

}  // namespace
}  // namespace Vevidu::Common
