#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Engine {

// Rasterises a line or a wrapped block of UTF-8 text in white (the label's
// colour tints it) with SDL_ttf. Fonts come from a file path; the default is
// the system's sans-serif face found through fontconfig.
class TextRenderer {
 public:
  struct Style {
    std::string fontPath;  // empty: the default font
    int pixelSize = 36;
    bool bold = false;
  };

  // Null for an empty text or a font that cannot be opened. With a positive
  // `wrapWidth` (pixels) lines break at word boundaries to fit it.
  static std::shared_ptr<Texture> Render(const std::string& text, const Style& style, int wrapWidth);
  static const std::string& DefaultFontPath();
};

}  // namespace Engine
