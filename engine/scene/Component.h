#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Node;
class Routine;
struct AnimationEvent;
class RoutineState;
class World;

// Identifies a running routine of a component, for StopRoutine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;

 private:
  friend class Component;
  std::weak_ptr<RoutineState> state_;
};

// Behaviour attached to a node. The engine calls its hooks in a fixed order:
// created (once, when its node is first active in the world) → enabled →
// started (once, before its first update) → update and late update each frame
// → disabled → destroyed (only if created ran). Components are copied when
// their node is cloned: a type declares ENGINE_COMPONENT(Type) for its copy,
// and lists its handles with ENGINE_REFS so that those pointing into the copied
// subtree are redirected to the copy.
class Component : public Object {
 public:
  // The node this component is on; still valid (inert) on a destroyed component.
  Node& GetNode() const { return *node_; }
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the world, and not destroyed.
  bool IsActiveAndEnabled() const { return enabledState_ && !IsDestroyed(); }

  virtual std::string_view TypeName() const = 0;

  template <class T>
  T* GetComponent() const;

  // A routine runs until its end, StopRoutine, StopAllRoutines, or its
  // node's deactivation or destruction; it starts at once, inside this call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // An event of a clip played on this component's node; every component of the node gets it.
  void ReceiveAnimationEvent(const AnimationEvent& event) {
    if (!IsDestroyed()) OnAnimationEvent(event);
  }

  // The scope of this component's member coroutines: they end at the wait
  // they are at when the component is destroyed, and never resume into it.
  FlowScope& Flows() { return flows_; }

  virtual std::shared_ptr<Component> CloneComponent() const = 0;
  virtual void VisitRefs(RefVisitor&) {}

  template <class... Fields>
  static void VisitEach(RefVisitor& visitor, Fields&... fields) {
    (visitor(fields), ...);
  }

 protected:
  Component() = default;
  Component(const Component& other);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnAnimationEvent(const AnimationEvent& /*event*/) {}

 private:
  friend class Node;
  friend class World;

  void DestroyNow() override;
  // Hook plumbing, each guarded so that a throwing hook is reported and the frame goes on.
  void RunCreate();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunPause(bool paused);
  void RunQuit();
  void Detach(std::shared_ptr<Node> pinnedNode);

  Node* node_ = nullptr;
  std::shared_ptr<Node> zombieNode_;  // keeps a zombie's node readable
  bool enabled_ = true;
  bool created_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  FlowScope flows_;  // last, so that its flows end while the rest still stands
};

// Declares a component type: its name and its copy for cloning.
#define ENGINE_COMPONENT(Type)                                                                                   \
 public:                                                                                                         \
  std::string_view TypeName() const override { return #Type; }                                                   \
  std::shared_ptr<::Engine::Component> CloneComponent() const override { return std::make_shared<Type>(*this); } \
                                                                                                                 \
 private:

// Lists the handle fields (Ref, vectors of Ref, events) a clone must remap.
#define ENGINE_REFS(Base, ...)                             \
 public:                                                   \
  void VisitRefs(::Engine::RefVisitor& visitor) override { \
    Base::VisitRefs(visitor);                              \
    ::Engine::Component::VisitEach(visitor, __VA_ARGS__);  \
  }                                                        \
                                                           \
 private:

}  // namespace Engine
