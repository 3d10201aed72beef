/*
 * Turns text into a texture: Render picks a font path, takes the open font from a process-wide
 * cache, lets SDL_ttf draw in white and copies the result row by row into a new Texture. The
 * default path is looked up once, on first use. Cached fonts are shared between calls, so Render
 * sets their style each time.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Logger.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.TextRenderer"); }

std::string FindSansSerif() {
  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      // `file` points into `match`, so the path is copied before the pattern is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcFini();  // only this one lookup needs the configuration
  }
  // Covers both a failed fontconfig start and a lookup without a file.
  if (path.empty()) path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return path;
}

// Open fonts by file and size, kept until the process ends.
class FontCache {
 public:
  ~FontCache() {
    for (auto& [key, font] : fonts_) {
      if (font) TTF_CloseFont(font);
    }
    if (initialised_) TTF_Quit();
  }

  TTF_Font* Open(const std::string& path, int size) {
    // SDL_ttf starts with the first font requested. A failed start leaves the flag false, so the
    // next call tries again.
    if (!initialised_) {
      if (TTF_Init() != 0) {
        Log().Error(std::string("Text rendering is unavailable: ") + TTF_GetError());
        return nullptr;
      }
      initialised_ = true;
    }
    const auto key = std::make_pair(path, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) Log().Error("Cannot open the font " + path + ": " + TTF_GetError());
    // A failed open is stored as null too, so the same path and size is neither retried nor logged
    // again.
    fonts_[key] = font;
    return font;
  }

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  bool initialised_ = false;
};

TTF_Font* OpenFont(const std::string& path, int size) {
  static FontCache cache;
  return cache.Open(path, size);
}

}  // namespace

const std::string& TextRenderer::DefaultFontPath() {
  static const std::string path = FindSansSerif();
  return path;
}

std::shared_ptr<Texture> TextRenderer::Render(const std::string& text, const Style& style, int wrapWidth) {
  if (text.empty()) return nullptr;
  const std::string& path = style.fontPath.empty() ? DefaultFontPath() : style.fontPath;
  // Keeps the size within 1 to 512: 0 opens at 1, and 2000 at 512.
  TTF_Font* font = OpenFont(path, std::clamp(style.pixelSize, 1, 512));
  if (!font) return nullptr;
  // The cache key holds no style, so a bold call would otherwise leave the font bold for the next
  // plain one.
  TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  const SDL_Color white{255, 255, 255, 255};
  // Width 0 breaks only at newlines. Negative widths become 0 first, as the unsigned cast would
  // turn them into huge ones.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  auto texture = Texture::Create(rgba->w, rgba->h, "Text");
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  auto& dst = texture->MutableRgba();
  // Surface rows may be padded to `pitch` bytes while the texture's are packed, so each row is
  // copied separately. Both run from the top down, so nothing is flipped.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row,
                dst.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace Engine
