#pragma once

#include <cstdint>

namespace Vevidu::Game {

class CarouselScroller;
class CarouselScrollerItem;

// The owner of a carousel: its item count and a view for each data index
// (built with CarouselScroller::RecycleOrCreateItem and set up).
class ICarouselScrollerDelegate {
 public:
  virtual ~ICarouselScrollerDelegate() = default;

  virtual std::int32_t GetItemCount() = 0;
  virtual CarouselScrollerItem* GetItem(CarouselScroller& scroller, int index) = 0;

 protected:
  ICarouselScrollerDelegate() = default;
  ICarouselScrollerDelegate(const ICarouselScrollerDelegate&) = default;
  ICarouselScrollerDelegate& operator=(const ICarouselScrollerDelegate&) = default;
};

}  // namespace Vevidu::Game
