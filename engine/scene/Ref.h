#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

// A weak handle to an object. It never keeps an object alive or from being
// destroyed; converting it to bool is the "still exists" test: set, and the
// object not destroyed. Cloning remaps the handles of a component that point
// into the copied subtree (see RefVisitor).
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) { Reset(object); }

  Object* GetObject() const {
    if (!raw_ || weak_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }
  // The object pointed at even when destroyed, while its memory is alive
  // (for remapping and diagnostics; never for calls).
  Object* Target() const { return weak_.expired() ? nullptr : raw_; }
  void Reset(const Object* object = nullptr) {
    raw_ = const_cast<Object*>(object);
    weak_ = object ? std::weak_ptr<Object>(raw_->weak_from_this()) : std::weak_ptr<Object>();
  }
  bool IsSet() const { return raw_ != nullptr; }
  explicit operator bool() const { return GetObject() != nullptr; }
  friend bool operator==(const RefBase& a, const RefBase& b) { return a.raw_ == b.raw_; }

 private:
  Object* raw_ = nullptr;
  std::weak_ptr<Object> weak_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* object) : RefBase(object) {}
  Ref(T& object) : RefBase(&object) {}

  // Null when never set, freed or destroyed.
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
};

// Walks the handles of a component so that a clone can point them into the copy.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(RefBase& ref) = 0;

  void operator()(RefBase& ref) { Visit(ref); }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& ref : refs) Visit(ref);
  }
  // Anything else that holds handles (events) offers VisitRefs.
  template <class T>
  requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
  void operator()(T& holder) { holder.VisitRefs(*this); }
};

}  // namespace Engine
