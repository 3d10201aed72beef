#pragma once

namespace Engine {

class CellView;
class RecyclingScroller;

// What a recycling scroller asks of its data source.
class ScrollerDelegate {
 public:
  virtual ~ScrollerDelegate() = default;

  virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
  // Along the scroll axis, in the scroller's units.
  virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
  // A view set up for `dataIndex`, normally got through RecyclingScroller::GetCellView.
  virtual CellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;

 protected:
  ScrollerDelegate() = default;
  ScrollerDelegate(const ScrollerDelegate&) = default;
  ScrollerDelegate& operator=(const ScrollerDelegate&) = default;
};

}  // namespace Engine
