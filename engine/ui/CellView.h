#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {

// A view a recycling scroller shows for one data item. Views made from one
// template share its identifier, which names the pool they are recycled in;
// the indices say where the view stands now (the cell index runs over the
// laid-out cells, which repeat the data when the scroller loops).
class CellView : public Component {
  ENGINE_COMPONENT(CellView)
 public:
  std::string cellIdentifier;
  int cellIndex = -1;
  int dataIndex = -1;
  bool active = false;

  // Redraws the view from its data; the scroller calls it when shown cells must redraw.
  virtual void RefreshCellView() {}
};

}  // namespace Engine
