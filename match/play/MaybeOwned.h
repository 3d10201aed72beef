#pragma once

#include <memory>
#include <utility>

namespace Vevidu::Game {

// A lookup's answer that is either a record kept elsewhere (pointed at) or a
// record made for the caller alone (owned here), such as a view of a local
// match made anew on every lookup or a fresh turn state that is not stored.
// Empty for "none". Move-only; the pointed-at record must outlive it.
template <class T>
class MaybeOwned {
 public:
  MaybeOwned() = default;
  static MaybeOwned Borrowed(T* record) { return MaybeOwned(nullptr, record); }
  static MaybeOwned Owned(std::unique_ptr<T> record) {
    T* raw = record.get();
    return MaybeOwned(std::move(record), raw);
  }

  T* get() const { return record_; }
  T& operator*() const { return *record_; }
  T* operator->() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }
  // Whether the record lives only as long as this answer.
  bool IsOwned() const { return owned_ != nullptr; }

 private:
  MaybeOwned(std::unique_ptr<T> owned, T* record) : owned_(std::move(owned)), record_(record) {}

  std::unique_ptr<T> owned_;
  T* record_ = nullptr;
};

}  // namespace Vevidu::Game
