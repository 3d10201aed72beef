#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "schema/game/templates/EventCallback.h"

namespace Vevidu::Game {

// An ordered list of callbacks, duplicates allowed. A change never alters the
// list in place: it replaces it, so a delivery that has started goes on with
// the list as it stood when it began, whatever its callbacks add or remove.
template <class Event>
class CallbackChain {
 public:
  using Callback = EventCallback<Event>;
  using List = std::vector<Callback>;

  void Add(Callback callback) {
    auto next = std::make_shared<List>(*list_);
    next->push_back(std::move(callback));
    list_ = std::move(next);
  }

  // Removes the most recently added callback equal to `callback`; false when
  // none is equal, and then nothing changes.
  bool Remove(const Callback& callback) {
    for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
      if (*it == callback) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (list_->rend() - it - 1));
        list_ = std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const List> Snapshot() const { return list_; }
  bool IsEmpty() const { return list_->empty(); }
  std::size_t Count() const { return list_->size(); }

  // Calls the callbacks as the list stands now; a failing callback stops the
  // rest and its exception goes to the caller.
  void Invoke(Event event) const {
    const auto list = list_;
    for (const auto& callback : *list) callback(event);
  }

 private:
  std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

}  // namespace Vevidu::Game
