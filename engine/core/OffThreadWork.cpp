/*
 * Keeps the set of open tickets under one mutex and sends each finished delivery either to the
 * dispatcher or into a map that waits for a release. Begin opens a ticket; Deliver or Abandon
 * closes it and wakes Await.
 */
#include "engine/core/OffThreadWork.h"

#include <utility>

namespace Engine {

OffThreadWork& OffThreadWork::Main() {
  static OffThreadWork work;
  return work;
}

OffThreadWork::Ticket OffThreadWork::Begin() {
  std::lock_guard lock(mutex_);
  const Ticket ticket = next_++;
  underWay_.insert(ticket);
  return ticket;
}

void OffThreadWork::Deliver(Ticket ticket, Dispatcher::Action delivery) {
  std::lock_guard lock(mutex_);
  if (hold_) {
    held_.emplace(ticket, std::move(delivery));
  } else {
    // Posted first, so a waiter that wakes finds it in the frame's queue.
    Post(std::move(delivery));
  }
  underWay_.erase(ticket);
  changed_.notify_all();
}

void OffThreadWork::Abandon(Ticket ticket) {
  std::lock_guard lock(mutex_);
  underWay_.erase(ticket);
  changed_.notify_all();
}

bool OffThreadWork::Await(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, bound, [&] { return underWay_.empty(); });
}

void OffThreadWork::Hold(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  // Comes after the flag is cleared: the other way round, a piece delivering in between would be
  // held with no release to follow.
  if (!hold) Release();
}

void OffThreadWork::Release() {
  std::map<Ticket, Dispatcher::Action> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(held_);
  }
  if (released.empty()) return;
  Post([released = std::move(released)]() mutable {
    // The map iterates by ticket, so deliveries that came in as 2, 1 run as 1, 2.
    for (auto& [ticket, delivery] : released) delivery();
  });
}

}  // namespace Engine
