#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Engine {

// One graphic as drawn: triangles in screen pixels (origin bottom-left, y
// up), its texture (none: a solid colour), and where it came from.
struct DrawItem {
  std::string nodePath;
  Ref<Node> node;
  std::string graphicType;
  std::shared_ptr<Texture> texture;
  Mesh mesh;
  std::optional<Rect> clip;  // screen pixels
  Rect bounds;               // screen pixels
  float alpha = 1;           // the canvas groups' product, already in the vertex colours
  bool greyed = false;       // under a grey-out effect: colours and texture already desaturated
  bool looseQuads = false;   // see MeshPart
};

// A point in draw order where what was drawn so far (the items before
// `beforeItem`) is read back, blurred by `strength` screen pixels and put
// into `picture`, which the item at `beforeItem` shows.
struct BlurCapture {
  std::size_t beforeItem = 0;
  float strength = 0;
  std::shared_ptr<Texture> picture;
};

// What one frame draws, in order, bottom first. Tests read it to know what
// the player sees without rasterising.
struct DrawList {
  int width = 0;
  int height = 0;
  std::vector<DrawItem> items;
  std::vector<BlurCapture> blurCaptures;  // in draw order

  // The items drawn for nodes at exactly this path.
  std::vector<const DrawItem*> ForPath(std::string_view path) const;
};

}  // namespace Engine
