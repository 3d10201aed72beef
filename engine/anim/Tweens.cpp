/*
 * Keeps a single list of shared tween cores and moves them forward once per frame. Start and
 * CreateSequence add to it, and Update advances what was there when it began. The kill calls go
 * through EndMatching, which ends the matching cores. Ended cores stay in the list, skipped, until
 * Compact erases them, which it puts off while an update is walking the list.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

namespace Engine {

Tweens& Tweens::Main() {
  static Tweens tweens;
  return tweens;
}

Tween Tweens::Start(std::shared_ptr<Detail::TweenCore> core) {
  // The list gets its own reference before the parameter is moved into the handle, so dropping the
  // returned Tween does not stop the tween.
  Main().tweens_.push_back(core);
  return Tween(std::move(core));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call, TimeBase base) {
  auto core = std::make_shared<Detail::TweenCore>();
  core->delay = std::max(0.0f, seconds);
  core->timeBase = base;
  core->onComplete = std::move(call);
  return Start(std::move(core));
}

Sequence Tweens::CreateSequence() {
  auto core = std::make_shared<Detail::TweenCore>();
  core->isSequence = true;
  Main().tweens_.push_back(core);
  return Sequence(std::move(core));
}

std::vector<std::shared_ptr<Detail::TweenCore>> Tweens::EndMatching(
    const std::function<bool(const Detail::TweenCore&)>& match, bool complete) {
  // Picked first, ended after: ending one runs callbacks that may start or kill others.
  std::vector<std::shared_ptr<Detail::TweenCore>> picked;
  for (const auto& core : tweens_) {
    if (!core->finished && !core->parent && match(*core)) picked.push_back(core);
  }
  // One of these may already have been ended by a callback of an earlier one; it still counts in
  // the result.
  for (const auto& core : picked) Tween(core).Kill(complete);
  Compact();
  return picked;
}

int Tweens::KillTarget(ObjectId target, bool complete) {
  // Id 0 stands for no target, so tweens without one are not swept up here.
  if (target == 0) return 0;
  return static_cast<int>(
      Main().EndMatching([target](const Detail::TweenCore& core) { return core.target == target; }, complete).size());
}

int Tweens::KillAll(bool complete) {
  return static_cast<int>(Main().EndMatching([](const Detail::TweenCore&) { return true; }, complete).size());
}

int Tweens::ActiveCount() {
  const auto& all = Main().tweens_;
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const auto& core) { return !core->finished && !core->parent; }));
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
  ++updating_;
  // Those started during this update wait for the next; indexed, as the list grows meanwhile.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    const auto core = tweens_[i];  // kept alive through its own callbacks
    if (core->finished || core->parent) continue;
    if (core->LostTarget()) {
      core->FinishSilently();
      continue;
    }
    core->GoTo(core->position + (core->timeBase == TimeBase::Scaled ? scaledDelta : unscaledDelta));
    // A callback run by GoTo may have finished the core already, so it is checked again before
    // completing.
    if (!core->finished && core->ReachedEnd()) core->Finish(true);
  }
  --updating_;
  Compact();
}

void Tweens::Compact() {
  // Erasing during the indexed walk would shift entries: with entry 1 gone while i is 2, the old
  // entry 3 would land at 2 and be skipped.
  if (updating_ > 0) return;
  std::erase_if(tweens_, [](const auto& core) { return core->finished || core->parent; });
}

void Tweens::Reset() {
  // Moved out first, so whatever runs while the cores are abandoned finds an empty list and cannot
  // disturb this loop.
  auto tweens = std::move(tweens_);
  tweens_.clear();
  updating_ = 0;
  for (const auto& core : tweens) core->Abandon();
}

}  // namespace Engine
