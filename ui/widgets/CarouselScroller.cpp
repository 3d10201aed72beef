/*
 * Scrolls an endless ring of items past a row of placement markers. The position is a whole
 * itemIndex_ and a fraction itemIndexOffset_; drags, flings and ScrollToItem() change them, and
 * Render() wraps them, places the items and calls OnScrolled. Render() reuses the items of the
 * last render, asks Delegate for the rest and pools those no longer placed, from where
 * RecycleOrCreateItem() hands them out again. Animations run between unwrapped positions, so they
 * can cross the end of the list.
 */
#include "ui/widgets/CarouselScroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/CarouselScrollerItem.h"
#include "ui/widgets/ICarouselScrollerDelegate.h"

namespace Vevidu::Game {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// To the nearest whole number, halves to the even one.
float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace

// These references sit inside the marker structs, so they are handed to the visitor one by one
// after the base class's own.
void CarouselScroller::VisitRefs(Engine::RefVisitor& visitor) {
  Component::VisitRefs(visitor);
  for (PlacementMarker& marker : itemPlacementMarkers) {
    visitor(marker.marker);
    visitor(marker.canvasGroup);
  }
}

unsigned CarouselScroller::HandledEvents() const {
  return Engine::PointerEventMask(
      {Engine::PointerEventKind::BeginDrag, Engine::PointerEventKind::Drag, Engine::PointerEventKind::EndDrag});
}

int CarouselScroller::ItemCount() const { return Delegate ? std::max(0, Delegate->GetItemCount()) : 0; }

// Wraps an index into the list: with 10 items 23 becomes 3 and -3 becomes 7.
int CarouselScroller::FixIndex(int index) const {
  const int count = ItemCount();
  if (count <= 0) return 0;  // nothing to wrap into
  if (index >= count) return index % count;
  while (index < 0) index += count;
  return index;
}

void CarouselScroller::ResetPosition() {
  itemIndex_ = 0;
  const int half = MarkerCount() / 2;  // whole markers: 5 markers put item 0 at marker 2
  itemIndexOffset_ = static_cast<float>(1 - half);
}

// Forgets the active and pooled items alike, whereas Reload() pools the active ones for reuse.
void CarouselScroller::Init() {
  lastActiveItems_.clear();
  tempActiveItems_.clear();
  pooledItems_.clear();
  ResetPosition();
  Render();
}

void CarouselScroller::Reload() {
  for (auto& [index, items] : lastActiveItems_) {
    for (auto& item : items) {
      if (item) Recycle(*item);
    }
  }
  lastActiveItems_.clear();
  ResetPosition();
  Render();
}

void CarouselScroller::ScrollToItem(int index, bool center, bool immediate) {
  const int half = MarkerCount() / 2;
  if (immediate) {
    itemIndex_ = index;
    // The offset of 1 - half moves the item to the middle marker. With 5 markers, half is 2, so
    // item 4 gets offset -1, which Render() turns into index 3 and offset 0. The animated path
    // below aims straight at 4 - (2 - 1) = 3, the same place.
    itemIndexOffset_ = center ? static_cast<float>(1 - half) : 0;
    Render();
    return;
  }
  animTime_ = 0;
  animating_ = true;
  animFromIndex_ = Position();
  animToIndex_ = static_cast<float>(center ? index - (half - 1) : index);
}

// Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int CarouselScroller::ItemIndex() const { return FixIndex(static_cast<int>(RoundHalfEven(Position()))); }

// Adds the way from the position to the middle marker: position 3 with 5 markers gives 3 - 1 + 2 =
// 4, the item that a centred ScrollToItem(4) puts there.
int CarouselScroller::MiddleIndex() const {
  return FixIndex(static_cast<int>(RoundHalfEven(Position())) - 1 + MarkerCount() / 2);
}

std::vector<CarouselScrollerItem*> CarouselScroller::ActiveItems(int dataIndex) const {
  std::vector<CarouselScrollerItem*> items;
  const auto found = lastActiveItems_.find(dataIndex);
  if (found == lastActiveItems_.end()) return items;
  for (const auto& item : found->second) {
    if (item) items.push_back(item.Get());
  }
  return items;
}

void CarouselScroller::Render() {
  // Normalise: the whole part of the offset, towards zero, moves into the index.
  const float whole = std::trunc(itemIndexOffset_);
  // With 10 items, index 0 and offset -1.25 become index 9 and offset -0.25.
  itemIndex_ = FixIndex(itemIndex_ + static_cast<int>(whole));
  itemIndexOffset_ -= whole;
  const int markers = MarkerCount();
  // An item is placed between two neighbouring markers, so fewer than two leave nowhere to put
  // one. A null Delegate counts as zero items and also ends here, before it is used below.
  if (ItemCount() == 0 || markers < 2) {
    for (auto& [index, items] : lastActiveItems_) {
      for (auto& item : items) {
        if (item) Recycle(*item);
      }
    }
    lastActiveItems_.clear();
    if (OnScrolled) OnScrolled();
    return;
  }
  const int first = static_cast<int>(std::floor(Position()));
  const float frac = itemIndexOffset_ >= 0 ? itemIndexOffset_ : itemIndexOffset_ + 1;
  // t is how far an item has come from marker k towards k + 1. Offset 0 gives 1, the far marker;
  // offset -0.25 gives a fraction of 0.75 and t 0.25. A growing offset therefore moves the items
  // back towards the earlier marker.
  const float t = 1 - frac;
  const int half = markers / 2;
  for (int k = 0; k <= markers - 2; ++k) {
    const int key = FixIndex(first + k);
    const auto slot = static_cast<std::size_t>(k);
    const PlacementMarker& a = itemPlacementMarkers[slot];
    const PlacementMarker& b = itemPlacementMarkers[slot + 1];
    CarouselScrollerItem* item = nullptr;
    auto reusable = lastActiveItems_.find(key);
    // A short list repeats within one render: 3 items in 4 slots can give keys 0, 1, 2, 0. So a
    // key holds a list of items, and taking one out keeps it from being placed twice. References
    // that no longer hold are skipped.
    while (!item && reusable != lastActiveItems_.end() && !reusable->second.empty()) {
      item = reusable->second.front().Get();
      reusable->second.erase(reusable->second.begin());
    }
    if (!item) item = Delegate->GetItem(*this, key);
    if (!item) continue;
    item->dataIndex = key;
    if (a.marker && b.marker) {
      const Engine::RectTransform& from = a.marker->Rect();
      const Engine::RectTransform& to = b.marker->Rect();
      const float moved = Clamp01(a.positionCurve.Evaluate(t));
      item->RectT().SetAnchoredPosition(from.AnchoredPosition() +
                                        (to.AnchoredPosition() - from.AnchoredPosition()) * moved);
      const float scaled = Clamp01(a.scaleCurve.Evaluate(t));
      item->RectT().SetLocalScale(from.LocalScale() + (to.LocalScale() - from.LocalScale()) * scaled);
    }
    const float alphaA = a.canvasGroup ? a.canvasGroup->alpha : 1;
    const float alphaB = b.canvasGroup ? b.canvasGroup->alpha : 1;
    item->CanvasGroup().alpha = alphaA + (alphaB - alphaA) * Clamp01(a.alphaCurve.Evaluate(t));
    // Puts the item nearest the middle marker highest among its siblings. With 5 markers and t 1,
    // slots 0 to 3 lie at markers 1 to 4 and ask for indexes 1, 2, 1 and 0.
    const int nearest = static_cast<int>(RoundHalfEven(static_cast<float>(k) + t));
    item->GetNode().SetSiblingIndex(half - std::abs(half - nearest));
    tempActiveItems_[key].emplace_back(item);
  }
  // What is left was not placed in this render. It is pooled after the loop, so these items can be
  // reused from the next render on.
  for (auto& [index, items] : lastActiveItems_) {
    for (auto& item : items) {
      if (item) Recycle(*item);
    }
  }
  lastActiveItems_.clear();
  // The list was just cleared, so the swap also leaves tempActiveItems_ empty for the next render.
  std::swap(lastActiveItems_, tempActiveItems_);
  if (OnScrolled) OnScrolled();
}

void CarouselScroller::OnBeginDrag(Engine::PointerEvent& event) {
  // The first pointer owns the drag; others are ignored until it ends.
  if (dragging_) return;
  dragging_ = true;
  dragPointerId_ = event.pointerId;
  lastDragX_ = 0;
  if (OnDragBegin) OnDragBegin();
}

void CarouselScroller::OnDrag(Engine::PointerEvent& event) {
  if (!dragging_ || event.pointerId != dragPointerId_) return;
  lastDragX_ = event.delta.x;
  // Moving left raises the position: a delta of -50 at scrollSpeed 200 adds 0.25.
  itemIndexOffset_ -= event.delta.x / scrollSpeed;
  Render();
}

void CarouselScroller::OnEndDrag(Engine::PointerEvent& event) {
  if (!dragging_ || event.pointerId != dragPointerId_) return;
  // The end's own movement, when it has one, is the last step of the drag.
  if (event.delta.x != 0) lastDragX_ = event.delta.x;
  animTime_ = 0;
  animating_ = true;
  dragging_ = false;
  animFromIndex_ = Position();
  const float step = lastDragX_ / scrollSpeed;
  // Rounded so that the fling ends on a whole position. A last delta of -40 at scrollSpeed 200 is
  // a step of -0.2; with animFlingSpeed 10, position 3 gets the goal 3 + 2 = 5.
  animToIndex_ = RoundHalfEven(Position() - step * animFlingSpeed);
  animFlingVelocity_ = std::fabs(step);
  AnimationStep(static_cast<float>(Engine::Clock::Main().DeltaTime()));
  // The first step was taken just above, so OnUpdate() must not take another in this frame.
  steppedFrame_ = Engine::Clock::Main().FrameCount();
  if (OnDragEnd) OnDragEnd();
}

void CarouselScroller::OnUpdate() {
  if (!animating_ || steppedFrame_ == Engine::Clock::Main().FrameCount()) return;
  AnimationStep(static_cast<float>(Engine::Clock::Main().DeltaTime()));
}

void CarouselScroller::AnimationStep(float deltaSeconds) {
  animTime_ += deltaSeconds;
  // Also ends an animation of zero duration on its first step, before the division below.
  if (animTime_ >= animDuration) {
    animating_ = false;
    itemIndex_ = static_cast<std::int32_t>(std::trunc(animToIndex_));
    itemIndexOffset_ = 0;
    Render();
    return;
  }
  const float s = animTime_ / animDuration;
  float q = animFromIndex_ + (animToIndex_ - animFromIndex_) * Clamp01(animCurve.Evaluate(s));
  const float v = animFlingVelocity_ * (1 - Clamp01(s));
  if (std::fabs(q - static_cast<float>(itemIndex_)) < v) q = static_cast<float>(itemIndex_) + v;
  const float whole = std::trunc(q);
  itemIndex_ = static_cast<std::int32_t>(whole);
  itemIndexOffset_ = q - whole;
  // With 10 items, q 10.4 splits into 10 and 0.4, and the index wraps to 0. The next step works
  // from the unwrapped start and goal again, so the wrap does not disturb the path.
  itemIndex_ = FixIndex(itemIndex_);
  Render();
}

CarouselScrollerItem* CarouselScroller::TakeFromPool(const std::string& identifier) {
  auto found = pooledItems_.find(identifier);
  if (found == pooledItems_.end()) return nullptr;
  auto& pool = found->second;
  // Takes the oldest item first and drops references that no longer hold.
  while (!pool.empty()) {
    CarouselScrollerItem* item = pool.front().Get();
    pool.erase(pool.begin());
    if (item) return item;
  }
  return nullptr;
}

CarouselScrollerItem* CarouselScroller::RecycleOrCreateItem(const CarouselScrollerItem& itemTemplate) {
  CarouselScrollerItem* item = TakeFromPool(itemTemplate.cellIdentifier);
  if (!item) {
    Engine::Node& copy = Engine::Node::Clone(itemTemplate.GetNode(), &GetNode());
    item = copy.GetComponent<CarouselScrollerItem>();
    if (!item) return nullptr;
  }
  // Undoes what Recycle() did to the group; a reused item would otherwise stay invisible and deaf
  // to input.
  Engine::CanvasGroup& group = item->CanvasGroup();
  group.alpha = 1;
  group.interactable = true;
  group.blocksRaycasts = true;
  item->GetNode().SetActive(true);
  return item;
}

// Hides the item through its canvas group and leaves its node active, then files it under the
// identifier that TakeFromPool() looks up.
void CarouselScroller::Recycle(CarouselScrollerItem& item) {
  auto& pool = pooledItems_[item.cellIdentifier];
  Engine::CanvasGroup& group = item.CanvasGroup();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  pool.emplace_back(item);
}

void CarouselScroller::PrintDebugInfo() const {
  Engine::Console::Write(Engine::Console::Type::Log,
                         fmt::format("dataIndex: {}\ndataIndexOffset: {}\n", itemIndex_, itemIndexOffset_));
}

}  // namespace Vevidu::Game
