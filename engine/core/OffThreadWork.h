#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Dispatcher.h"

namespace Engine {

// Work the main thread hands to a thread of its own (a save, a file read)
// whose result comes back through the dispatcher. Each piece takes a ticket
// as it is handed over and hands its delivery in when done, which is posted
// at once. A harness on a virtual clock holds the deliveries instead: once a
// frame it waits for the pieces under way and releases what came in, in the
// order the pieces were handed over, so the wall time a piece takes never
// decides the frame, or the order, in which its flow goes on.
class OffThreadWork {
 public:
  using Ticket = std::uint64_t;

  static OffThreadWork& Main();

  // Thread-safe, as are the rest.
  Ticket Begin();
  // The piece's result, from its thread: posted to the main thread, or held.
  void Deliver(Ticket ticket, Dispatcher::Action delivery);
  // A piece that ends with nothing to deliver (replaced before it started, dropped).
  void Abandon(Ticket ticket);

  // Blocks until every piece begun so far has delivered or been abandoned,
  // at most `bound`; whether none is left under way.
  bool Await(std::chrono::milliseconds bound);
  void Hold(bool hold);
  // Posts the held deliveries as one action, in ticket order.
  void Release();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Ticket next_ = 1;
  std::set<Ticket> underWay_;
  bool hold_ = false;
  std::map<Ticket, Dispatcher::Action> held_;
};

}  // namespace Engine
