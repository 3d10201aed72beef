/*
 * Moves a component through its life by flags that decide which hook may run next. RunEnable
 * queues the component for World's start pass, and the update hooks stay silent until RunStart has
 * run. RunCreate, RunEnable, RunDisable and RunStart change their flag before calling the hook, so
 * a hook that throws still counts as run and one that re-enters does not run twice. DestroyNow
 * unwinds these states and ends in Detach.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

template <class Hook>
void Guarded(Hook hook) {
  try {
    hook();
  } catch (...) {
    Dispatcher::Main().RaiseUncaught(std::current_exception());
  }
}

}  // namespace

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && state->IsRunning();
}

// Of this class's own fields only the enabled flag is copied. Node, hook flags, routines and flows
// start fresh, so a clone goes through its own creation and start.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

const std::string& Component::Name() const { return node_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (IsDestroyed()) return NoteZombieCall("SetEnabled");
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_->ActiveInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (IsDestroyed() || !node_->ActiveInHierarchy()) {
    Logger::Get("Engine.Component")
        .Warn("A routine could not start because " + node_->Name() + " is not active or was destroyed");
    return {};
  }
  auto handle = std::exchange(routine.handle_, nullptr);
  auto state = std::make_shared<RoutineState>(handle, PinForFlow(), [this](RoutineState& finished) {
    std::erase_if(routines_, [&](const auto& s) { return s.get() == &finished; });
  });
  handle.promise().state = state;
  // Listed before the first Resume, because a routine may finish inside it and the callback must
  // then find it to erase.
  routines_.push_back(state);
  state->Resume();
  return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (auto state = handle.state_.lock()) state->Stop();
}

void Component::StopAllRoutines() {
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& state : routines) state->Stop();
}

void Component::DestroyNow() {
  if (IsDestroyed()) return;
  // Keeps the object alive to the end of this method, as RemoveComponent may drop the last owner
  // before Detach runs.
  auto keep = weak_from_this().lock();
  if (node_->ActiveInHierarchy() && enabledState_) RunDisable();
  StopAllRoutines();
  // Before its destroy hook, which may settle what a flow of its own awaits.
  flows_.End();
  if (created_) RunDestroy();
  node_->RemoveComponent(*this);
  Detach(node_->Self());
}

void Component::Detach(std::shared_ptr<Node> pinnedNode) {
  // OnDestroy runs before the component is marked destroyed and may have started another routine,
  // so they are stopped again.
  StopAllRoutines();
  MarkDestroyed();
  zombieNode_ = std::move(pinnedNode);
  flows_.End();
}

void Component::RunCreate() {
  if (created_) return;
  created_ = true;
  Guarded([this] { OnCreate(); });
}

void Component::RunEnable() {
  if (enabledState_ || IsDestroyed()) return;
  enabledState_ = true;
  if (auto self = std::static_pointer_cast<Component>(weak_from_this().lock()); self && !started_) {
    World::Main().QueueStart(std::move(self));
  }
  Guarded([this] { OnEnable(); });
}

void Component::RunDisable() {
  if (!enabledState_) return;
  enabledState_ = false;
  Guarded([this] { OnDisable(); });
}

void Component::RunDestroy() {
  Guarded([this] { OnDestroy(); });
}

void Component::RunStart() {
  // The component may have been disabled since it was queued; started_ then stays false and the
  // next RunEnable queues it again.
  if (started_ || !IsActiveAndEnabled()) return;
  started_ = true;
  Guarded([this] { OnStart(); });
}

void Component::RunUpdate() {
  if (IsActiveAndEnabled() && started_) Guarded([this] { OnUpdate(); });
}

void Component::RunLateUpdate() {
  if (IsActiveAndEnabled() && started_) Guarded([this] { OnLateUpdate(); });
}

void Component::RunPause(bool paused) {
  if (IsActiveAndEnabled()) Guarded([this, paused] { OnApplicationPause(paused); });
}

void Component::RunQuit() {
  // Needs only a created component, so unlike pause it also reaches disabled ones.
  if (created_ && !IsDestroyed()) Guarded([this] { OnApplicationQuit(); });
}

}  // namespace Engine
