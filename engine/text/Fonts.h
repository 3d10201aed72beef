#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/text/FontAsset.h"

namespace Engine {

// The font assets of the process: loaded once per file, found by family or
// by a character through fontconfig, and the default font that labels use
// when they name none (the system's sans-serif face, DejaVu Sans on Debian).
class Fonts {
 public:
  // The same asset for the same file; null when there is no such font.
  static std::shared_ptr<FontAsset> Load(const std::filesystem::path& file);
  // The file fontconfig matches to the family ("DejaVu Serif"); null when there is none.
  static std::shared_ptr<FontAsset> Find(std::string_view family);
  // An installed font that has the glyph; null when none has.
  static std::shared_ptr<FontAsset> FindForCharacter(char32_t codepoint);

  static const std::shared_ptr<FontAsset>& Default();
  static void SetDefault(std::shared_ptr<FontAsset> font);

  // Forgets every asset (their fallback lists and atlases with them); the
  // next Default() looks the system font up again.
  static void Reset();
  // SDL_ttf is started on first use and kept for the process.
  static bool EnsureLibrary();
};

}  // namespace Engine
