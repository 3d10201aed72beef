#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct GraphicVisit;

// Flattens the world's graphics into the frame's draw list in the draw order
// (see DrawOrder), with canvas-group alpha and the controls' tints multiplied
// into every element and rectangle masks clipping.
//
// A builder keeps the list it built last. A graphic on an overlay canvas whose
// triangles, placing, tint, alpha, clip and node are exactly what they were
// then takes its items from that list instead of placing every vertex again;
// anything else is built afresh, so the list is the same either way.
class DrawListBuilder {
 public:
  // The new list, which List() answers until the next build.
  const DrawList& Build(int screenWidth, int screenHeight);
  // The last list built (empty before the first).
  const DrawList& List() const { return list_; }

 private:
  // What one graphic emitted into the list, by what it was emitted from.
  struct Placed {
    const Graphic* graphic = nullptr;    // null once its items were taken
    std::vector<MeshPart> parts;         // as the graphic populated them, in its rectangle's space
    std::optional<std::uint64_t> stamp;  // the graphic's, when it gives one: the same, the same parts
    Mat4 world;
    Color tint;
    float alpha = 1;
    std::optional<Rect> clip;
    bool snaps = false;
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
  };

  void Visit(const GraphicVisit& at);
  void Populate(const GraphicVisit& at, const GraphicContext& context);
  // Last frame's record of this graphic, if there is one still unused.
  Placed* Previous(const Graphic& graphic);
  // Whether the graphic is placed, tinted, faded and clipped as it was, on the same node.
  bool PlacedAlike(const Placed& was, const GraphicVisit& at) const;
  void Reuse(Placed& was);
  void Emit(const GraphicVisit& at, Placed* record);

  DrawList list_;
  DrawList last_;
  std::vector<Placed> placed_;
  std::vector<Placed> lastPlaced_;
  std::size_t cursor_ = 0;  // into lastPlaced_: the frame's graphics mostly come in last frame's order
  std::unordered_map<const Graphic*, std::size_t> lastIndex_;  // into lastPlaced_, made on the first miss
  bool lastIndexed_ = false;
  std::vector<MeshPart> parts_;  // the graphic being visited
};

}  // namespace Engine
