/*
 * Hands jobs from the main thread to one worker thread through a mutex-guarded Shared block.
 * Submit fills the single waiting slot, Run empties it, runs the job unlocked and queues the
 * completion, and Deliver runs what is queued, called from the dispatcher or from Finish. Run
 * holds its own reference to Shared, as does each posted delivery, so the block lives as long as
 * any of them needs it.
 */
#include "player/pipeline/PlayerSaveWorker.h"

#include <utility>

namespace Vevidu::Game {

PlayerSaveWorker::PlayerSaveWorker() = default;

PlayerSaveWorker::~PlayerSaveWorker() {
  WaitUntilIdle();
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->finished.clear();
  }
  StopThread();
}

bool PlayerSaveWorker::Submit(Job job, Completion completion) {
  bool replaced = false;
  {
    const std::lock_guard lock(shared_->mutex);
    replaced = shared_->waiting.has_value();
    if (replaced) Engine::OffThreadWork::Main().Abandon(shared_->waiting->ticket);
    shared_->waiting = Task{std::move(job), std::move(completion), Engine::OffThreadWork::Main().Begin()};
    shared_->busy = true;
  }
  if (thread_.joinable()) {
    shared_->wake.notify_one();
  } else {
    thread_ = std::thread([shared = shared_] { Run(shared); });
  }
  return replaced;
}

void PlayerSaveWorker::Finish() {
  WaitUntilIdle();
  StopThread();
  Deliver(shared_);
}

bool PlayerSaveWorker::IsBusy() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->busy;
}

void PlayerSaveWorker::WaitUntilIdle() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [this] { return !shared_->busy; });
}

void PlayerSaveWorker::StopThread() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  thread_.join();
  const std::lock_guard lock(shared_->mutex);
  // Cleared after the join, or the thread a later Submit starts would see it and return as soon as
  // no job waited.
  shared_->stop = false;
}

void PlayerSaveWorker::Run(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  while (true) {
    shared->wake.wait(lock, [&] { return shared->waiting.has_value() || shared->stop; });
    if (!shared->waiting) return;  // asked to stop, and nothing waits
    Task task = std::move(*shared->waiting);
    shared->waiting.reset();
    lock.unlock();
    std::exception_ptr fault;
    try {
      task.job();
    } catch (...) {
      fault = std::current_exception();
    }
    lock.lock();
    if (!shared->closed) {
      // Queued before busy goes false under the same lock, so whoever WaitUntilIdle lets through
      // finds the completion already in the list.
      shared->finished.push_back({std::move(task.completion), fault});
      Engine::OffThreadWork::Main().Deliver(task.ticket, [shared] { Deliver(shared); });
    } else {
      Engine::OffThreadWork::Main().Abandon(task.ticket);
    }
    if (!shared->waiting) {
      shared->busy = false;
      shared->idle.notify_all();
    }
  }
}

void PlayerSaveWorker::Deliver(const std::shared_ptr<Shared>& shared) {
  std::vector<Finished> finished;
  {
    const std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
    // Taking the list under the lock lets each completion run once, and running them unlocked lets
    // one call Submit without deadlocking on the mutex.
    finished.swap(shared->finished);
  }
  for (Finished& done : finished) done.completion(done.fault);
}

}  // namespace Vevidu::Game
