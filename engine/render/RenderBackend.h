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
  // False when Draw does nothing with the list, so the frame need not build one.
  virtual bool Rasterises() const { return true; }
};

// Rasterises nothing; the frame's draw list is built only when someone asks for it.
class NullRenderBackend final : public RenderBackend {
 public:
  void Resize(int, int) override {}
  void Draw(const DrawList&, Color) override {}
  RgbaImage ReadPixels() override { return {}; }
  void Present() override {}
  bool Rasterises() const override { return false; }
};

}  // namespace Engine
