/*
 * Finds items by a linear scan in draw order; the returned pointers hold only while `items` is
 * unchanged.
 */
#include "engine/render/DrawList.h"

namespace Engine {

std::vector<const DrawItem*> DrawList::ForPath(std::string_view path) const {
  std::vector<const DrawItem*> out;
  for (const auto& item : items) {
    if (item.nodePath == path) out.push_back(&item);
  }
  return out;
}

}  // namespace Engine
