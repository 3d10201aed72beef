/*
 * Shows a long list through a small set of reused cell views. ReloadData asks the delegate for the
 * count and sizes, and Layout turns them into the start and size tables that the rest reads. A
 * position change then runs WrapLoop and RefreshVisible, which recycles views that left the window
 * and asks the delegate for new ones; the delegate answers by calling back into GetCellView, which
 * draws on the pools. Jumps and snaps work out a target position and move there through
 * SetScrollPosition. Changed data or spacing takes effect at the next ReloadData.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CellView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollerDelegate.h"

namespace Engine {

// Reads the direction and the loop flag to set up the scroll view and the content's anchors, so
// both must be set before the first call. ReloadData calls this by itself while either reference
// is missing.
void RecyclingScroller::Init() {
  Node& node = GetNode();
  ScrollRect* scroll = node.GetComponent<ScrollRect>();
  if (!scroll) scroll = &node.AddComponent<ScrollRect>();
  scrollRect_ = scroll;
  scroll->vertical = Vertical();
  scroll->horizontal = !Vertical();
  // A looping list has no ends to spring back from.
  if (loop) scroll->movementType = ScrollRect::MovementType::Unrestricted;
  Node* content = scroll->content.Get();
  if (!content) {
    content = &Node::Create("Container", &node);
    scroll->content = *content;
  }
  container_ = *content;
  RectTransform& rect = content->Rect();
  if (Vertical()) {
    // The content hangs from the viewport's top edge with its pivot there, so its anchored y
    // equals the distance scrolled: content moved up by 300 reads as position 300.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
  } else {
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
  }
  rect.SetAnchoredPosition({});
  moved_.subscription = scroll->onValueChanged.Subscribe([this](Vec2 normalized) { OnContentMoved(normalized); });
}

Node* RecyclingScroller::Container() const { return container_.Get(); }

ScrollRect& RecyclingScroller::GetScrollRect() {
  if (!scrollRect_) Init();
  return *scrollRect_;
}

void RecyclingScroller::Layout() {
  // Three copies leave a whole copy on either side of the middle one, giving the view room to move
  // before WrapLoop shifts it.
  const int copies = loop && dataCount_ > 0 ? 3 : 1;
  std::vector<float> dataSizes(static_cast<std::size_t>(dataCount_));
  for (int i = 0; i < dataCount_; ++i) {
    // A negative size counts as zero. As long as spacing is not negative either, the starts never
    // decrease, which the binary searches in CellAt and RefreshVisible depend on.
    dataSizes[static_cast<std::size_t>(i)] = std::max(0.0f, delegate_->GetCellViewSize(*this, i));
  }
  const int count = dataCount_ * copies;
  starts_.assign(static_cast<std::size_t>(count), 0);
  sizes_.assign(static_cast<std::size_t>(count), 0);
  float position = paddingStart;
  for (int i = 0; i < count; ++i) {
    // Spacing goes between copies as well as between cells, so the pattern repeats evenly. Cells
    // of 100 with spacing 10 and no padding start at 0, 110, 220 and so on.
    if (i > 0) position += spacing;
    starts_[static_cast<std::size_t>(i)] = position;
    sizes_[static_cast<std::size_t>(i)] = dataSizes[static_cast<std::size_t>(i % dataCount_)];
    position += sizes_[static_cast<std::size_t>(i)];
  }
  contentSize_ = position + paddingEnd;
  // The distance from the first cell of one copy to the first of the next, so it includes the
  // joining space. Five cells of 200 without spacing give starts_[5] - starts_[0] = 1000. Zero
  // marks a list that does not loop.
  loopSetSize_ = copies == 3 ? starts_[static_cast<std::size_t>(dataCount_)] - starts_[0] : 0;
  RectTransform& rect = container_->Rect();
  if (Vertical()) {
    rect.SetSizeDelta({0, contentSize_});
  } else {
    rect.SetSizeDelta({contentSize_, 0});
  }
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
  if (!scrollRect_ || !container_) Init();
  // The tween goes first because its kill callback refreshes the view and still needs the old
  // tables. The views are recycled before Layout because active_ is keyed by cell indices of the
  // old layout.
  tween_.Kill();
  RecycleAll();
  dataCount_ = delegate_ ? std::max(0, delegate_->GetNumberOfCells(*this)) : 0;
  Layout();
  scrollRect_->StopMovement();
  snapArmed_ = false;
  if (loopSetSize_ > 0) {
    // A looping list opens in the middle copy: with a set of 1000, factor 0 gives 1000 and factor
    // 0.25 gives 1250.
    SetScrollPosition(loopSetSize_ + scrollPositionFactor * loopSetSize_);
  } else {
    SetScrollPosition(scrollPositionFactor * ScrollSize());
  }
}

float RecyclingScroller::ViewportSize() const {
  const Vec2 size = GetNode().Rect().Size();
  return Vertical() ? size.y : size.x;
}

float RecyclingScroller::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewportSize()); }

float RecyclingScroller::ScrollPosition() const {
  const Node* content = container_.Get();
  if (!content) return 0;
  const Vec2 position = content->Rect().AnchoredPosition();
  // Scrolling on moves the content up, which is positive y, but to the left, which is negative x;
  // hence the sign for horizontal lists.
  return Vertical() ? position.y : -position.x;
}

void RecyclingScroller::SetScrollPosition(float position) {
  Node* content = container_.Get();
  if (!content) return;
  Vec2 anchored = content->Rect().AnchoredPosition();
  if (Vertical()) {
    anchored.y = position;
  } else {
    anchored.x = -position;
  }
  // The position is not clamped here, so a value past either end is kept as given. Wrapping comes
  // before the refresh so that views are chosen for the final position.
  content->Rect().SetAnchoredPosition(anchored);
  WrapLoop();
  RefreshVisible();
}

float RecyclingScroller::NormalizedScrollPosition() const {
  const float position = ScrollPosition();
  const float size = ScrollSize();
  if (size <= 0) {
    if (position > 0) return std::numeric_limits<float>::infinity();
    if (position < 0) return -std::numeric_limits<float>::infinity();
    return 0;
  }
  return position / size;
}

Vec2 RecyclingScroller::Velocity() const { return scrollRect_ ? scrollRect_->Velocity() : Vec2{}; }

void RecyclingScroller::WrapLoop(bool tweenEnded) {
  // A running tween heads for an absolute target, so a shift in the middle would be undone by its
  // next step. The tween's end passes tweenEnded to make up for the wraps held back.
  if (loopSetSize_ <= 0 || (!tweenEnded && tween_.IsActive()) || !scrollRect_) return;
  // Kept within half a copy of the middle copy's start, so a viewport up to
  // one and a half copies long never runs off the laid-out cells.
  const float position = ScrollPosition();
  float shift = 0;
  // With a set of 1000, position 400 becomes 1400 and 1600 becomes 600. The cells repeat at that
  // distance, so the same data stays in view. One call moves the content by at most one set.
  if (position < loopSetSize_ * 0.5f) {
    shift = loopSetSize_;
  } else if (position > loopSetSize_ * 1.5f) {
    shift = -loopSetSize_;
  }
  if (shift == 0) return;
  scrollRect_->ShiftContent(Vertical() ? Vec2{0, shift} : Vec2{-shift, 0});
}

// Finds the last cell that starts at or before the position, so the space after a cell counts as
// that cell's. With starts 0, 110 and 220, position 105 gives cell 0. A position before the first
// start also gives 0, and -1 means that nothing is laid out.
int RecyclingScroller::CellAt(float position) const {
  if (starts_.empty()) return -1;
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

void RecyclingScroller::RefreshVisible() {
  // The delegate's code runs inside this method and may move the list. The flag turns such a
  // nested call away, so active_ is not changed while it is being walked.
  if (refreshing_ || !container_) return;
  refreshing_ = true;
  if (dataCount_ == 0 || !delegate_) {
    RecycleAll();
    refreshing_ = false;
    return;
  }
  const float from = ScrollPosition() - lookAhead;
  const float to = ScrollPosition() + ViewportSize() + lookAhead;
  int first = CellAt(from);
  // CellAt may return a cell that already ended before the window. With cells of 100 and spacing
  // 10, a window from 105 finds cell 0, which ends at 100, so the first cell is 1.
  if (starts_[static_cast<std::size_t>(first)] + sizes_[static_cast<std::size_t>(first)] <= from) ++first;
  // A cell starting exactly at the far edge is left out: with rows of 100 and a window ending at
  // 1800, the last cell is 17.
  const int last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin()) - 1;
  // Views that left the window go back to their pools before new ones are requested, so this same
  // pass can reuse them.
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->first < first || it->first > last) {
      if (CellView* view = it->second.Get()) Recycle(*view);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (int cell = first; cell <= last && cell < LaidOutCount(); ++cell) {
    // A cell still in the window keeps its view and the delegate is not asked again, so changed
    // content needs RefreshActiveCellViews or ReloadData.
    if (active_.contains(cell)) continue;
    // Tells GetCellView, which the delegate calls from inside the next line, which data index is
    // being filled. Outside that call it is -1.
    wantedDataIndex_ = cell % dataCount_;
    CellView* view = delegate_->GetCellView(*this, wantedDataIndex_, cell);
    wantedDataIndex_ = -1;
    // Without a view the cell stays out of active_, so the next refresh asks for it again.
    if (!view) continue;
    view->cellIndex = cell;
    view->dataIndex = cell % dataCount_;
    view->active = true;
    if (view->GetNode().Parent() != container_.Get()) view->GetNode().SetParent(container_.Get(), false);
    PlaceCell(*view);
    view->GetNode().SetActive(true);
    active_[cell] = *view;
  }
  refreshing_ = false;
}

void RecyclingScroller::PlaceCell(CellView& view) const {
  RectTransform& rect = view.GetNode().Rect();
  const auto index = static_cast<std::size_t>(view.cellIndex);
  if (Vertical()) {
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // Offsets run downwards from the container's top edge, hence the minus. The anchors stretch
    // across the other axis, where a size delta of 0 means the container's full width.
    rect.SetAnchoredPosition({0, -starts_[index]});
    rect.SetSizeDelta({0, sizes_[index]});
  } else {
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({starts_[index], 0});
    rect.SetSizeDelta({sizes_[index], 0});
  }
}

CellView* RecyclingScroller::GetCellView(const CellView& cellTemplate) {
  if (!container_) Init();
  auto& pool = pools_[cellTemplate.cellIdentifier];
  // References to views destroyed since they were pooled are dropped first, so the search below
  // can dereference each entry.
  std::erase_if(pool, [](const Ref<CellView>& idle) { return !idle; });
  if (!pool.empty()) {
    // Searches from the back, so the most recently recycled view wins among equals and also serves
    // when none last showed the wanted index.
    auto chosen = std::find_if(pool.rbegin(), pool.rend(),
                               [this](const Ref<CellView>& idle) { return idle->dataIndex == wantedDataIndex_; });
    if (chosen == pool.rend()) chosen = pool.rbegin();
    CellView* view = chosen->Get();
    // The base of a reverse iterator points one element further on, so stepping once more before
    // converting addresses the chosen element itself. The view pointer is read beforehand because
    // the erase invalidates the iterator.
    pool.erase(std::next(chosen).base());
    view->GetNode().SetActive(true);
    return view;
  }
  Node& copy = Node::Clone(cellTemplate.GetNode(), container_.Get());
  copy.SetActive(true);
  auto* view = copy.GetComponent<CellView>();
  if (!view) return nullptr;
  // Recycle files a view under its own identifier, so the copy must carry the template's to return
  // to the same pool.
  view->cellIdentifier = cellTemplate.cellIdentifier;
  ++created_;
  return view;
}

// Leaves dataIndex as it was, which lets GetCellView match the idle view to its former data.
// Removing the entry from active_ is up to the caller.
void RecyclingScroller::Recycle(CellView& view) {
  view.active = false;
  view.GetNode().SetActive(false);
  pools_[view.cellIdentifier].push_back(view);
}

void RecyclingScroller::RecycleAll() {
  for (auto& [cell, ref] : active_) {
    if (CellView* view = ref.Get()) Recycle(*view);
  }
  active_.clear();
}

CellView* RecyclingScroller::GetCellViewAtDataIndex(int dataIndex) const {
  for (const auto& [cell, ref] : active_) {
    CellView* view = ref.Get();
    if (view && view->dataIndex == dataIndex) return view;
  }
  return nullptr;
}

void RecyclingScroller::RefreshActiveCellViews() {
  for (const auto& [cell, ref] : active_) {
    if (CellView* view = ref.Get()) view->RefreshCellView();
  }
}

// The scroll position at which the chosen point of the cell meets the chosen point of the
// viewport. For start 1100, size 100, spacing 10, both offsets 0.5 and a viewport of 800: 1095 +
// 55 - 400 = 750. The result may lie outside the scrollable range, and the index must be a
// laid-out cell.
float RecyclingScroller::CellTarget(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const {
  float start = starts_[static_cast<std::size_t>(cellIndex)];
  float size = sizes_[static_cast<std::size_t>(cellIndex)];
  if (useSpacing) {
    // Half the spacing on either side belongs to the cell.
    start -= spacing * 0.5f;
    size += spacing;
  }
  return start + cellOffset * size - scrollerOffset * ViewportSize();
}

void RecyclingScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                        Ease tweenType, float tweenTime, std::function<void()> jumpComplete,
                                        LoopJumpDirection loopJumpDirection) {
  if (dataCount_ == 0) {
    if (jumpComplete) jumpComplete();
    return;
  }
  // An index out of range goes to the nearest end of the data.
  dataIndex = std::clamp(dataIndex, 0, dataCount_ - 1);
  int cell = dataIndex;
  float target = CellTarget(cell, scrollerOffset, cellOffset, useSpacing);
  if (loopSetSize_ > 0) {
    const float now = ScrollPosition();
    float best = std::numeric_limits<float>::infinity();
    for (int copy = 0; copy < 3; ++copy) {
      const int candidate = dataIndex + copy * dataCount_;
      const float at = CellTarget(candidate, scrollerOffset, cellOffset, useSpacing);
      float distance = std::fabs(at - now);
      // A copy on the wrong side only wins when no copy lies on the asked side.
      if ((loopJumpDirection == LoopJumpDirection::Up && at > now) ||
          (loopJumpDirection == LoopJumpDirection::Down && at < now)) {
        // The penalty outweighs real distances but keeps their order. With five cells of 200 and
        // the position at 1000, index 4 stands at 800, 1800 and 2800: Closest picks 800, while
        // Down penalises it and picks 1800.
        distance += 1e9f;
      }
      if (distance < best) {
        best = distance;
        cell = candidate;
        target = at;
      }
    }
  }
  // A list that does not loop stops at its ends: a jump past them would leave the view to spring back after it
  // reported where it stands.
  if (loopSetSize_ <= 0) target = std::clamp(target, 0.0f, ScrollSize());
  JumpToCell(cell, target, tweenTime, tweenType, std::move(jumpComplete));
}

void RecyclingScroller::JumpToCell(int /*cellIndex*/, float target, float tweenTime, Ease tweenType,
                                   std::function<void()> jumpComplete) {
  // Killing an earlier jump runs its completion callback before the new move begins. Stopping the
  // scroll view keeps leftover inertia from pulling against the jump.
  tween_.Kill();
  if (scrollRect_) scrollRect_->StopMovement();
  if (tweenTime <= 0) {
    SetScrollPosition(target);
    if (jumpComplete) jumpComplete();
    return;
  }
  // Steps go through SetScrollPosition, so cells are filled along the way and not just at the
  // target.
  tween_ = Tweens::To<float>([this] { return ScrollPosition(); }, [this](float value) { SetScrollPosition(value); },
                             target, tweenTime)
               .SetEase(tweenType)
               .SetTarget(*this)
               .OnKill([this, done = std::move(jumpComplete)] {
                 // This runs both on arrival and when the tween is cut short. The target may lie
                 // in an outer copy, so the position is wrapped and the cells refreshed before the
                 // caller is told.
                 WrapLoop(true);
                 RefreshVisible();
                 if (done) done();
               });
}

