#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "schema/game/templates/CallbackChain.h"

namespace Vevidu::Game {

// Callback chains keyed by an event case, and by case and subject text (an
// exact match). An entry, once made, stays even when its chain becomes empty.
template <class Case, class Event>
class SubscriptionTable {
 public:
  using Callback = EventCallback<Event>;

  void Subscribe(Case eventCase, Callback callback) { byCase_[eventCase].Add(std::move(callback)); }

  void Subscribe(Case eventCase, std::string_view subject, Callback callback) {
    auto& bySubject = bySubject_[eventCase];
    auto entry = bySubject.find(subject);
    if (entry == bySubject.end()) entry = bySubject.emplace(std::string(subject), Chain()).first;
    entry->second.Add(std::move(callback));
  }

  void Unsubscribe(Case eventCase, const Callback& callback) {
    const auto entry = byCase_.find(eventCase);
    if (entry != byCase_.end()) entry->second.Remove(callback);
  }

  void Unsubscribe(Case eventCase, std::string_view subject, const Callback& callback) {
    const auto bySubject = bySubject_.find(eventCase);
    if (bySubject == bySubject_.end()) return;
    const auto entry = bySubject->second.find(subject);
    if (entry != bySubject->second.end()) entry->second.Remove(callback);
  }

  // Each call looks its chain up when it starts and runs it as it stood then.
  void InvokeCase(Case eventCase, Event event) const {
    const auto entry = byCase_.find(eventCase);
    if (entry != byCase_.end()) entry->second.Invoke(event);
  }

  void InvokeSubject(Case eventCase, std::string_view subject, Event event) const {
    const auto bySubject = bySubject_.find(eventCase);
    if (bySubject == bySubject_.end()) return;
    const auto entry = bySubject->second.find(subject);
    if (entry != bySubject->second.end()) entry->second.Invoke(event);
  }

  void ClearCases() { byCase_.clear(); }

  // A callback waits for the case's events whatever their subject.
  bool HasCaseCallbacks(Case eventCase) const {
    const auto entry = byCase_.find(eventCase);
    return entry != byCase_.end() && !entry->second.IsEmpty();
  }

 private:
  using Chain = CallbackChain<Event>;

  // std::map: entries keep their address while callbacks add others.
  std::map<Case, Chain> byCase_;
  std::map<Case, std::map<std::string, Chain, std::less<>>> bySubject_;
};

}  // namespace Vevidu::Game
