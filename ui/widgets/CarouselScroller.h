#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "ui/widgets/PlacementMarker.h"

namespace Vevidu::Game {

class CarouselScrollerItem;
class ICarouselScrollerDelegate;

// An endless carousel dragged sideways along a path of placement markers:
// with M markers, M − 1 slots show the items around the position
// p = itemIndex + itemIndexOffset, each interpolated between two markers,
// the middle one drawn on top; data indices wrap. A released drag flings
// and settles on a whole index. Views are parked in pools, never destroyed.
// With no data items it shows nothing.
class CarouselScroller : public Engine::Component, public Engine::PointerHandler {
  ENGINE_COMPONENT(CarouselScroller)
 public:
  float scrollSpeed = 400;    // drag pixels that move the carousel by one item
  float animDuration = 0.5f;  // seconds of every animated move
  float animFlingSpeed = 20;  // items a fling travels per item of the last drag step
  Engine::Curve animCurve;    // time 0..1 to progress
  std::vector<PlacementMarker> itemPlacementMarkers;

  ICarouselScrollerDelegate* Delegate = nullptr;
  std::function<void()> OnScrolled;
  std::function<void()> OnDragBegin;
  std::function<void()> OnDragEnd;

  void VisitRefs(Engine::RefVisitor& visitor) override;

  // Puts data item 0 at the middle marker. Call once the delegate is set.
  void Init();
  // After the owner's data changed: every shown view back to its pool, the position as Init sets it.
  void Reload();
  void ScrollToItem(int index, bool center, bool immediate);
  // The data item nearest marker 1, and the one nearest the middle marker.
  int ItemIndex() const;
  int MiddleIndex() const;
  // An idle view of the template's kind (oldest first) or a new copy under the carousel, shown and touchable.
  CarouselScrollerItem* RecycleOrCreateItem(const CarouselScrollerItem& itemTemplate);
  void PrintDebugInfo() const;

  std::int32_t RawItemIndex() const { return itemIndex_; }
  float ItemIndexOffset() const { return itemIndexOffset_; }
  bool IsAnimating() const { return animating_; }
  bool IsDragging() const { return dragging_; }
  // Views of one data index shown now, in slot order.
  std::vector<CarouselScrollerItem*> ActiveItems(int dataIndex) const;

  unsigned HandledEvents() const override;
  void OnBeginDrag(Engine::PointerEvent& event) override;
  void OnDrag(Engine::PointerEvent& event) override;
  void OnEndDrag(Engine::PointerEvent& event) override;

 protected:
  void OnUpdate() override;

 private:
  using ItemLists = std::map<int, std::vector<Engine::Ref<CarouselScrollerItem>>>;

  int MarkerCount() const { return static_cast<int>(itemPlacementMarkers.size()); }
  int ItemCount() const;
  int FixIndex(int index) const;
  float Position() const { return static_cast<float>(itemIndex_) + itemIndexOffset_; }
  void ResetPosition();
  void Render();
  void AnimationStep(float deltaSeconds);
  void Recycle(CarouselScrollerItem& item);
  CarouselScrollerItem* TakeFromPool(const std::string& identifier);

  bool dragging_ = false;
  int dragPointerId_ = 0;
  float lastDragX_ = 0;
  std::int32_t itemIndex_ = 0;
  float itemIndexOffset_ = 0;
  ItemLists lastActiveItems_;
  ItemLists tempActiveItems_;
  std::map<std::string, std::vector<Engine::Ref<CarouselScrollerItem>>> pooledItems_;
  bool animating_ = false;
  float animFromIndex_ = 0;
  float animToIndex_ = 0;
  float animFlingVelocity_ = 0;
  float animTime_ = 0;
  int steppedFrame_ = -1;  // the frame whose step a drag's end ran already
};

}  // namespace Vevidu::Game
