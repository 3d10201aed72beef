#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends one subscription to a signal when it goes away (or on Reset). It may
// outlive its signal.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto unsubscribe = std::exchange(unsubscribe_, nullptr)) unsubscribe();
  }
  bool IsActive() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

// A multicast event. Subscribers run in subscription order; a subscriber
// added while the signal is raised waits for the next raise, and one removed
// while it is raised is not called afterwards.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const auto id = slots_->nextId++;
    slots_->entries.push_back({id, std::move(handler)});
    std::weak_ptr<Slots> weak = slots_;
    return Subscription([weak, id] {
      if (auto slots = weak.lock()) {
        slots->Remove(id);
        if (slots->raising == 0) slots->Compact();
      }
    });
  }

  void Raise(Args... args) const {
    auto keep = slots_;
    const auto lastId = keep->nextId;
    // Removed entries are only erased by the outermost raise, so indices stay
    // valid through nested raises.
    struct Depth {
      Slots& slots;
      explicit Depth(Slots& s) : slots(s) { ++slots.raising; }
      ~Depth() {
        if (--slots.raising == 0) slots.Compact();
      }
    } depth(*keep);
    // Indexed walk: the vector may grow or have entries removed meanwhile.
    for (std::size_t i = 0; i < keep->entries.size(); ++i) {
      auto& entry = keep->entries[i];
      if (entry.id >= lastId || !entry.handler) continue;
      auto handler = entry.handler;  // survives its own removal mid-call
      handler(args...);
    }
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  std::size_t SubscriberCount() const {
    std::size_t count = 0;
    for (const auto& entry : slots_->entries) count += entry.handler ? 1 : 0;
    return count;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  struct Slots {
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    int raising = 0;
    void Remove(std::uint64_t id) {
      for (auto& entry : entries) {
        if (entry.id == id) entry.handler = nullptr;
      }
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& e) { return !e.handler; });
    }
  };
  std::shared_ptr<Slots> slots_;
};

}  // namespace Engine
