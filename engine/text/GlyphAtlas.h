#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace Engine {

// Where one glyph of a face sits on an atlas page, in pixels.
struct AtlasGlyph {
  int page = -1;   // -1: nothing to draw (a space)
  Rect uv;         // on the page, v up
  float left = 0;  // from the pen to the bitmap's left edge
  float top = 0;   // from the line's top (the ascent) down to the bitmap's top edge
  float width = 0;
  float height = 0;
  float advance = 0;
};

// The glyphs of one face at one pixel size, rasterised once in white on
// 512 × 512 pages packed shelf by shelf; a label's colour tints them. Pages
// are only added, never rewritten elsewhere, so a text redrawn every frame
// with the same characters adds none after its first frame.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;

  explicit GlyphAtlas(_TTF_Font* face);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const AtlasGlyph& Glyph(char32_t codepoint);
  // Null past the last page.
  std::shared_ptr<Texture> Page(int index) const;
  std::size_t PageCount() const { return pages_.size(); }

  // Pages made since the process started (a counter for tests and statistics).
  static std::uint64_t PagesCreated();

 private:
  AtlasGlyph Rasterise(char32_t codepoint);
  bool Reserve(int w, int h, int& x, int& y);

  _TTF_Font* face_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace Engine