void RecyclingScroller::Snap() {
  if (dataCount_ == 0) return;
  const int cell = CellAt(ScrollPosition() + snapWatchOffset * ViewportSize());
  if (cell < 0) return;
  // Disarmed before the move, so the list does not snap again after coming to rest until another
  // drag arms it.
  snapArmed_ = false;
  JumpToCell(cell, CellTarget(cell, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing), snapTweenTime,
             snapTweenType, {});
}

void RecyclingScroller::OnContentMoved(Vec2 normalized) {
  // Wrapping and refreshing come first, so listeners hear the wrapped position and find its cells
  // in place.
  WrapLoop();
  RefreshVisible();
  scrolled.Invoke(*this, normalized, ScrollPosition());
}

void RecyclingScroller::OnLateUpdate() {
  ScrollRect* scroll = scrollRect_.Get();
  if (!scroll) return;
  if (scroll->IsDragging()) {
    // The finger takes over from a jump or a snap.
    if (tween_.IsActive()) tween_.Kill();
    // Armed on each frame of a drag. After release, the checks below run frame by frame until the
    // speed drops under the threshold, so a fast flick coasts first and snaps later.
    snapArmed_ = snapping;
    return;
  }
  if (!snapping || !snapArmed_ || tween_.IsActive()) return;
  const Vec2 velocity = scroll->Velocity();
  const float speed = std::fabs(Vertical() ? velocity.y : velocity.x);
  if (speed < snapVelocityThreshold) Snap();
}

}  // namespace Engine
