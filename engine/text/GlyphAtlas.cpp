/*
 * Draws each character once with SDL_ttf, trims it to its visible pixels and packs it onto texture
 * pages that layouts share. Glyph looks in the cache first; on a miss Rasterise renders the
 * character, Reserve finds a place on the last page or opens a new one, and the pixels are copied
 * there. The shelf position belongs to the last page only, so earlier pages get no more glyphs.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {

std::atomic<std::uint64_t> pagesCreated{0};
constexpr int kPadding = 1;  // keeps bilinear sampling off the neighbours

struct Bounds {
  int x0, y0, x1, y1;  // inclusive-exclusive; empty when x0 >= x1
};

// The box starts inverted, so a surface with no visible pixel comes back empty, with a width of 0
// or less.
Bounds AlphaBounds(const SDL_Surface& s) {
  Bounds b{s.w, s.h, 0, 0};
  const auto* base = static_cast<const std::uint8_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = base + static_cast<std::ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
    }
  }
  return b;
}

}  // namespace

GlyphAtlas::GlyphAtlas(_TTF_Font* face) : face_(face) {}

GlyphAtlas::~GlyphAtlas() {
  // Destroyed explicitly, because layouts may still hold references to the pages.
  for (auto& page : pages_) page->Destroy();
}

std::shared_ptr<Texture> GlyphAtlas::Page(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

std::uint64_t GlyphAtlas::PagesCreated() { return pagesCreated.load(); }

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  // Failed and blank glyphs are cached too, so they are not tried again. The reference stays valid
  // as the map grows, because unordered_map does not move its elements.
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
  // A full shelf ends and the next starts below its tallest cell. A 20 by 30 glyph takes a cell of
  // 22 by 32, so on a new page it lands at (1, 1) and its neighbour at x = 23.
  if (pages_.empty() || shelfX_ + w + 2 * kPadding > kPageSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 2 * kPadding > kPageSize) {
    pages_.push_back(Texture::Create(kPageSize, kPageSize, "GlyphAtlas"));
    ++pagesCreated;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

AtlasGlyph GlyphAtlas::Rasterise(char32_t codepoint) {
  AtlasGlyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face_, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return glyph;
  SDL_LockSurface(rgba);
  const Bounds b = AlphaBounds(*rgba);
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  int x = 0, y = 0;
  // A blank glyph, or one over 510 pixels in either direction, keeps page -1 but still has its
  // advance.
  if (w > 0 && h > 0 && Reserve(w, h, x, y)) {
    auto& page = *pages_.back();
    auto& dst = page.MutableRgba();
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < h; ++row) {
      const auto* from =
          src + static_cast<std::ptrdiff_t>(b.y0 + row) * rgba->pitch + static_cast<std::ptrdiff_t>(b.x0) * 4;
      std::copy_n(from, w * 4, dst.begin() + (static_cast<std::ptrdiff_t>(y + row) * kPageSize + x) * 4);
    }
    page.Apply();
    // The rendered box starts at the pen, or left of it for a glyph that overhangs backwards.
    glyph.page = static_cast<int>(pages_.size()) - 1;
    glyph.left = static_cast<float>(std::min(0, minX) + b.x0);
    glyph.top = static_cast<float>(b.y0);
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    const float size = kPageSize;
    // Pixel rows run down while v runs up: a glyph 30 high at y = 1 gets v = (512 - 1 - 30) / 512.
    glyph.uv = Rect(static_cast<float>(x) / size, static_cast<float>(kPageSize - y - h) / size,
                    static_cast<float>(w) / size, static_cast<float>(h) / size);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return glyph;
}

}  // namespace Engine
