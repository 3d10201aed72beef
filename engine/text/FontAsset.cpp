/*
 * Opens one font file at the sizes and styles asked for and finds which font in a tree of
 * fallbacks has a character. Faces, atlases and glyph answers are made on first request and cached
 * in mutable members, which is why const methods can fill them. Atlases are built over the faces,
 * and glyph lookups go through a face of a fixed small size.
 */
#include "engine/text/FontAsset.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/text/Fonts.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.FontAsset"); }

constexpr int kProbeSize = 16;
constexpr int kMaxFallbackDepth = 8;  // a cycle of fallbacks ends here

}  // namespace

FontAsset::FontAsset(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

FontAsset::~FontAsset() {
  // Each atlas was given a raw face pointer, so the atlases go before the faces are closed; left
  // to member destruction, they would outlive them.
  atlases_.clear();
  for (auto& [key, face] : faces_) {
    if (face) TTF_CloseFont(face);
  }
}

_TTF_Font* FontAsset::Face(int pixelSize, FontStyle style) const {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_pair(pixelSize, style);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* face = Fonts::EnsureLibrary() ? TTF_OpenFont(file_.c_str(), pixelSize) : nullptr;
  if (face) {
    TTF_SetFontStyle(face, static_cast<int>(style));
  } else {
    Log().Error("Cannot open the font " + file_.string() + ": " + TTF_GetError());
  }
  // A failed open is stored as null too, so the same size and style is neither retried nor logged
  // again.
  faces_[key] = face;
  return face;
}

GlyphAtlas& FontAsset::Atlas(int pixelSize, FontStyle style) const {
  // Clamped as in Face, so requests for 600 and 512 share one atlas instead of making two over the
  // same face.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto& atlas = atlases_[{pixelSize, style}];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>(Face(pixelSize, style));
  return *atlas;
}

bool FontAsset::HasGlyph(char32_t codepoint) const {
  if (auto it = hasGlyph_.find(codepoint); it != hasGlyph_.end()) return it->second;
  TTF_Font* face = Face(kProbeSize, FontStyle::Normal);
  const bool has = face && TTF_GlyphIsProvided32(face, codepoint) != 0;
  hasGlyph_[codepoint] = has;
  return has;
}

const FontAsset* FontAsset::FindWith(char32_t codepoint, int depth) const {
  if (HasGlyph(codepoint)) return this;
  // Fonts at depths 0 to 8 are probed, but one at depth 8 doesn't pass the search on. With A and B
  // as each other's fallbacks, the search alternates between them and then ends.
  if (depth >= kMaxFallbackDepth) return nullptr;
  for (const auto& fallback : fallbacks_) {
    if (const FontAsset* found = fallback->FindWith(codepoint, depth + 1)) return found;
  }
  return nullptr;
}

const FontAsset& FontAsset::FontFor(char32_t codepoint) const {
  const FontAsset* found = FindWith(codepoint, 0);
  return found ? *found : *this;
}

void FontAsset::InsertFallback(std::shared_ptr<FontAsset> font, int index) {
  // Only the direct list is checked for duplicates, so a cycle through another font can still
  // form; the depth limit in FindWith handles it.
  if (!font || font.get() == this || HasFallback(*font)) return;
  index = std::clamp(index, 0, static_cast<int>(fallbacks_.size()));
  fallbacks_.insert(fallbacks_.begin() + index, std::move(font));
}

bool FontAsset::HasFallback(const FontAsset& font) const {
  return std::any_of(fallbacks_.begin(), fallbacks_.end(), [&](const auto& f) { return f.get() == &font; });
}

}  // namespace Engine
