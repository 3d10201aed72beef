/*
 * Draws a draw list with an SDL renderer, onto an offscreen surface or into a window, and reads
 * the frame back. Draw clears, then takes the items in order, uploads textures whose version or
 * size changed, and sends an item as plain copies or fills where its mesh allows and as geometry
 * otherwise. A blur capture reads what has been drawn so far, just before the item it belongs to.
 * SDL textures belong to their renderer, so the cache is emptied before a renderer is destroyed.
 * Meshes count y upwards and SDL downwards, hence the flips by height.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/render/BoxBlur.h"
#include "engine/render/SdlSystem.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.SdlRenderBackend"); }

SDL_Color ToSdl(const Color& c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// An absolute tolerance of a thousandth, used both for screen pixels and for texels.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// An upright rectangle of one colour as Mesh::AddQuad makes it: drawn as a
// copy or a fill, which every SDL renderer places on the same pixels.
struct PlainQuad {
  SDL_FRect target;
  SDL_Rect source;
  SDL_Color color;
};

// The four vertices from `first`, laid out as Mesh::AddQuad lays them.
std::optional<PlainQuad> AsPlainQuad(const MeshVertex* v, const Texture* texture, float height) {
  // Vertices run bottom left, top left, top right, bottom right. The sides must be upright and
  // level, and the two size tests also turn away empty and mirrored quads, which then go out as
  // geometry.
  if (!Near(v[0].position.x, v[1].position.x) || !Near(v[2].position.x, v[3].position.x) ||
      !Near(v[0].position.y, v[3].position.y) || !Near(v[1].position.y, v[2].position.y) ||
      v[2].position.x <= v[0].position.x || v[1].position.y <= v[0].position.y) {
    return std::nullopt;
  }
  for (int i = 1; i < 4; ++i) {
    // A copy or a fill takes one colour for the whole quad, so a gradient needs geometry.
    if (!(v[i].color == v[0].color)) return std::nullopt;
  }
  PlainQuad quad;
  // SDL places a rectangle by its top edge: on a screen 600 high, a quad from y 100 to 150 starts
  // at 600 - 150 = 450 and is 50 high.
  quad.target = {v[0].position.x, height - v[1].position.y, v[2].position.x - v[0].position.x,
                 v[1].position.y - v[0].position.y};
  quad.color = ToSdl(v[0].color);
  quad.source = {0, 0, 0, 0};
  if (texture) {
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    const float x0 = v[0].uv.x * w, x1 = v[2].uv.x * w;
    // Texture rows are stored top first while v counts upwards, so v from 0.5 to 1 in a texture 64
    // high means rows 0 to 32.
    const float y0 = (1 - v[1].uv.y) * h, y1 = (1 - v[0].uv.y) * h;
    // Only whole texels, not mirrored, and inside the texture.
    if (x1 <= x0 || y1 <= y0 || !Near(x0, std::round(x0)) || !Near(x1, std::round(x1)) || !Near(y0, std::round(y0)) ||
        !Near(y1, std::round(y1)) || x0 < -1e-3f || y0 < -1e-3f || x1 > w + 1e-3f || y1 > h + 1e-3f) {
      return std::nullopt;
    }
    // Rounded rather than cut off, because the tolerance lets an edge such as 63.9995 through, and
    // cutting it would lose a texel.
    quad.source = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                   static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
  }
  return quad;
}

// A plain quad, or loose quads (a label's glyphs), are drawn quad by quad: the
// software renderer filters copies but not geometry, and the window and the
// offscreen picture must look alike. Pieces that meet (a sliced image) stay
// geometry, because copies land on whole pixels and would part at the seams.
std::optional<std::vector<PlainQuad>> AsPlainQuads(const DrawItem& item, float height) {
  const Mesh& mesh = item.mesh;
  const Texture* texture = item.texture.get();
  const std::size_t count = mesh.vertices.size() / 4;
  // Exactly four vertices and six indices a quad, or the mesh was not built from quads alone.
  if (count == 0 || mesh.vertices.size() != count * 4 || mesh.indices.size() != count * 6) return std::nullopt;
  if (count > 1 && !item.looseQuads) return std::nullopt;
  std::vector<PlainQuad> quads;
  quads.reserve(count);
  for (std::size_t q = 0; q < count; ++q) {
    const int base = static_cast<int>(q * 4);
    const int* index = &mesh.indices[q * 6];
    if (index[0] != base || index[1] != base + 1 || index[2] != base + 2 || index[3] != base || index[4] != base + 2 ||
        index[5] != base + 3) {
      return std::nullopt;
    }
    auto quad = AsPlainQuad(&mesh.vertices[q * 4], texture, height);
    // One quad that does not fit sends the whole item to geometry, so no item is drawn partly one
    // way and partly the other.
    if (!quad) return std::nullopt;
    quads.push_back(*quad);
  }
  return quads;
}

void DrawPlainQuad(SDL_Renderer* renderer, const PlainQuad& quad, SDL_Texture* texture) {
  if (texture) {
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    SDL_RenderCopyF(renderer, texture, &quad.source, &quad.target);
    // Colour and alpha modulation stay on the SDL texture, which the cache shares between items,
    // so they are reset before another item uses it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawColor(renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRectF(renderer, &quad.target);
  }
}

// Whether a quad laid out as Mesh::AddQuad lies upright on the screen with its
// picture turned a quarter: its first edge, along the texture's v, runs across.
bool IsQuarterTurned(const SDL_Vertex* v) {
  // Positions are compared exactly, so a quad turned by slightly more or less than a quarter does
  // not count. One shrunk to a point passes both tests and is left alone too.
  const bool upright = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                       v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
  const bool across = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                      v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
  return across && !upright;
}

SDL_Vertex Centre(const SDL_Vertex* v) {
  SDL_Vertex centre{};
  // Summed as int, because four channels of 255 make 1020, more than a Uint8 holds.
  int r = 0, g = 0, b = 0, a = 0;
  for (int i = 0; i < 4; ++i) {
    centre.position.x += v[i].position.x / 4;
    centre.position.y += v[i].position.y / 4;
    centre.tex_coord.x += v[i].tex_coord.x / 4;
    centre.tex_coord.y += v[i].tex_coord.y / 4;
    r += v[i].color.r, g += v[i].color.g, b += v[i].color.b, a += v[i].color.a;
  }
  centre.color = {static_cast<Uint8>(r / 4), static_cast<Uint8>(g / 4), static_cast<Uint8>(b / 4),
                  static_cast<Uint8>(a / 4)};
  return centre;
}

// SDL's software renderer draws two triangles that make an upright rectangle as
// a copy of the texture's rectangle between the diagonal's corners. That holds
// for an upright or mirrored picture, but one turned a quarter comes out
// mirrored instead of turned. Such a quad is drawn as four triangles about its
// centre, which never make a rectangle two by two.
void SplitQuarterTurnedQuads(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const std::size_t quads = vertices.size() / 4;
  // Meshes that are not made of quads alone stay as they are.
  if (vertices.size() != quads * 4 || indices.size() != quads * 6) return;
  std::vector<int> split;
  split.reserve(indices.size());
  for (std::size_t q = 0; q < quads; ++q) {
    const int base = static_cast<int>(q * 4);
    const int* index = &indices[q * 6];
    const bool laidOutAsQuad = index[0] == base && index[1] == base + 1 && index[2] == base + 2 && index[3] == base &&
                               index[4] == base + 2 && index[5] == base + 3;
    if (!laidOutAsQuad || !IsQuarterTurned(&vertices[q * 4])) {
      split.insert(split.end(), index, index + 6);
      continue;
    }
    // The centre goes after the existing vertices, so indices already written stay valid, and the
    // quad count taken above keeps the loop off the new ones. With base 0 and centre 4 the
    // triangles are 4 0 1, 4 1 2, 4 2 3 and 4 3 0.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(Centre(&vertices[q * 4]));
    for (int side = 0; side < 4; ++side) {
      split.insert(split.end(), {centre, base + side, base + (side + 1) % 4});
    }
  }
  indices = std::move(split);
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height) {
  // A surface and its software renderer need no video driver at all.
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  // A size of zero or less becomes one pixel, since a surface needs some area and later code
  // divides by the width.
  backend->width_ = std::max(1, width);
  backend->height_ = std::max(1, height);
  backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, backend->width_, backend->height_, 32, SDL_PIXELFORMAT_RGBA32);
  // On failure the half-built backend goes with its unique_ptr, and the destructor frees just the
  // handles that are set.
  if (!backend->surface_) {
    Log().Error(std::string("Cannot create the offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
  if (!backend->renderer_) {
    Log().Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindow(const std::string& title, int width, int height,
                                                                 float windowScale, bool software) {
  if (!SdlSystem::EnsureVideo()) return nullptr;
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  backend->width_ = std::max(1, width);
  backend->height_ = std::max(1, height);
  // Only the window is scaled: 1080 at a scale of 0.5 opens 540 pixels, while width_ and height_
  // keep the size of the layout.
  const int w = std::max(1, static_cast<int>(std::lround(backend->width_ * windowScale)));
  const int h = std::max(1, static_cast<int>(std::lround(backend->height_ * windowScale)));
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!backend->window_) {
    Log().Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  // Without a flag SDL picks the renderer itself.
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : 0;
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, flags);
  if (!backend->renderer_) {
    Log().Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  // The frame is laid out in screen pixels; the window shows it scaled.
  SDL_RenderSetLogicalSize(backend->renderer_, backend->width_, backend->height_);
  return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
  // The order matters: SDL_DestroyRenderer frees the renderer's textures, which would leave the
  // cache with dangling handles, and the renderer must go before the surface or window it draws
  // to.
  ForgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderBackend::ForgetTextures() {
  for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
  textures_.clear();
}

void SdlRenderBackend::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // An unchanged size returns early, so the renderer and its uploaded textures are kept.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (window_) {
    // For a window only the logical size changes; the window itself, its renderer and the textures
    // stay.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    return;
  }
  // A software renderer is tied to its surface, so both are made anew. Textures cannot move to
  // another renderer, so they go first and are uploaded again as the next frames need them.
  ForgetTextures();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  // If either step fails, renderer_ is null, and Draw, ReadPixels and Present then do nothing
  // until a later Resize succeeds.
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
  Uploaded& entry = textures_[texture.Id()];
  // Marked before the early return, so that a texture used without a new upload also survives the
  // sweep at the end of Draw.
  entry.seen = true;
  if (entry.texture && entry.version == texture.Version() && entry.width == texture.Width() &&
      entry.height == texture.Height()) {
    return entry.texture;
  }
  // An SDL texture has a fixed size, so a new size needs a new one. If only the version changed,
  // the existing texture is filled again.
  if (entry.texture && (entry.width != texture.Width() || entry.height != texture.Height())) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                      texture.Height());
    // The entry stays without a texture, so the next use tries again.
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(
      entry.texture, texture.filterMode == Texture::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // The last argument is the length of a row in bytes, four to a pixel.
  SDL_UpdateTexture(entry.texture, nullptr, texture.Rgba().data(), texture.Width() * 4);
  entry.version = texture.Version();
  entry.width = texture.Width();
  entry.height = texture.Height();
  return entry.texture;
}

void SdlRenderBackend::Draw(const DrawList& list, Color clearColor) {
  if (!renderer_) return;
  for (auto& [id, entry] : textures_) entry.seen = false;
  const SDL_Color clear = ToSdl(clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  // This blend mode governs fills and geometry without a texture; textures carry their own, set in
  // Upload.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float height = static_cast<float>(height_);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::size_t nextCapture = 0;
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    // Several captures may come before the same item. The position only moves forward, so they
    // must be sorted by beforeItem. This runs ahead of the skips below, so a hidden item does not
    // hold its capture back, and ahead of Upload, so an item that shows the captured picture is
    // uploaded after it was filled.
    while (nextCapture < list.blurCaptures.size() && list.blurCaptures[nextCapture].beforeItem <= index) {
      Capture(list.blurCaptures[nextCapture++]);
    }
    const DrawItem& item = list.items[index];
    // An item skipped here does not mark its texture as seen, so the texture leaves the device
    // unless another item draws it.
    if (item.alpha <= 0) continue;
    SDL_Texture* texture = item.texture ? Upload(*item.texture) : nullptr;
    // Without its texture the item would come out as a block of plain colour.
    if (item.texture && !texture) continue;
    if (item.clip) {
      // Clip rectangles are y-down for SDL.
      const SDL_Rect clip{
          static_cast<int>(std::floor(item.clip->x)), static_cast<int>(std::floor(height - item.clip->YMax())),
          static_cast<int>(std::ceil(item.clip->width)), static_cast<int>(std::ceil(item.clip->height))};
      // Nothing of the item can show through an empty clip.
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      // The clip stays set between calls, so the one of an earlier item has to be lifted.
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (auto quads = AsPlainQuads(item, height)) {
      for (const PlainQuad& quad : *quads) DrawPlainQuad(renderer_, quad, texture);
      continue;
    }
    // Cleared rather than declared anew, so the buffer's memory serves the next item as well.
    vertices.clear();
    for (const MeshVertex& v : item.mesh.vertices) {
      // v is flipped along with y: v 1, the top of the picture, becomes 0, which is SDL's first
      // row.
      vertices.push_back({{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    }
    indices = item.mesh.indices;
    // Without a texture there is no picture to come out mirrored, so the split is not needed.
    if (texture) SplitQuarterTurnedQuads(vertices, indices);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Textures no longer drawn (released or gone) leave the device.
  std::erase_if(textures_, [](auto& pair) {
    // Entries that no item of this frame asked for are destroyed and removed.
    if (pair.second.seen) return false;
    SDL_DestroyTexture(pair.second.texture);
    return true;
  });
}

void SdlRenderBackend::Capture(const BlurCapture& capture) {
  if (!capture.picture) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  RgbaImage frame = ReadPixels();
  if (frame.IsEmpty()) return;
  // A window may show the frame at another size than the layout's pixels.
  const float scale = static_cast<float>(frame.width) / static_cast<float>(width_);
  // In a window shown at twice the layout's width, a strength of 4 becomes 8, so the blur covers
  // the same share of the picture.
  RgbaImage blurred = BoxBlur::Apply(frame, capture.strength * scale);
  // The picture takes the frame's size first, so that the bytes moved in next match its width and
  // height.
  capture.picture->Reinitialize(blurred.width, blurred.height);
  capture.picture->MutableRgba() = std::move(blurred.rgba);
  capture.picture->Apply();
}

// The image has the layout's size offscreen but the output's real size for a window, so callers
// must go by the width and height it carries.
RgbaImage SdlRenderBackend::ReadPixels() {
  RgbaImage image;
  if (!renderer_) return image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  SDL_Rect area{0, 0, width_, height_};
  if (window_) {
    // With a logical size, read the window's own pixels and let SDL scale nothing.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(outputW) * static_cast<std::size_t>(outputH) * 4);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_Rect full{0, 0, outputW, outputH};
    SDL_RenderReadPixels(renderer_, &full, SDL_PIXELFORMAT_RGBA32, raw.data(), outputW * 4);
    // Draw works in layout pixels, so the logical size is put back as soon as the read is done.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    image.width = outputW;
    image.height = outputH;
    image.rgba = std::move(raw);
    return image;
  }
  // SDL returns non-zero on failure; the empty image makes Capture leave its picture as it was.
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4) != 0) return {};
  return image;
}

std::string SdlRenderBackend::RendererName() const {
  SDL_RendererInfo info{};
  // The name is empty when there is no renderer or SDL cannot describe it.
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
  return info.name;
}

void SdlRenderBackend::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace Engine
