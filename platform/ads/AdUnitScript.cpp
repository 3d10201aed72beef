/*
 * Queues load and show outcomes separately and hands each kind out first in, first out.
 */
#include "platform/ads/AdUnitScript.h"

#include <utility>

namespace Platform::Ads {
namespace {

// Moves the front outcome off the queue, or copies the fallback and leaves it in place, so a
// default can answer any number of times. With neither, the result is empty.
template <class T>
std::optional<T> Next(std::deque<T>& queue, const std::optional<T>& fallback) {
  if (queue.empty()) return fallback;
  T next = std::move(queue.front());
  queue.pop_front();
  return next;
}

}  // namespace

AdUnitScript& AdUnitScript::ThenLoad(LoadOutcome outcome) {
  loads_.push_back(std::move(outcome));
  return *this;
}

AdUnitScript& AdUnitScript::ThenShow(ShowOutcome outcome) {
  shows_.push_back(std::move(outcome));
  return *this;
}

AdUnitScript& AdUnitScript::LoadsByDefault(LoadOutcome outcome) {
  defaultLoad_ = std::move(outcome);
  return *this;
}

AdUnitScript& AdUnitScript::ShowsByDefault(ShowOutcome outcome) {
  defaultShow_ = std::move(outcome);
  return *this;
}

std::optional<LoadOutcome> AdUnitScript::NextLoad() { return Next(loads_, defaultLoad_); }

std::optional<ShowOutcome> AdUnitScript::NextShow() { return Next(shows_, defaultShow_); }

}  // namespace Platform::Ads
