#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/OffThreadWork.h"

namespace Vevidu::Game {

// Runs the slow half of the player's saves (the JSON form, the cipher, the
// write, the flush and the rename) off the main thread: one job at a time,
// in the order they were handed in. A job handed in while an older one waits
// unstarted replaces it, so a burst of saves writes only the first and the
// last; the replaced job's completion never comes. Each finished job's
// completion (its fault, or none) runs on the main thread, through the
// dispatcher's task pump (by way of `Engine::OffThreadWork`, which a harness
// on a virtual clock holds until its frame) or at the next Finish, whichever
// comes first.
//
// Its thread starts with the first job and waits for the next until Finish
// (a pause, a quit) or the worker's end stops it, so a process forked after
// Finish holds no stale thread and starts afresh. Submit and Finish are for
// the main thread.
class PlayerSaveWorker {
 public:
  using Job = std::function<void()>;  // runs on the worker thread; a fault is thrown
  using Completion = std::function<void(std::exception_ptr fault)>;

  PlayerSaveWorker();
  // Waits for the job that runs and the one that waits; their completions are dropped.
  ~PlayerSaveWorker();
  PlayerSaveWorker(const PlayerSaveWorker&) = delete;
  PlayerSaveWorker& operator=(const PlayerSaveWorker&) = delete;

  // True when it replaced a job that had not started.
  bool Submit(Job job, Completion completion);
  // Blocks until no job runs or waits, stops the thread, then runs the
  // completions of the finished ones on the calling thread.
  void Finish();
  // A job runs or waits.
  bool IsBusy() const;

 private:
  struct Task {
    Job job;
    Completion completion;
    Engine::OffThreadWork::Ticket ticket = 0;
  };
  struct Finished {
    Completion completion;
    std::exception_ptr fault;
  };
  // Shared with the dispatcher's posted deliveries, which may run after the worker went.
  struct Shared {
    std::mutex mutex;
    std::condition_variable idle;  // `busy` went false
    std::condition_variable wake;  // a job waits, or `stop`
    std::optional<Task> waiting;
    bool busy = false;  // a job runs or waits
    bool stop = false;
    std::vector<Finished> finished;
    bool closed = false;
  };

  static void Run(const std::shared_ptr<Shared>& shared);
  static void Deliver(const std::shared_ptr<Shared>& shared);
  void WaitUntilIdle();
  void StopThread();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread thread_;
};

}  // namespace Vevidu::Game
