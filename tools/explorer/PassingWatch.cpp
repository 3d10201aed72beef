#include "tools/explorer/PassingWatch.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/math/Rect.h"

namespace Vevidu::Tools::Explorer {

namespace {

// Drawn where the player sees it: not faded out, not slid off the screen.
bool OnTheScreen(const Engine::DrawItem& item, const Engine::DrawList& shown) {
  if (item.alpha <= 0) return false;
  const Engine::Rect screen(0, 0, static_cast<float>(shown.width), static_cast<float>(shown.height));
  Engine::Rect seen = Engine::Rect::Intersect(item.bounds, screen);
  if (item.clip) seen = Engine::Rect::Intersect(seen, *item.clip);
  return seen.width > 0 && seen.height > 0;
}

}  // namespace

void PassingWatch::Follow(Engine::FrameLoop& loop, Shown shown) {
  eachFrame_ = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([this, shown = std::move(shown)] {
    See(shown, Engine::Clock::Main().Time());
  });
}

void PassingWatch::See(const Shown& shown, double now) {
  // What shows and was not yet found is followed frame by frame, to see the frame it goes.
  const bool following = std::ranges::any_of(showing_, [](const Showing& showing) { return !showing.found; });
  if (!following && ++framesSinceALook_ < kFramesBetweenLooks) return;
  framesSinceALook_ = 0;
  Look(shown(), now);
}

void PassingWatch::Look(const Engine::DrawList& shown, double now) {
  // A node gone since the last frame: another may be made where it was.
  std::erase_if(showing_, [](const Showing& showing) { return !showing.node; });
  for (Showing& showing : showing_) showing.seen = false;
  for (const Engine::DrawItem& item : shown.items) {
    if (item.node.Get() == nullptr) continue;
    const std::optional<Passes>& limit = TimeAt(item.nodePath);
    if (limit && OnTheScreen(item, shown)) Track(item, *limit, now);
  }
  // What no longer shows has passed; shown again, it counts from then.
  std::erase_if(showing_, [](const Showing& showing) { return !showing.seen; });
}

const std::optional<PassingWatch::Passes>& PassingWatch::TimeAt(const std::string& nodePath) {
  auto at = timeOfPath_.find(nodePath);
  if (at == timeOfPath_.end()) at = timeOfPath_.emplace(nodePath, timeOf_(nodePath)).first;
  return at->second;
}

void PassingWatch::Track(const Engine::DrawItem& item, const Passes& limit, double now) {
  // A node drawn in several pieces is one showing; a new node at a path once another's is another.
  auto it = std::ranges::find_if(showing_, [&](const Showing& showing) { return showing.node == item.node; });
  if (it == showing_.end()) {
    std::string step = limit.seconds ? std::string() : stepNow_();
    showing_.push_back({item.node, now, limit, step});
    it = std::prev(showing_.end());
    // One that goes with its step and shows while none runs waits for a tap nothing asks for: left behind at once.
    if (!limit.seconds && step.empty()) {
      it->found = true;
      found_.push_back({item.nodePath, 0, std::nullopt, true});
    }
  }
  it->seen = true;
  if (!it->found && Past(*it, now)) {
    it->found = true;
    found_.push_back({item.nodePath, now - it->since, limit.seconds});
  }
}

bool PassingWatch::Past(const Showing& showing, double now) const {
  if (showing.limit.seconds) return now - showing.since > *showing.limit.seconds;
  return stepNow_() != showing.step;
}

std::vector<PassingWatch::LeftBehind> PassingWatch::Take() { return std::exchange(found_, {}); }

}  // namespace Vevidu::Tools::Explorer
