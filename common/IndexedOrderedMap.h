#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace Vevidu::Common {

// The member map of the plain JSON tree: members in insertion order, as the
// JSON library's own ordered map keeps them, plus a hash index from key to
// position once an object passes a few members, so that parsing an object is
// linear in its member count and a lookup costs one hash (the ordered map
// alone searches linearly, which makes a parse quadratic: an 80,000-member
// object took seconds). Positions survive copies and moves unchanged; only an
// erase shifts them, and it rebuilds the index. Only the map operations the
// JSON library calls are indexed; the vector underneath must not be changed
// through its own members.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
  using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
  using Container = typename Base::Container;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;
  using typename Base::key_compare;
  using typename Base::key_type;
  using typename Base::size_type;
  using typename Base::value_type;

  // Objects of up to this many members are searched in order: cheaper than hashing, and no index to keep.
  static constexpr std::size_t IndexFrom = 16;

  IndexedOrderedMap() = default;
  explicit IndexedOrderedMap(const Allocator& alloc) : Base(alloc) {}
  template <class It>
  IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : Base(alloc) {
    insert(first, last);
  }
  IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Base(alloc) {
    insert(init.begin(), init.end());
  }

  template <class KeyType>
  std::pair<iterator, bool> emplace(KeyType&& key, T&& value) {
    const std::size_t at = Position(key);
    if (at != this->size()) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
    Container::emplace_back(std::forward<KeyType>(key), std::move(value));
    NoteAdded();
    return {std::prev(this->end()), true};
  }

  template <class KeyType>
  T& operator[](KeyType&& key) {
    return emplace(std::forward<KeyType>(key), T{}).first->second;
  }
  template <class KeyType>
  const T& operator[](const KeyType& key) const {
    return at(key);
  }

  template <class KeyType>
  T& at(const KeyType& key) {
    const auto found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }
  template <class KeyType>
  const T& at(const KeyType& key) const {
    const auto found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class KeyType>
  iterator find(const KeyType& key) {
    return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
  }
  template <class KeyType>
  const_iterator find(const KeyType& key) const {
    return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
  }
  template <class KeyType>
  size_type count(const KeyType& key) const {
    return Position(key) == this->size() ? 0 : 1;
  }

  template <class KeyType>
  size_type erase(const KeyType& key) {
    const auto found = find(key);
    if (found == this->end()) return 0;
    erase(found);
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    const iterator next = Base::erase(first, last);
    Reindex();
    return next;
  }

  std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
  std::pair<iterator, bool> insert(const value_type& value) {
    const std::size_t at = Position(value.first);
    if (at != this->size()) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
    Container::push_back(value);
    NoteAdded();
    return {std::prev(this->end()), true};
  }
  template <class InputIt>
  void insert(InputIt first, InputIt last) {
    for (; first != last; ++first) insert(*first);
  }

  void clear() noexcept {
    Container::clear();
    slots_.clear();
  }

 private:
  // Open addressing over positions: a slot holds a member's position + 1, or
  // 0 when free; at most half the slots are taken. Kept only past IndexFrom.
  using Slots = std::vector<std::uint32_t>;

  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  const Key& KeyAt(std::size_t i) const { return static_cast<const Container&>(*this)[i].first; }

  // The member's position, or size() when there is none.
  template <class KeyType>
  std::size_t Position(const KeyType& key) const {
    const std::string_view text(key);
    if (slots_.empty()) {
      for (std::size_t i = 0; i < this->size(); ++i) {
        if (std::string_view(KeyAt(i)) == text) return i;
      }
      return this->size();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Hash(text) & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t taken = slots_[slot];
      if (taken == 0) return this->size();
      if (std::string_view(KeyAt(taken - 1)) == text) return taken - 1;
    }
  }

  void NoteAdded() {
    if (slots_.empty()) {
      if (this->size() > IndexFrom) Reindex();
    } else if (this->size() * 2 > slots_.size()) {
      Reindex();
    } else {
      Enter(this->size() - 1);
    }
  }

  void Reindex() {
    slots_.clear();
    if (this->size() <= IndexFrom) {
      slots_.shrink_to_fit();
      return;
    }
    std::size_t capacity = 64;
    while (capacity < this->size() * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < this->size(); ++i) Enter(i);
  }

  void Enter(std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = Hash(KeyAt(position)) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
  }

  Slots slots_;
};

}  // namespace Vevidu::Common
