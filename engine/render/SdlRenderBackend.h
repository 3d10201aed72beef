#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

// Draws with SDL's renderer: into a window, or with the software renderer
// into an offscreen surface (headless runs and screenshots). Both take the
// same triangles, so a window under a virtual display shows what the
// software backend saves. Blur captures read back the frame drawn so far.
class SdlRenderBackend final : public RenderBackend {
 public:
  // An offscreen surface of `width` × `height` pixels.
  static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height);
  // A window showing `width` × `height` pixels at `windowScale`; the software
  // renderer when `software`, else whatever SDL picks. Null when no window can open.
  static std::unique_ptr<SdlRenderBackend> CreateWindow(const std::string& title, int width, int height,
                                                        float windowScale, bool software);
  ~SdlRenderBackend() override;

  void Resize(int width, int height) override;
  void Draw(const DrawList& list, Color clearColor) override;
  RgbaImage ReadPixels() override;
  void Present() override;

  SDL_Window* Window() const { return window_; }
  // SDL's name for the renderer in use ("software", "opengl", ...).
  std::string RendererName() const;

 private:
  SdlRenderBackend() = default;
  SDL_Texture* Upload(const Texture& texture);
  // Reads back what was drawn so far and blurs it into the capture's picture.
  void Capture(const BlurCapture& capture);
  void ForgetTextures();

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    bool seen = false;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unordered_map<std::uint64_t, Uploaded> textures_;
};

}  // namespace Engine
