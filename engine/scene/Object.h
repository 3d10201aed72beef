#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

using ObjectId = std::uint64_t;

// The base of nodes and components. An object is destroyed either at the end
// of the frame (Destroy) or at once (DestroyImmediate); afterwards it is a
// zombie: detached, inert, its engine calls no-ops, its memory kept for as
// long as a flow still pins it. Objects are always owned through shared
// pointers, so that handles and flows can follow them.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // Unique for the process; never reused.
  ObjectId Id() const { return id_; }
  // The destruction has run; the object is a zombie.
  bool IsDestroyed() const { return destroyed_; }
  // Destroy was called and the end of the frame has not come yet.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Destruction at the end of the current frame. Null and zombies are ignored.
  static void Destroy(Object* object);
  // Destruction now, callbacks included.
  static void DestroyImmediate(Object* object);

  // What a component's member coroutine holds so that the component (and its
  // node) stay valid memory while the flow runs.
  std::shared_ptr<const void> PinForFlow() const { return weak_from_this().lock(); }

 protected:
  Object();
  // A copy is a new object: a new id, not destroyed.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  virtual void DestroyNow() = 0;
  void MarkDestroyed() { destroyed_ = true; }
  void MarkPendingDestroy() { pendingDestroy_ = true; }

  // A zombie's engine calls log this once at debug level and do nothing.
  void NoteZombieCall(std::string_view what) const;

 private:
  ObjectId id_;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
};

}  // namespace Engine
