/*
 * Hands a single permit from holder to holder, queueing a promise for each Wait that finds it
 * taken.
 */
#include "ui/core/SceneLoadGate.h"

namespace Vevidu::Game {

SceneLoadGate& SceneLoadGate::Process() {
  static SceneLoadGate gate;
  return gate;
}

Engine::Task<void> SceneLoadGate::Wait() {
  if (free_) {
    free_ = false;
    return Engine::CompletedTask();
  }
  waiters_.emplace_back();
  return waiters_.back().GetTask();
}

void SceneLoadGate::Release() {
  if (waiters_.empty()) {
    free_ = true;
    return;
  }
  // free_ stays false through the handover, so a Wait made meanwhile queues behind the others.
  Engine::Promise<void> next = waiters_.front();
  waiters_.pop_front();
  next.SetResult();
}

}  // namespace Vevidu::Game
