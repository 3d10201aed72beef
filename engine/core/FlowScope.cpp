#include "engine/core/FlowScope.h"

#include <algorithm>

#include "engine/core/FlowResumptions.h"

namespace Engine {

namespace {
long long suspensions = 0;
FlowSuspensions::Listener suspensionListener = nullptr;
}  // namespace

FlowScope::FlowScope() : state_(std::make_shared<Detail::FlowScopeState>()) {}

void FlowScope::End() { state_->End(); }

bool FlowScope::Ended() const { return state_->Ended(); }

int FlowScope::LiveFlows() const { return state_->Live(); }

long long FlowSuspensions::Count() { return suspensions; }

void FlowSuspensions::SetListener(Listener listener) { suspensionListener = listener; }

void FlowSuspensions::Note() {
  ++suspensions;
  if (suspensionListener) suspensionListener(suspensions);
}

namespace Detail {

void FlowScopeState::Remove(BoundFrame* frame) {
  const auto found = std::find(frames_.begin(), frames_.end(), frame);
  if (found != frames_.end()) frames_.erase(found);
}

void FlowScopeState::End() {
  ended_ = true;
  // Destroying one frame may drop others of the scope (a flow that awaited
  // it), so the list is searched again after each.
  for (;;) {
    const auto suspended = std::find_if(frames_.begin(), frames_.end(),
                                        [](BoundFrame* f) { return f->Suspended() && !f->EndedWithItsScope(); });
    if (suspended == frames_.end()) return;
    (*suspended)->EndWithItsScope();
  }
}

BoundFrame::~BoundFrame() {
  if (link_) link_->frame = nullptr;
  if (scope_) scope_->Remove(this);
}

void BoundFrame::Bind(FlowScope& scope, std::coroutine_handle<> handle) {
  scope_ = scope.state_;
  handle_ = handle;
  scope_->Add(this);
}

std::shared_ptr<WaitLink> BoundFrame::BeginWait(bool onARunningFlow) {
  onARunningFlow_ = onARunningFlow;
  link_ = std::make_shared<WaitLink>();
  link_->frame = this;
  return link_;
}

void BoundFrame::EndWithItsScope() {
  endedWithItsScope_ = true;
  // Kept, unresumable, until that flow ends; its own awaiters hear then, so a
  // chain of flows handing a request down goes from the innermost out.
  if (Suspended() && onARunningFlow_) return;
  handle_.destroy();
}

void BoundFrame::CancelWait() {
  link_->frame = nullptr;
  link_.reset();
}

void BoundFrame::Resume() {
  link_.reset();
  // A scope that ended meanwhile (or while this wait was being settled: its
  // end resumes the awaiters of the flows it ends) lets it go rather than resume.
  if (ScopeEnded()) {
    endedWithItsScope_ = true;
    FlowResumptions::NoteLetGo();
    handle_.destroy();
    return;
  }
  FlowResumptions::NoteResumed();
  handle_.resume();
}

RelayTarget::~RelayTarget() {
  if (link_ && link_->frame) {
    BoundFrame* frame = link_->frame;
    link_->frame = nullptr;
    frame->Destroy();
  }
}

void RelayTarget::Resume() {
  if (!link_) return;
  BoundFrame* frame = link_->frame;
  link_.reset();
  if (frame == nullptr) {
    // Destroyed at its wait when its scope ended.
    FlowResumptions::NoteLetGo();
    return;
  }
  frame->Resume();
}

Relay StartRelay(RelayTarget target) {
  target.Resume();
  co_return;
}

}  // namespace Detail

}  // namespace Engine
