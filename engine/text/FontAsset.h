#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphAtlas.h"

struct _TTF_Font;

namespace Engine {

// The look of a face: synthetic bold and italic over the font file.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// A font file with its ordered fallback list, its faces by pixel size and
// style, and their glyph atlases. A glyph it lacks is looked up in its
// fallbacks in order (each with its own fallbacks), so a pack put at the
// front of the list takes over for every glyph it has.
class FontAsset {
 public:
  FontAsset(std::string name, std::filesystem::path file);
  ~FontAsset();
  FontAsset(const FontAsset&) = delete;
  FontAsset& operator=(const FontAsset&) = delete;

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }

  // Whether this file alone has the glyph.
  bool HasGlyph(char32_t codepoint) const;
  // The font that draws the glyph: this one, else the first fallback (depth
  // first) that has it; this one again when none does (it draws its notdef box).
  const FontAsset& FontFor(char32_t codepoint) const;

  const std::vector<std::shared_ptr<FontAsset>>& Fallbacks() const { return fallbacks_; }
  // Puts `font` into the list at `index` (clamped); a font already there, or this font itself, is not added again.
  void InsertFallback(std::shared_ptr<FontAsset> font, int index = 0);
  bool HasFallback(const FontAsset& font) const;
  void ClearFallbacks() { fallbacks_.clear(); }

  // Null when the file cannot be opened at that size.
  _TTF_Font* Face(int pixelSize, FontStyle style) const;
  GlyphAtlas& Atlas(int pixelSize, FontStyle style) const;
  // Drops every atlas page; they are made again as text needs them.
  void ReleaseAtlases() const { atlases_.clear(); }
  std::size_t AtlasCount() const { return atlases_.size(); }

 private:
  const FontAsset* FindWith(char32_t codepoint, int depth) const;

  std::string name_;
  std::filesystem::path file_;
  std::vector<std::shared_ptr<FontAsset>> fallbacks_;
  mutable std::map<std::pair<int, FontStyle>, _TTF_Font*> faces_;
  mutable std::map<std::pair<int, FontStyle>, std::unique_ptr<GlyphAtlas>> atlases_;
  mutable std::unordered_map<char32_t, bool> hasGlyph_;
};

}  // namespace Engine
