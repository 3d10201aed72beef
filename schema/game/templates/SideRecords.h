#pragma once

#include <unordered_map>

namespace game {

// Run-time members of content messages, kept beside the messages because
// generated code cannot carry them: never encoded, parsed, merged, compared,
// hashed or cloned. They belong to one message object, found by its address,
// so a copy or clone of a message starts with default members. The owner (the
// service that sets them) keeps the table; it is meant for content records,
// which live as long as the template manager that holds them.
template <class Message, class Members>
class SideRecords {
 public:
  // The message's members, default ones made on first use.
  Members& Of(const Message& message) { return members_[&message]; }
  // Null until the message's members were first set.
  const Members* Find(const Message& message) const {
    const auto found = members_.find(&message);
    return found == members_.end() ? nullptr : &found->second;
  }
  // The members, or defaults for a message that has none.
  Members Get(const Message& message) const {
    const Members* members = Find(message);
    return members == nullptr ? Members{} : *members;
  }
  void Erase(const Message& message) { members_.erase(&message); }
  void Clear() { members_.clear(); }

 private:
  std::unordered_map<const Message*, Members> members_;
};

}  // namespace game
