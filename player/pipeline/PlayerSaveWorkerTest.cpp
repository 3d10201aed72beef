/*
 * Drives a real worker thread and checks the order of jobs, which ones are replaced, and when
 * completions reach the main thread. Jobs write start and end lines to a Journal, whose gate lets
 * a test keep one of them running while it submits more. Completions append to a plain vector
 * without a lock, since they run on the test's own thread, from Finish or from the loop.
 */
#include "player/pipeline/PlayerSaveWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/IOException.h"
#include "engine/core/OffThreadWork.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Game {
namespace {

// What the jobs did, in the order they did it, written from the worker thread;
// and a gate that holds a job inside its run until the test opens it.
class Journal {
 public:
  void Note(const std::string& line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(line);
    changed_.notify_all();
  }
  std::vector<std::string> Lines() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }
  // Searches all lines so far, so a line noted before the call lets it return at once instead of
  // waiting for a notification that has already passed.
  void WaitFor(const std::string& line) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // The gate never closes again: after Open, later gated jobs pass straight through.
  void WaitUntilOpen() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool open_ = false;
};

class PlayerSaveWorkerTest : public ::testing::Test {
 protected:
  // A save that notes its start and end; a gated one waits between them for the gate.
  PlayerSaveWorker::Job Save(const std::string& name, bool gated = false) {
    return [this, name, gated] {
      journal.Note("start " + name);
      if (gated) journal.WaitUntilOpen();
      journal.Note("end " + name);
    };
  }
  PlayerSaveWorker::Completion Completed(const std::string& name) {
    return [this, name](const std::exception_ptr& fault) { completed.push_back(name + (fault ? " failed" : "")); };
  }

  Engine::TestLoop loop;
  Journal journal;
  std::vector<std::string> completed;  // main thread only
  // Declared last so that it is destroyed first: its destructor waits for jobs that may still
  // write to the journal.
  PlayerSaveWorker worker;
};

TEST_F(PlayerSaveWorkerTest, ThreeSnapshotsInOneFrameWriteOnlyTheFirstAndTheLast) {
  EXPECT_FALSE(worker.Submit(Save("1", true), Completed("1")));
  // Once job 1 has started, the waiting slot is empty. Without this wait, the Submit of job 2
  // might find job 1 still there, replace it and return true.
  journal.WaitFor("start 1");
  EXPECT_FALSE(worker.Submit(Save("2"), Completed("2")));
  EXPECT_TRUE(worker.Submit(Save("3"), Completed("3"))) << "the second had not started";
  journal.Open();

  worker.Finish();

  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"start 1", "end 1", "start 3", "end 3"}));
  EXPECT_EQ(completed, (std::vector<std::string>{"1", "3"}));
  EXPECT_FALSE(worker.IsBusy());
}

TEST_F(PlayerSaveWorkerTest, ASaveHandedInDuringARunningSaveWaitsForIt) {
  worker.Submit(Save("1", true), Completed("1"));
  journal.WaitFor("start 1");
  worker.Submit(Save("2"), Completed("2"));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room for a second save to start beside it, wrongly
  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"start 1"}));
  EXPECT_TRUE(worker.IsBusy());
  journal.Open();

  worker.Finish();

  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2"}));
  EXPECT_EQ(completed, (std::vector<std::string>{"1", "2"}));
}

// A harness on a virtual clock waits for the saves under way and hands their
// completions on when it releases them; a save replaced before it started
// keeps no one waiting.
TEST_F(PlayerSaveWorkerTest, HeldCompletionsComeAtTheReleaseAndAReplacedSaveHoldsNoWaitUp) {
  auto& offThread = Engine::OffThreadWork::Main();
  offThread.Hold(true);
  worker.Submit(Save("1", true), Completed("1"));
  journal.WaitFor("start 1");
  worker.Submit(Save("2"), Completed("2"));
  worker.Submit(Save("3"), Completed("3"));
  // Await gives up after 20 ms because job 1 is still behind the gate and its ticket is open.
  EXPECT_FALSE(offThread.Await(std::chrono::milliseconds(20))) << "the first save runs";
  journal.Open();

  // Of the three tickets begun, 1 and 3 are delivered and 2 was abandoned when 3 replaced it; had
  // 2 stayed open, this would time out.
  ASSERT_TRUE(offThread.Await(std::chrono::seconds(10)));
  loop.Frame();
  EXPECT_TRUE(completed.empty()) << "held back";
  offThread.Release();
  loop.Frame();

  EXPECT_EQ(completed, (std::vector<std::string>{"1", "3"}));
  offThread.Hold(false);
}

TEST_F(PlayerSaveWorkerTest, AFailureOnTheWorkerReachesTheMainThreadThroughTheTaskPump) {
  std::exception_ptr received;
  worker.Submit([] { throw Common::IOException("Disk full. Path /saves/4242.bytes"); },
                [&](const std::exception_ptr& fault) { received = fault; });
  while (worker.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The worker clears busy only after it has queued the completion and handed over its delivery,
  // so at this point the fault is waiting for the pump.
  EXPECT_FALSE(received) << "nothing reaches the main thread outside its task pump";

  loop.Pump();

  ASSERT_TRUE(received);
  try {
    std::rethrow_exception(received);
  } catch (const Common::IOException& error) {
    EXPECT_STREQ(error.what(), "Disk full. Path /saves/4242.bytes");
  }
  loop.Pump();
  worker.Finish();
}

TEST_F(PlayerSaveWorkerTest, FinishWaitsForTheWorkerAndDeliversOnce) {
  worker.Submit(Save("slow", true), Completed("slow"));
  // Finish blocks the test's thread until the job ends, so the gate has to be opened from another
  // thread.
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    journal.Open();
  });

  worker.Finish();

  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"start slow", "end slow"}));
  EXPECT_EQ(completed, (std::vector<std::string>{"slow"}));
  loop.Pump();
  EXPECT_EQ(completed.size(), 1u) << "the delivery the worker posted finds nothing left";
  opener.join();

  worker.Submit(Save("again"), Completed("again"));  // a new thread for new work
  worker.Finish();
  EXPECT_EQ(completed, (std::vector<std::string>{"slow", "again"}));
}

TEST_F(PlayerSaveWorkerTest, GoingAwayWaitsForTheRunningAndTheWaitingSave) {
  {
    PlayerSaveWorker leaving;
    leaving.Submit(Save("running", true), Completed("running"));
    journal.WaitFor("start running");
    leaving.Submit(Save("waiting"), Completed("waiting"));
    // Has to come before the block ends: the destructor waits for both jobs, and the first cannot
    // end with the gate shut.
    journal.Open();
  }
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{"start running", "end running", "start waiting", "end waiting"}));
  // Deliveries posted earlier still hold Shared, find it closed and return without running a
  // completion.
  loop.Pump();
  EXPECT_TRUE(completed.empty()) << "no completion runs after the worker went";
}

}  // namespace
}  // namespace Vevidu::Game
