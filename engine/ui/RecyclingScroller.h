#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {

class CellView;
class Node;
class ScrollRect;
class ScrollerDelegate;

// A list that makes views only for the cells in sight (and `lookAhead` units
// beyond either end of its viewport) and recycles the others, one pool per
// template identifier. It sits on the viewport node beside the ScrollRect
// that moves its content, so over-scroll, elasticity and inertia are the
// scroll view's, and buttons inside cells click on a tap but not after a
// drag. Cells are laid out along one axis with padding at both ends and
// spacing between; looping lays the data out three times and keeps the
// position in the middle copy. The scroll position is the distance scrolled
// from the start (top or left), in the scroller's units.
class RecyclingScroller : public Component {
  ENGINE_COMPONENT(RecyclingScroller)
  ENGINE_REFS(Component, scrolled, scrollRect_, container_)
 public:
  enum class ScrollDirection { Vertical, Horizontal };
  // Which copy a looping jump goes to: the nearest, or the nearest before (up) or after (down) the position.
  enum class LoopJumpDirection { Closest, Up, Down };

  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  float spacing = 0;
  float paddingStart = 0;  // before the first cell (top or left)
  float paddingEnd = 0;
  float lookAhead = 0;
  bool loop = false;
  // Snapping: once a drag has ended and the speed is below the threshold,
  // the cell under the watch point glides so that its centre offset rests
  // at the jump-to point (both fractions of the viewport and of the cell).
  bool snapping = false;
  float snapVelocityThreshold = 100;  // units a second
  float snapWatchOffset = 0.5f;
  float snapJumpToOffset = 0.5f;
  float snapCellCenterOffset = 0.5f;
  bool snapUseCellSpacing = true;
  Ease snapTweenType = Ease::Linear;
  float snapTweenTime = 0.2f;
  // The scroll view's normalized position and the scroll position, whenever the content moves.
  Event<RecyclingScroller&, Vec2, float> scrolled;

  // Finds or adds the scroll view and the content container. Safe to call again.
  void Init();
  ScrollerDelegate* Delegate() const { return delegate_; }
  void SetDelegate(ScrollerDelegate* source) { delegate_ = source; }

  // Asks the data source again and shows the list at `scrollPositionFactor`
  // of its scrollable size (0 its start, 1 its end).
  void ReloadData(float scrollPositionFactor = 0);
  // An idle view of the template's identifier (one that last showed the data
  // index being filled, when there is one, so that it need not redraw), or a
  // new copy of the template; active either way.
  CellView* GetCellView(const CellView& cellTemplate);
  // The view showing `dataIndex` now (the first when it shows in several copies), or null.
  CellView* GetCellViewAtDataIndex(int dataIndex) const;
  void RefreshActiveCellViews();

  // Brings `dataIndex` to the point `scrollerOffset` of the viewport (0 its
  // start, 1 its end), aligning the cell's point `cellOffset` (with the
  // spacing around the cell counted as part of it when `useSpacing`); over
  // `tweenTime` seconds with `tweenType`, or at once. `jumpComplete` runs when
  // the view stands there, or when a drag cuts the move short. A list that
  // does not loop stops at its ends: a cell near one is brought as close to
  // the point as the content allows.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                       Ease tweenType = Ease::Linear, float tweenTime = 0, std::function<void()> jumpComplete = {},
                       LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);
  void Snap();

  float ScrollPosition() const;
  void SetScrollPosition(float position);
  // ScrollPosition / ScrollSize: 0 at the start, 1 at the end; with nothing
  // to scroll, ±infinity for a position off the start, else 0.
  float NormalizedScrollPosition() const;
  // The content's length past the viewport's.
  float ScrollSize() const;
  float ViewportSize() const;
  Vec2 Velocity() const;
  ScrollRect& GetScrollRect();
  Node* Container() const;

  int NumberOfCells() const { return dataCount_; }
  int ActiveCellCount() const { return static_cast<int>(active_.size()); }
  // Views made from templates so far, idle ones included.
  int CreatedCellCount() const { return created_; }
  bool IsTweening() const { return tween_.IsActive(); }

 protected:
  void OnLateUpdate() override;

 private:
  // Copies of the component start without the original's subscription.
  struct HeldSubscription {
    Subscription subscription;
    HeldSubscription() = default;
    HeldSubscription(const HeldSubscription& /*other*/) {}
    HeldSubscription& operator=(const HeldSubscription& /*other*/) { return *this; }
  };

  bool Vertical() const { return scrollDirection == ScrollDirection::Vertical; }
  int LaidOutCount() const { return static_cast<int>(starts_.size()); }
  void Layout();
  void PlaceCell(CellView& view) const;
  void RefreshVisible();
  void Recycle(CellView& view);
  void RecycleAll();
  // Not while a jump moves the list, unless it is the jump's end.
  void WrapLoop(bool tweenEnded = false);
  void OnContentMoved(Vec2 normalized);
  int CellAt(float position) const;
  float CellTarget(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;
  void JumpToCell(int cellIndex, float target, float tweenTime, Ease tweenType, std::function<void()> jumpComplete);

  ScrollerDelegate* delegate_ = nullptr;
  Ref<ScrollRect> scrollRect_;
  Ref<Node> container_;
  HeldSubscription moved_;
  int dataCount_ = 0;
  std::vector<float> starts_;  // per laid-out cell, from the content's start
  std::vector<float> sizes_;
  float contentSize_ = 0;
  float loopSetSize_ = 0;                // one copy of the data with its spacing
  std::map<int, Ref<CellView>> active_;  // by cell index
  std::unordered_map<std::string, std::vector<Ref<CellView>>> pools_;
  int created_ = 0;
  int wantedDataIndex_ = -1;  // the data index a view is asked for now
  Tween tween_;
  bool snapArmed_ = false;  // a drag moved the list since the last snap
  bool refreshing_ = false;
};

}  // namespace Engine
