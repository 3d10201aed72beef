#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RgbaImage.h"

namespace Engine {

// Draws a frame's draw list somewhere: a window, an offscreen surface, or nowhere.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Resize(int width, int height) = 0;
  virtual void Draw(const DrawList& list, Color clearColor) = 0;
  // What the last Draw produced; empty for a backend that does not rasterise.
  virtual RgbaImage ReadPixels() = 0;
  virtual void Present() = 0;
};

// Rasterises nothing; the frame's draw list is still built and kept.
class NullRenderBackend final : public RenderBackend {
 public:
  void Resize(int, int) override {}
  void Draw(const DrawList&, Color) override {}
  RgbaImage ReadPixels() override { return {}; }
  void Present() override {}
};

}  // namespace Engine
