#include "player/pipeline/PlayerSaveWorker.h"

#include <utility>

#include "engine/core/Dispatcher.h"

namespace Vevidu::Game {

PlayerSaveWorker::PlayerSaveWorker() = default;

PlayerSaveWorker::~PlayerSaveWorker() {
  {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] { return !shared_->running; });
    shared_->closed = true;
    shared_->finished.clear();
  }
  if (thread_.joinable()) thread_.join();
}

bool PlayerSaveWorker::Submit(Job job, Completion completion) {
  bool replaced = false;
  bool start = false;
  {
    const std::lock_guard lock(shared_->mutex);
    replaced = shared_->waiting.has_value();
    shared_->waiting = Task{std::move(job), std::move(completion)};
    if (!shared_->running) {
      shared_->running = true;
      start = true;
    }
  }
  if (start) {
    JoinIdleThread();
    thread_ = std::thread([shared = shared_] { Run(shared); });
  }
  return replaced;
}

void PlayerSaveWorker::Finish() {
  {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] { return !shared_->running; });
  }
  JoinIdleThread();
  Deliver(shared_);
}

bool PlayerSaveWorker::IsBusy() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

// The previous thread has cleared `running` and is on its way out.
void PlayerSaveWorker::JoinIdleThread() {
  if (thread_.joinable()) thread_.join();
}

void PlayerSaveWorker::Run(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  while (shared->waiting) {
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
      shared->finished.push_back({std::move(task.completion), fault});
      Engine::Post([shared] { Deliver(shared); });
    }
  }
  shared->running = false;
  shared->idle.notify_all();
}

void PlayerSaveWorker::Deliver(const std::shared_ptr<Shared>& shared) {
  std::vector<Finished> finished;
  {
    const std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
    finished.swap(shared->finished);
  }
  for (Finished& done : finished) done.completion(done.fault);
}

}  // namespace Vevidu::Game
